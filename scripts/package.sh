#!/usr/bin/env bash
# Builds the Debian packages: a Release build of the programs and the Python module, `cpack -G
# DEB`, then lintian on each result. Installs the build dependencies and the packaging tools
# (dpkg-dev, fakeroot, lintian) when they are missing. The packages land in build-package/:
# kestrin6_<version>_<arch>.deb (the programs) and python3-kestrin6_<version>_<arch>.deb (the
# kestrin6 module).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-dependencies.sh dpkg-dev fakeroot lintian file

build=build-package
# Debian's hardening flags on top of the Release flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTRIN_BUILD_TESTS=OFF \
  -DKESTRIN_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/*.deb
# Files in the package belong to root and keep the permissions the install rules give them.
(cd "$build" && umask 022 && fakeroot cpack -G DEB)

for deb in "$build"/*.deb; do
  echo "Built $deb"
  # lintian exits non-zero on errors only; warnings are reported and let through.
  lintian --info --display-info --fail-on error "$deb"
  echo "lintian found no errors in $deb"
done
