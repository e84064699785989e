#!/usr/bin/env bash
# Prints the folder of a `node` that is Debian 12's own Node.js 18, the oldest Node.js the web
# tools and tests must run under. Where Debian's nodejs is the system's node, that is its folder.
# Elsewhere (a newer Node.js installed from another source), Debian's nodejs and libnode108 are
# fetched once with apt-get download into the cache folder given as the first argument, unpacked
# there with dpkg -x, and started by a `node` script that finds their library. The JavaScript
# packages Debian's node loads from /usr/share/nodejs come from scripts/install-dependencies.sh.
set -euo pipefail

cache="${1:?usage: debian-node.sh CACHE_FOLDER}"

if [ "$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null)" = 18 ]; then
  dirname "$(command -v node)"
  exit 0
fi

mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
if [ ! -x "$cache/bin/node" ] || [ "$("$cache/bin/node" -p 'process.versions.node.split(".")[0]')" != 18 ]; then
  # libnode108 is Debian 12's Node.js 18 only; its nodejs is the same version.
  version="$(apt-cache policy libnode108 | awk '$1 == "Candidate:" { print $2 }')"
  case "$version" in
    18.*) ;;
    *)
      echo "debian-node.sh: apt knows no libnode108 of Node.js 18 (candidate: '${version}')" >&2
      exit 1
      ;;
  esac
  rm -rf "$cache/debs" "$cache/root" "$cache/bin"
  mkdir -p "$cache/debs" "$cache/root" "$cache/bin"
  (cd "$cache/debs" && apt-get download "nodejs=$version" "libnode108=$version" >&2)
  for deb in "$cache"/debs/*.deb; do
    dpkg -x "$deb" "$cache/root"
  done
  library="$(dirname "$(find "$cache/root" -name 'libnode.so.108' -print -quit)")"
  cat > "$cache/bin/node" <<SCRIPT
#!/bin/sh
LD_LIBRARY_PATH="$library\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH}" exec "$cache/root/usr/bin/node" "\$@"
SCRIPT
  chmod +x "$cache/bin/node"
fi
echo "$cache/bin"
