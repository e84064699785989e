#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, and any packages named
# as arguments (the package script's tools), and only those that are missing. Runs apt-get as
# root, or through sudo.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev qt6-charts-dev qt6-svg-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  libqt6opengl6-dev
  libpng-dev
  clang-format appstream
  desktop-file-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-dejavu-core
  xvfb xauth
  libxcb1-dev libx11-dev libxtst-dev openbox
  locales
  qt6-translations-l10n
  pybind11-dev python3-dev python3-numpy python3-pytest mypy
  # The reference optimiser of the psychometric fit's Python test (skipped without it).
  python3-scipy
  python3-setuptools python3-wheel python3-build python3-venv python3-pip
  emscripten nodejs
  # What Debian's nodejs loads from /usr/share/nodejs, also where scripts/debian-node.sh unpacks it
  # beside a newer node.
  node-undici node-cjs-module-lexer
  chromium firefox-esr
  "$@"
)
# Debian's nodejs comes without npm; a Node.js from elsewhere may bring its own.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}"
