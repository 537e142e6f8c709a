#!/bin/bash
# Makes the program folder's page sounds: snd/flip.mp3, the sound of a page turning, played by the book
# viewer when a book has page sounds on. No recording is supplied: it is synthesised here with ffmpeg, a
# short burst of pink noise (seeded, so every build makes the same sound) band-limited to 300-5000 Hz,
# faded in over 30 ms and out over 270 ms, mono, 64 kbit/s.
#
#   bash scripts/makesounds.sh <folder>
set -euo pipefail
folder=${1:?usage: makesounds.sh <folder>}
mkdir -p "$folder"
temporary=$(mktemp "$folder/.flip.XXXXXX.mp3")
trap 'rm -f "$temporary"' EXIT
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "anoisesrc=d=0.35:c=pink:a=0.6:r=44100:seed=19" \
    -af "highpass=f=300,lowpass=f=5000,afade=t=in:d=0.03,afade=t=out:st=0.08:d=0.27:curve=exp,volume=0.8" \
    -ac 1 -c:a libmp3lame -b:a 64k -f mp3 "$temporary"
chmod 644 "$temporary"
mv "$temporary" "$folder/flip.mp3"
trap - EXIT
