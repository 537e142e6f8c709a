#!/usr/bin/env bash
# The build's Help.pdf: a page or more for each chapter of docs/user-guide/, each chapter opening a page of its
# own, every picture the chapters name embedded; and the writer refusing a guide whose picture is missing.
# Usage: userguide_test.sh <Help.pdf> <guide folder> <helpbook executable> <scratch folder>
set -euo pipefail
pdf=$1 guide=$2 helpbook=$3 scratch=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -s $pdf ]] || fail "no $pdf"
chapters=("$guide"/*.md)
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
# The title page, then each chapter.
((pages >= ${#chapters[@]} + 1)) || fail "$pages pages for ${#chapters[@]} chapters"

# Each chapter's title heads a page of its own.
for chapter in "${chapters[@]}"; do
    title=$(sed -n 's/^# //p' "$chapter" | head -n 1)
    found=0
    for ((p = 2; p <= pages; p++)); do
        # The PDF's fonts set "fi" and "fl" as ligatures.
        first=$(pdftotext -f "$p" -l "$p" -layout "$pdf" - | sed '/^[[:space:]]*$/d' | head -n 1 |
            sed 's/^[[:space:]]*//; s/\xef\xac\x81/fi/g; s/\xef\xac\x82/fl/g')
        if [[ $first == "$title" ]]; then found=1; break; fi
    done
    ((found)) || fail "no page starts with the chapter \"$title\""
done

# Every picture named is in the PDF at its own size (read from its PNG header).
pngsize() {
    local b
    read -ra b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3])) $(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}
sizes=$(pdfimages -list "$pdf" | awk 'NR > 2 && $3 == "image" { print $4, $5 }')
named=0
while IFS= read -r picture; do
    named=$((named + 1))
    size=$(pngsize "$guide/$picture")
    grep -qx "$size" <<< "$sizes" || fail "$picture ($size) is not in the PDF"
done < <(grep -ho '](images/[^)]*)' "$guide"/*.md | sed 's/^](//; s/)$//' | sort -u)
((named > 0)) || fail "the guide names no picture"
embedded=$(wc -l <<< "$sizes")

# A guide naming a picture that is not there makes no PDF, and leaves the old one alone.
rm -rf "$scratch" && mkdir -p "$scratch/guide"
printf '# One\n\n![gone](images/gone.png)\n' > "$scratch/guide/01-one.md"
echo "an older guide" > "$scratch/Help.pdf"
if QT_QPA_PLATFORM=offscreen "$helpbook" "$scratch/guide" "$scratch/Help.pdf" 2> "$scratch/err"; then
    fail "a missing picture was not reported"
fi
grep -q "gone.png" "$scratch/err" || fail "the error does not name the picture: $(cat "$scratch/err")"
[[ $(cat "$scratch/Help.pdf") == "an older guide" ]] || fail "the old guide was overwritten"
# A picture path that climbs out of the guide is refused.
printf '# One\n\n![out](../../etc/x.png)\n' > "$scratch/guide/01-one.md"
if QT_QPA_PLATFORM=offscreen "$helpbook" "$scratch/guide" "$scratch/out.pdf" 2> /dev/null; then
    fail "a picture outside the guide was taken"
fi
[[ ! -e $scratch/out.pdf ]] || fail "a refused guide left a PDF"
echo "Help.pdf: $pages pages, ${#chapters[@]} chapters, $embedded pictures"
