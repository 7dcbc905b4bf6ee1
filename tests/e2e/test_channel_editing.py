# SPDX-License-Identifier: GPL-3.0-or-later
"""The channel screen of the real editor in tmux: a receive frequency and a tone typed into
channel 00 and read back from the row; then Quit with unsaved changes asks its question, and
Yes ends the editor with exit code 0 and gives back a usable terminal."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, build_path  # noqa: E402

QT74X = build_path("qt74x")


def move_right(s, y, cell):
    """One Right at a time (the editor drops keys typed ahead), each waiting for the cursor to
    move, until the cursor is on `cell`."""
    while s.highlighted(y) != cell:
        column = s.highlight_at(y)[0]
        s.send_keys("Right")
        s.wait_highlight_moved(y, column)


class ChannelEditing(unittest.TestCase):
    def test_frequency_and_tone_then_quit(self):
        with tempfile.TemporaryDirectory() as tmp, \
                Session([QT74X], cwd=tmp, shell_after=True) as s:
            s.wait_for("Version 1.22")
            s.send_keys("Space")
            s.wait_for(" 00  400.0000")

            s.send_keys("Right")  # the receive frequency
            s.wait_highlight("400.0000", 7)
            s.send_text("4385125")
            s.wait_for(" 00  438.5125")
            s.send_keys("Enter")
            s.wait_for(r" 00  438\.5125  off .*438\.5125", regex=True)

            s.send_keys("Right")  # the decoder: 0 8 8 5 is the tone 88.5 Hz
            s.wait_highlight("off", 7)
            s.send_text("0885")
            s.send_keys("Enter")
            s.wait_for(r" 00  438\.5125   88\.5   Nois", regex=True)

            move_right(s, 7, "438.5125")  # on to the transmit frequency
            move_right(s, 7, "off")  # and the encoder next to it
            s.send_keys("Enter")  # the list, at the channel's tone 67.0
            s.wait_for("Select CTCSS Tone")
            s.send_keys("Down", "Right", "Right", "Right")  # five on, then three: 88.5 Hz
            s.send_keys("Enter")
            s.wait_gone("Select CTCSS Tone")
            row = s.line(7)
            self.assertRegex(row, r"438\.5125\s+88\.5\s+Nois\s+off\s+off\s+off\s+off\s+"
                                  r"438\.5125\s+88\.5\s+Hi\s+off")

            s.send_keys("F2")
            s.wait_for("Quit Editor(Q)")
            s.send_text("q")
            s.wait_for("The revised channel data has not been")
            s.send_text("y")
            self.assertEqual(s.wait_exit(), 0)
            s.wait_for_shell()
            s.send_text("echo ok-$((6*7))")
            s.send_keys("Enter")
            s.wait_for("ok-42")


if __name__ == "__main__":
    unittest.main()
