# SPDX-License-Identifier: GPL-3.0-or-later
"""The editors and the launcher in a terminal of 80 x 24, the size most terminals open at: the
screen without its first line (the channel screen's double frame line, blank elsewhere), every
other line one row up. Each screen is compared with what a terminal of 25 rows shows, by
resizing while it is open and back; 23 rows bring the notice, 24 the screen again."""

import fcntl
import os
import struct
import sys
import termios
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Session, build_path  # noqa: E402

QT74X = build_path("qt74x")
MODELSEL = build_path("modelsel")
FRAME = "\u2550" * 80  # the double frame line, as the terminal shows it
TIMEOUT = 20.0


def wait_until(s, done, what, timeout=TIMEOUT):
    """Waits until done(screen with attributes) holds; returns that screen."""
    end = time.monotonic() + timeout
    while True:
        screen = s.screen(attributes=True)
        if done(screen):
            return screen
        if time.monotonic() > end:
            raise AssertionError("%s; the screen:\n%s" % (what, s.screen()))
        time.sleep(0.05)


def rows(screen):
    return screen.split("\n")


def resize(s, width, height, timeout=TIMEOUT):
    """Gives the pane another size and waits until the program has taken it up: tmux sets the
    size of the pane's terminal a moment after the command, and the kernel then signals the
    program; once the terminal has the size, settle() waits for the program to be idle."""
    s.resize(width, height)
    fd = os.open(s.pane("#{pane_tty}"), os.O_RDONLY | os.O_NOCTTY)
    try:
        end = time.monotonic() + timeout
        while struct.unpack("HHHH", fcntl.ioctl(fd, termios.TIOCGWINSZ, bytes(8)))[:2] != (
                height, width):
            if time.monotonic() > end:
                raise AssertionError("the pane did not get the size %d x %d" % (width, height))
            time.sleep(0.05)
    finally:
        os.close(fd)
    s.settle()


