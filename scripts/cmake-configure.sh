#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures a build folder: scripts/cmake-configure.sh DIR [cmake options...]
# A new folder gets Ninja; an existing one keeps the generator that made it
# (cmake refuses a different one), so `cmake -S . -B build` done by hand first
# still works.
set -euo pipefail
dir=$1
shift
generator=()
[ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S . -B "$dir" "${generator[@]}" "$@"
