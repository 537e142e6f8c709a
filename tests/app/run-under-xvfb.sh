#!/bin/sh
# Runs a test program on a virtual X display; skipped (77) where there is no xvfb-run.
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed: skipped"
    exit 77
fi
exec xvfb-run -a -s "-screen 0 1600x1000x24" "$@"
