#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then runs the serial
# tests again under ThreadSanitizer and AddressSanitizer.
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
  for san in thread address; do
    scripts/cmake-configure.sh "build-$san" -DQTX_SANITIZE=$san -DCMAKE_BUILD_TYPE=Debug "${werror[@]}"
    # The network server's own socket code runs under AddressSanitizer too.
    targets=(serial_tests)
    labels=serial
    [ "$san" = address ] && { targets+=(rigctl_tests); labels='serial|rigctl'; }
    cmake --build "build-$san" -j "$jobs" --target "${targets[@]}"
    TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/serial/tsan.supp" \
    ASAN_OPTIONS="detect_leaks=1" LSAN_OPTIONS="suppressions=$PWD/tests/serial/lsan.supp" \
      ctest --test-dir "build-$san" --output-on-failure -L "$labels"
  done
fi
