# SPDX-License-Identifier: GPL-3.0-or-later
"""The editor on a real terminal (tmux): the title screen of each family and mode, the channel
screen with its cursor, one-line scrolling, paging and sorting, and the terminal usable after
Quit."""

import os
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, build_path  # noqa: E402

QT74X = build_path("qt74x")
QT34X = build_path("qt34x")


class ChannelScreen(unittest.TestCase):
    def leave_title(self, s):
        s.wait_for("Version 1.22")
        s.send_keys("Space")
        s.wait_for("Rx Freq.")
        s.wait_highlight("00", 7)

    def test_help_version_and_no_terminal(self):
        for program, family in ((QT74X, "741"), (QT34X, "341")):
            r = subprocess.run([program, "--help"], capture_output=True, text=True,
                               stdin=subprocess.DEVNULL, timeout=20)
            self.assertEqual(r.returncode, 0)
            self.assertIn("/" + family, r.stdout)
            self.assertIn("QTEDIT_COM1", r.stdout)
            self.assertNotIn("\x1b", r.stdout)
            r = subprocess.run([program, "--version"], capture_output=True, text=True,
                               stdin=subprocess.DEVNULL, timeout=20)
            name = os.path.basename(program)
            self.assertEqual((r.returncode, r.stdout), (0, name + " 1.22\n"))
            r = subprocess.run([program], capture_output=True, text=True,
                               stdin=subprocess.DEVNULL, timeout=20)
            self.assertEqual(r.returncode, 1)
            self.assertIn("must be a terminal", r.stderr)
            self.assertEqual(r.stdout, "")

    def test_title_screens(self):
        with Session([QT74X]) as s:
            s.wait_for("Version 1.22")
            # Centred in the box from column 4 to 76.
            self.assertEqual(s.line(11).index("QT-741 CH Data Editor"), 29)
            self.assertEqual(s.line(13).index("Version 1.22"), 33)
            self.assertIn("┌" + "─" * 71 + "┐", s.line(7))
            self.leave_title(s)
            screen = s.screen()
            self.assertNotIn("┌", screen)
            self.assertIn(" QT-741 CH Data Editor Version 1.22", s.line(2))
            self.assertNotIn("[Factory Mode]", screen)
            os.kill(s.pid(), signal.SIGTERM)
            s.wait_exit()
        with Session([QT34X, "/340"]) as s:
            s.wait_for("Version 1.22")
            self.assertEqual(s.line(11).index("QT-340 CH Data Editor"), 29)
            self.leave_title(s)
            self.assertIn("Range:130.0000-174.0000", s.line(3))
            self.assertIn(" 00  130.0000  off     ----", s.line(7))
            os.kill(s.pid(), signal.SIGTERM)
            s.wait_exit()
        with Session([QT74X, "/740", "/WORKBAY"]) as s:
            s.wait_for("Version 1.22")
            self.assertIn("QT-741 CH Data Editor", s.line(11))  # factory mode: second variant
            self.leave_title(s)
            self.assertIn("[Factory Mode]", s.line(4))
            self.assertIn(" 00  400.0000  off     Nois", s.line(7))
            os.kill(s.pid(), signal.SIGTERM)
            s.wait_exit()

    def test_sort_scroll_page_and_quit(self):
        with Session([QT74X], shell_after=True) as s:
            self.leave_title(s)
            # Channel 00 to 446 MHz, channel 01 brought into use at 400 MHz.
            s.send_keys("Right")
            s.wait_highlight("400.0000", 7)
            s.send_text("446")
            s.send_keys("Enter")
            s.wait_for(" 00  446.0000  off     Nois  off   off   off  off   446.0000")
            s.send_keys("Down")
            s.wait_highlight("---.----", 8)
            s.send_keys("Space")
            s.wait_for(" 01  400.0000  off")
            # Shift+Home sorts and puts the cursor on channel 00, column 0.
            s.send_keys("S-Home")
            s.wait_for(" 00  400.0000")
            s.wait_highlight("00", 7)
            self.assertTrue(s.line(8).startswith(" 01  446.0000"), s.screen())

            # Down to the last screen row, then once more: the table moves up one line.
            for y in range(8, 24):
                s.send_keys("Down")
                s.wait_highlight("%02d" % (y - 7), y)
            s.send_keys("Down")
            s.wait_for(r"(?m)^ 17  ---\.----", regex=True)
            s.wait_highlight("17", 23)
            self.assertTrue(s.line(7).startswith(" 01  446.0000"), s.screen())
            self.assertTrue(s.line(22).startswith(" 16 "), s.screen())
            self.assertIn("Rx Freq.", s.line(6))
            self.assertTrue(s.line(24).startswith("═══"), s.screen())

            # Pages of ten rows; the cursor stays on its screen row.
            s.send_keys("NPage")
            s.wait_highlight("27", 23)
            self.assertTrue(s.line(7).startswith(" 11 "), s.screen())
            s.send_keys("NPage")
            s.wait_highlight("37", 23)
            s.send_keys("NPage")  # not beyond top row 25: CAL and VFO at the bottom
            s.wait_highlight("V", 23)
            self.assertTrue(s.line(7).startswith(" 25 "), s.screen())
            self.assertTrue(s.line(22).startswith(" C "), s.screen())
            s.send_keys("PPage")
            s.wait_highlight("31", 23)
            s.send_keys("PPage")
            s.wait_highlight("21", 23)
            s.send_keys("PPage")
            s.wait_highlight("16", 23)
            self.assertTrue(s.line(7).startswith(" 00  400.0000"), s.screen())

            # Up on the first screen row moves the table down one line.
            s.send_keys("NPage")
            s.wait_highlight("26", 23)
            for y in range(22, 6, -1):
                s.send_keys("Up")
                s.wait_highlight("%02d" % (y + 3), y)
            s.send_keys("Up")
            s.wait_highlight("09", 7)
            self.assertTrue(s.line(8).startswith(" 10 "), s.screen())
            self.assertTrue(s.line(23).startswith(" 25 "), s.screen())
            self.assertTrue(s.line(24).startswith("═══"), s.screen())
            self.assertIn("Rx Freq.", s.line(6))

            # Quit through the menu; the terminal is the shell's again.
            s.send_keys("F2")
            s.wait_for("Quit Editor(Q)")
            s.send_text("q")
            s.wait_for("Ending the program,OK?")
            s.send_text("y")
            self.assertEqual(s.wait_exit(), 0)
            s.wait_for_shell()
            s.send_text("echo o''k")
            s.send_keys("Enter")
            screen = s.wait_for("\nok\n")
            self.assertNotIn("Rx Freq.", screen)


if __name__ == "__main__":
    unittest.main()
