#!/usr/bin/env bash
# Makes the Office test documents from the flat ODF fixtures: <fixture folder> <output folder>.
# One soffice run per format, side by side, each with a profile of its own.
set -euo pipefail
data="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
convert() {
    local source="$1" format="$2"
    local profile
    profile="$(mktemp -d)"
    soffice -env:UserInstallation="file://$profile" --headless --norestore --nologo --nodefault --nolockcheck \
        --convert-to "$format" --outdir "$out" "$data/$source" >/dev/null 2>&1
    rm -rf "$profile"
}
convert report.fodt docx &
convert report.fodt doc &
convert sheets.fods xlsx &
convert slides.fodp pptx &
wait
for file in report.docx report.doc sheets.xlsx slides.pptx; do
    [ -s "$out/$file" ] || { echo "soffice did not make $file" >&2; exit 1; }
done
