#!/usr/bin/env bash
# The whole PDF import (converters, snapshots, thumbnails, page texts, book model) beside one
# `pdftoppm -jpeg -r 144` run over the whole file (the converter's two pixels per point, JPEG quality 80 as
# the import dialog's default) pinned to one core; the import once with one converter pinned to that core
# and once with one converter per core. Then the picture import of the same pages as JPEG files beside
# `cp -r` of them. Each other figure is the median of 3 runs; on the generated 30-page sample and on the PDF given.
# The tools are timed from their start to their end, the import from its start to the finished book (the
# converters' start-up, pdfinfo and the outline included). pdftoppm and the import on one core are the medians
# of 5 runs taken in turn.
# Usage: bench/import_vs_pdftoppm.sh [file.pdf | manual] [build folder, default build]; `manual` stands for the
# bash manual made by make_manual_pdf (pdfbench.sh). BENCH_CORE names the one core (default 0).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/pdfbench.sh"
build="$(cd "${2:-$here/../build}" && pwd)"
bench_input "" 30
inputs=("$pdf")
if [[ "${1:-}" == manual ]]; then
    make_manual_pdf "$work/bashman.pdf"
    inputs+=("$work/bashman.pdf")
elif [[ -n "${1:-}" ]]; then
    inputs+=("$(cd "$(dirname "$1")" && pwd)/$(basename "$1")")
fi
driver="$build/bench/import_bench"
cores="$(nproc)"
one_core="${BENCH_CORE:-0}"
# The machine's load moves every figure here: printed so that runs can be told apart.
echo "cores: $cores, load average $(cut -d' ' -f1-3 /proc/loadavg) (pages per second)"

# rate <pages> <seconds>
rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.2f", n / s }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
median_of_3() {
    local runs=()
    for _ in 1 2 3; do runs+=("$(timed "$@")"); done
    median "${runs[@]}"
}
# The import's own seconds, from its start to the finished book, as the driver prints them: what a user of
# the running program waits for, without the driver's own start-up.
import_seconds() { "$@" | sed -n 's/.*seconds: \([0-9.]*\).*/\1/p'; }
median_import_of_3() {
    local runs=()
    for _ in 1 2 3; do runs+=("$(import_seconds "$@")"); done
    median "${runs[@]}"
}

for input in "${inputs[@]}"; do
    pages="$(pdf_page_count "$input")"
    jpegs="$work/jpegs"
    rm -rf "$jpegs" "$work/copy" && mkdir -p "$jpegs"
    # The two on one core take turns, five times each, so that a change in the machine's load weighs on both.
    ppm_runs=() one_runs=()
    for _ in 1 2 3 4 5; do
        ppm_runs+=("$(timed taskset -c "$one_core" pdftoppm -jpeg -jpegopt quality=80 -r 144 "$input" "$jpegs/page")")
        one_runs+=("$(import_seconds taskset -c "$one_core" "$driver" "$input" "$build/bin")")
    done
    ppm="$(median "${ppm_runs[@]}")"
    one="$(median "${one_runs[@]}")"
    all="$(median_import_of_3 "$driver" "$input" "$build/bin")"
    pictures_one="$(median_import_of_3 taskset -c "$one_core" "$driver" "$jpegs" "$build/bin")"
    pictures_all="$(median_import_of_3 "$driver" "$jpegs" "$build/bin")"
    copy="$(median_of_3 bash -c 'rm -rf "$2" && cp -r "$1" "$2"' _ "$jpegs" "$work/copy")"

    echo
    echo "$(basename "$input"): $pages pages"
    printf '  %-44s %8s\n' "pdftoppm -jpeg -r 144, one core" "$(rate "$pages" "$ppm")"
    printf '  %-44s %8s  (%sx pdftoppm)\n' "import, 1 converter (taskset -c $one_core)" "$(rate "$pages" "$one")" \
        "$(ratio "$ppm" "$one")"
    printf '  %-44s %8s  (%sx pdftoppm)\n' "import, $cores converters" "$(rate "$pages" "$all")" "$(ratio "$ppm" "$all")"
    printf '  %-44s %8s\n' "cp -r of the pages as JPEG files" "$(rate "$pages" "$copy")"
    printf '  %-44s %8s\n' "picture import of them, 1 worker (taskset -c $one_core)" "$(rate "$pages" "$pictures_one")"
    printf '  %-44s %8s\n' "picture import of them, $cores workers" "$(rate "$pages" "$pictures_all")"
done
