#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program as a user runs it: `cmake --install` into a temporary
# prefix that the user cannot write (the test drops root to uid 65534; without
# root the prefix is made read-only), the installed emulator on a pty, and the
# installed panel on the offscreen platform, closed by SIGTERM.
#  1. A first start shows the installed default lists: at close the per-user
#     folder holds them, byte for byte, beside the user's own serial settings.
#  2. The user's edits in the per-user folder are read and kept.
#  3. A read-only copy of the program with the user's files beside it starts
#     with them (port, position, lists) and saves into the per-user folder.
#  4. The installed panel with its rigctld-compatible server on finds the
#     servers' module in the install and listens.
# Nothing under the prefix or in the copy changes.
# Usage: installed-run.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
sim_pid=
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  chmod -R u+w "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
chmod 755 "$tmp"

fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
home=$tmp/home
runtime=$tmp/run
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home" "$runtime"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod -R a-w "$prefix"
fi
user_env=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen)
cfg=$home/.config/qtx57_controller

snapshot() { (cd "$1" && find . -printf '%p %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }

link=$runtime/receiver
log=$runtime/traffic.log
"${as_user[@]}" "${user_env[@]}" "$prefix/bin/qtx57-sim" --link "$link" --log "$log" >/dev/null &
sim_pid=$!
for _ in $(seq 100); do [ -e "$link" ] && break; sleep 0.1; done
[ -e "$link" ] || fail "the installed emulator made no pty"

serial_ini() {
  printf '[SerialPort]\r\nPort=%s\r\nBaudRate=9600\r\nByteSize=8\r\nParityBit=NONE\r\nStopBit=1\r\nFlowControl=NONE\r\n' "$link"
}

# Runs a panel until it polls the emulator (and, given a port, listens on it),
# then closes it with SIGTERM.
listens() { grep -q "^ *[0-9]*: 0100007F:$(printf '%04X' "$2") 00000000:0000 0A" "/proc/$1/net/tcp"; }
run_panel() {
  local program=$1 port=${2:-} polls
  polls=$(grep -c '^[0-9]* RX R' "$log" || true)
  "${as_user[@]}" "${user_env[@]}" "$program" 2>"$tmp/panel.err" &
  local pid=$!
  for _ in $(seq 300); do
    [ "$(grep -c '^[0-9]* RX R' "$log" || true)" -gt "$polls" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ "$(grep -c '^[0-9]* RX R' "$log" || true)" -gt "$polls" ] || { kill -TERM "$pid" 2>/dev/null; cat "$tmp/panel.err" >&2; fail "$program never polled the receiver"; }
  if [ -n "$port" ]; then
    for _ in $(seq 100); do listens "$pid" "$port" && break; sleep 0.1; done
    listens "$pid" "$port" || { kill -TERM "$pid" 2>/dev/null; cat "$tmp/panel.err" >&2; fail "$program does not listen on $port"; }
  fi
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { cat "$tmp/panel.err" >&2; fail "$program exited with $status"; }
}

as_file() { "${as_user[@]}" "${user_env[@]}" sh -c "mkdir -p '$cfg' && cat > '$cfg/$1'"; }

before=$(snapshot "$prefix")

# 1. First start: defaults from the install, the user's own port.
serial_ini | as_file Serial0.INI
run_panel "$prefix/bin/qtx57_controller"
for f in ScanList.def MemList.def; do
  cmp -s "$cfg/$f" "$prefix/share/qtx57-controller/$f" || fail "$f in the per-user folder is not the installed default"
done
for f in QTX57_controller.ini MScanList.def MGroupList.def; do
  [ -f "$cfg/$f" ] || fail "$f was not written to the per-user folder"
done
grep -q "^Port=$link" "$cfg/Serial0.INI" || fail "the user's port setting was lost"
[ "$(grep -c . "$prefix/share/qtx57-controller/ScanList.def")" -ge 25 ] || fail "too few default scan ranges"

# 2. The user's edit is read from the per-user folder and kept.
printf 'mine=1420000021\r\n' | "${as_user[@]}" "${user_env[@]}" sh -c "cat >> '$cfg/MemList.def'"
run_panel "$prefix/bin/qtx57_controller"
grep -q '^mine=1420000021' "$cfg/MemList.def" || fail "the user's memory was lost"
[ "$before" = "$(snapshot "$prefix")" ] || fail "the installed files changed"

# 3. A read-only copy with the user's files beside the program.
copy=$tmp/copy
mkdir -p "$copy"
cp "$build/bin/qtx57_controller" "$copy/"
serial_ini > "$copy/Serial0.INI"
printf '[QTX57]\r\nLeft=40\r\nTop=30\r\nFREQUENCY=14200000\r\n' > "$copy/QTX57_controller.ini"
printf 'copied=0705000020\r\n' > "$copy/MemList.def"
printf '40m=070000002107200000\r\n' > "$copy/ScanList.def"
[ "$(id -u)" -eq 0 ] || chmod -R a-w "$copy"
copy_before=$(snapshot "$copy")
"${as_user[@]}" "${user_env[@]}" sh -c "rm -rf '$cfg'"
run_panel "$copy/qtx57_controller"
cmp -s "$cfg/MemList.def" "$copy/MemList.def" || fail "the copy's memories did not reach the per-user folder"
cmp -s "$cfg/ScanList.def" "$copy/ScanList.def" || fail "the copy's scan ranges did not reach the per-user folder"
grep -q '^Left=40' "$cfg/QTX57_controller.ini" || fail "the copy's window position was not read"
grep -q "^Port=$link" "$cfg/Serial0.INI" || fail "the copy's port was not read"
[ "$copy_before" = "$(snapshot "$copy")" ] || fail "the program folder of the copy changed"

# 4. The servers' module from the install: only the install holds it.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf '[RIGCTLD]\r\nEnabled=1\r\nAddress=127.0.0.1\r\nPort=%s\r\n' "$port" | as_file QTX57_controller.ini
[ ! -e "$prefix/bin/libqtx57-servers.so" ] || fail "the module is installed beside the program"
run_panel "$prefix/bin/qtx57_controller" "$port"
echo "installed-run: ok"
