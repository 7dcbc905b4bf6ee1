# SPDX-License-Identifier: GPL-3.0-or-later
"""The programs on a terminal that cannot show the screen, and on one that does not say what it
is; ended from outside before the user has done anything: no emergency copy of data nobody
changed, and a copy of what was changed while printing, with the printer command ended too,
and even while the program is stuck; stopped from outside: the terminal given back for the
stop and taken again after."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_steps import ask_to_print  # noqa: E402
from harness import Session, build_path, children, process_gone, wait_until  # noqa: E402

QT74X = build_path("qt74x")
MODELSEL = build_path("modelsel")
# A quit the editor cannot take up (it is stuck) ends it from the quit watchdog, 5 s after the
# signal; room enough for a slow machine on top.
ENDED_BY_THE_WATCHDOG_WITHIN = 5 + 20



class TerminalWaysOut(unittest.TestCase):
    def test_a_dumb_terminal_is_refused_with_a_reason(self):
        for program, name in ((QT74X, "qt74x"), (MODELSEL, "modelsel")):
            master, slave = os.openpty()
            try:
                r = subprocess.run([program], stdin=slave, stdout=slave, stderr=subprocess.PIPE,
                                   env=dict(os.environ, TERM="dumb"), text=True, timeout=20)
                os.set_blocking(master, False)
                try:
                    shown = os.read(master, 4096)
                except BlockingIOError:
                    shown = b""
            finally:
                os.close(master)
                os.close(slave)
            self.assertEqual(r.returncode, 1)
            self.assertEqual(
                r.stderr,
                "%s: the terminal (TERM=dumb) cannot move the cursor to show the screen\n" % name)
            self.assertEqual(shown, b"", "nothing is sent to the terminal")

    def test_without_term_the_terminal_is_taken_as_xterm_compatible(self):
        with Session(["env", "-u", "TERM", QT74X]) as s:
            s.wait_for("Version 1.22")
            s.send_keys("Space")
            s.wait_for("F1/Help Info(H)")
            s.send_keys("F2")
            s.wait_for("Quit Editor(Q)")
            s.send_text("q")
            s.wait_for("Ending the frequency programming. OK?")
            s.send_text("y")
            self.assertEqual(s.wait_exit(), 0)

    def test_ended_on_the_title_screen_writes_no_emergency_copy(self):
        for sig in (signal.SIGTERM, signal.SIGHUP, None):  # None: the pane closes
            with tempfile.TemporaryDirectory() as tmp:
                with Session([QT74X], cwd=tmp) as s:
                    s.wait_for("Version 1.22")
                    pid = s.pid()
                    if sig is not None:
                        os.kill(pid, sig)
                        self.assertEqual(s.wait_exit(), 1)
                wait_until(lambda: process_gone(pid), "the editor did not end")
                self.assertEqual(os.listdir(tmp), [], sig)

    def start_printing(self, s):
        """Channel 00 changed, then File & Quit, Print, Yes."""
        s.wait_for("Version 1.22")
        s.send_keys("Space")
        s.wait_for("F1/Help Info(H)")
        s.type_keys("Right", "4", "3", "7", "Enter")
        s.wait_for(" 00  437.0000")
        ask_to_print(s)

    def test_ended_while_printing_keeps_the_changes_and_ends_the_printer_command(self):
        # SIGUSR1 for every other signal whose default would end the program at once.
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGUSR1):
            with tempfile.TemporaryDirectory() as tmp:
                with Session([QT74X], cwd=tmp, env={"QTEDIT_PRN": "|sleep 600"}) as s:
                    self.start_printing(s)
                    s.wait_for("Printing ... (Esc cancels)")
                    printer = children(s.pid())[0]
                    os.kill(s.pid(), sig)
                    self.assertEqual(s.wait_exit(), 1)
                    self.assertEqual(s.pane("#{alternate_on}"), "0")
                    wait_until(lambda: process_gone(printer), "the printer command was left")
                self.assertEqual(os.listdir(tmp), ["noname.741.save"], sig)

    def test_ended_while_stuck_asking_the_print_system_keeps_the_changes(self):
        # The print system does not answer: lpstat never ends. The editor waits for it (up to
        # its time-out, twice) and cannot take up the SIGTERM itself; after a few seconds it
        # ends all the same, changes saved, and lpstat ended with it.
        with tempfile.TemporaryDirectory() as tmp:
            bin_dir = os.path.join(tmp, "bin")
            os.mkdir(bin_dir)
            for name, body in (("lpstat", "exec sleep 600"), ("lp", "cat >/dev/null")):
                path = os.path.join(bin_dir, name)
                with open(path, "w") as f:
                    f.write("#!/bin/sh\n%s\n" % body)
                os.chmod(path, 0o755)
            env = {"QTEDIT_PRN": "|lp -d office", "PATH": bin_dir + ":" + os.environ["PATH"]}
            with Session([QT74X], cwd=tmp, env=env) as s:
                self.start_printing(s)
                wait_until(lambda: children(s.pid()), "lpstat did not start")
                os.kill(s.pid(), signal.SIGTERM)
                self.assertEqual(s.wait_exit(timeout=ENDED_BY_THE_WATCHDOG_WITHIN), 1)
                self.assertEqual(s.pane("#{alternate_on}"), "0")
            self.assertEqual(sorted(os.listdir(tmp)), ["bin", "noname.741.save"])

    @unittest.skipUnless(shutil.which("bash"), "bash is needed for a shell with job control")
    def test_a_stop_gives_the_terminal_back_until_the_program_goes_on(self):
        # A shell with job control: it takes the terminal when the job stops, and gives it back
        # with fg. (Without one, the program's process group is orphaned and never stops.)
        with Session(["bash", "--norc", "--noprofile", "-i"], env={"PS1": "$ "}) as s:
            s.wait_for_shell()
            s.send_text(QT74X + "\r")
            s.wait_for("Version 1.22")
            s.send_keys("Space")
            s.wait_for("F1/Help Info(H)")
            editor = children(s.pid())[0]
            os.kill(editor, signal.SIGTSTP)
            s.wait_for("Stopped")
            wait_until(lambda: s.pane("#{alternate_on} #{cursor_flag}") == "0 1",
                       "the terminal was not given back")
            s.send_text("fg\r")
            wait_until(lambda: s.pane("#{alternate_on} #{cursor_flag}") == "1 0",
                       "the terminal was not taken again")
            s.wait_for("F1/Help Info(H)")
            s.send_keys("F2")
            s.wait_for("Quit Editor(Q)")
            s.send_text("q")
            s.wait_for("Ending the frequency programming. OK?")
            s.send_text("y")
            wait_until(lambda: s.pane("#{alternate_on} #{cursor_flag}") == "0 1",
                       "the terminal was not given back at the end")
            wait_until(lambda: process_gone(editor), "the editor did not end")

if __name__ == "__main__":
    unittest.main()
