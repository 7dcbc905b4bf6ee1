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

from wine_session import WineSession, unix_build_path, windows_build_path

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

    def qtedit(self, *args, unix_port=None):
        """qtedit.exe with `args` in the test's directory (with unix_port, the Unix qtedit with
        --port COM1 standing for that device); its exit code and standard error."""
        if unix_port:
            argv = [unix_build_path("qtedit")] + [unix_port if a == "COM1" else a for a in args]
        else:
            argv = ["wine", windows_build_path("qtedit.exe"), *args]
        r = subprocess.run(argv, cwd=self.tmp, capture_output=True, timeout=120,
                           env={**os.environ, "XDG_STATE_HOME": self.tmp})
        return r.returncode, r.stderr.decode(errors="replace").replace("\r\n", "\n")

    @unittest.skipUnless(os.path.exists(windows_build_path("qtedit.exe")), "no qtedit.exe")
    def test_qtedit_reads_writes_and_verifies_through_com1(self):
        data = self.data_file("uhf")
        with open(data, "rb") as f:
            memory = f.read()
        # A read: the same file as the Unix qtedit's read of the same radio.
        unix_link = os.path.join(self.tmp, "unix-link")
        kept = {}
        for who, link in (("unix", unix_link), ("windows", self.link)):
            radio = Radio(self.tmp, who, link, "--family", "uhf", "--serial", "4242", "--once")
            try:
                code, err = self.qtedit("read", "--quiet", "--port", "COM1", who + ".741",
                                        unix_port=link if who == "unix" else None)
            finally:
                radio.stop()
            self.assertEqual(code, 0, err)
            kept[who] = open(os.path.join(self.tmp, who + ".741"), "rb").read()
        self.assertEqual(kept["windows"], kept["unix"])
        self.assertEqual(kept["windows"], memory)

        # write --verify, verify: 0; verify against another file: 1.
        radio = Radio(self.tmp, "radio", self.link, "--family", "uhf")
        try:
            code, err = self.qtedit("write", "--verify", "--quiet", "--port", "COM1", "site.741")
            self.assertEqual(code, 0, err)
            code, err = self.qtedit("verify", "--quiet", "--port", "COM1", "site.741")
            self.assertEqual(code, 0, err)
            # The same file with one channel moved (through its channel list).
            listing = subprocess.run([unix_build_path("qtedit"), "export", data],
                                     capture_output=True, check=True, timeout=60).stdout
            first = listing.split(b"\r\n")[1].split(b",")
            first[2] = b"%.6f" % (float(first[2]) + 0.0125)
            rows = listing.split(b"\r\n")
            rows[1] = b",".join(first)
            subprocess.run([unix_build_path("qtedit"), "import", "--base", data, "-",
                            os.path.join(self.tmp, "other.741")], input=b"\r\n".join(rows),
                           check=True, timeout=60)
            code, err = self.qtedit("verify", "--quiet", "--port", "COM1", "other.741")
            self.assertEqual(code, 1, err)
        finally:
            radio.stop()

        # A port that is not there, and a line without a radio: 3, with the reason.
        code, err = self.qtedit("read", "--port", "COM200", "none.741")
        self.assertEqual(code, 3, err)
        self.assertIn("qtedit: COM200: cannot open: no such port (there are COM1", err)
        radio = Radio(self.tmp, "deaf", self.link, "--no-echo")
        try:
            code, err = self.qtedit("read", "--quiet", "--port", "COM1", "none.741")
        finally:
            radio.stop()
        self.assertEqual(code, 3, err)
        self.assertIn("qtedit: COM1: line error", err)
        self.assertFalse(os.path.exists(os.path.join(self.tmp, "none.741")))
        # A wrong command line and a file that is not there: 2 and 4, before the port.
        self.assertEqual(self.qtedit("read", "--port", "COM1")[0], 2)
        self.assertEqual(self.qtedit("write", "--port", "COM1", "missing.741")[0], 4)


if __name__ == "__main__":
    unittest.main()
