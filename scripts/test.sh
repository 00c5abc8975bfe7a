#!/usr/bin/env bash
# Builds and runs the whole test suite twice: optimised, then with ASan+UBSan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" release
ctest --test-dir "$root/build/release" --output-on-failure -j "$(nproc)"
"$root/scripts/build.sh" "$root/build/sanitize" sanitize
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$(nproc)"
