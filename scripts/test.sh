#!/usr/bin/env bash
# Checks the sources' format, then builds everything and runs every test: the C++ and Python
# tests in a normal build, the web module's and pages' tests (node and headless Chromium) against
# it, then the C++ and Python tests again in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-dependencies.sh

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1

# Every C++ file of the project must already be in the project's format. The files are found
# without git, so that a copy unpacked from an archive is checked the same way.
bash scripts/check-format.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKESTRIN_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --timeout 600
# The web module and pages, against the native programs just built.
bash scripts/test-web.sh build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKESTRIN_WARNINGS_AS_ERRORS=ON \
  -DKESTRIN_SANITIZE=address,undefined -DKESTRIN_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  ctest --test-dir build-asan -j "$jobs" --timeout 900

echo "All tests passed."
