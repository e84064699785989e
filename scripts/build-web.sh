#!/usr/bin/env bash
# Builds the engine as build-web/dist/kestrin6.mjs through emscripten, and from the engine's C++
# tables with host programs (web/page/tables) the page's tables as build-web/dist/page_tables.mjs
# and the engine's declarations as build-web/dist/kestrin6.d.ts (web/engine/kestrin6.d.ts.in with
# its field names filled in), then runs every web/*/build.mjs in name order, each given
# build-web/dist, to build what uses them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-dependencies.sh
# npm ci leaves its own copy of the lock file in node_modules: when that is missing or older than
# web/package-lock.json, the installed packages are not the pinned ones.
if [ ! -f web/node_modules/.package-lock.json ] ||
   [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi

# Debian's emscripten runs parts of itself under node, which finds their packages only here.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

emcmake cmake -S web/engine -B build-web/engine -DCMAKE_BUILD_TYPE=Release \
  -DKESTRIN_WEB_DIST="$root/build-web/dist" >/dev/null
cmake --build build-web/engine -j "${KESTRIN_JOBS:-2}"

cmake -S web/page/tables -B build-web/page-tables -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web/page-tables -j "${KESTRIN_JOBS:-2}"
build-web/page-tables/kestrin_page_tables >build-web/dist/page_tables.mjs
build-web/page-tables/table_texts/kestrin_table_texts fill web/engine/kestrin6.d.ts.in \
  build-web/dist/kestrin6.d.ts

shopt -s nullglob
for script in web/*/build.mjs; do
  echo "Building ${script%/build.mjs}"
  node "$script" build-web/dist
done
