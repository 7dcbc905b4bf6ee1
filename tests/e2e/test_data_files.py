# SPDX-License-Identifier: GPL-3.0-or-later
"""Channel data files through the real editor in tmux: a channel edited, saved under a new
name, the editor ended and started again with that file; and the emergency save of unsaved
changes when the terminal hangs up."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_steps import set_channel_00, start_editor  # noqa: E402
from harness import Session, build_path, process_gone, wait_until  # noqa: E402

QT74X = build_path("qt74x")


def is_data_file(path):
    with open(path, "rb") as f:
        data = f.read()
    return len(data) == 1694 and data[:5] == b"RI618" and \
        (~sum(data[5:1693])) & 0xFF == data[1693]


class DataFiles(unittest.TestCase):
    def test_edit_save_quit_and_load_at_start(self):
        with tempfile.TemporaryDirectory() as tmp:
            with Session([QT74X], cwd=tmp) as s:
                start_editor(s, "400.0000")
                set_channel_00(s, "435")
                s.send_keys("F2")
                s.wait_for("Save CH Data(S)")
                s.send_text("s")
                s.wait_for(" Save CH Data  %s/noname.741" % tmp)
                for _ in "noname.741":
                    s.send_keys("BSpace")
                s.send_text("radio.741")
                s.send_keys("Enter")
                s.wait_for("File:%s/radio.741" % tmp)
                # Saved: quitting asks only the plain question.
                s.send_keys("F2")
                s.wait_for("Quit Editor(Q)")
                s.send_text("q")
                s.wait_for("Ending the frequency programming. OK?")
                s.send_text("y")
                self.assertEqual(s.wait_exit(), 0)
            self.assertTrue(is_data_file(os.path.join(tmp, "radio.741")))
            with Session([QT74X, "radio.741"], cwd=tmp) as s:
                s.wait_for("Version 1.22")
                s.send_keys("Space")
                s.wait_for(" 00  435.0000")
                s.wait_for("File:%s/radio.741" % tmp)

    def test_hang_up_saves_unsaved_changes_beside_the_file(self):
        with tempfile.TemporaryDirectory() as tmp:
            with Session([QT74X], cwd=tmp) as s:
                start_editor(s, "400.0000")
                set_channel_00(s, "436")
                pid = s.pid()
            # The session is gone: the terminal has hung up.
            saved = os.path.join(tmp, "noname.741.save")
            wait_until(lambda: process_gone(pid), "the editor did not end")
            self.assertTrue(os.path.exists(saved), os.listdir(tmp))
            self.assertTrue(is_data_file(saved))
            with Session([QT74X, "noname.741.save"], cwd=tmp) as s:
                s.wait_for("Version 1.22")
                s.send_keys("Space")
                s.wait_for(" 00  436.0000")

    def test_hang_up_without_changes_writes_nothing(self):
        with tempfile.TemporaryDirectory() as tmp:
            with Session([QT74X], cwd=tmp) as s:
                start_editor(s, "400.0000")
                pid = s.pid()
            wait_until(lambda: process_gone(pid), "the editor did not end")
            self.assertEqual(os.listdir(tmp), [])


if __name__ == "__main__":
    unittest.main()
