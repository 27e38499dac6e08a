#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check on a file that breaks the rule in every spelling: each of
# its five includes is named, and the check fails.
set -uo pipefail
check=$1
qt=$2
root=$3
out=$(bash "$check" "$qt" "$root" "core=tests/layers/violation::common")
status=$?
echo "$out"
[ "$status" -eq 1 ] || { echo "the check passed a file that breaks the rule (status $status)"; exit 1; }
for header in "QtWidgets/QPushButton> is QtWidgets" "<QPushButton> is QtWidgets" "<qwidget.h> is QtWidgets" \
              "<QtGui> is QtGui" "\"app/QTX57Main.h\" is of app/"; do
  grep -qF "$header" <<<"$out" || { echo "not caught: $header"; exit 1; }
done
