# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows console backend under Wine, on its own (condemo.exe): keys as key words, the
console handed to a child program and taken back, the console's window closed (with the main
thread waiting for keys, and stuck), the screen at 80 x 24 and too small. (Under Wine Ctrl+C at
a tmux pane ends the shell that runs the program: Ctrl+C and Ctrl+Break are the unit tests'.)"""

import os
import unittest

from wine_session import WineSession


class ConsoleKeys(unittest.TestCase):
    def test_keys_arrive_as_the_words_of_the_unix_build(self):
        # tmux key name -> the word and Shift the editor gets (as the Unix decoder gives them).
        cases = [
            ("F1", "3B00", 0), ("S-F1", "5400", 1), ("F4", "3E00", 0), ("S-F9", "5C00", 1),
            ("5", "0635", 0), ("0", "0B30", 0), ("Up", "4800", 0), ("S-Up", "4800", 1),
            ("Down", "5000", 0), ("Left", "4B00", 0), ("Right", "4D00", 0),
            ("PPage", "4900", 0), ("NPage", "5100", 0), ("IC", "5200", 0), ("S-DC", "5300", 1),
            ("Enter", "1C0D", 0), ("Tab", "0F09", 0), ("BTab", "0F00", 1), ("a", "1E61", 0),
            ("A", "1E41", 1), ("M-a", "1E00", 0), ("C-Left", "7300", 0),
        ]
        with WineSession("condemo.exe", shell_after=True) as s:
            s.wait_for("Press keys; Esc ends.")
            for n, (name, word, shift) in enumerate(cases, 1):
                s.send_keys(name)
                s.wait_for("Key %s Shift %d  (%d keys)" % (word, shift, n))
            s.send_keys("Escape")
            self.assertEqual(s.wait_exit(), 0)
            s.wait_for_shell()

    def test_a_child_program_gets_the_console_and_gives_it_back(self):
        with WineSession("condemo.exe") as s:
            s.wait_for("Press keys; Esc ends.")
            s.send_keys("F5")
            s.wait_for("The child runs. Enter goes back.")
            s.wait_gone("Press keys; Esc ends.")
            s.send_keys("Enter")
            s.wait_for("Press keys; Esc ends.")
            s.send_keys("y")
            s.wait_for("Key 1579 Shift 0  (2 keys)")
            s.send_keys("Escape")
            self.assertEqual(s.wait_exit(), 0)


class WindowClosed(unittest.TestCase):
    """Closing the console's window, as the system signals it (on a thread of its own): the
    emergency hook, the console given back, exit code 1, also when the main thread is stuck or
    busy (then it stands still while the hook saves what it works on)."""

    def closed(self, key):
        with WineSession("condemo.exe", shell_after=True,
                         env={"CONDEMO_HOOK_FILE": "hook"}) as s:
            hook = os.path.join(s.workdir, "hook")
            s.wait_for("Press keys; Esc ends.")
            s.send_keys(key)
            self.assertEqual(s.wait_exit(), 1)
            s.wait_for_shell()
            self.assertNotIn("Esc ends", s.screen())
            with open(hook) as f:
                self.assertEqual(f.read(), "hook\n")

    def test_while_waiting_for_keys(self):
        self.closed("F7")

    def test_while_stuck_in_a_call(self):
        self.closed("F8")

    def test_while_busy_the_program_stands_still_for_the_hook(self):
        self.closed("F9")

    def test_log_off_told_to_the_programs_window(self):
        # A program that has loaded the window system (the spooler and SetupAPI load it) is
        # told of log-off and shut-down through its windows, not by a console event.
        self.closed("F10")


class WindowSize(unittest.TestCase):
    def test_at_24_rows_the_first_line_is_left_out(self):
        with WineSession("condemo.exe", height=24) as s:
            s.wait_for("Press keys; Esc ends.")
            lines = s.lines()
            # The box of rows 5..12 is shown on rows 4..11; "condemo" on line 1 is not shown.
            self.assertRegex(lines[3], r"^\s+╔═+╗")
            self.assertIn("Press keys; Esc ends.", lines[7])
            self.assertNotIn("condemo", s.screen())
            s.send_keys("Escape")
            self.assertEqual(s.wait_exit(), 0)

    def test_a_smaller_window_shows_the_notice_and_drops_the_keys(self):
        with WineSession("condemo.exe", width=79, height=25) as s:
            s.wait_for("Window too small:")
            s.wait_for("now 79 x 25.")
            s.type_keys("a")
            self.assertNotIn("Press keys", s.screen())


if __name__ == "__main__":
    unittest.main()
