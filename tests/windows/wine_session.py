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

- settle() waits until the session's Wine processes (the program, the console that Wine's
  conhost.exe keeps for it, what the program started) have come to rest and the screen has
  stopped changing: no thread of theirs running or ready to run, and no read or write of
  theirs, over several looks. A program waiting for a key looks in /proc like one waiting for
  anything else (a reply of the Wine server), so rest is what tells. bytes_read() counts the
  reads and writes of those processes: a key sent wakes the console first, so a count above
  the one from before the key says that it has arrived (type_keys waits for that before it
  waits for rest, where a screen at rest alone said nothing while the key was still on its
  way).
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
        """The reads and writes the session's processes have made so far (calls, not bytes):
        tells that a key has reached Wine's console, as bytes read tell it of a Unix program."""
        return sum(_io_calls(pid) for pid in self._wine_processes())

    def _wine_processes(self):
        return [pid for pid in self.processes() if pid != self._shell_pid()]

    def _shell_pid(self):
        try:
            with open(self._pid_file) as f:
                return int(f.read().strip())
        except (OSError, ValueError):
            return None

    def settle(self, timeout=DEFAULT_TIMEOUT, read_since=None):
        """Waits until the keys sent so far have been taken in: with read_since (what
        bytes_read() said before a key was sent), first until the key has arrived; then until
        the session's processes and the screen are at rest on CALM_LOOKS looks in a row."""
        end = time.monotonic() + timeout
        if read_since is not None:
            while self.bytes_read() <= read_since:
                if self.exit_code() is not None:
                    return
                if time.monotonic() > end:
                    raise AssertionError("the key did not reach the program's console")
                time.sleep(POLL_SECONDS)
        last, calm = None, 0
        while calm < CALM_LOOKS:
            pids = self._wine_processes()
            look = (self.screen(), sum(_io_calls(pid) for pid in pids))
            at_rest = look == last and not any(_running(pid) for pid in pids)
            calm = calm + 1 if at_rest else 0
            last = look
            if self.exit_code() is not None:
                return
            if time.monotonic() > end:
                raise AssertionError("the program did not come to rest")
            time.sleep(POLL_SECONDS)


def _io_calls(pid):
    """The read and write calls a process (all its threads) has made; 0 once it has gone."""
    try:
        with open("/proc/%d/io" % pid) as f:
            fields = dict(line.split(":", 1) for line in f)
        return int(fields["syscr"]) + int(fields["syscw"])
    except (OSError, KeyError, ValueError):
        return 0


def _running(pid):
    """True when a thread of the process is running or ready to run (or in an uninterruptible
    wait, as for the disk)."""
    try:
        tids = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return False
    for tid in tids:
        try:
            with open("/proc/%d/task/%s/stat" % (pid, tid)) as f:
                if f.read().rsplit(")", 1)[1].split()[0] in ("R", "D"):
                    return True
        except (OSError, IndexError):
            pass
    return False
