#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The three programs' command lines without a display, and their manual pages:
#  - --help and -h print the usage on stdout and exit 0; --version and -v print
#    "<program> <version>"; an unknown option exits 2 with the reason on stderr
#    and nothing on stdout; the panel also takes Qt's own options (-platform).
#  - each manual page renders without a warning, has a NAME line for whatis,
#    and documents exactly the long options its program's --help lists.
# Usage: command-line.sh <build folder> <source folder> <version>
set -euo pipefail
bin=$(cd "$1" && pwd)/bin
src=$(cd "$2" && pwd)
version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# No display, no platform asked for, a home of its own.
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE HOME="$tmp" "$@"; }
run() { # run NAME ARGS...: status in $status, output in $tmp/out and $tmp/err
  status=0
  bare "$bin/$1" "${@:2}" >"$tmp/out" 2>"$tmp/err" </dev/null || status=$?
}

for program in qtx57_controller qtx57-sim qtx57-trcv; do
  for ask in --help -h; do
    run "$program" "$ask"
    [ "$status" -eq 0 ] || fail "$program $ask: status $status: $(cat "$tmp/err")"
    head -n1 "$tmp/out" | grep -q "^Usage: .*$program \[options\]" || fail "$program $ask: no usage line: $(head -n1 "$tmp/out")"
    grep -q -- '--version' "$tmp/out" || fail "$program $ask does not list --version"
    [ ! -s "$tmp/err" ] || fail "$program $ask wrote to stderr: $(cat "$tmp/err")"
  done
  cp "$tmp/out" "$tmp/help"
  for ask in --version -v; do
    run "$program" "$ask"
    [ "$status" -eq 0 ] || fail "$program $ask: status $status"
    [ "$(cat "$tmp/out")" = "$program $version" ] || fail "$program $ask printed: $(cat "$tmp/out")"
  done
  run "$program" --no-such-option
  [ "$status" -eq 2 ] || fail "$program --no-such-option: status $status"
  grep -q 'no-such-option' "$tmp/err" || fail "$program --no-such-option: the error does not name it: $(cat "$tmp/err")"
  [ ! -s "$tmp/out" ] || fail "$program --no-such-option wrote to stdout"

  page=$src/packaging/man/$program.1
  [ -f "$page" ] || fail "no manual page $page"
  MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" >"$tmp/page" 2>"$tmp/warnings" || fail "$page does not render"
  [ ! -s "$tmp/warnings" ] || fail "$page: $(cat "$tmp/warnings")"
  lexgrog "$page" | grep -q "\"$program - " || fail "$page: no NAME line whatis can read"
  helped=$(grep -oE -- '--[a-z][a-z-]*' "$tmp/help" | sort -u)
  documented=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | grep -oE -- '\\-\\-[a-z][a-z\\-]*' | sed 's/\\-/-/g' | sort -u)
  [ "$helped" = "$documented" ] || fail "$program: --help lists [$(echo $helped)] but the manual page documents [$(echo $documented)]"
done

# Qt's own options go to Qt and do not stop --version.
run qtx57_controller -platform offscreen --version
[ "$status" -eq 0 ] && [ "$(cat "$tmp/out")" = "qtx57_controller $version" ] || fail "-platform offscreen --version: status $status: $(cat "$tmp/out" "$tmp/err")"
run qtx57_controller stray
[ "$status" -eq 2 ] && grep -q 'stray' "$tmp/err" || fail "a stray argument was not refused: status $status"
echo "command-line: ok"
