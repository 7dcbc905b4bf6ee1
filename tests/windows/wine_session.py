# SPDX-License-Identifier: GPL-3.0-or-later
"""The end-to-end harness (tests/e2e/harness.py) for the Windows programs under Wine.

    from wine_session import WineSession, unix_build_path

    with WineSession("qt74x.exe", ["/WORKBAY"]) as s:   # wine qt74x.exe /WORKBAY in tmux
        s.wait_for("Version 1.22")
        s.type_keys("Enter")

A WineSession is a harness Session whose program is `wine <exe>` from the Windows build
(QTEDIT_WINDOWS_BUILD_DIR, set by ctest; default build-windows/), in the Wine prefix of the run
(WINEPREFIX, which ctest sets up once for every test: never one a test), with its own
XDG_STATE_HOME as a Windows path. What differs from a session of a Unix program:

- settle() waits until the screen has stopped changing: Wine's processes give /proc no sign
  of waiting for input that could be read.
- Wine turns some keys into no key at all (Home as tmux sends it) and Ctrl+C into the
  console's Ctrl+C event; resizing a pane gives the program no window-size event. Tests of
  those keys are the key table's, in the unit tests.
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness import Session, POLL_SECONDS, DEFAULT_TIMEOUT, wait_until  # noqa: E402,F401

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def windows_build_path(name):
    d = os.environ.get("QTEDIT_WINDOWS_BUILD_DIR") or os.path.join(ROOT, "build-windows")
    return os.path.join(os.path.abspath(d), name)


def unix_build_path(name):
    d = os.environ.get("QTEDIT_UNIX_BUILD_DIR") or os.path.join(ROOT, "build")
    return os.path.join(os.path.abspath(d), name)


def windows_path(unix_path):
    """The path Wine's Z: drive gives a Unix path."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


# Settle: the screen the same on this many looks in a row, POLL_SECONDS apart.
CALM_LOOKS = 4


class WineSession(Session):
    def __init__(self, exe, args=(), *, env=None, **kwargs):
        wine_env = {name: os.environ[name] for name in ("WINEPREFIX", "WINEDEBUG",
                                                        "WINEDLLOVERRIDES")
                    if name in os.environ}
        # The program's state (backups, the transfer log) in a directory of the session's own,
        # named as Windows names it.
        self.windows_state = tempfile.mkdtemp(prefix="qtedit-wine-state-")
        wine_env["XDG_STATE_HOME"] = windows_path(self.windows_state)
        wine_env.update(env or {})
        try:
            super().__init__(["wine", windows_build_path(exe), *args], env=wine_env, **kwargs)
        except BaseException:
            shutil.rmtree(self.windows_state, ignore_errors=True)
            raise

    def close(self, check=True):
        try:
            super().close(check)
        finally:
            shutil.rmtree(self.windows_state, ignore_errors=True)

    def bytes_read(self):
        return -1  # what Wine's processes read tells nothing of the program's keys

    def settle(self, timeout=DEFAULT_TIMEOUT, read_since=None):
        # The screen at rest tells it here; read_since (Unix programs) does not apply.
        end = time.monotonic() + timeout
        last, calm = None, 0
        while calm < CALM_LOOKS:
            s = self.screen()
            calm = calm + 1 if s == last else 0
            last = s
            if time.monotonic() > end:
                raise AssertionError("the screen did not come to rest")
            time.sleep(POLL_SECONDS)
