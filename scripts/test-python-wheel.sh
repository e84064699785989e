#!/usr/bin/env bash
# Builds the kestrin6 wheel as a user would, with Debian's tools and no network
# (python3 -m build --no-isolation --wheel), installs it into a fresh venv that sees Debian's numpy
# and pytest, and runs the module's tests against that installed copy.
# Usage: test-python-wheel.sh WORK_DIR (emptied first). The tests find the programs they compare
# with through KESTRIN_RENDER, KESTRIN_SESSION and KESTRIN_SESSION_DRIVER, as under ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$1"
python=/usr/bin/python3

rm -rf "$work"
mkdir -p "$work"
export KESTRIN_PYTHON_BUILD_DIR="$work/build"
"$python" -m build --no-isolation --wheel --outdir "$work/dist" "$root"
"$python" -m venv --system-site-packages "$work/venv"
"$work/venv/bin/python" -m pip install --no-index --no-build-isolation "$work"/dist/kestrin6-*.whl

cd "$work"
unset PYTHONPATH
# The tests must import the venv's copy, stub and py.typed beside it, not a build folder's.
"$work/venv/bin/python" - <<'CHECK'
import pathlib, sys
import kestrin6
package = pathlib.Path(kestrin6.__file__).parent
assert package.is_relative_to(sys.prefix), kestrin6.__file__
assert {"__init__.pyi", "py.typed"} <= {path.name for path in package.iterdir()}, package
CHECK
"$work/venv/bin/python" -m pytest -p no:cacheprovider -q -rs "$root/python/tests"
