#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test; then runs the serial,
# application and X server tests again under ThreadSanitizer and
# AddressSanitizer, and the fuzz corpus replays under
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
jobs=$(nproc)

werror=()
[ "${CI:-}" = true ] && werror=(-DQTX_WERROR=ON)

scripts/cmake-configure.sh build "${werror[@]}"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${QTX_SKIP_SANITIZERS:-0}" != 1 ]; then
  for san in thread address undefined; do
    scripts/cmake-configure.sh "build-$san" -DQTX_SANITIZE=$san -DCMAKE_BUILD_TYPE=Debug "${werror[@]}"
    # The serial line, the application (the main window, the real program
    # and the emulator it talks to, the editors and the schedule window) and
    # the programs on a real X server, the reception log (its count runs on a
    # thread of the pool); the network server's own socket code
    # and Hamlib's client against it under AddressSanitizer too (rigctld and flrig),
    # and the remote page's server with its bad and slow clients.
    targets=(serial_tests app_tests desktop_tests schedule_tests x11_tests editor_x_tests serial_x_tests
             schedule_x_tests log_tests window_place_x_tests window_place_wm_tests language_tests)
    labels='serial|app|schedule|x11|log'
    [ "$san" = address ] && { targets+=(rigctl_tests flrig_tests hamlib_tests remote_tests); labels+='|rigctl|flrig|remote'; }
    # The parsers of outside input on their fuzz corpora: arithmetic that
    # overflows, shifts too far or converts out of range ends the replay.
    if [ "$san" = undefined ]; then
      targets=(qtx_fuzz_replays)
      labels='fuzz'
    fi
    # openbox started from a ThreadSanitizer process never takes the screen
    # (the fork hangs): the window-manager runs are left to the other builds.
    exclude=()
    [ "$san" = thread ] && exclude=(-E 'UnderOpenbox')
    cmake --build "build-$san" -j "$jobs" --target "${targets[@]}"
    start=$SECONDS
    # Qt is not instrumented: its locks are invisible to ThreadSanitizer, so
    # the memory calls made from inside Qt (its allocations, copies and
    # compares, handed between its threads under those locks) are not
    # checked; every access of our code still is.
    TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1 suppressions=$PWD/tests/serial/tsan.supp" \
    UBSAN_OPTIONS="print_stacktrace=1" ASAN_OPTIONS="detect_leaks=1 suppressions=$PWD/tests/support/asan.supp" LSAN_OPTIONS="suppressions=$PWD/tests/serial/lsan.supp" \
      ctest --test-dir "build-$san" --output-on-failure -j "$jobs" -L "$labels" "${exclude[@]}"
    echo "tests under the $san sanitizer: $((SECONDS - start)) s"
  done
fi
