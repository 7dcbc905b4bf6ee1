# SPDX-License-Identifier: GPL-3.0-or-later
"""File names beyond ASCII through the real editor in tmux: "Jörg.741" typed in the save path
is written in UTF-8 on disk, shown as typed, and loads again when named on the command line."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, build_path  # noqa: E402

QT74X = build_path("qt74x")


class FileNames(unittest.TestCase):
    def test_typed_name_saved_in_utf8_and_loaded_from_the_command_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            with Session([QT74X], cwd=tmp) as s:
                s.wait_for("Version 1.22")
                s.send_keys("Space")
                s.wait_for(" 00  400.0000")
                s.send_keys("Right")
                s.wait_highlight("400.0000", 7)  # the channel screen takes one key at a time
                s.send_text("435")
                s.send_keys("Enter")
                s.wait_for(" 00  435.0000")
                s.send_keys("F2")
                s.wait_for("Save CH Data(S)")
                s.send_text("s")
                s.wait_for(" Save CH Data  %s/noname.741" % tmp)
                for _ in "noname.741":
                    s.send_keys("BSpace")
                s.send_text("Jörg.741")
                s.wait_for("%s/Jörg.741" % tmp)
                s.send_keys("Enter")
                s.wait_for("File:%s/Jörg.741" % tmp)
            self.assertEqual(os.listdir(tmp.encode()), ["Jörg.741".encode()])
            with Session([QT74X, "Jörg.741"], cwd=tmp) as s:
                s.wait_for("Version 1.22")
                s.send_keys("Space")
                s.wait_for(" 00  435.0000")
                s.wait_for("File:%s/Jörg.741" % tmp)


if __name__ == "__main__":
    unittest.main()
