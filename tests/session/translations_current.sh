#!/usr/bin/env bash
# Runs lupdate on copies of the session's translation files and fails when that changes anything
# but the locations' lines (texts new to them, or texts no source has any more), or when a
# Japanese text is missing. Arguments: lupdate, the folder of the .ts files, then lupdate's
# options and the sources it reads.
set -euo pipefail
lupdate="$1"
folder="$2"
shift 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$folder"/*.ts; do
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  "$lupdate" -silent "$@" -ts "$copy"
  if ! diff <(grep -v '<location ' "$ts") <(grep -v '<location ' "$copy"); then
    echo "$ts is not what lupdate makes of the sources: run the update_translations target" \
      "and translate what is new" >&2
    status=1
  fi
  if [[ "$ts" == *_ja.ts ]] && grep -q 'type="unfinished"' "$copy"; then
    echo "$ts has texts without a Japanese translation" >&2
    status=1
  fi
done
exit "$status"
