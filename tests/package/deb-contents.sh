#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package from `cpack -G DEB`: the programs, the menu entry, the
# icon, the AppStream metadata, the manual pages, the copyright file, the
# servers' module and the default lists at the paths a packager expects, Qt 6 among the
# dependencies. With QTX_DEB_INSTALL=1 (as root) it is also installed with
# apt-get, started once, and removed.
# Usage: deb-contents.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >/dev/null)
deb=$(ls "$tmp"/out/qtx57-controller_*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/qtx57_controller ./usr/bin/qtx57-sim ./usr/bin/qtx57-trcv \
            ./usr/share/applications/qtx57-controller.desktop \
            ./usr/share/icons/hicolor/scalable/apps/qtx57-controller.svg \
            ./usr/share/icons/hicolor/48x48/apps/qtx57-controller.png \
            ./usr/share/qtx57-controller/ScanList.def ./usr/share/qtx57-controller/MemList.def \
            ./usr/share/doc/qtx57-controller/copyright \
            ./usr/share/metainfo/org.qtx57.controller.metainfo.xml \
            ./usr/share/man/man1/qtx57_controller.1.gz ./usr/share/man/man1/qtx57-sim.1.gz \
            ./usr/share/man/man1/qtx57-trcv.1.gz; do
  grep -qx "$path" <<<"$contents" || fail "$path is not in the package"
done
grep -qE '^\./usr/lib(/[^/]+)?/qtx57-controller/libqtx57-servers\.so$' <<<"$contents" \
  || fail "the servers' module is not in the package"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libqt6network6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = qtx57-controller ] || fail "package name"

mkdir "$tmp/x"
dpkg-deb -x "$deb" "$tmp/x"
entry=$tmp/x/usr/share/applications/qtx57-controller.desktop
grep -qx 'Exec=qtx57_controller' "$entry" || fail "menu entry does not start the program"
grep -qx 'Icon=qtx57-controller' "$entry" || fail "menu entry names no icon"
grep -q '^Categories=.*HamRadio;' "$entry" || fail "menu entry is not under HamRadio"
# The copyright file in Debian's machine-readable format: a header paragraph,
# every file under a licence, and that licence's text in a paragraph of its own.
copyright=$tmp/x/usr/share/doc/qtx57-controller/copyright
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' || fail "copyright: no Format header"
awk -v RS= 'NR > 1 && /^Files: \*\n/ && /\nLicense: GPL-3\+$/ { files = 1 }
            /^License: GPL-3\+\n/ && /either version 3 of the License, or\n \(at your option\) any later version/ && /\/usr\/share\/common-licenses\/GPL-3/ { text = 1 }
            END { exit !(files && text) }' "$copyright" || fail "copyright: files not under GPL-3+ or the licence text missing"
# The manual pages as man reads them, and the AppStream metadata as a software
# centre does: valid, naming the installed menu entry, the icon found for it.
for page in qtx57_controller qtx57-sim qtx57-trcv; do
  gzip -t "$tmp/x/usr/share/man/man1/$page.1.gz" || fail "$page.1.gz is not gzip"
  man --warnings -l "$tmp/x/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null | grep . && fail "$page.1.gz does not render cleanly"
done
appstreamcli validate --no-net --pedantic "$tmp/x/usr/share/metainfo/org.qtx57.controller.metainfo.xml" >"$tmp/as" 2>&1 || { cat "$tmp/as" >&2; fail "AppStream metadata does not validate"; }
grep -q '^[EW]:' "$tmp/as" && { cat "$tmp/as" >&2; fail "AppStream metadata has errors or warnings"; }
appstreamcli validate-tree --no-net "$tmp/x" >"$tmp/as" 2>&1 || { cat "$tmp/as" >&2; fail "the installed tree does not validate for AppStream"; }
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" | grep -v 'hint:' | grep . && fail "menu entry does not validate"; fi

if [ "${QTX_DEB_INSTALL:-0}" = 1 ]; then
  apt-get install -y -qq --reinstall "$deb" >/dev/null
  [ -x /usr/bin/qtx57_controller ] || fail "not installed"
  home=$(mktemp -d)
  HOME=$home QT_QPA_PLATFORM=offscreen timeout -s TERM 3 /usr/bin/qtx57_controller 2>/dev/null || [ $? -eq 124 ] || fail "the installed program did not start"
  cmp -s "$home/.config/qtx57_controller/ScanList.def" /usr/share/qtx57-controller/ScanList.def || fail "installed defaults not read"
  rm -rf "$home"
  apt-get remove -y -qq qtx57-controller >/dev/null
  [ ! -e /usr/bin/qtx57_controller ] || fail "not removed"
fi
echo "deb-contents: ok"
