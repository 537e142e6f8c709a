#!/bin/sh
# A private PulseAudio server with one null sink for the audio tests: "start DIR" runs it in DIR (its own
# runtime and home folders, the socket DIR/native) and waits for the socket; "stop DIR" ends it by its pid.
# Without pulseaudio installed, or when it does not come up, start says so and the tests skip.
set -u
action=$1
dir=$2
case "$action" in
start)
    rm -rf "$dir"
    mkdir -p "$dir/run" "$dir/home"
    if ! command -v pulseaudio >/dev/null 2>&1; then
        echo "pulseaudio is not installed: the audio tests skip"
        exit 0
    fi
    HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/home/.config" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
        -L "module-null-sink sink_name=null" \
        -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" >"$dir/log" 2>&1 &
    echo $! >"$dir/pid"
    for _ in $(seq 1 100); do
        [ -S "$dir/native" ] && exit 0
        sleep 0.1
    done
    echo "the sound server did not start: the audio tests skip"
    cat "$dir/log"
    exit 0
    ;;
stop)
    if [ -f "$dir/pid" ]; then
        kill "$(cat "$dir/pid")" 2>/dev/null
        rm -f "$dir/pid"
    fi
    exit 0
    ;;
esac
echo "usage: $0 start|stop DIR" >&2
exit 2
