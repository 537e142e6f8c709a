#!/usr/bin/env bash
# Pages per second of the page converter (Orlswf.dll) beside `pdftoppm -jpeg` at the same resolution
# (144 dpi: the converter's two pixels per point), on every page of one PDF, in one run.
# Usage: bench/orlswf_vs_pdftoppm.sh [file.pdf] [program folder, default build/bin]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/pdfbench.sh"
bin="${2:-$here/../build/bin}"
bench_input "${1:-}" 20
pages="$(pdf_page_count "$pdf")"

start="$(bench_now)"
for n in $(seq 1 "$pages"); do
    "$bin/Orlswf.dll" -q -t -f -T 9 -j 80 -G -p "$n" -f "$pdf" "$work/page$n.swf"
done
orlswf="$(bench_rate "$pages" "$start" "$(bench_now)")"

echo "pages:                 $pages"
echo "Orlswf.dll pages/s:    $orlswf"
echo "pdftoppm -jpeg pages/s: $(pdftoppm_rate "$pdf" "$work")"
