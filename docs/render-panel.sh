#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the main window, released and pushed, to docs/panel-released.png and
# docs/panel-pushed.png on a virtual X server, against the receiver emulator,
# and the schedule window following the dial to docs/schedule-at-dial.png
# over a small made-up schedule, the schedule window searching real EiBi
# lines to docs/schedule-search.png, and the reception log's windows to
# docs/reception-log.png. Run it again whenever a face changes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/cmake-configure.sh "${BUILD_DIR:-build}" >/dev/null
cmake --build "${BUILD_DIR:-build}" -j "$(nproc)" --target qtx57_render_panel qtx57_render_schedule qtx57_render_schedule_search qtx57_render_log qtx57-sim

folder=$(mktemp -d)
trap 'kill "${sim_pid:-}" 2>/dev/null || true; rm -rf "$folder"' EXIT
link="$folder/receiver"
"${BUILD_DIR:-build}"/bin/qtx57-sim --link "$link" --frame 051024121 >/dev/null &
sim_pid=$!
for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done

crlf() { printf '%s\r\n' "$@"; }
crlf '[SerialPort]' "Port=$link" BaudRate=9600 ByteSize=8 ParityBit=NONE StopBit=1 \
     FlowControl=NONE > "$folder/Serial0.INI"
crlf '[QTX57]' Left=0 Top=0 MODE=1 BANDWIDTH=2 FREQUENCY=14200000 'SCAN PERIOD=2' \
     MEMORY=001 SCAN=40m MSCAN=001:VOLMET WHEEL=0 '[TRCV]' TYPE=2 > "$folder/QTX57_controller.ini"
crlf 001=1420000012 002=0705000020 > "$folder/MemList.def"
crlf 40m=070000002007300000 > "$folder/ScanList.def"
crlf 001:VOLMET > "$folder/MGroupList.def"
crlf Tokyo=08673000220011 > "$folder/MScanList.def"

xvfb-run -a -s "-screen 0 1024x768x24" \
  "${BUILD_DIR:-build}"/bin/qtx57_render_panel "$folder" docs/panel-released.png docs/panel-pushed.png
# Made-up broadcasts (no real schedule goes into the repository), Windows-1252.
crlf 'kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;Stop:60;' \
     '6070;1200-1300;;CAN;Example Weekend Radio;E;NAm;;1;;' \
     '9495;1100-1300;Mo-Fr;D;Radio Beispiel;D;Eu;;1;;' \
     '9500;1200-1300;;J;Radio Example Japan;J;FE;;1;;' \
     '9500;1200-1400;1245;AUS;Example Pacific Service;E;Oc;;1;;' \
     '9505;1130-1330;;B;R'$'\xe1''dio Exemplo;P;SAm;;1;0111;1502' \
     '9510;1200-1300;;F;Radio Exemple;F;Af;;1;;' \
     '9580;1200-1300;;KOR;Example World Radio;K;FE;;1;;' > "$folder/sked-b26.csv"
xvfb-run -a -s "-screen 0 1024x768x24" \
  "${BUILD_DIR:-build}"/bin/qtx57_render_schedule "$folder" docs/schedule-at-dial.png
# The search over the whole file, on real EiBi lines (tests/schedule/data/real),
# the local time beside UTC as in Japan.
TZ=Asia/Tokyo xvfb-run -a -s "-screen 0 1280x768x24" \
  "${BUILD_DIR:-build}"/bin/qtx57_render_schedule_search tests/schedule/data/real/sked-b25.csv docs/schedule-search.png
xvfb-run -a -s "-screen 0 1280x768x24" \
  "${BUILD_DIR:-build}"/bin/qtx57_render_log "$folder" docs/reception-log.png
echo "wrote docs/panel-released.png, docs/panel-pushed.png, docs/schedule-at-dial.png, docs/schedule-search.png and docs/reception-log.png"
