#!/usr/bin/env bash
# Builds the panel and runs it. When no receiver is configured (no serial
# settings file yet, or one that names this script's emulator), the receiver
# emulator is started on a pseudo-terminal and the panel is pointed at it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/cmake-configure.sh build >/dev/null
cmake --build build -j "$(nproc)" --target qtx57_controller qtx57-sim

bin=build/bin
link="${XDG_RUNTIME_DIR:-/tmp}/qtx57-sim-$(id -u)"

configured_port() {
  local f
  for f in "$bin/Serial0.INI" "$bin/Serial1.INI"; do
    if [ -f "$f" ]; then
      sed -n 's/^[Pp][Oo][Rr][Tt]=\(.*\)\r\?$/\1/p' "$f" | tr -d '\r' | head -n 1
      return
    fi
  done
}

sim_pid=
cleanup() { [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true; }
trap cleanup EXIT

port=$(configured_port)
if [ -z "$port" ] || [ "$port" = "$link" ]; then
  echo "No receiver configured: starting the emulator on $link"
  "$bin/qtx57-sim" --link "$link" >/dev/null &
  sim_pid=$!
  for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
  if [ -z "$port" ]; then
    printf '[SerialPort]\r\nPort=%s\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\nStopBit=1\r\nFlowControl=NONE\r\n' \
      "$link" > "$bin/Serial0.INI"
  fi
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the panel on a virtual X server (xvfb-run)."
  xvfb-run -a "$bin/qtx57_controller"
else
  "$bin/qtx57_controller"
fi
