#!/usr/bin/env bash
# Writes tests/data/golden anew from the current build: each recording of tests/data/recordings played to
# the player for each role, saving its debug log (time prefixes stripped), its record and every message it
# sent. Run it in the commit that changes what the player logs, records or sends on purpose, and look at
# the diff of tests/data/golden before committing it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" "$root/build/release" release >/dev/null
mkdir -p "$root/tests/data/golden"
VELMOR_WRITE_GOLDEN=1 "$root/build/release/velmor_tests" --gtest_filter='Recordings/GoldenOutput.*' --gtest_brief=1
git -C "$root" status --short -- tests/data/golden
