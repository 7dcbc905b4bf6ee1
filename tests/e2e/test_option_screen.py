# SPDX-License-Identifier: GPL-3.0-or-later
"""The option screen and the auto dialer on a real terminal: Shift+Space steps back, help on
F1, changes kept on Esc, the rows the QT-740 lacks."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, build_path  # noqa: E402


class OptionScreen(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="qtedit-options-")

    def tearDown(self):
        self.dir.cleanup()

    def start(self, *args):
        s = Session([build_path("qt74x"), *args], cwd=self.dir.name)
        try:
            s.wait_for("Version 1.22")
            s.send_keys("Enter")
            s.wait_for("F2/File & Quit")
        except BaseException:
            s.close()  # no tmux server left behind when the start fails
            raise
        return s

    def test_steps_back_with_shift_and_keeps_changes(self):
        with self.start() as s:
            s.send_keys("F3")
            s.wait_for("Radio Option(R)")
            s.send_text("r")
            s.wait_for("Edit option data")
            s.type_keys(*["Right"] * 12)  # Tuning step
            s.send_keys("S-Space")
            s.wait_for("Tuning step:        30KHz")
            s.send_keys("F1")
            s.wait_for("RADIO OPTION - EDIT OPTION DATA")
            s.send_keys("Escape")
            s.wait_gone("RADIO OPTION - EDIT OPTION DATA")
            s.wait_for("Edit option data")
            s.send_keys("F4")
            s.wait_for("Step:30KHz")

            s.send_keys("F3")
            s.wait_for("Radio Option(R)")
            s.send_text("r")
            s.wait_for("Tuning step:        30KHz")
            s.send_keys("Escape")
            s.wait_gone("Edit option data")

            s.send_keys("F3")
            s.wait_for("Auto Dialer(A)")
            s.send_text("a")
            s.wait_for("Edit auto dialer")
            s.type_keys("Up")  # M9
            s.send_text("9*a")
            s.wait_for(" 9*A ")
            s.send_keys("Enter")
            s.wait_for("F4/Return Editor")
            s.send_keys("Escape")
            s.wait_gone("Edit auto dialer")
            s.send_keys("F3")
            s.wait_for("Auto Dialer(A)")
            s.send_text("a")
            s.wait_for(" M9: 9*A              ")

    def test_first_variant_shows_dashes(self):
        with self.start("/740") as s:
            s.send_keys("F3")  # straight to the option screen: this model has no dialer
            screen = s.wait_for("Edit option data")
            for label in ("Lower PTT key:", "DTMF 1st digit:", "DTMF TX interval:",
                          "DTMF burst delay:", "Forced Conv.mode:"):
                self.assertIn(label.ljust(20) + "--------", screen)
            s.send_keys("Space")  # the cursor starts on Tone burst
            s.wait_for("Tone burst:         Disable")
            s.send_keys("Escape")
            s.wait_gone("Edit option data")


if __name__ == "__main__":
    unittest.main()
