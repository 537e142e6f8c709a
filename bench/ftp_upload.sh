#!/usr/bin/env bash
# Sends a published 200-page book (or [pages]) to a loopback FTP server (Debian's pyftpdlib) with the
# program's uploader, then the same folder with one curl run (--ftp-create-dirs, a -T per file), and prints
# both times. Run after a build: bash bench/ftp_upload.sh [pages]
set -euo pipefail
cd "$(dirname "$0")/.."
pages="${1:-200}"
work="$(mktemp -d)"
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/out"

coproc SERVER { exec /usr/bin/python3 tests/publish/ftp/ftpserver.py "$work/home"; }
server="$SERVER_PID"
read -r port <&"${SERVER[0]}"

build/bench/ftp_upload_bench build/bin "$port" "$work/out" "$pages"

book="$work/out/book"
args=()
while IFS= read -r -d '' file; do
    relative="${file#"$book"/}"
    args+=(-T "$file" "ftp://127.0.0.1:$port/curl/book/$relative")
done < <(find "$book" -type f -print0)
start=$(date +%s.%N)
curl -sS --user user:secret --ftp-create-dirs "${args[@]}"
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" 'BEGIN { printf "curl --ftp-create-dirs:   %7.2f s\n", e - s }'
cmp <(cd "$work/home/pagewing/book" && find . -type f -exec md5sum {} + | sort -k2) \
    <(cd "$work/home/curl/book" && find . -type f -exec md5sum {} + | sort -k2) && echo "both copies are the same"
