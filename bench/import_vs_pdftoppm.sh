#!/usr/bin/env bash
# Pages per second of the whole PDF import (converter, snapshot, thumbnail, page text, book model) beside
# `pdftoppm -jpeg` at the converter's resolution, on every page of one PDF of at least 30 pages, in one run.
# Usage: bench/import_vs_pdftoppm.sh [file.pdf] [build folder, default build]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/pdfbench.sh"
build="${2:-$here/../build}"
bench_input "${1:-}" 30

"$build/bench/import_bench" "$pdf" "$build/bin"
echo "pdftoppm -jpeg pages/s: $(pdftoppm_rate "$pdf" "$work")"
