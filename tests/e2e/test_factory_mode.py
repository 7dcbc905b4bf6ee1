# SPDX-License-Identifier: GPL-3.0-or-later
"""Factory mode of the VHF editor through the real program in tmux, against radiosim: the
factory screen with both columns (Shift+Right), band 3 narrowed and the channels moved into it,
Write All Data into the radio, and the hex dump of the image written. Then a data file of the
UHF editor loaded by the VHF editor and one of the VHF editor by the UHF editor."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_steps import quit_editor, start_editor  # noqa: E402
from harness import Session, build_path  # noqa: E402

QT34X = build_path("qt34x")
QT74X = build_path("qt74x")


def type_frequency(s, digits):
    """A frequency typed into the cell under the cursor, one key after the other."""
    s.type_keys(*digits)
    s.type_keys("Enter")


class FactoryMode(unittest.TestCase):
    def test_narrow_band_3_write_all_data_and_dump(self):
        with tempfile.TemporaryDirectory() as tmp:
            link = os.path.join(tmp, "radio")
            image = os.path.join(tmp, "radio.img")
            radio = subprocess.Popen(
                [build_path("radiosim"), "--link", link, "--image", image, "--family", "vhf"],
                stdout=subprocess.PIPE, text=True)
            try:
                self.assertTrue(radio.stdout.readline().startswith("/dev/"))
                with Session([QT34X, "/WORKBAY"], env={"QTEDIT_COM1": link}, cwd=tmp) as s:
                    start_editor(s, "130.0000")
                    self.assertIn("[Factory Mode]", s.line(4))
                    # Channel 00 on 160 MHz receive, 170 MHz transmit.
                    s.type_keys("Right")
                    type_frequency(s, "160")
                    s.wait_for(" 00  160.0000")
                    s.type_keys(*["Right"] * 7)
                    type_frequency(s, "170")
                    s.wait_for(" 00  160.0000  off     Nois  off   off   off  off   170.0000")

                    s.send_keys("F8")
                    s.wait_for(" Edit factory data ")
                    screen = s.screen()
                    self.assertIn("Freq. range3 mine:  130.0000", screen)
                    self.assertNotIn("Reset Freq.:", screen)
                    # Range 3 max is the tenth row down; the empty lines are passed by.
                    s.type_keys(*["Down"] * 10)
                    type_frequency(s, "165")
                    s.wait_for("Freq. range3 max:   165.0000")
                    # The alignment column only with Shift; plain Left comes back.
                    s.type_keys("S-Right", "Down", "Down", "Down")
                    s.type_keys("9", "Enter")
                    s.wait_for("Volume:            009")
                    # Back to range 3, its mine typed above its max: the two are put in order.
                    s.type_keys("Left", "Up")
                    type_frequency(s, "9")
                    s.wait_for("Freq. range3 mine:  165.0000")
                    s.wait_for("Freq. range3 max:   900.0000")
                    type_frequency(s, "130")
                    s.wait_for("Freq. range3 mine:  130.0000")
                    s.type_keys("Down")
                    type_frequency(s, "165")
                    s.wait_for("Freq. range3 max:   165.0000")

                    s.send_keys("F2")
                    s.wait_for("Writing the channel data into radio")
                    s.send_keys("Space")
                    s.wait_for("Press the space bar again.")
                    s.send_keys("Space")
                    s.wait_for("Data output complete.")
                    s.send_keys("Enter")
                    s.wait_for("F2/Write All Data")

                    # Leaving the screen moves the transmit frequency into band 3.
                    s.send_keys("Escape")
                    s.wait_for("Range:130.0000-165.0000")
                    s.wait_for(" 00  160.0000  off     Nois  off   off   off  off   160.0000")

                    s.send_keys("F9")
                    s.wait_for(" DATA HEX DUMP ")
                    # Volume 9 at 0x004, range 3 max 165 MHz at 0x03F, no reset frequency.
                    s.wait_for(" 000: 00 00 00 00 09 00 00 00  00 00 00 00 00 00 00 00 | 09 ")
                    s.wait_for(" 030: 46 00 00 01 44 00 00 01  48 00 00 01 30 00 00 01 | 06 ")
                    s.wait_for(" 040: 65 00 00 00 00 00 00 00  00 00 00 40 00 21 70 00 | 36 ")
                    s.type_keys(*["NPage"] * 12)
                    s.wait_for(" 690: ")
                    s.type_keys("Escape")
                    s.wait_gone(" DATA HEX DUMP ")
                    s.wait_for(" 00  160.0000")
            finally:
                radio.terminate()
                radio.wait(timeout=20)
            with open(image, "rb") as f:
                data = f.read()
            self.assertEqual(data[0x04], 9)
            self.assertEqual(data[0x3F:0x43], bytes([0x01, 0x65, 0x00, 0x00]))
            self.assertEqual(data[0x43:0x47], bytes(4))


def save_as(s, name):
    """Save CH Data under a new name: the path line opens with the present one."""
    s.send_keys("F2")
    s.wait_for("Save CH Data(S)")
    s.send_text("s")
    s.wait_for(" Save CH Data ")
    s.type_keys(*["BSpace"] * 79)
    s.send_text(name)
    s.wait_for(name)
    s.send_keys("Enter")
    s.wait_gone(" Save CH Data ")


def load(s, name):
    s.send_keys("F2")
    s.wait_for("Load CH Data(L)")
    s.send_text("l")
    s.wait_for(" Load CH Data ")
    s.send_text(name)
    s.wait_for(name)
    s.send_keys("Enter")
    s.wait_gone(" Load CH Data ")


class BetweenFamilies(unittest.TestCase):
    def test_each_editor_loads_the_others_file(self):
        with tempfile.TemporaryDirectory() as tmp:
            with Session([QT74X], cwd=tmp) as s:
                start_editor(s, "400.0000")
                s.type_keys("Right")
                type_frequency(s, "4461")
                s.wait_for(" 00  446.1000")
                save_as(s, "site.741")
                s.wait_for("File:%s/site.741" % tmp)
                quit_editor(s)
            with Session([QT34X], cwd=tmp) as s:
                start_editor(s, "130.0000")
                load(s, "site.741")
                # The band limits travel with the file's factory data.
                s.wait_for("Range:400.0000-512.0000")
                s.wait_for(" 00  446.1000")
                s.type_keys("Right")
                type_frequency(s, "4402")
                s.wait_for(" 00  440.2000")
                save_as(s, "site.341")
                quit_editor(s)
            with Session([QT74X, "site.341"], cwd=tmp) as s:
                start_editor(s, "440.2000")
                s.wait_for("File:%s/site.341" % tmp)
                quit_editor(s)


if __name__ == "__main__":
    unittest.main()
