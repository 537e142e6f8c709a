#!/bin/bash
# Builds the readers' fuzz targets with clang and runs each for the given seconds (default 60) on a seed corpus
# made from the project's own files, a few targets at a time. Prints each target's executions and findings;
# exits 1 when any target found something (the inputs are kept under build-fuzz/findings/<target>/).
#   FUZZ_JOBS      targets run at once (default 2)
#   FUZZ_TARGETS   the targets to run, blank-separated (default all)
#   FUZZ_BUILD     the clang build folder (default build-fuzz)
#   FUZZ_OUT       the folder of the seeds and runs (default the build folder; another lets two runs share a build)
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
jobs=${FUZZ_JOBS:-2}
all="swffile swfbitmap swfshape inflate modelxml unzip zipreader pdfinfo inifile request oldproject ftpaccount languagefile
    uilanguage"
targets=${FUZZ_TARGETS:-$all}

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing (Debian: clang libclang-rt-dev)" >&2; exit 2; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DPAGEWING_FUZZ=ON -DPAGEWING_BUILD_TESTS=OFF -DPAGEWING_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzz_targets --parallel "${FUZZ_BUILD_JOBS:-2}"

# Seeds: the project's files of each kind, the kept inputs of each target, and a few made here.
seeds=${FUZZ_OUT:-$build}/seeds
rm -rf "$seeds"
for t in $all; do mkdir -p "$seeds/$t"; done
copy() { # target, find arguments...
    local t=$1 places=() place; shift
    # The program folder is there only after a normal build.
    for place in "$root/tests" "$root/data" "$root/build/bin"; do [ -d "$place" ] && places+=("$place"); done
    find "${places[@]}" "$@" -size -512k -type f -print0 2>/dev/null \
        | while IFS= read -r -d '' f; do cp "$f" "$seeds/$t/$(echo "$f" | md5sum | cut -c1-12)"; done
}
copy swffile -name '*.swf'
copy modelxml \( -name '*.xml' -o -name '*.dat' \) -not -path '*/node_modules/*'
copy languagefile -path '*langs*' -name '*.xml'
copy unzip -name '*.zip'
copy zipreader -name '*.zip'
copy inifile \( -name '*.ini' -o -name '*.cfg' \)
copy ftpaccount -name '*.ini'
copy uilanguage -path '*UILanguages*' -name '*.xml'
for t in $all; do
    find "$root/tests" -path "*/data/fuzz/$t/*" -type f -exec cp {} "$seeds/$t/" \; 2>/dev/null || true
done
python3 - "$seeds" <<'PY'
import io, os, struct, sys, zipfile, zlib
seeds = sys.argv[1]
def put(target, name, data):
    with open(os.path.join(seeds, target, name), "wb") as f:
        f.write(data)
for i, text in enumerate([b"", b"a" * 100, bytes(range(256))]):
    put("inflate", "made%d" % i, struct.pack("<I", len(text)) + zlib.compress(text))
put("pdfinfo", "made0", b"Title: x\nPages:           2\nPage    1 size:  612 x 792 pts (letter)\nPage    1 rot:   0\n"
    b"Page    2 size:  595.276 x 841.89 pts (A4)\nPage    2 rot:   90\n")
put("pdfinfo", "made1", b"Pages: 1\r\nPage size: 612 x 792 pts (rotated 90 degrees)\r\n")
put("request", "made0", b'<invoke name="as_bookprop" returntype="xml"><arguments><string>startpage</string>'
    b"<number>3</number><true/><false/><string/></arguments></invoke>")
put("ftpaccount", "made0", b"[Ftp]\r\nHost=ftps://example.org\r\nUsername=me\r\nPassword=p w\r\nPort=2121\r\n")
put("inifile", "made0", b"[Ftp]\nHost = \"quoted\"\n; comment\n[Fuzz]\nKey=old\n")
for code in (0, 1, 3, 4):
    put("swfbitmap", "made%d" % code, bytes([code, 0]) + b"\x01\x00" + b"\xff\xd8\xff\xd9")
