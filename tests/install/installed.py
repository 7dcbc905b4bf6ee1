# SPDX-License-Identifier: GPL-3.0-or-later
"""What the install tests share: the build, the tools and an install into a directory of the
test's own. Python 3, standard library only."""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import build_dir  # noqa: E402,F401

SOURCE_DIR = os.environ.get(
    "QTEDIT_SOURCE_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CMAKE = os.environ.get("CMAKE_COMMAND") or shutil.which("cmake") or "cmake"
CPACK = os.environ.get("CPACK_COMMAND") or shutil.which("cpack") or "cpack"
VERSION = os.environ.get("QTEDIT_VERSION", "1.22")

# The programs every install holds; a further program in bin/ is checked just the same.
PROGRAMS = ["qt74x", "qt34x", "modelsel", "qtedit", "qtedit-radiosim"]


def doc_name(name):
    """The name a document of the sources has once installed: as Debian keeps documents, one of
    more than 4 kB is compressed."""
    return name + ".gz" if os.path.getsize(os.path.join(SOURCE_DIR, name)) > 4096 else name


def run(argv, **kw):
    """Runs argv, its output as text; raises with the output when it fails."""
    r = subprocess.run(argv, capture_output=True, text=True, **kw)
    if r.returncode != 0:
        raise AssertionError("%s: exit %d\n%s%s" % (" ".join(argv), r.returncode, r.stdout,
                                                    r.stderr))
    return r


def install(prefix, destdir=None):
    """cmake --install of the build into prefix (below destdir when given, as a package
    build stages it)."""
    env = dict(os.environ)
    if destdir:
        env["DESTDIR"] = destdir
    else:
        env.pop("DESTDIR", None)
    run([CMAKE, "--install", build_dir(), "--prefix", prefix], env=env)


def quiet_env(home):
    """An environment whose home and state belong to the test."""
    env = dict(os.environ, HOME=home, XDG_STATE_HOME=os.path.join(home, "state"),
               LC_ALL="C.UTF-8")
    env.pop("DESTDIR", None)
    return env
