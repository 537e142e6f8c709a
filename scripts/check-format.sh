#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format makes of it, or a file of the book
# viewer's JavaScript from what prettier makes of it (.prettierrc); lists those files.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=0
while IFS= read -r f; do
    if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
        echo "not formatted: $f (run: clang-format -i $f)" >&2
        bad=1
    fi
done < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'scripts/*.cpp')

# prettier is the version package-lock.json pins; npm ci (scripts/install-deps.sh) installs it.
mapfile -t js < <(git ls-files 'src/viewer/*.js' 'tests/viewer/*.mjs' 'tests/publish/*.mjs' ':(exclude)*/vendor/*' ':(exclude)*/node_modules/*')
if [ ! -x node_modules/.bin/prettier ]; then
    echo "prettier is not installed: run npm ci (scripts/install-deps.sh does)" >&2
    bad=1
elif [ ${#js[@]} -gt 0 ]; then
    status=0
    listed="$(npx --no-install prettier --list-different "${js[@]}")" || status=$?
    while IFS= read -r f; do
        if [ -n "$f" ]; then
            echo "not formatted: $f (run: npx prettier --write $f)" >&2
        fi
    done <<<"$listed"
    if [ $status -gt 1 ]; then
        echo "prettier could not check the viewer's JavaScript (see above)" >&2
    fi
    [ $status -eq 0 ] || bad=1
fi
exit $bad