put("swfshape", "made0", bytes([0]) + bytes.fromhex("0200300c803200014101000000001100000000"))
# The project has no archives of its own, and the ZIP library is not instrumented: without whole archives
# to start from, the fuzzer would never get past the signature.
def archive(entries, comment=b""):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as z:
        for name, data, method, mode in entries:
            info = zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0))
            info.compress_type = method
            info.external_attr = mode << 16
            z.writestr(info, data)
        z.comment = comment
    return buffer.getvalue()
S, D, B = zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED, zipfile.ZIP_BZIP2
for i, z in enumerate([
        archive([]),
        archive([("a.txt", b"hello", S, 0o100644)]),
        archive([("dir/", b"", S, 0o40755), ("dir/b.txt", b"b" * 300, D, 0o100644)], b"comment"),
        archive([("../outside.txt", b"x", S, 0), ("/absolute.txt", b"y", D, 0), ("a\\b.txt", b"z", S, 0)]),
        archive([("link", b"../..", S, 0o120777), ("link/c.txt", b"c", S, 0o100644)]),
        archive([("zeros.bin", bytes(1 << 20), B, 0o100644), ("d/", b"", S, 0o40755)])]):
    put("unzip", "made%d" % i, z)
    put("zipreader", "made%d" % i, z)
book = b'<book title="t"><Chapters><chapter><Pages><page><elem><img src="a.jpg"/></elem></page></Pages></chapter></Chapters></book>'
settings = b"<project/>"
put("oldproject", "made0", b"data" + struct.pack("<I", 4) + book + struct.pack("<I", len(book)) + settings
    + struct.pack("<I", len(settings)))
put("uilanguage", "made0", b'<UILanguages default="en"><Language id="en">lang.xml</Language></UILanguages>\0'
    b'<?xml version="1.0" encoding="UTF-8"?>\n<Language Id="English"><Constants><LANG_A> a </LANG_A></Constants>'
    b'<Menus><MENU_A>m</MENU_A></Menus><Forms><QWidget><lb_title Caption="t" Hint="h"/><SplitterCenter>'
    b'<UpperPane><btn_pnl_left Caption="l"/></UpperPane></SplitterCenter></QWidget></Forms></Language>')
PY

out=${FUZZ_OUT:-$build}/runs
rm -rf "$out"
mkdir -p "$out"
run() { # target
    local t=$1 extra=()
    mkdir -p "$out/$t/corpus" "$out/$t/artifacts"
    # The renderer draws every input; its inputs stay small so that a run covers many.
    [ "$t" = swffile ] && extra=(-max_len=4096)
    [ "$t" = modelxml ] && extra=(-max_len=16384)
    [ "$t" = uilanguage ] && extra=(-max_len=4096)
    "$build/fuzz/fuzz_$t" "$out/$t/corpus" "$seeds/$t" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -malloc_limit_mb=1024 -timeout=20 -print_final_stats=1 -close_fd_mask=1 "${extra[@]}" \
        -artifact_prefix="$out/$t/artifacts/" >"$out/$t/log" 2>&1 || true
}
running=0
for t in $targets; do
    run "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

found=0
printf '%-14s %14s %12s %9s\n' target executions "exec/s" findings
for t in $targets; do
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t/log" | grep -o '[0-9]*$' | tail -1)
    rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$out/$t/log" | grep -o '[0-9]*$' | tail -1)
    # A slow unit is only reported: on shared cores a stall passes for one; -timeout catches real hangs.
    findings=$(find "$out/$t/artifacts" -type f -not -name 'slow-unit-*' | wc -l)
    printf '%-14s %14s %12s %9s\n' "$t" "${execs:-?}" "${rate:-?}" "$findings"
    if [ "$findings" -gt 0 ] || [ -z "$execs" ]; then
        found=1
        grep -m3 -E 'ERROR|finding in|SUMMARY' "$out/$t/log" | sed "s/^/    /" || true
    fi
done
exit $found
