#!/usr/bin/env bash
# The real program built with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/, driven through one whole run in a real window on a virtual
# X server. Any report of a sanitizer, from the program or from the check
# that drives it, fails the run; the reports are kept in build-asan/reports/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-asan
check=program_run

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOMNARA_ASAN=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "somnara_${check}_check" keep_libraries_loaded

reports="$PWD/$build/reports"
rm -rf "$reports"
mkdir -p "$reports"
# Leaks inside the system libraries the window and sound go through are not
# ours to fix; the suppressions name those libraries only.
export LSAN_OPTIONS="suppressions=$PWD/tests/asan/lsan_system_libraries.supp:print_suppressions=0"
# Libraries loaded at run time stay loaded, so that their leaks name them.
export LD_PRELOAD="$PWD/$build/tests/asan/libkeep_libraries_loaded.so"
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"
status=0
(cd "$build" && ctest --output-on-failure -R "^xvfb_${check}\$") || status=$?
if compgen -G "$reports/*" >/dev/null; then
  cat "$reports"/*
  echo "the sanitizers reported faults (kept in $reports)" >&2
  status=1
fi
exit "$status"
