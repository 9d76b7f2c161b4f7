#!/usr/bin/env bash
# Runs a command with a private PulseAudio server that has a null sink as its
# default output, so loopback capture has a monitor to record. Works as root:
# the daemon runs as a per-user server of its own, in a throw-away runtime
# folder and home, so it neither meets nor touches another server or the real
# home (its cookie and state go into the throw-away home).
set -euo pipefail
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
export PULSE_RUNTIME_PATH=$runtime/pulse
unset PULSE_SERVER
daemon_home=$runtime/home
mkdir -p "$daemon_home"
pulse_env() { env HOME="$daemon_home" XDG_CONFIG_HOME="$daemon_home/.config" "$@"; }
pulse_env pulseaudio -n --daemon --exit-idle-time=-1 --system=false \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=ci_sink" >/dev/null 2>&1 || true
ready=0
for _ in $(seq 50); do
    if pulse_env pactl info >/dev/null 2>&1; then ready=1; break; fi
    sleep 0.1
done
[ $ready = 1 ] || echo "with-pulseaudio: the private PulseAudio server did not start" >&2
pulse_env pactl set-default-sink ci_sink >/dev/null 2>&1 || true
status=0
"$@" || status=$?
pulse_env pulseaudio --kill >/dev/null 2>&1 || true
exit $status
