# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows editor and launcher under Wine in tmux: --version, the help's names of the COM
ports (and qtedit.exe's), the title and the channel screen at 80 x 25 and at 80 x 24, keys
(function keys with and without Shift, digits, cursor keys) reaching the screens, the end
through File & Quit, and modelsel starting an editor and asking again when it ends."""

import os
import shutil
import subprocess
import tempfile
import unittest

from wine_session import WineSession, windows_build_path

QUESTION = "Please select the transceiver which you use."


def quit_editor(s):
    s.send_keys("F2")
    s.wait_for("Quit Editor(Q)")
    s.send_text("q")
    s.wait_for("OK?")  # with or without unsaved changes
    s.send_text("y")


class Editor(unittest.TestCase):
    def test_version(self):
        for exe, name in (("qt74x.exe", "qt74x"), ("qt34x.exe", "qt34x"),
                          ("modelsel.exe", "modelsel")):
            r = subprocess.run(["wine", windows_build_path(exe), "--version"],
                               capture_output=True, text=True, timeout=60)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(r.stdout.replace("\r\n", "\n"), "%s 1.22\n" % name)

    def test_the_help_says_what_holds_on_windows(self):
        backups = "%XDG_STATE_HOME%\\qtedit\\backups"
        for exe, args, wanted in (
                ("qt74x.exe", ["--help"], ["  QTEDIT_COM1   the device of COM1 (default COM1)\n",
                                           "  QTEDIT_COM2   the device of COM2 (default COM2)\n",
                                           "pipe each job to (unset: the Windows default printer)\n",
                                           " if the window is closed or\n"
                                           "                the session ends; ",
                                           "The manual: README.txt beside the program\n"]),
                ("modelsel.exe", ["--help"], ["The manual: README.txt beside the program\n"]),
                ("qtedit.exe", ["--help"],
                 ["is kept in %s, by default\n%%LOCALAPPDATA%%\\qtedit\\backups, as" % backups]),
                ("qtedit.exe", ["read", "--help"],
                 ["  --port DEVICE      the serial port: COM7, \\\\.\\COM12\n",
                  "use them (COM1, COM2 when unset)",
                  "in %s\n(%%LOCALAPPDATA%%\\qtedit\\backups)" % backups]),
                ("qtedit.exe", ["verify", "--help"],
                 ["in %s\n(%%LOCALAPPDATA%%\\qtedit\\backups)" % backups]),
                ("qtedit.exe", ["write", "--help"],
                 ["in\n%s (%%LOCALAPPDATA%%\\qtedit\\backups)" % backups])):
            if not os.path.exists(windows_build_path(exe)):
                continue
            r = subprocess.run(["wine", windows_build_path(exe), *args], capture_output=True,
                               text=True, timeout=60)
            self.assertEqual(r.returncode, 0, r.stderr)
            text = r.stdout.replace("\r\n", "\n")
            for line in wanted:
                self.assertIn(line, text)
            for unix in ("/dev/tty", "|lp", "SIGTERM", "man ", "~/", "$XDG", "terminal hangs up"):
                self.assertNotIn(unix, text, (exe, args))
            self.assertLessEqual(max(len(line) for line in text.split("\n")), 80, text)

    def test_keys_reach_the_channel_screen(self):
        with WineSession("qt74x.exe", shell_after=True) as s:
            s.wait_for("QT-741 CH Data Editor")
            s.wait_for("Version 1.22")
            s.send_keys("Space")
            s.wait_for("F1/Help Info(H)")
            self.assertEqual(s.line(7), " 00  400.0000  off     Nois  off   off   off  off"
                             "   400.0000  off     Hi   off")
            # Digits: a receive frequency for channel 00.
            s.type_keys("Right", "4", "4", "6", "Enter")
            s.wait_for(" 00  446.0000")
            # Shift+Ins inserts a copy of the channel, Shift+Del takes one out again.
            s.type_keys("Left", "S-IC")
            s.wait_for(" 01  446.0000")
            s.type_keys("Down", "S-DC")
            s.wait_for(" 01  ---.----")
            # F1 without Shift: help on the column; Esc gives the screen back.
            s.type_keys("Up", "F1")
            s.wait_for("DSP CH - CHANNEL NUMBER")
            s.type_keys("Escape")
            s.wait_gone("DSP CH - CHANNEL NUMBER")
            # Shift+F1 is no key of the channel screen's: nothing happens.
            before = s.screen()
            s.type_keys("S-F1")
            self.assertEqual(s.screen(), before)
            # PgDn pages through the table, the cursor onto its last row (channel 26).
            s.type_keys("NPage")
            s.wait_for(" 26  ---.----")
            self.assertTrue(s.line(7).startswith(" 10 "), s.screen())
            self.assertEqual(s.cursor()[1], 23)
            quit_editor(s)
            self.assertEqual(s.wait_exit(), 0)
            s.wait_for_shell()

    def test_at_80_x_24_the_frame_line_on_top_is_left_out(self):
        with WineSession("qt34x.exe", height=24) as s:
            s.wait_for("QT-341 CH Data Editor")
            s.send_keys("Space")
            s.wait_for("F1/Help Info(H)")
            lines = s.lines()
            self.assertTrue(lines[0].startswith(" QT-341 CH Data Editor Version 1.22"), lines[0])
            self.assertTrue(lines[23].startswith(" F1/Help Info(H)"), lines[23])
            quit_editor(s)
            self.assertEqual(s.wait_exit(), 0)

    def test_help_beside_the_program_in_a_folder_named_beyond_ascii(self):
        # The programs unpacked into a folder such as C:\Users\Jürgen\qtedit, the editor
        # started from another one: its help file is the one beside it.
        with tempfile.TemporaryDirectory() as top:
            folder = os.path.join(top, "Jürgen")
            os.mkdir(folder)
            for name in ("qt74x.exe", "QT74X.HLP"):
                shutil.copy(windows_build_path(name), folder)
            with WineSession(os.path.join(folder, "qt74x.exe")) as s:
                s.wait_for("Version 1.22")
                s.send_keys("Space")
                s.wait_for("F1/Help Info(H)")
                s.send_keys("F1")
                s.wait_for("DSP CH - CHANNEL NUMBER")
                # F2 must wait for the channel screen: keys typed while it is drawn are dropped.
                s.type_keys("Escape")
                s.wait_gone("DSP CH - CHANNEL NUMBER")
                quit_editor(s)
                self.assertEqual(s.wait_exit(), 0)


class Launcher(unittest.TestCase):
    def test_modelsel_starts_an_editor_and_asks_again(self):
        with WineSession("modelsel.exe") as s:
            s.wait_for(QUESTION)
            self.assertEqual(s.cursor(), (32, 20))
            s.send_text("1")
            s.wait_for("QT-341 CH Data Editor")
            s.send_keys("Space")
            s.wait_for("F1/Help Info(H)")
            quit_editor(s)
            s.wait_for(QUESTION)
            s.wait_gone("F1/Help Info(H)")
            s.send_keys("Escape")
            self.assertEqual(s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
