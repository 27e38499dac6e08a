#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every text the panel shows through tr() (or QCoreApplication::translate /
# QT_TRANSLATE_NOOP) has its English in the repository's .ts file: lupdate
# runs over the sources into a copy of the file, and no message may be left
# without a translation. A text added without its English names itself here.
# Usage: translations-complete.sh <lupdate> <.ts file> <file listing the sources>
set -euo pipefail
lupdate=$1
ts=$2
sources=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$ts" "$tmp/copy.ts"
"$lupdate" -silent -no-obsolete -locations none "@$sources" -ts "$tmp/copy.ts" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; fail "lupdate failed"; }
# A message without English: marked unfinished, or with an empty translation.
python3 - "$tmp/copy.ts" <<'PY' || fail "texts without English in $ts (add them there, e.g. cmake --build build --target update_translations, then fill the <translation> elements)"
import sys, xml.etree.ElementTree as ET
missing = []
for context in ET.parse(sys.argv[1]).getroot().iter('context'):
    name = context.findtext('name')
    for message in context.iter('message'):
        translation = message.find('translation')
        text = ''.join(translation.itertext()) if translation is not None else ''
        if translation is None or translation.get('type') == 'unfinished' or not text.strip():
            missing.append(f"{name}: {''.join(message.find('source').itertext())}")
for m in missing:
    print("no English:", m, file=sys.stderr)
sys.exit(1 if missing else 0)
PY
grep -q '<message' "$ts" || fail "$ts holds no message"
echo "translations-complete: ok"
