"""Builds the kestrin6 module for pip and python3 -m build with the project's own CMake, for the
Python that runs the build, and lays it out as the Debian package installs it: a package whose
__init__ is the module, with the stub beside it and py.typed, as type checkers look for them.

The CMake build and setuptools' own files go to build-python/ (KESTRIN_PYTHON_BUILD_DIR names
another folder), apart from the project's build/."""

import os
import pathlib
import shutil
import subprocess
import sys
import sysconfig

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = pathlib.Path(__file__).resolve().parent
BUILD = pathlib.Path(os.environ.get("KESTRIN_PYTHON_BUILD_DIR", SOURCE / "build-python")).resolve()
BUILD.mkdir(parents=True, exist_ok=True)  # setuptools wants its egg-info folder to exist


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        cmake_build = BUILD / "cmake"
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(cmake_build),
                        "-DCMAKE_BUILD_TYPE=Release", "-DKESTRIN_BUILD_APP=OFF",
                        "-DKESTRIN_BUILD_TESTS=OFF", "-DKESTRIN_BUILD_BENCH=OFF",
                        f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
        # CMAKE_BUILD_PARALLEL_LEVEL, when set, says how many jobs; else one a processor.
        jobs = [] if "CMAKE_BUILD_PARALLEL_LEVEL" in os.environ else ["-j", str(os.cpu_count() or 1)]
        subprocess.run(["cmake", "--build", str(cmake_build), "--target", "kestrin6_python", *jobs],
                       check=True)
        # pybind11 names the module with the running Python's suffix, as setuptools does.
        built = cmake_build / "python" / ("kestrin6" + sysconfig.get_config_var("EXT_SUFFIX"))
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)
        # The build writes the stub from its template and the field table.
        shutil.copyfile(cmake_build / "python" / "kestrin6.pyi", target.parent / "__init__.pyi")
        shutil.copyfile(SOURCE / "python" / "py.typed", target.parent / "py.typed")


setup(
    ext_modules=[Extension("kestrin6.__init__", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    packages=[],
    py_modules=[],
    options={"build": {"build_base": str(BUILD / "setuptools")},
             "egg_info": {"egg_base": str(BUILD)}},
)
