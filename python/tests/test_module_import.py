"""What importing the module brings: numpy, loaded once at the import, so that the first drawings
of several threads at once never wait for one another, and a Python without numpy is told so at
the import rather than at the first drawing. Each case runs in a fresh interpreter, the only
place where a first call is first."""

import subprocess
import sys

# Far beyond what the calls take on a loaded machine: a deadlock fails instead of blocking the run.
DEADLOCK_TIMEOUT = 60

FIRST_CALLS_FROM_THREADS = """
import threading
import kestrin6
start = threading.Barrier(8)
results = []
def first_drawing():
    start.wait()
    results.append(kestrin6.draw().shape)
threads = [threading.Thread(target=first_drawing) for _ in range(8)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
print(results)
"""


def run_python(code):
    return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                          timeout=DEADLOCK_TIMEOUT, check=False)


def test_first_drawings_from_eight_threads_at_once():
    # The first call is the only one that looks numpy up: three fresh processes, each a new race.
    for _ in range(3):
        done = run_python(FIRST_CALLS_FROM_THREADS)
        assert done.returncode == 0, done.stderr
        assert done.stdout.strip() == str([(400, 400, 3)] * 8)


def test_without_numpy_the_import_says_so():
    done = run_python("import sys\nsys.modules['numpy'] = None\nimport kestrin6\n")
    assert done.returncode != 0
    assert "ImportError: kestrin6 needs numpy (Debian: python3-numpy)" in done.stderr, done.stderr
