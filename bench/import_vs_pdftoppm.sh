#!/usr/bin/env bash
# Pages per second of the whole PDF import (converter, snapshot, thumbnail, page text, book model) beside
# `pdftoppm -jpeg` at the converter's resolution, on every page of one PDF of at least 30 pages, in one run.
# Usage: bench/import_vs_pdftoppm.sh [file.pdf] [build folder, default build]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/pdfbench.sh"
build="${2:-$here/../build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

pdf="${1:-}"
if [[ -z "$pdf" ]]; then
    pdf="$work/sample.pdf"
    make_sample_pdf "$pdf" 30
fi

"$build/bench/import_bench" "$pdf" "$build/bin"
echo "pdftoppm -jpeg pages/s: $(pdftoppm_rate "$pdf" "$work")"
