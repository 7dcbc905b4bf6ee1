# SPDX-License-Identifier: GPL-3.0-or-later
"""qtedit dump against the editor's own printout: the editor started with a data file on its
command line, Print CH Data to a file, and qtedit dump of the same file in the same directory
give the same bytes, for both families and both variants."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_steps import ask_to_print, quit_editor, start_editor  # noqa: E402
from harness import Session, build_path  # noqa: E402

IMAGE_SIZE = 1688


def radio_image(family):
    """The image a fresh simulated radio of the family holds."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "radio.img")
        radio = subprocess.Popen([build_path("radiosim"), "--family", family, "--image", path],
                                 stdout=subprocess.PIPE, text=True)
        try:
            radio.stdout.readline()  # its device: the image is written by then
        finally:
            radio.terminate()
            radio.wait(timeout=20)
            radio.stdout.close()
        with open(path, "rb") as f:
            image = bytearray(f.read())
    assert len(image) == IMAGE_SIZE
    image[0x50] = 9 << 2  # a time-out timer, so the option page is not all defaults
    return bytes(image)


def data_file(image):
    return b"RI618" + image + bytes([~sum(image) & 0xFF])


class DumpIsThePrintout(unittest.TestCase):
    def check(self, program, variant, family):
        with tempfile.TemporaryDirectory(prefix="qtedit-dump-") as work:
            name = "\u00dcbung." + variant  # a name beyond ASCII, as the screen shows it
            with open(os.path.join(work, name), "wb") as f:
                f.write(data_file(radio_image(family)))
            printed = os.path.join(work, "printer.txt")
            argv = [build_path(program), "/" + variant, name]
            with Session(argv, env={"QTEDIT_PRN": printed}, cwd=work) as s:
                start_editor(s)
                ask_to_print(s)
                s.wait_gone("Printer ready?")
                s.wait_for("F2/File & Quit")
                self.assertEqual(quit_editor(s), 0)
            with open(printed, "rb") as f:
                expected = f.read()
            env = dict(os.environ, HOME=work, XDG_STATE_HOME=os.path.join(work, "state"))
            dump = subprocess.run([build_path("qtedit"), "dump", name], cwd=work, env=env,
                                  capture_output=True, timeout=60)
            self.assertEqual(dump.returncode, 0, dump.stderr)
            self.assertEqual(dump.stderr, b"")
            self.assertEqual(dump.stdout, expected)
            # Both pages, each ending in its form feed, and the file by its full name.
            self.assertEqual(dump.stdout.count(b"\f"), 2)
            self.assertIn(("File Name: %s/%s\n" % (os.path.realpath(work), name)).encode(),
                          dump.stdout)

    def test_qt741(self):
        self.check("qt74x", "741", "uhf")

    def test_qt740(self):
        self.check("qt74x", "740", "uhf")

    def test_qt341(self):
        self.check("qt34x", "341", "vhf")

    def test_qt340(self):
        self.check("qt34x", "340", "vhf")


if __name__ == "__main__":
    unittest.main()
