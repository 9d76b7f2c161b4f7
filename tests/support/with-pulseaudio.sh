#!/usr/bin/env bash
# Runs a command with a private PulseAudio server that has a null sink as its
# default output, so loopback capture has a monitor to record.
set -euo pipefail
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
export PULSE_RUNTIME_PATH=$runtime/pulse
pulseaudio -n --daemon --exit-idle-time=-1 --system=false \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=ci_sink" >/dev/null 2>&1 || true
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink ci_sink >/dev/null 2>&1 || true
status=0
"$@" || status=$?
pulseaudio --kill >/dev/null 2>&1 || true
rm -rf "$runtime"
exit $status
