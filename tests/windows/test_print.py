# SPDX-License-Identifier: GPL-3.0-or-later
"""Printing from the Windows editor under Wine: to a file and to a command (QTEDIT_PRN), both
pages as the Unix editor prints them with CR LF line ends; a command that does not answer is
given up with Esc, and ends with an editor killed outright (the job object)."""

import os
import signal
import sys
import tempfile
import unittest

from wine_session import WineSession, unix_build_path, windows_build_path, windows_path

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from editor_steps import ask_to_print, quit_editor  # noqa: E402
from harness import Session, process_gone, wait_until  # noqa: E402


def past_the_title(s):
    s.wait_for("Version 1.22")
    s.send_keys("Enter")
    s.wait_for("F2/File & Quit")


def print_both_pages(s):
    past_the_title(s)
    ask_to_print(s)
    s.wait_gone("Printer ready?")
    s.wait_for("F2/File & Quit")
    assert quit_editor(s) == 0


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Printing(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="qtedit-wine-print-")
        self.tmp = self.dir.name
        self.keep_input = windows_path(windows_build_path("keep_input.exe"))

    def tearDown(self):
        self.dir.cleanup()

    def unix_pages(self):
        with Session([unix_build_path("qt74x")], env={"QTEDIT_PRN": "unix.txt"},
                     cwd=self.tmp) as s:
            print_both_pages(s)
        return read(os.path.join(self.tmp, "unix.txt"))

    def test_to_a_file_and_to_a_command_as_the_unix_editor_prints(self):
        pages = self.unix_pages().replace(b"\n", b"\r\n")
        self.assertEqual(pages.count(b"\f"), 2)
        # A file, named relative to where the editor started.
        with WineSession("qt74x.exe", env={"QTEDIT_PRN": "windows.txt"}, cwd=self.tmp) as s:
            print_both_pages(s)
        self.assertEqual(read(os.path.join(self.tmp, "windows.txt")), pages)
        # A command, run by cmd.exe, each page a job on its standard input.
        got = os.path.join(self.tmp, "command.txt")
        with WineSession("qt74x.exe", env={"QTEDIT_PRN": "|%s %s" % (
                self.keep_input, windows_path(got))}, cwd=self.tmp) as s:
            print_both_pages(s)
        # The second job's command wrote the file anew: the channel page.
        self.assertEqual(read(got), pages[pages.index(b"\f") + 1:])

    def start_waiting_print(self, got):
        s = WineSession("qt74x.exe", env={"QTEDIT_PRN": "|%s %s --stay" % (
            self.keep_input, windows_path(got))}, cwd=self.tmp)
        try:
            past_the_title(s)
            ask_to_print(s)
            s.wait_for("Printing ... (Esc cancels)")
            wait_until(lambda: os.path.exists(got), "the print command did not start")
        except BaseException:
            s.close(check=False)
            raise
        return s

    def printer_processes(self, s, got):
        """The print command's processes: cmd.exe and the program it runs."""
        return [pid for pid, line in s.processes().items() if windows_path(got) in line]

    def test_a_command_that_does_not_finish_is_given_up_or_ends_with_the_editor(self):
        got = os.path.join(self.tmp, "held.txt")
        with self.start_waiting_print(got) as s:
            printers = self.printer_processes(s, got)
            self.assertEqual(len(printers), 2, s.processes())
            s.send_keys("Escape")
            s.wait_gone("Printing ... (Esc cancels)")
            s.wait_for("F2/File & Quit")
            wait_until(lambda: all(process_gone(p) for p in printers),
                       "the print command was left")
            self.assertEqual(quit_editor(s), 0)

        os.remove(got)
        with self.start_waiting_print(got) as s:
            printers = self.printer_processes(s, got)
            self.assertEqual(len(printers), 2, s.processes())
            os.kill(s.pid(), signal.SIGKILL)  # nothing of the editor's own runs any more
            wait_until(lambda: all(process_gone(p) for p in printers),
                       "the print command outlived the editor")


if __name__ == "__main__":
    unittest.main()
