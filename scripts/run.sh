#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the panel and runs it from build/bin/ (its program folder).
#   scripts/run.sh        the configured receiver; the receiver emulator when
#                         none is configured yet or the emulator is the one
#   scripts/run.sh --sim  the emulator, whatever is configured: the saved port
#                         is pointed at it (the way back from a bad port)
# Without a display the panel runs on a virtual X server (Xvfb). SIGTERM,
# SIGINT and SIGHUP to this script close the panel the normal way; the
# script ends with it, its emulator and its X server.
set -euo pipefail
use_sim=0
case "${1:-}" in
  --sim) use_sim=1 ;;
  "") ;;
  -h|--help) sed -n '3,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "run.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
echo "Building the panel and the emulator into build/ ..."
scripts/cmake-configure.sh build >/dev/null
cmake --build build -j "$(nproc)" --target qtx57_controller qtx57-sim >/dev/null

bin=build/bin
link="${XDG_RUNTIME_DIR:-/tmp}/qtx57-sim-$(id -u)"

# The serial settings file the panel reads: Serial0.INI, else Serial1.INI;
# nothing when neither exists yet.
settings_file() {
  local f
  for f in "$bin/Serial0.INI" "$bin/Serial1.INI"; do
    if [ -f "$f" ]; then
      echo "$f"
      return 0
    fi
  done
  return 0
}

configured_port() {
  local f
  f=$(settings_file)
  if [ -n "$f" ]; then
    sed -n 's/^[Pp][Oo][Rr][Tt]=\(.*\)$/\1/p' "$f" | tr -d '\r' | head -n 1
  fi
  return 0
}

# The device a port setting opens: COMn is /dev/ttyS(n-1), a path stands as it is.
port_device() {
  if [[ "$1" =~ ^[Cc][Oo][Mm]([1-9][0-9]{0,2})$ ]]; then
    echo "/dev/ttyS$(( BASH_REMATCH[1] - 1 ))"
  else
    echo "$1"
  fi
}

# Points the settings at the emulator, keeping the other line settings. A first
# run writes Serial1.INI, the file the panel itself writes on its first run.
point_at_emulator() {
  local f
  f=$(settings_file)
  if [ -z "$f" ]; then
    printf '[SerialPort]\r\nPort=%s\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\nStopBit=1\r\nFlowControl=NONE\r\n' \
      "$link" > "$bin/Serial1.INI"
  elif grep -qi '^port=' "$f"; then
    sed -i "s|^[Pp][Oo][Rr][Tt]=.*|Port=$link\r|" "$f"
  else
    sed -i "s|^\[SerialPort\]\r\?$|[SerialPort]\r\nPort=$link\r|I" "$f"
  fi
}

sim_pid=
xvfb_pid=
panel_pid=
cleanup() {
  local pid
  for pid in "$sim_pid" "$xvfb_pid"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
}
trap cleanup EXIT
# A close signal to this script (a service manager, a logout, kill) goes to
# the panel, which closes the normal way; the script waits for it below.
forward() {
  if [ -n "$panel_pid" ]; then
    kill "-$1" "$panel_pid" 2>/dev/null || true
  else
    exit 0 # nothing started yet: the cleanup ends the emulator
  fi
}
for signal in TERM INT HUP; do
  trap "forward $signal" "$signal"
done

# A fresh build starts with the lists the package installs (the band plan and
# the time signals); lists already there are the user's and stay as they are.
for list in packaging/defaults/*.def; do
  if [ ! -e "$bin/$(basename "$list")" ]; then
    cp "$list" "$bin/"
    echo "Default list $(basename "$list") copied into $bin/ (as the package installs it)."
  fi
done

port=$(configured_port)
start_sim=1
if [ "$use_sim" = 1 ]; then
  if [ -n "$port" ] && [ "$port" != "$link" ]; then
    echo "Using the emulator on $link instead of the saved port $port (choose a port again in シリアルポートの設定)."
  else
    echo "Using the emulator on $link."
  fi
  point_at_emulator
elif [ -z "$port" ]; then
  echo "No receiver configured yet: starting the emulator on $link and pointing the panel at it."
  point_at_emulator
elif [ "$port" = "$link" ]; then
  echo "The configured receiver is the emulator: starting it on $link."
else
  start_sim=0
  device=$(port_device "$port")
  if [ -e "$device" ]; then
    echo "Receiver port: $port (scripts/run.sh --sim runs against the emulator instead)."
  else
    echo "The saved port $port ($device) is not there: the panel starts and tells why it cannot open it."
    echo "Plug the receiver in and connect, or run scripts/run.sh --sim to use the emulator."
  fi
fi

if [ "$start_sim" = 1 ]; then
  "$bin/qtx57-sim" --link "$link" >/dev/null &
  sim_pid=$!
  for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
  if [ ! -e "$link" ]; then
    echo "run.sh: the emulator did not make $link" >&2
    exit 1
  fi
fi

# A private virtual X server when there is no display, ended with the script.
start_xvfb() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$number_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
  if [ ! -s "$number_file" ]; then
    rm -f "$number_file"
    echo "run.sh: the virtual X server did not start" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n 1 "$number_file")"
  rm -f "$number_file"
}

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the panel on a virtual X server (Xvfb); it ends with SIGTERM or Ctrl+C."
  start_xvfb
else
  echo "Starting the panel ($bin/qtx57_controller)."
fi
"$bin/qtx57_controller" &
panel_pid=$!
# A forwarded signal ends a wait early: wait again until the panel has ended
# (a zombie still answers kill -0 until it is waited for).
status=0
while kill -0 "$panel_pid" 2>/dev/null; do
  status=0
  wait "$panel_pid" || status=$?
done
exit "$status"
