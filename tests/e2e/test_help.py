# SPDX-License-Identifier: GPL-3.0-or-later
"""On-line help on a real terminal: F1 on a channel column shows that column's topic, F1 again
the table of contents, and Esc gives the channel screen back as it was."""

import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, build_path  # noqa: E402


def wait_screen(session, want, timeout=20):
    """Waits until the screen with its attributes is want; returns what it last was."""
    end = time.monotonic() + timeout
    while True:
        s = session.screen(attributes=True)
        if s == want or time.monotonic() > end:
            return s
        time.sleep(0.05)


def wait_change(session, old, timeout=20):
    """Waits until the screen with its attributes is no longer old; returns it."""
    end = time.monotonic() + timeout
    while True:
        s = session.screen(attributes=True)
        if s != old:
            return s
        if time.monotonic() > end:
            raise AssertionError("the screen did not change:\n" + session.screen())
        time.sleep(0.05)


class Help(unittest.TestCase):
    def test_column_topic_contents_and_back(self):
        # Started from a directory without a help file: the one beside the program is used.
        with tempfile.TemporaryDirectory() as cwd, Session([build_path("qt74x")], cwd=cwd) as s:
            s.wait_for("Version 1.22")
            s.send_keys("Space")  # past the title screen
            s.wait_for("Rx Freq.")
            s.wait_for("Range:400.0000-512.0000")
            first = s.screen(attributes=True)
            s.send_keys("Right")  # the cursor onto the receive-frequency column
            before = wait_change(s, first)

            s.send_keys("F1")
            screen = s.wait_for("RX FREQ. - RECEIVE FREQUENCY")
            self.assertIn("[Help]", screen)
            self.assertIn("F1/Help Index", s.line(25))
            self.assertNotIn("No help message", screen)

            s.send_keys("F1")
            screen = s.wait_for("[Help Index]")
            self.assertIn("About the help and the editor", screen)
            self.assertIn("Rx Freq.: receive frequency", screen)
            self.assertIn("F1/Cancel", s.line(25))

            s.send_keys("Escape")
            s.wait_gone("[Help Index]")
            after = wait_screen(s, before)
            self.assertEqual(after, before, "the channel screen comes back unchanged")


if __name__ == "__main__":
    unittest.main()
