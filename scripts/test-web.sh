#!/usr/bin/env bash
# Builds the web module (scripts/build-web.sh) and runs every JavaScript test under web/ with
# node's test runner: the engine's against the native engine, whose answers come from the helper
# program of the C++ tests, and the browser tests in Debian's Chromium. The native build is the
# first argument, else KESTRIN_NATIVE_BUILD, else build/; it must be configured and built already.
# Everything runs under Debian 12's own Node.js 18, the oldest the tools must take: the system's
# node on Debian, else the copy scripts/debian-node.sh unpacks into build-web/debian-node.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

native="${1:-${KESTRIN_NATIVE_BUILD:-build}}"
if [ ! -f "$native/CMakeCache.txt" ]; then
  echo "test-web.sh: $native is no native build; build the C++ tests first" >&2
  exit 1
fi
KESTRIN_NATIVE_BUILD="$(cd "$native" && pwd)"
export KESTRIN_NATIVE_BUILD
cmake --build "$KESTRIN_NATIVE_BUILD" -j "${KESTRIN_JOBS:-2}" --target kestrin_native_reference kestrin-render kestrin-session session_driver

bash scripts/install-dependencies.sh
PATH="$(bash scripts/debian-node.sh build-web/debian-node):$PATH"
export PATH
echo "Node.js $(node --version)"

bash scripts/build-web.sh

tests=()
while IFS= read -r -d '' file; do
  tests+=("$file")
done < <(find web -name node_modules -prune -o -name '*.test.mjs' -type f -print0 | sort -z)
if [ ${#tests[@]} -eq 0 ]; then
  echo "test-web.sh: no *.test.mjs under web/" >&2
  exit 1
fi
node --test "${tests[@]}"
