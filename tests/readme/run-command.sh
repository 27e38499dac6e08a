#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's run command, scripts/run.sh, on a clean clone as a newcomer
# would, and checks that the panel connects to the emulator and polls it:
#   1. first run, no display (run.sh brings its own virtual X server), with
#      the package's default lists;
#   2. second run, with a display;
#   3. a saved port that is gone: the panel still starts and says so;
#   4. scripts/run.sh --sim: back to the emulator;
#   5. SIGTERM, SIGINT and SIGHUP to run.sh itself, no display: the panel,
#      the emulator and run.sh's virtual X server all end, status 0.
# Usage: tests/readme/run-command.sh [REPO]   (default: this checkout's HEAD)
set -euo pipefail
repo=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
link="$XDG_RUNTIME_DIR/qtx57-sim-$(id -u)"

xvfb_pid=
run_pid=
finish() {
  [ -n "$run_pid" ] && kill "$run_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

fail() { echo "run-command: FAIL: $*" >&2; [ -f "$work/out" ] && sed 's/^/  run.sh: /' "$work/out" >&2; exit 1; }

echo "run-command: cloning $repo"
git clone -q "$repo" "$work/clone"
clone="$work/clone"
panel_bin="$clone/build/bin/qtx57_controller"

# Waits up to $1 seconds for the command in the remaining arguments to succeed.
wait_for() {
  local seconds=$1; shift
  local end=$(( $(date +%s) + seconds ))
  until "$@"; do
    [ "$(date +%s)" -ge "$end" ] && return 1
    sleep 0.2
  done
}

# The process running the clone's program $1 (run.sh starts it by a relative path).
pid_of() {
  local p
  for p in $(pgrep -f "$(basename "$1")"); do
    if [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$1" ]; then
      echo "$p"
      return 0
    fi
  done
  return 0
}
panel_pid() { pid_of "$panel_bin"; }
sim_pid() { pid_of "$clone/build/bin/qtx57-sim"; }
has_panel() { [ -n "$(panel_pid)" ]; }

# Prints "ID NAME" for each viewable window of the panel, read from the X
# server the panel runs on.
panel_windows() {
  local pid win name
  pid=$(panel_pid)
  [ -n "$pid" ] || return 0
  local -x DISPLAY XAUTHORITY
  DISPLAY=$(tr '\0' '\n' < "/proc/$pid/environ" | sed -n 's/^DISPLAY=//p')
  XAUTHORITY=$(tr '\0' '\n' < "/proc/$pid/environ" | sed -n 's/^XAUTHORITY=//p')
  for win in $(xwininfo -root -tree 2>/dev/null | grep '("qtx57_controller"' | awk '{print $1}'); do
    xwininfo -id "$win" 2>/dev/null | grep -q IsViewable || continue
    name=$(xprop -id "$win" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
    echo "$win $name"
  done
}

# The main window's title.
panel_title() { panel_windows | sed -n 's/^[^ ]* \(QTX57 CONTROLLER.*\)$/\1/p' | head -n 1; }

# The message box the panel shows on top of its window, if any.
box_window() { panel_windows | awk '$2 == "qtx57_controller" && NF == 2 {print $1; exit}'; }
has_box() { [ -n "$(box_window)" ]; }

# Answers the message box with a real key press (XTest), the pointer resting on it.
press_return_on_box() {
  local win
  win=$(box_window)
  xdotool mousemove --window "$win" 20 20 key Return
}

title_is() { [[ "$(panel_title)" == *": $1" ]]; }

# Read calls the emulator made so far: it reads once per request of the panel.
sim_reads() { sed -n 's/^syscr: //p' "/proc/$(sim_pid)/io"; }

check_polls() {
  local before after
  before=$(sim_reads)
  sleep 2
  after=$(sim_reads)
  # 200 ms polls: about ten requests in two seconds.
  [ $(( after - before )) -ge 5 ] || fail "the emulator was read $(( after - before )) times in 2 s; the panel does not poll"
}

# Runs run.sh in the background with the given arguments, output to $work/out.
# A background job of a script starts with SIGINT ignored; run.sh gets it as
# from a terminal instead.
start_run() {
  (cd "$clone" && exec env --default-signal=INT scripts/run.sh "$@") > "$work/out" 2>&1 &
  run_pid=$!
}

# Ends the panel as a logout does and waits for run.sh to end with status 0.
end_run() {
  local pid
  pid=$(panel_pid)
  kill -TERM "$pid"
  local status=0
  wait "$run_pid" || status=$?
  run_pid=
  [ "$status" = 0 ] || fail "run.sh ended with status $status"
  [ -z "$(sim_pid)" ] || fail "the emulator was left running"
}

expect_connected() {
  wait_for 600 has_panel || fail "the panel did not start"
  wait_for 20 title_is "QTX-57Aへ接続しました" || fail "title is '$(panel_title)', not connected"
  [ -n "$(sim_pid)" ] || fail "no emulator runs"
  check_polls
}

echo "run-command: 1. first run on a fresh clone, no display"
start_run
expect_connected
grep -q "No receiver configured yet" "$work/out" || fail "run.sh did not say it starts the emulator"
grep -q "virtual X server" "$work/out" || fail "run.sh did not say it uses a virtual X server"
end_run
[ -f "$clone/build/bin/Serial1.INI" ] || fail "no Serial1.INI after the first run"
[ -f "$clone/build/bin/QTX57_controller.ini" ] || fail "the panel's settings were not written at the end"
for list in ScanList.def MemList.def; do
  # The panel may have saved the list again in its own line order; the band
  # plan's lines are the package's.
  [ -s "$clone/build/bin/$list" ] || fail "no default $list after the first run"
  grep -q "Default list $list copied" "$work/out" || fail "run.sh did not say it copied $list"
done
[ "$(tr -d '\r' < "$clone/build/bin/ScanList.def" | sort)" = "$(tr -d '\r' < "$clone/packaging/defaults/ScanList.def" | sort)" ] \
  || fail "the band list of a fresh run is not the package's"

echo "run-command: 2. second run, with a display"
display=99
while [ -e "/tmp/.X$display-lock" ]; do display=$(( display + 1 )); done
Xvfb ":$display" -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
wait_for 10 xwininfo -root >/dev/null 2>&1 || fail "Xvfb did not start"
start_run
expect_connected
grep -q "The configured receiver is the emulator" "$work/out" || fail "run.sh did not say it uses the emulator"
grep -q "Default list" "$work/out" && fail "run.sh copied a default list over the user's"
end_run

echo "run-command: 3. a saved port that is gone (on the same display)"
sed -i "s|^Port=.*|Port=/dev/ttyUSB97\r|" "$clone/build/bin/Serial1.INI"
start_run
wait_for 600 has_panel || fail "the panel did not start"
grep -q "/dev/ttyUSB97.*is not there" "$work/out" || fail "run.sh did not say the saved port is gone"
wait_for 20 has_box || fail "the panel did not say that the port cannot be opened"
press_return_on_box
wait_for 20 title_is "QTX-57Aへ接続準備ができません" || fail "title is '$(panel_title)' for a missing port"
end_run

echo "run-command: 4. scripts/run.sh --sim"
start_run --sim
expect_connected
grep -q "instead of the saved port /dev/ttyUSB97" "$work/out" || fail "run.sh --sim did not say it replaces the saved port"
end_run
grep -q "^Port=$link" "$clone/build/bin/Serial1.INI" || fail "--sim did not point the saved port at the emulator"

echo "run-command: 5. close signals to run.sh itself, no display"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=
unset DISPLAY
for signal in TERM INT HUP; do
  start_run
  expect_connected
  run_xvfb=$(pgrep -P "$run_pid" -x Xvfb || true)
  [ -n "$run_xvfb" ] || fail "run.sh started no virtual X server"
  panel=$(panel_pid)
  kill "-$signal" "$run_pid"
  status=0
  wait "$run_pid" || status=$?
  run_pid=
  [ "$status" = 0 ] || fail "run.sh ended with status $status at SIG$signal"
  ! kill -0 "$panel" 2>/dev/null || fail "the panel runs on after SIG$signal to run.sh"
  [ -z "$(sim_pid)" ] || fail "the emulator runs on after SIG$signal to run.sh"
  ! kill -0 "$run_xvfb" 2>/dev/null || fail "the virtual X server runs on after SIG$signal to run.sh"
done

echo "run-command: passed"
