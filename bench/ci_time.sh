#!/usr/bin/env bash
# Times what CI does after the packages are installed, on a fresh clone of the committed tree: configure and
# build (scripts/build.sh), then every test as scripts/test.sh runs them; first on two cores (0 and 1), then on
# all cores. No compiler cache is used, so each build is clean.
#   bench/ci_time.sh [cpu-list ...]      e.g. bench/ci_time.sh 0,1        (default: 0,1 and every core)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
all="0-$(($(nproc --all) - 1))"
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=(0,1 "$all")

work="$(mktemp -d /tmp/ci_time.XXXXXX)"
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/clone"
clone="$work/clone"
(cd "$clone" && npm ci --include=dev --no-audit --no-fund --loglevel=error >/dev/null)

export CCACHE_DISABLE=1
report=()
for cpus in "${lists[@]}"; do
    rm -rf "$clone/build"
    cores=$(taskset -c "$cpus" nproc)
    start=$(date +%s)
    taskset -c "$cpus" bash "$clone/scripts/build.sh" >"$work/build.log" 2>&1 || {
        tail -30 "$work/build.log" >&2
        exit 1
    }
    built=$(date +%s)
    status=passed
    (cd "$clone/build" && QT_QPA_PLATFORM=offscreen taskset -c "$cpus" \
        ctest --timeout 300 -j "$cores" >"$work/test.log" 2>&1) || status=FAILED
    done_at=$(date +%s)
    tests=$(grep -Eo 'tests? failed out of [0-9]+' "$work/test.log" | grep -Eo '[0-9]+$' || echo '?')
    if [ "$status" != passed ]; then
        kept="${TMPDIR:-/tmp}/ci_time-tests-$cores-cores.log"
        (cd "$clone/build" && cat Testing/Temporary/LastTest.log) >"$kept" 2>/dev/null || cp "$work/test.log" "$kept"
        grep -E '\*\*\*|Failed' "$work/test.log" | head -20 >&2
        echo "the tests' output: $kept" >&2
    fi
    line=$(printf '%d cores (%s): build %d:%02d, %s tests %s in %d:%02d, total %d:%02d' "$cores" "$cpus" \
        $(((built - start) / 60)) $(((built - start) % 60)) "$tests" "$status" \
        $(((done_at - built) / 60)) $(((done_at - built) % 60)) \
        $(((done_at - start) / 60)) $(((done_at - start) % 60)))
    echo "$line"
    report+=("$line")
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
