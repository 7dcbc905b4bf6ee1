# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows editors' transfers through COM1 under Wine, against radiosim: COM1 of the run's
Wine prefix is the link WINEPREFIX/ports/com1 (tools/wine-prefix), where each test starts its
radio. A write from qt74x.exe (and qt34x.exe) gives the radio exactly the bytes that the Unix
editor gives it, and a read keeps the same data file (the backup every read keeps); a missing
port and a line without a radio end in the transfer window's messages."""

import glob
import os
import shutil
import subprocess
import tempfile
import unittest

from wine_session import WineSession, unix_build_path

import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import Session  # noqa: E402

PORTS = os.path.join(os.environ.get("WINEPREFIX", ""), "ports")


class Radio:
    """radiosim on a link of its own; with the PC's bytes and its memory kept in files."""

    def __init__(self, tmp, name, link, *args):
        self.image = os.path.join(tmp, name + ".img")
        self.trace = os.path.join(tmp, name + ".trace")
        self.proc = subprocess.Popen(
            [unix_build_path("radiosim"), "--link", link, "--image", self.image,
             "--trace", self.trace, *args],
            stdout=subprocess.PIPE, text=True)
        assert self.proc.stdout.readline().startswith("/dev/")

    def stop(self):
        self.proc.terminate()
        self.proc.wait(timeout=20)
        self.proc.stdout.close()

    def memory(self):
        with open(self.image, "rb") as f:
            return f.read()

    def sent(self):
        with open(self.trace, "rb") as f:
            return f.read()


def transfer(s, menu_key, title, done, second_space=True):
    """Runs one transfer from the channel screen's Transfer menu; returns the screen that
    shows how it ended."""
    s.send_keys("F4")
    s.wait_for("Write CH Data(W)")
    s.send_text(menu_key)
    s.wait_for(title)
    s.wait_for("Then press the space bar on PC.")
    s.send_keys("Space")
    if second_space:
        s.wait_for("Press the space bar again.")
        s.send_keys("Space")
    screen = s.wait_for(done)
    s.send_keys("Enter")
    s.wait_gone(done)
    return screen


def write_and_read(session, data_file):
    """Loads data_file at start, writes it into the radio, then reads the radio back."""
    with session as s:
        s.wait_for("Version 1.22")
        s.send_keys("Space")
        s.wait_for("F1/Help Info(H)")
        transfer(s, "w", "Writing the channel data into radio", "Data output complete.")
        transfer(s, "r", "Reading the channel data from radio", "Data input complete.")
        s.wait_for("File:noname.")
        backups = glob.glob(os.path.join(s.state_dir(), "qtedit", "backups", "*"))
        assert len(backups) == 1, backups
        with open(backups[0], "rb") as f:
            kept = f.read()
        quit_editor(s)
        assert s.wait_exit() == 0
    return kept


def quit_editor(s):
    s.send_keys("F2")
    s.wait_for("Quit Editor(Q)")
    s.send_text("q")
    s.wait_for("OK?")
    s.send_text("y")


class UnixSession(Session):
    def state_dir(self):
        return self.state_home


class WindowsSession(WineSession):
    def state_dir(self):
        return self.windows_state


@unittest.skipUnless(os.path.isdir(PORTS), "the Wine prefix has no test ports")
class ComPort(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="qtedit-com-")
        self.link = os.path.join(PORTS, "com1")
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)

    def data_file(self, family):
        """A data file the editor of `family` loads: the radio's default memory."""
        path = os.path.join(self.tmp, "site." + ("741" if family == "uhf" else "341"))
        radio = Radio(self.tmp, "source", os.path.join(self.tmp, "source-link"),
                      "--family", family, "--serial", "4242", "--once")
        try:
            subprocess.run([unix_build_path("qtedit"), "read", "--quiet", "--port",
                            os.path.join(self.tmp, "source-link"), path],
                           check=True, timeout=60, env={**os.environ, "XDG_STATE_HOME": self.tmp})
        finally:
            radio.stop()
        return path

    def both_editors(self, exe, family):
        data = self.data_file(family)
        # The Unix editor first, on a radio of its own, then the Windows one through COM1.
        unix_radio = Radio(self.tmp, "unix", os.path.join(self.tmp, "unix-link"),
                           "--family", family)
        try:
            unix_kept = write_and_read(
                UnixSession([unix_build_path(exe), data],
                            env={"QTEDIT_COM1": os.path.join(self.tmp, "unix-link")}), data)
        finally:
            unix_radio.stop()
        win_radio = Radio(self.tmp, "windows", self.link, "--family", family)
        try:
            # The file by its name in the directory the editor starts in (file names of other
            # directories are another matter).
            win_kept = write_and_read(
                WindowsSession(exe + ".exe", [os.path.basename(data)], cwd=self.tmp), data)
        finally:
            win_radio.stop()
        self.assertEqual(win_radio.sent(), unix_radio.sent())
        self.assertEqual(win_radio.memory(), unix_radio.memory())
        self.assertEqual(win_kept, unix_kept)

    def test_qt74x_writes_and_reads_as_the_unix_editor(self):
        self.both_editors("qt74x", "uhf")

    def test_qt34x_writes_and_reads_as_the_unix_editor(self):
        self.both_editors("qt34x", "vhf")

    def test_a_missing_port_and_a_line_without_a_radio(self):
        radio = Radio(self.tmp, "deaf", self.link, "--no-echo")
        try:
            with WindowsSession("qt74x.exe", env={"QTEDIT_COM2": "COM200"}) as s:
                s.wait_for("Version 1.22")
                s.send_keys("Space")
                s.wait_for("F1/Help Info(H)")
                # COM1 is there, and nothing answers on it: the line error once the query's
                # first echo has not come.
                transfer(s, "w", "[COM1:9600bps]", "Error in RS232C line. Data transfer unabled.")
                # COM2 stands for a port this computer has not: named as missing, with the
                # ports there are, before anything is sent.
                s.send_keys("F4")
                s.wait_for("COM Port(C)")
                s.send_text("c")
                s.wait_for(" COM2")
                s.send_keys("Escape")
                s.wait_gone("COM Port(C)")
                screen = transfer(s, "r", "[COM2:9600bps]",
                                  "Error in RS232C line. Data transfer unabled.",
                                  second_space=False)
                self.assertIn("COM200: no such port (there are COM1, COM2, COM3, COM4", screen)
                quit_editor(s)
                self.assertEqual(s.wait_exit(), 0)
        finally:
            radio.stop()
        self.assertEqual(radio.sent(), b"ARE YOU READY ?")


if __name__ == "__main__":
    unittest.main()
