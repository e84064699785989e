#!/usr/bin/env bash
# Builds the program and opens the experiment window on this desktop.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-dependencies.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target Kestrin6 kestrin-render kestrin-session

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)."
  echo "To run the window on a virtual display instead:"
  echo "  xvfb-run -a -s '-screen 0 1280x800x24' $root/build/app/Kestrin6"
  echo "To write the default test stimulus without a window:"
  echo "  $root/build/cli/kestrin-render -o stimulus.bmp"
  exit 1
fi
exec "$root/build/app/Kestrin6"
