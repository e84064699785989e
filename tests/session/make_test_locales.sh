#!/usr/bin/env bash
# Compiles each named locale (de_DE.UTF-8 ...) into DIR with localedef, for LOCPATH, unless it is
# there already. A locale that cannot be compiled (no localedef, no source) is left out: the
# tests that need it then skip.
set -u
dir=$1
shift
mkdir -p "$dir"
for locale in "$@"; do
  [ -d "$dir/$locale" ] && continue
  # localedef exits non-zero for mere warnings: the compiled files tell.
  localedef -i "${locale%%.*}" -f "${locale#*.}" "$dir/$locale" 2>/dev/null
  if [ ! -f "$dir/$locale/LC_NUMERIC" ]; then
    rm -rf "${dir:?}/$locale"
    echo "left out $locale: localedef cannot compile it"
  fi
done
exit 0
