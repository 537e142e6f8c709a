#!/usr/bin/env bash
# The README and the architecture map stay short enough to read, and every repository path they name exists.
# A path is a `quoted` word or a link target that starts with a top-level folder of the repository; build
# outputs (build/...) and names with placeholders (<module>, *, [pages]) are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
limit() {
    local file=$1 max=$2 lines
    lines=$(wc -l < "$file")
    if ((lines >= max)); then
        echo "$file: $lines lines, the limit is under $max" >&2
        status=1
    fi
}
limit README.md 150
limit docs/ARCHITECTURE.md 400

tops=$(git ls-files | cut -d/ -f1 | sort -u | grep -v '^build$' | paste -sd'|')
for file in README.md docs/ARCHITECTURE.md; do
    while IFS= read -r path; do
        [[ $path =~ [\<\>\*\[{] ]] && continue
        if [[ ! -e $path ]]; then
            echo "$file names $path, which does not exist" >&2
            status=1
        fi
    done < <(grep -oE '`[^`]+`|\]\([^)]+\)' "$file" | sed -E 's/^`//; s/`$//; s/^\]\(//; s/\)$//' |
        tr ' ' '\n' | grep -E "^($tops)(/|$)" | grep -v '^[^/]*$' | sed -E 's/[.,;:]+$//' | sort -u)
done
exit $status
