#!/usr/bin/env bash
# The lengths of 100 generated MP3 files through the music dialog's audio library beside a bare ffprobe loop
# over the same files, in one run.
# Usage: bench/music_probe.sh [build folder, default build]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for n in $(seq 1 100); do
    ffmpeg -v error -f lavfi -i "sine=frequency=$((200 + n * 5)):duration=$((1 + n % 7))" -q:a 9 -y "$work/t$n.mp3"
done

"$build/bench/music_probe" "$work"/t*.mp3
start="$(date +%s.%N)"
for file in "$work"/t*.mp3; do
    ffprobe -v error -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 -i "$file" >/dev/null
done
end="$(date +%s.%N)"
echo "ffprobe loop:  100 files, $(echo "100 / ($end - $start)" | bc -l | xargs printf '%.1f') files/s"
