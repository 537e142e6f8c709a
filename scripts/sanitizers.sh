#!/usr/bin/env bash
# Builds the page editor's tests as a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer in their
# own build folder and runs them offscreen. Any finding stops the test with a report and fails the script.
#   SANITIZER_BUILD    the build folder (default build-sanitizers)
#   SANITIZER_TARGETS  the test executables, blank-separated (default: the canvas's and the editor's
#                      adapter, undo and session tests)
#   SANITIZER_JOBS     compile jobs (default 2)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${SANITIZER_BUILD:-$root/build-sanitizers}
targets=${SANITIZER_TARGETS:-pageeditor_canvas_tests pageeditor_tests}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAGEWING_BUILD_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" --parallel "${SANITIZER_JOBS:-2}" --target $targets

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for target in $targets; do
    program=$(find "$build" -type f -name "$target" -perm -u+x | head -n 1)
    if [ -z "$program" ]; then
        echo "sanitizers.sh: $target was not built" >&2
        failed+=("$target")
        continue
    fi
    echo "== $target"
    (cd "$build" && "$program" --gtest_brief=1) || failed+=("$target")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "sanitizers.sh: failed: ${failed[*]}" >&2
    exit 1
fi
echo "sanitizers.sh: no finding in $targets"
