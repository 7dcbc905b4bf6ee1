# SPDX-License-Identifier: GPL-3.0-or-later
"""Paths of a Unix file system through the real editor in tmux: a data file in a directory
150 characters deep saved, loaded from the command line, from the list and typed, and saved
back; the start directory removed under the editor; a file name of 200 characters; a name on
the command line that the screen cannot show."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_steps import quit_editor, set_channel_00, start_editor  # noqa: E402
from harness import Session, build_path  # noqa: E402

QT74X = build_path("qt74x")

DEEP = ("customer-files-2026/equipment-records-2026-q1/northern-region/site-alpha-long-name/"
        "archive-of-programming/radios-on-the-masts/site-b")
# A data file whose image is all zeros (its checksum is the complement of 0): it loads, with
# band limits of 0, so nothing can be typed into it.
ZERO_FILE = b"RI618" + bytes(1688) + b"\xff"


def open_dialog(s, item, title):
    s.send_keys("F2")
    s.wait_for("Save CH Data(S)")
    s.send_text(item)
    s.wait_for(title)


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


class LongPaths(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp()
        self.home = os.path.join(self.top, "home")
        self.tmp = os.path.join(self.top, "work")
        os.mkdir(self.home)
        os.mkdir(self.tmp)
        self.env = {"HOME": self.home, "XDG_STATE_HOME": os.path.join(self.home, "state")}

    def tearDown(self):
        shutil.rmtree(self.top, ignore_errors=True)

    def session(self, argv, cwd):
        return Session(argv, cwd=cwd, env=self.env)

    def test_directory_150_characters_deep(self):
        deep = os.path.join(self.tmp, DEEP)
        self.assertGreaterEqual(len(deep), 150)
        os.makedirs(deep)
        with self.session([QT74X], deep) as s:
            start_editor(s)
            set_channel_00(s, "435")
            open_dialog(s, "s", " Save CH Data ")
            # The path line edits the path with the name offered, its end in view.
            s.wait_for(" Save CH Data  " + (deep + "/noname.741")[-45:])
            for _ in "noname.741":
                s.send_keys("BSpace")
            s.send_text("a.741")
            s.send_keys("Enter")
            # The status line shows as much of the end as its 31 columns hold.
            s.wait_for("File:  /...site-b/a.741")
            self.assertEqual(quit_editor(s), 0)
        saved = os.path.join(deep, "a.741")
        first = file_bytes(saved)

        # Loaded from the command line, changed and saved back beside itself.
        with self.session([QT74X, "a.741"], deep) as s:
            start_editor(s)
            s.wait_for(" 00  435.0000")
            s.wait_for("File:  /...site-b/a.741")
            set_channel_00(s, "436")
            open_dialog(s, "s", " Save CH Data ")
            s.wait_for(" Save CH Data  " + saved[-45:])
            s.send_keys("Enter")
            s.wait_for("The same file name already exists. Overwrite?")
            s.send_text("y")
            s.wait_gone(" Save CH Data ")
            s.wait_for("File:  /...site-b/a.741")
            self.assertNotEqual(file_bytes(saved), first)
            self.assertEqual(sorted(os.listdir(deep)), ["a.741"])

            # Picked from the list of that directory ...
            set_channel_00(s, "437")
            open_dialog(s, "l", " Load CH Data ")
            s.wait_for("  /...radios-on-the-masts/site-b/*.741")
            s.wait_for(" a.741 ")
            s.send_keys("Down")
            s.send_keys("Enter")
            s.wait_for("Executing load OK?")
            s.send_text("y")
            s.wait_for(" 00  436.0000")

            # ... and typed whole.
            set_channel_00(s, "438")
            open_dialog(s, "l", " Load CH Data ")
            s.send_text(saved)
            s.send_keys("Enter")
            s.wait_for("Executing load OK?")
            s.send_text("y")
            s.wait_for(" 00  436.0000")
            s.wait_for("File:  /...site-b/a.741")
            self.assertEqual(quit_editor(s), 0)

    def test_removed_start_directory_is_never_saved_elsewhere(self):
        start = os.path.join(self.tmp, "start")
        os.mkdir(start)
        name = "removed-start-%d.741" % os.getpid()
        with open(os.path.join(start, name), "wb") as f:
            f.write(ZERO_FILE)
        with self.session([QT74X, name], start) as s:
            start_editor(s)
            s.wait_for("File:")
            shutil.rmtree(start)
            open_dialog(s, "s", " Save CH Data ")
            s.wait_for(" < The appointed drive cannot be read. > ")
            # The path line keeps the directory of the file, not the root.
            s.wait_for("/start/" + name)
            s.send_keys("Enter")
            s.wait_for("Error in the file name. Unable to save.")
            s.send_keys("Enter")
            s.wait_for(" Save CH Data ")
            s.send_keys("Escape")
            s.wait_gone(" Save CH Data ")
            self.assertEqual(quit_editor(s), 0)
        self.assertFalse(os.path.exists("/" + name))
        self.assertFalse(os.path.exists(start))

    def test_file_name_of_200_characters(self):
        name = ("customer_site_alpha_2026_" * 8)[:196] + ".741"
        self.assertEqual(len(name), 200)
        with open(os.path.join(self.tmp, name), "wb") as f:
            f.write(ZERO_FILE)
        with open(os.path.join(self.tmp, "short.741"), "wb") as f:
            f.write(ZERO_FILE)
        with self.session([QT74X], self.tmp) as s:
            start_editor(s)
            open_dialog(s, "l", " Load CH Data ")
            # In its row the name keeps its start and its end.
            s.wait_for(" customer_~lpha_2.741 1694")
            s.send_keys("Down")
            # Under the cursor, the path line shows its start and its end, as the row does;
            # so does the status line.
            s.wait_for("  /..." + name[:19] + "~" + name[-19:])
            s.send_keys("Enter")
            s.wait_gone(" Load CH Data ")
            s.wait_for("File:  /..." + name[:12] + "~" + name[-12:])
            self.assertEqual(quit_editor(s), 0)

    def test_command_line_name_the_screen_cannot_show(self):
        with open(os.path.join(self.tmp, "a.741"), "wb") as f:
            f.write(ZERO_FILE)
        with self.session([QT74X, "無線.741"], self.tmp) as s:
            s.wait_for("Version 1.22")
            s.send_keys("Space")
            s.wait_for("File not found. Appoint an appropriate file.")
            s.send_keys("Enter")
            s.wait_for(" Load CH Data  %s/*.741" % os.path.realpath(self.tmp))
            s.wait_for(" a.741 ")
            s.send_keys("Escape")
            s.wait_for("File:noname.741")
            self.assertEqual(quit_editor(s), 0)


if __name__ == "__main__":
    unittest.main()
