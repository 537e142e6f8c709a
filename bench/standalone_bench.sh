#!/usr/bin/env bash
# The stand-alone outputs beside their anchors, in one run: the video converter (our viewer recorded) on a
# 100-page book beside one ffmpeg slide show of the same JPEGs at the same size and rate, and the published
# program until its first spread shows on a 200-page book beside a bare Qt WebEngine window showing one local
# page. Run after a build: bash bench/standalone_bench.sh [video pages] [pages]
set -euo pipefail
cd "$(dirname "$0")/.."
build/bench/standalone_bench build/bin "${1:-100}" "${2:-200}"
