# SPDX-License-Identifier: GPL-3.0-or-later
"""The file selector of the Windows editor under Wine in tmux, with Wine's own drives: a
directory of Z: listed with its drive on the path line, a directory entered and left, hidden
and system files as `attrib` marks them (the first listed with "h", the second not at all),
C:\\ by a typed path, Z: again by its letter in the directory it had, and a drive letter with
nothing behind it giving the editor's own message, no system dialog."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from wine_session import WineSession, windows_path

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from editor_steps import quit_editor, start_editor  # noqa: E402

ZERO_FILE = b"RI618" + bytes(1688) + b"\xff"
UNREADABLE = " < The appointed drive cannot be read. > "


def free_drive_letter():
    """A letter that Wine's prefix gives no drive."""
    taken = set(os.listdir(os.path.join(os.environ["WINEPREFIX"], "dosdevices")))
    return next(c for c in "qrstuvwxy" if c + ":" not in taken)


def attrib(flag, path):
    subprocess.run(["wine", "attrib", flag, windows_path(path)], check=True, timeout=60,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)


def type_path(s, path):
    """The path typed on the path line and taken. The list drops keys typed ahead of it: the
    first key goes once it waits, and starts the path line with that key alone."""
    s.settle()
    s.send_text(path[0])
    s.wait_for(" Load CH Data  %s%s" % (path[0], " " * 44))
    s.send_text(path[1:])
    s.wait_for(" Load CH Data  %s " % path)
    s.send_keys("Enter")


class FileSelector(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp(prefix="qtedit-wine-files-")
        self.work = os.path.join(self.top, "work")
        radio = os.path.join(self.work, "RADIO")
        os.makedirs(radio)
        for name in ("site.741", "hidden.741", "system.741"):
            with open(os.path.join(radio, name), "wb") as f:
                f.write(ZERO_FILE)
        attrib("+h", os.path.join(radio, "hidden.741"))
        attrib("+s", os.path.join(radio, "system.741"))

    def tearDown(self):
        shutil.rmtree(self.top, ignore_errors=True)

    def test_drives_directories_and_attributes(self):
        here = windows_path(self.work)
        letter = free_drive_letter().upper()
        with WineSession("qt74x.exe", cwd=self.work) as s:
            start_editor(s)
            s.send_keys("F2")
            s.wait_for("Load CH Data(L)")
            s.send_text("l")
            # The directory the editor started in, on Z:, with its drive.
            s.wait_for(" Load CH Data  " + (here + "\\*.741")[-45:])
            s.wait_for(" <RADIO     >")
            # Entered from the list: the hidden file with its "h", the system file not listed.
            s.type_keys("Down")
            s.send_keys("Enter")
            s.wait_for(" site.741")
            s.wait_for(r" hidden\.741 .*  ha  ", regex=True)
            self.assertNotIn("system.741", s.screen())
            # Left by "..".
            s.send_keys("Enter")
            s.wait_for(" <RADIO     >")
            # Another drive by a typed path, and back by its letter alone, in the directory it
            # had.
            type_path(s, "C:\\")
            s.wait_for(" Load CH Data  C:\\*.741")
            s.wait_for(" <windows   >")
            type_path(s, "Z:")
            s.wait_for(" <RADIO     >")
            s.wait_for(" Load CH Data  " + (here + "\\*.741")[-45:])
            # A letter with nothing behind it: the editor's message, and no dialog.
            type_path(s, letter + ":")
            s.wait_for(UNREADABLE)
            s.wait_for(" Load CH Data  %s:\\*.741" % letter)
            s.send_keys("Escape")
            s.wait_gone(UNREADABLE)
            self.assertEqual(quit_editor(s), 0)


if __name__ == "__main__":
    unittest.main()
