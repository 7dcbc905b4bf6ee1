# SPDX-License-Identifier: GPL-3.0-or-later
"""modelsel in tmux: the question, the bell for keys it does not take, each family's editor
started and quit, the question again after each, and Esc ending the launcher with the screen
cleared."""

import os
import shlex
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, build_path  # noqa: E402

MODELSEL = build_path("modelsel")
QUESTION = "Please select the transceiver which you use."
TIMEOUT = 20.0


def count_bells(s, log):
    """From now on every bell the pane rings adds a line to `log`."""
    s._tmux("set-hook", "-g", "alert-bell",
            "run-shell %s" % shlex.quote("echo bell >> %s" % shlex.quote(log)))


def bells_rung(log):
    try:
        with open(log) as f:
            return len(f.readlines())
    except FileNotFoundError:
        return 0


def quit_editor(s, title):
    """Past the editor's title screen to its channel screen, then File & Quit, Quit, Yes."""
    s.wait_for(title)
    s.send_keys("Space")
    s.wait_for("F2/File & Quit")
    s.send_keys("F2")
    s.wait_for("Quit Editor(Q)")
    s.send_text("q")
    s.wait_for("Ending the frequency programming. OK?")
    s.send_text("y")


class Launcher(unittest.TestCase):
    def assert_question(self, s):
        screen = s.wait_for(QUESTION)
        lines = s.lines()
        self.assertEqual(lines[4], "       " + QUESTION, screen)
        self.assertEqual(lines[5], "    1. QT341", screen)
        self.assertEqual(lines[6], "    2. QT741", screen)
        self.assertEqual(lines[19], "       Select no. or Alphabet ?", screen)
        self.assertEqual(lines[20], "          Exit : ESC KEY", screen)
        self.assertEqual([l for i, l in enumerate(lines) if i not in (4, 5, 6, 19, 20) and l],
                         [], screen)
        self.assertEqual(s.cursor(), (32, 20))

    def test_both_editors_then_esc(self):
        with tempfile.TemporaryDirectory() as work:
            with Session([MODELSEL], cwd=work, shell_after=True) as s:
                self.assert_question(s)

                bells = os.path.join(work, "bells")
                count_bells(s, bells)
                # Not choices: a letter, a function key, keypad 1 with Num Lock off (End).
                for n, key in enumerate(["x", "F1", "End"], 1):
                    s.send_keys(key)
                    end = time.monotonic() + TIMEOUT
                    while bells_rung(bells) < n and time.monotonic() < end:
                        time.sleep(0.05)
                    self.assertEqual(bells_rung(bells), n, key)
                self.assert_question(s)

                s.send_keys("1")
                quit_editor(s, "QT-341 CH Data Editor")
                self.assert_question(s)  # drawn again on a cleared screen

                s.send_keys("KP2")  # the keypad's 2 (Num Lock on)
                quit_editor(s, "QT-741 CH Data Editor")
                self.assert_question(s)

                s.send_keys("Escape")
                self.assertEqual(s.wait_exit(), 0)
                screen = s.wait_for_shell()
                self.assertEqual([l for l in s.lines() if l not in ("", "$")], [], screen)
            self.assertEqual(sorted(os.listdir(work)), ["bells"])  # the editors saved nothing


if __name__ == "__main__":
    unittest.main()
