#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need; only what is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt")
missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
install_npm() {
    # The book viewer's page-flip library, the browser test driver and the JavaScript formatter (dev
    # dependencies, wanted even where NODE_ENV=production), as pinned in package-lock.json.
    if ! command -v npm >/dev/null; then
        $sudo_cmd apt-get install -y -q --no-install-recommends nodejs npm
    fi
    if ! command -v npm >/dev/null; then
        echo "npm is missing: install Node.js 20 or newer with npm" >&2
        exit 1
    fi
    (cd "$here/.." && npm ci --include=dev --no-audit --no-fund --loglevel=error)
}
if [ ${#missing[@]} -eq 0 ]; then
    install_npm
    exit 0
fi
echo "Installing: ${missing[*]}"
$sudo_cmd apt-get update -q
$sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
install_npm
