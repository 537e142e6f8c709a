#!/usr/bin/env bash
# Pages per second of the page converter (Orlswf.dll) beside `pdftoppm -jpeg` at the same resolution
# (144 dpi: the converter's two pixels per point), on every page of one PDF, in one run.
# Usage: bench/orlswf_vs_pdftoppm.sh [file.pdf] [program folder, default build/bin]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${2:-$root/build/bin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

pdf="${1:-}"
if [[ -z "$pdf" ]]; then
    # A 20-page sample with text and shapes, made by Ghostscript.
    pdf="$work/sample.pdf"
    {
        echo '%!PS'
        for i in $(seq 1 20); do
            echo "/Helvetica findfont 14 scalefont setfont"
            for y in $(seq 60 18 760); do echo "50 $y moveto (Page $i line $y: the quick brown fox jumps over the lazy dog) show"; done
            echo "0.2 0.4 0.8 setrgbcolor 300 300 moveto 200 0 rlineto 0 200 rlineto closepath fill showpage"
        done
    } > "$work/sample.ps"
    gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile="$pdf" "$work/sample.ps"
fi
pages="$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"

now() { date +%s.%N; }
rate() { awk -v n="$pages" -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", n / (b - a) }'; }

start="$(now)"
for n in $(seq 1 "$pages"); do
    "$bin/Orlswf.dll" -q -t -f -T 9 -j 80 -G -p "$n" -f "$pdf" "$work/page$n.swf"
done
middle="$(now)"
for n in $(seq 1 "$pages"); do
    pdftoppm -jpeg -jpegopt quality=80 -r 144 -f "$n" -l "$n" "$pdf" "$work/ppm$n"
done
end="$(now)"

echo "pages:                 $pages"
echo "Orlswf.dll pages/s:    $(rate "$start" "$middle")"
echo "pdftoppm -jpeg pages/s: $(rate "$middle" "$end")"
