#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer rules, read from the includes: each checked folder (or list of
# files) includes headers of its own allowed Qt modules and project folders
# only, in any spelling (<QPushButton>, <QtWidgets/QPushButton>, <qwidget.h>,
# <QtGui>). QtCore is allowed everywhere.
#
# layer-includes.sh QT_INCLUDE_ROOT SOURCE_ROOT RULE...
#   RULE: NAME=PATHS:MODULES:FOLDERS, with PATHS a folder or files (',' between,
#   relative to SOURCE_ROOT), MODULES the Qt modules allowed besides QtCore and
#   FOLDERS the project folders it may include besides its own (',' between).
# Prints each include that breaks its rule; exits 1 when any does.
set -euo pipefail
qt=$1
root=$2
shift 2

# The Qt module a header belongs to, or nothing when it is no Qt header.
module_of() {
  local header=$1
  if [[ $header == Qt*/* ]]; then
    echo "${header%%/*}"
    return
  fi
  local found
  for found in "$qt"/Qt*/"$header"; do
    [ -f "$found" ] || continue
    found=${found#"$qt"/}
    echo "${found%%/*}"
    return
  done
}

broken=0
for rule in "$@"; do
  name=${rule%%=*}
  rest=${rule#*=}
  IFS=: read -r paths modules folders <<<"$rest"
  IFS=, read -r -a path_list <<<"$paths"
  files=()
  for p in "${path_list[@]}"; do
    if [ -d "$root/$p" ]; then
      while IFS= read -r f; do files+=("$f"); done < <(find "$root/$p" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
    elif [ -f "$root/$p" ]; then
      files+=("$root/$p")
    fi
  done
  [ ${#files[@]} -gt 0 ] || { echo "$name: no files under $paths"; broken=1; continue; }
  allowed_modules=",QtCore,$modules,"
  allowed_folders=",$name,$folders,"
  for f in "${files[@]}"; do
    while IFS= read -r header; do
      module=$(module_of "$header")
      if [ -n "$module" ]; then
        if [[ $allowed_modules != *",$module,"* ]]; then
          echo "${f#"$root"/}: #include <$header> is $module, which $name may not use"
          broken=1
        fi
      elif [[ $header == */* ]]; then
        folder=${header%%/*}
        if [ -d "$root/$folder" ] && [[ $allowed_folders != *",$folder,"* ]]; then
          echo "${f#"$root"/}: #include \"$header\" is of $folder/, which $name may not use"
          broken=1
        fi
      fi
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/p' "$f")
  done
done
exit $broken
