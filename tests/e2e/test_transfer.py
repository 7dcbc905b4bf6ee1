# SPDX-License-Identifier: GPL-3.0-or-later
"""The radio transfer through the real editor in tmux, against radiosim on a pseudo-terminal:
the Transfer menu's read loads the radio's channels, its write sends them back."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, build_path  # noqa: E402


class Transfer(unittest.TestCase):
    def test_read_then_write_through_the_menu(self):
        with tempfile.TemporaryDirectory() as tmp:
            link = os.path.join(tmp, "radio")
            image = os.path.join(tmp, "radio.img")
            trace = os.path.join(tmp, "trace")
            radio = subprocess.Popen(
                [build_path("radiosim"), "--link", link, "--image", image, "--trace", trace],
                stdout=subprocess.PIPE, text=True)
            try:
                self.assertTrue(radio.stdout.readline().startswith("/dev/"))
                with Session([build_path("qt74x")], env={"QTEDIT_COM1": link}) as s:
                    s.wait_for("Version 1.22")
                    s.send_keys("Space")
                    s.wait_for(" 00  400.0000")

                    s.send_keys("F4")
                    s.wait_for("Read CH Data(R)")
                    s.send_text("r")
                    s.wait_for("Reading the channel data from radio")
                    s.wait_for("[COM1:9600bps]")
                    s.wait_for("Then press the space bar on PC.")
                    s.send_keys("Space")
                    s.wait_for("Press the space bar again.")
                    s.send_keys("Space")
                    s.wait_for("Data input complete.")
                    s.send_keys("Enter")
                    s.wait_for(" 00  435.0000")
                    s.wait_for("File:noname.741")
                    self.assertIn(" 03  435.5000", s.screen())
                    # The data just read count as saved: quitting asks the plain question.
                    s.send_keys("F2")
                    s.wait_for("Quit Editor(Q)")
                    s.send_text("q")
                    s.wait_for("Ending the frequency programming. OK?")
                    s.send_text("n")
                    s.wait_gone("Ending the frequency programming. OK?")

                    s.send_keys("F4")
                    s.wait_for("Write CH Data(W)")
                    s.send_text("w")
                    s.wait_for("Writing the channel data into radio")
                    s.send_keys("Space")
                    s.wait_for("Press the space bar again.")
                    s.send_keys("Space")
                    s.wait_for("Data output complete.")
                    s.send_keys("Enter")
                    s.wait_gone("Data output complete.")
            finally:
                radio.terminate()
                radio.wait(timeout=20)
            with open(trace, "rb") as f:
                sent = f.read()
            # The read's request, then the write's blocks and its end.
            self.assertTrue(sent.startswith(b"ARE YOU READY ?RRI618"))
            self.assertEqual(sent.count(b"ARE YOU READY ?"), 2)
            self.assertTrue(sent.endswith(b"Q"))


    def test_the_line_is_the_editors_only_for_a_transfer(self):
        # The editor keeps the line open between its transfers, but another program may use
        # the cable meanwhile; while a transfer is open, the other program is told whose it is.
        with tempfile.TemporaryDirectory() as tmp:
            link = os.path.join(tmp, "radio")
            radio = subprocess.Popen(
                [build_path("radiosim"), "--link", link, "--image", os.path.join(tmp, "img")],
                stdout=subprocess.PIPE, text=True)
            env = dict(os.environ, HOME=tmp, XDG_STATE_HOME=os.path.join(tmp, "state"))

            def qtedit(*args):
                return subprocess.run([build_path("qtedit")] + list(args), cwd=tmp, env=env,
                                      capture_output=True, text=True, timeout=60)

            try:
                self.assertTrue(radio.stdout.readline().startswith("/dev/"))
                with Session([build_path("qt74x")], env={"QTEDIT_COM1": link}) as s:
                    s.wait_for("Version 1.22")
                    s.send_keys("Space")
                    s.wait_for(" 00  400.0000")
                    s.send_keys("F4")
                    s.wait_for("Read CH Data(R)")
                    s.send_text("r")
                    s.wait_for("Then press the space bar on PC.")
                    s.send_keys("Space")
                    s.wait_for("Press the space bar again.")
                    s.send_keys("Space")
                    s.wait_for("Data input complete.")
                    s.send_keys("Enter")
                    s.wait_for(" 00  435.0000")
                    editor = "qt74x (pid %d)" % s.pid()

                    # Idle: the line is open in the editor, and free.
                    check = qtedit("check", "--port", link)
                    self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
                    self.assertIn("%s keeps it open between transfers" % editor, check.stdout)
                    read = qtedit("read", "--quiet", "--port", link, "site.741")
                    self.assertEqual(read.returncode, 0, read.stderr)

                    # In a transfer (the line opened, the second prompt up): the editor's.
                    s.send_keys("F4")
                    s.wait_for("Write CH Data(W)")
                    s.send_text("w")
                    s.wait_for("Then press the space bar on PC.")
                    s.send_keys("Space")
                    s.wait_for("Press the space bar again.")
                    check = qtedit("check", "--port", link)
                    self.assertEqual(check.returncode, 3, check.stdout + check.stderr)
                    self.assertIn("problem  lock: taken: %s has it for a transfer; fix: let the "
                                  "transfer finish, or end that program\n" % editor, check.stdout)
                    self.assertIn(": 1 thing in the way of a transfer", check.stderr)
                    read = qtedit("read", "--quiet", "--port", link, "other.741")
                    self.assertEqual(read.returncode, 3)
                    self.assertIn("Device or resource busy (%s has it for a transfer: let the "
                                  "transfer finish, or end that program)" % editor, read.stderr)
                    s.send_keys("Space")
                    s.wait_for("Data output complete.")
                    s.send_keys("Enter")
                    s.wait_gone("Data output complete.")
            finally:
                radio.terminate()
                radio.wait(timeout=20)

if __name__ == "__main__":
    unittest.main()
