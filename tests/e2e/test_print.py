# SPDX-License-Identifier: GPL-3.0-or-later
"""Printing, as a user does it: change an option and a dialer memory, print to a file, and find
both pages in the file; then a printer that is not there, one that never answers (given up with
Esc, ended by its time limit, or left behind by an editor killed outright), and one that fails
after saying a great deal."""

import os
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_steps import ask_to_print  # noqa: E402
from harness import Session, build_path, children, process_gone, wait_until  # noqa: E402


class Printing(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="qtedit-print-")
        self.printed = os.path.join(self.dir.name, "printer.txt")

    def tearDown(self):
        self.dir.cleanup()

    def start(self, printer, **env):
        s = Session([build_path("qt74x")], env=dict(env, QTEDIT_PRN=printer), cwd=self.dir.name)
        try:
            s.wait_for("Version 1.22")
            s.send_keys("Enter")  # past the title screen
            s.wait_for("F2/File & Quit")
        except BaseException:
            s.close()  # no tmux server left behind when the start fails
            raise
        return s

    def quit(self, s):
        s.send_keys("F2")
        s.wait_for("Quit Editor(Q)")
        s.send_text("q")
        s.wait_for("OK?")
        s.send_text("y")
        self.assertEqual(s.wait_exit(), 0)

    def test_prints_both_pages_to_a_file(self):
        with self.start(self.printed) as s:
            # Tuning step one on, then the channel screen's status line shows it.
            s.send_keys("F3")
            s.wait_for("Radio Option(R)")
            s.send_text("r")
            s.wait_for("Edit option data")
            s.type_keys(*["Right"] * 12)
            s.send_keys("Space")
            s.wait_for("10KHz")
            s.send_keys("Escape")
            s.wait_for("Step:10KHz")

            # M1 of the auto dialer gets a number.
            s.send_keys("F3")
            s.wait_for("Auto Dialer(A)")
            s.send_text("a")
            s.wait_for("Edit auto dialer")
            s.send_text("123#")
            s.wait_for(" 123#")
            s.send_keys("Enter")
            s.wait_for("F4/Return Editor")
            s.send_keys("Escape")
            s.wait_gone("Edit auto dialer")

            ask_to_print(s)
            s.wait_gone("Printer ready?")
            s.wait_for("F2/File & Quit")
            self.assertTrue(s.line(7).startswith(" 00"), s.screen())  # the table is back
            self.quit(s)

        with open(self.printed, "rb") as f:
            text = f.read().decode("latin-1")
        option_page, channel_page, rest = text.split("\f")
        self.assertEqual(rest, "")
        self.assertTrue(option_page.startswith(
            "--- QT-741 CH Data Editor Version 1.22 ---"), option_page)
        self.assertIn(" Tuning step:        10KHz     ", option_page)
        self.assertIn("\n   M1: 123#            \n", option_page)
        self.assertIn("--- Option data ---", option_page)
        lines = channel_page.split("\n")
        self.assertTrue(lines[0].startswith("--- QT-741 CH Data Editor"), channel_page)
        table = [l for l in lines if len(l) == 80]
        self.assertEqual(len(table), 2 + 42, channel_page)  # the headings and 42 channels
        self.assertEqual(table[2][:10], " 00  400.0")
        self.assertEqual(table[-1][:3], " V ")

    def test_a_printer_that_is_not_there(self):
        with self.start("|qtedit-no-such-printer-command") as s:
            ask_to_print(s)
            s.wait_for("Printer not ready!! Please try again.")
            s.send_keys("Enter")
            s.wait_gone("Printer not ready!!")
            self.quit(s)
        self.assertFalse(os.path.exists(self.printed))

    def test_a_printer_that_never_answers_is_given_up_with_esc(self):
        with self.start("|sleep 600") as s:
            ask_to_print(s)
            s.wait_for("Printing ... (Esc cancels)")
            self.assertIn("F4/Cancel", s.line(25))
            printer = children(s.pid())
            self.assertEqual(len(printer), 1, printer)
            s.send_keys("Escape")
            s.wait_gone("Printing ...")
            screen = s.wait_for("F2/File & Quit")
            self.assertNotIn("not ready", screen)  # given up by the user: nothing to tell
            self.assertTrue(s.line(7).startswith(" 00"), screen)
            wait_until(lambda: process_gone(printer[0]), "the printer command was left")
            self.quit(s)

    def test_a_printer_that_never_answers_is_ended_at_its_time_limit(self):
        with self.start("|sleep 600", QTEDIT_PRN_TIMEOUT="1") as s:
            ask_to_print(s)
            s.wait_for("Printing ... (Esc cancels)")
            printer = children(s.pid())
            screen = s.wait_for("Printer not ready!! Please try again.")
            self.assertIn("The print command did not finish within 1 s and was ended", screen)
            wait_until(lambda: process_gone(printer[0]), "the printer command was left")
            s.send_keys("Enter")
            s.wait_gone("Printer not ready!!")
            self.quit(s)
        self.assertFalse(os.path.exists(self.printed))

    def test_a_printer_command_ends_with_an_editor_killed_outright(self):
        # The editor can do nothing when it is killed: its print command, and what that
        # started, go all the same, within a second.
        gone_within = 1.0
        with self.start("|sleep 1234") as s:
            ask_to_print(s)
            s.wait_for("Printing ... (Esc cancels)")
            sleeping = lambda: [p for p, c in s.processes().items() if c == "sleep 1234"]
            wait_until(sleeping, "sleep 1234 did not start: %s" % s.processes())
            os.kill(s.pid(), signal.SIGKILL)
            self.assertEqual(s.wait_exit(), 128 + signal.SIGKILL)
            wait_until(lambda: not sleeping(), "sleep 1234 outlived the editor: %s"
                       % s.processes(), timeout=gone_within)

    def test_a_failing_printer_shows_its_last_words(self):
        # A megabyte on its error output in one line, the reason at its end.
        command = ("|cat >/dev/null; head -c 1000000 /dev/zero | tr '\\0' x >&2; "
                   "echo LAST-LINE >&2; exit 1")
        with self.start(command) as s:
            ask_to_print(s)
            screen = s.wait_for("Printer not ready!! Please try again.")
            self.assertIn("The print command ended with exit status 1:", screen)
            self.assertIn("LAST-LINE", screen)  # whole, on a line of the box
            s.send_keys("Enter")
            s.wait_gone("Printer not ready!!")
            self.quit(s)


if __name__ == "__main__":
    unittest.main()