class ShortTerminal(unittest.TestCase):
    def assert_one_row_up(self, s, first_line=FRAME):
        """What the 24 rows show is lines 2..25 of the screen, attributes and cursor included:
        at 25 rows the same rows come one lower under `first_line`, and back at 24 the screen
        is again exactly what it was."""
        short = s.screen(attributes=True)
        cursor_shown = s.pane("#{cursor_flag}") == "1"
        x, y = s.cursor()
        self.assertEqual(len(rows(short)), 25, "24 rows and the end of the last")
        resize(s, 80, 25)
        tall = wait_until(s, lambda t: rows(t)[1:] == rows(short),
                          "at 25 rows the same rows do not come one lower")
        self.assertEqual(s.lines()[0], first_line.rstrip(), tall)
        if cursor_shown:
            self.assertEqual(s.cursor(), (x, y + 1))
        # tmux itself drops the top row when the pane shrinks: the screen is only the program's
        # own once it has taken up the new size.
        resize(s, 80, 24)
        wait_until(s, lambda t: t == short, "back at 24 rows the screen is not as it was")
        if cursor_shown:
            self.assertEqual(s.cursor(), (x, y))

    def wait_cursor(self, s, flag, timeout=TIMEOUT):
        """Waits until the cursor is shown ("1") or hidden ("0")."""
        end = time.monotonic() + timeout
        while s.pane("#{cursor_flag}") != flag:
            if time.monotonic() > end:
                raise AssertionError("the cursor flag did not become " + flag)
            time.sleep(0.05)

    def test_channel_screen_menu_file_selector_help_and_message_box(self):
        with tempfile.TemporaryDirectory() as tmp, Session([QT74X], cwd=tmp, height=24) as s:
            title = rows(s.wait_for("Version 1.22"))
            self.assertIn("Version 1.22", title[11], "the title box one row up")
            s.send_keys("Space")
            s.wait_for(" 00  400.0000")
            lines = s.lines()
            self.assertTrue(lines[0].startswith(" QT-741 CH Data Editor Version 1.22"), lines)
            self.assertTrue(lines[1].startswith(" Range:400.0000-512.0000"), lines)
            self.assertTrue(lines[5].startswith(" 00  400.0000"), lines)
            self.assertTrue(lines[21].startswith(" 16  ---.----"), lines)
            self.assertEqual(lines[22], FRAME)
            self.assertEqual(lines[23], " F1/Help Info(H)     F2/File & Quit(F)   F3/Option(O)"
                             "        F4/Transfer(T)")
            self.assert_one_row_up(s)

            # A frequency typed into channel 00, the cursor in its field one row up too.
            s.send_keys("Right")
            s.wait_highlight("400.0000", 6)  # the channel screen takes one key at a time
            s.send_text("4")
            s.wait_for(" 00  4  .")
            self.assertEqual(s.cursor()[1], 6)
            self.assert_one_row_up(s)
            s.send_text("35")
            s.send_keys("Enter")
            s.wait_for(" 00  435.0000")
            # The table scrolls inside its rows, the title and the bar stay.
            s.type_keys(*["Down"] * 17)
            s.wait_for(" 17  ---.----")
            self.assertTrue(s.line(6).startswith(" 01  ---.----"), s.screen())
            self.assertTrue(s.line(1).startswith(" QT-741 CH Data Editor"), s.screen())
            self.assertIn("F4/Transfer(T)", s.line(24))
            self.assert_one_row_up(s)

            # The File & Quit menu, then the file selector: saved under a new name.
            s.send_keys("F2")
            s.wait_for("Quit Editor(Q)")
            self.assertIn("\u2514" + "\u2500" * 18 + "\u2518", s.line(22), s.screen())
            self.assertIn("F2/Cancel", s.line(24))
            self.assert_one_row_up(s)
            s.send_text("s")
            s.wait_for(" Save CH Data  %s/noname.741" % tmp)
            self.assert_one_row_up(s)
            for _ in "noname.741":
                s.send_keys("BSpace")
            s.send_text("radio.741")
            s.send_keys("Enter")
            s.wait_for("File:%s/radio.741" % tmp)
            self.assertTrue(os.path.exists(os.path.join(tmp, "radio.741")))

            # Channel 17 taken into use, then the saved file loaded over it: the selector
            # lists it, the message box asks about the change, and the file comes back.
            s.send_text("4")
            s.wait_for(" 17  4  .")
            s.send_text("36")
            s.send_keys("Enter")
            s.wait_for(" 17  436.0000")
            s.send_keys("F2")
            s.wait_for("Load CH Data(L)")
            s.send_text("l")
            s.wait_for("radio.741  ")
            self.assert_one_row_up(s)
            s.send_keys("Tab")  # into the path line, its cursor one row up too
            self.wait_cursor(s, "1")
            self.assertEqual(s.cursor()[1], 18)
            self.assert_one_row_up(s)
            s.send_keys("Tab")  # back to the list
            self.wait_cursor(s, "0")
            s.send_keys("Down")
            s.send_keys("Enter")
            s.wait_for("Executing load OK?")
            self.assert_one_row_up(s)
            s.send_text("y")
            s.wait_gone("Executing load OK?")
            s.wait_gone("436.0000")  # the table from channel 00 again, as the file has it
            self.assertTrue(s.line(6).startswith(" 00  435.0000"), s.screen())

            # Help on the column, the contents, and back.
            s.send_keys("F1")
            s.wait_for("[Help]")
            self.assertIn("F1/Help Index", s.line(24))
            self.assert_one_row_up(s)
            s.send_keys("F1")
            s.wait_for("[Help Index]")
            self.assert_one_row_up(s)
            s.send_keys("Escape")
            s.wait_gone("[Help Index]")

            # The message box of Quit, and the answer taken.
            s.send_keys("F2")
            s.wait_for("Quit Editor(Q)")
            s.send_text("q")
            s.wait_for("Ending the frequency programming. OK?")
            self.assert_one_row_up(s)
            s.send_text("y")
            self.assertEqual(s.wait_exit(), 0)

    def test_launcher_and_its_editor(self):
        with tempfile.TemporaryDirectory() as tmp, Session([MODELSEL], cwd=tmp,
                                                           height=24) as s:
            s.wait_for("Exit : ESC KEY")
            lines = s.lines()
            self.assertEqual(lines[3], "       Please select the transceiver which you use.")
            self.assertEqual(lines[4], "    1. QT341")
            self.assertEqual(lines[5], "    2. QT741")
            self.assertEqual(lines[18], "       Select no. or Alphabet ?")
            self.assertEqual(lines[19], "          Exit : ESC KEY")
            self.assertEqual(s.cursor(), (32, 19))
            self.assert_one_row_up(s, first_line="")
            s.send_text("2")
            s.wait_for("Version 1.22")
            s.send_keys("Space")
            s.wait_for("F2/File & Quit")
            self.assertTrue(s.line(1).startswith(" QT-741 CH Data Editor"), s.screen())
            s.send_keys("F2")
            s.wait_for("Quit Editor(Q)")
            s.send_text("q")
            s.wait_for("Ending the frequency programming. OK?")
            s.send_text("y")
            s.wait_for("Exit : ESC KEY")
            self.assertEqual(s.cursor(), (32, 19))
            s.send_keys("Escape")
            self.assertEqual(s.wait_exit(), 0)

    def test_23_rows_show_the_notice_until_24(self):
        with tempfile.TemporaryDirectory() as tmp, Session([QT74X], cwd=tmp, height=24) as s:
            s.wait_for("Version 1.22")
            s.send_keys("Space")
            s.wait_for("F1/Help Info(H)")
            s.send_keys("F4")
            s.wait_for("Write CH Data(W)")
            with_menu = s.screen(attributes=True)
            resize(s, 80, 23)
            s.wait_for("now 80 x 23.")
            resize(s, 80, 24)
            wait_until(s, lambda t: t == with_menu, "the menu does not come back at 24 rows")
            s.send_keys("Escape")
            s.wait_gone("Write CH Data(W)")
            self.assertIn("F4/Transfer(T)", s.line(24))


if __name__ == "__main__":
    unittest.main()
