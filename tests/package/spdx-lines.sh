#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the checkout (committed or new, not ignored) names its
# licence in an SPDX line among its first three lines (after a shebang, an XML
# declaration or a doctype), and the LICENSE file holds the GPL version 3 text.
# Source files: C and C++, CMake, shell (and any file with a shebang), Python,
# JavaScript, HTML, CSS, SVG, XML, desktop entries, sanitizer suppressions, man
# pages. Data (test files, fuzz corpora, default lists, images, .ts catalogs
# that lupdate writes) is left out.
# Usage: spdx-lines.sh <source folder>
set -euo pipefail
src=$(cd "$1" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

grep -q '^ *GNU GENERAL PUBLIC LICENSE$' "$src/LICENSE" || fail "LICENSE is not the GPL"
grep -q '^ *Version 3, 29 June 2007$' "$src/LICENSE" || fail "LICENSE is not version 3"

if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git -C "$src" ls-files --cached --others --exclude-standard; }
else
  list() { (cd "$src" && find . -path ./build -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||'); }
fi

is_source() {
  case "$1" in
    fuzz/corpus/*|packaging/defaults/*|tests/*/data/*|*/data/*) return 1 ;;
    *.cpp|*.h|*.hpp|*.c|*.cmake|*/CMakeLists.txt|CMakeLists.txt|*.sh|*.py|*.js|*.mjs|*.html|*.css) return 0 ;;
    *.svg|*.xml|*.desktop|*.supp|*.[1-8]) return 0 ;;
  esac
  [ -f "$src/$1" ] && head -c2 "$src/$1" | grep -q '^#!'
}

missing=()
checked=0
while IFS= read -r f; do
  [ -f "$src/$f" ] || continue
  is_source "$f" || continue
  checked=$((checked + 1))
  head -n3 "$src/$f" | grep -q 'SPDX-License-Identifier: GPL-3\.0-or-later' || missing+=("$f")
done < <(list)

[ "$checked" -gt 0 ] || fail "no source files found under $src"
if [ ${#missing[@]} -gt 0 ]; then
  printf 'no "SPDX-License-Identifier: GPL-3.0-or-later" line at the top of: %s\n' "${missing[@]}" >&2
  fail "${#missing[@]} source file(s) without the SPDX line"
fi
echo "spdx-lines: ok ($checked files)"
