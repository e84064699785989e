#!/usr/bin/env bash
# Checks that every C++ source of the project is in the format of the root .clang-format, and
# names each file that is not. Build folders and installed npm packages are not the project's.
# Needs no git: an archive without .git is checked the same way as a clone.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

find . \( -path './.git' -o -path './build*' -o -name node_modules \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  sort -z | xargs -0 clang-format --dry-run --Werror
