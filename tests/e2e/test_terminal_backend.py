# SPDX-License-Identifier: GPL-3.0-or-later
"""The terminal backend on a real terminal (tmux): drawing, keys with Shift, the keypad, the
end that gives the terminal back, and the ways out by signal and by resize."""

import os
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import DEFAULT_TIMEOUT, Session, build_path  # noqa: E402

TERMDEMO = build_path("termdemo")


def _running(pid):
    """False for a process that has ended (gone, or a zombie waiting for its parent)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


class TerminalBackend(unittest.TestCase):
    def test_draws_decodes_keys_and_gives_the_terminal_back(self):
        with Session([TERMDEMO], shell_after=True) as s:
            screen = s.wait_for("Press keys; Esc ends.")
            self.assertIn("╔" + "═" * 59 + "╗", s.line(5), "CP437 frame as box lines")
            self.assertIn("Terminal backend demo", s.line(7))
            self.assertIn("\x1b[7m", s.screen(attributes=True), "the box in reverse video")
            s.send_keys("S-Up")
            s.wait_for("Key 4800 Shift 1  (1 keys)")
            s.send_keys("Up")
            s.wait_for("Key 4800 Shift 0  (2 keys)")
            s.send_keys("S-IC")
            s.wait_for("Key 5200 Shift 1  (3 keys)")
            s.send_keys("F1")
            s.wait_for("Key 3B00 Shift 0  (4 keys)")
            s.send_keys("C-c")  # a key like any other, not a signal
            s.wait_for("Key 2E03 Shift 0  (5 keys)")
            s.send_text("a")
            s.wait_for("Key 1E61 Shift 0  (6 keys)")
            s.send_keys("Escape")
            self.assertEqual(s.wait_exit(), 0)
            # Back in the shell: the normal screen, echo on, lines ended by Enter.
            s.wait_for_shell()
            s.send_text("echo o''k")
            s.send_keys("Enter")
            screen = s.wait_for("\nok\n")
            self.assertNotIn("Terminal backend demo", screen)

    def test_application_keypad(self):
        with Session([TERMDEMO, "--keypad"]) as s:
            s.wait_for("Keypad mode")
            s.send_keys("KP1")
            s.wait_for("Key 4F31 Shift 0")
            s.send_keys("KP2")
            s.wait_for("Key 5032 Shift 0")
            s.send_text("1")
            s.wait_for("Key 0231 Shift 0")
            s.send_keys("Escape")
            self.assertEqual(s.wait_exit(), 0)

    def test_keypad_in_normal_mode_gives_the_digits(self):
        with Session([TERMDEMO]) as s:
            s.wait_for("Press keys")
            s.send_keys("KP1")
            s.wait_for("Key 0231 Shift 0")
            s.send_hex("1b", "5b", "32", "3b", "32", "7e")  # raw bytes: ESC [2;2~, Shift+Ins
            s.wait_for("Key 5200 Shift 1")
            s.send_keys("Escape")
            self.assertEqual(s.wait_exit(), 0)

    def test_sigterm_calls_the_hook_and_restores(self):
        with tempfile.TemporaryDirectory() as tmp, Session(
                [TERMDEMO], shell_after=True,
                env={"TERMDEMO_HOOK_FILE": os.path.join(tmp, "hook")}) as s:
            hook = os.path.join(tmp, "hook")
            s.wait_for("Press keys")
            os.kill(s.pid(), signal.SIGTERM)
            self.assertEqual(s.wait_exit(), 1)
            with open(hook) as f:
                self.assertEqual(f.read(), "hook\n")
            s.wait_for_shell()
            s.send_text("echo o''k")
            s.send_keys("Enter")
            s.wait_for("\nok\n")

    def test_shift_space_through_modify_other_keys(self):
        # tmux does not answer the kitty query, so the program asks for modifyOtherKeys,
        # which tmux honours with extended-keys on.
        with Session([TERMDEMO], tmux_options={"extended-keys": "on"}) as s:
            s.wait_for("Press keys")
            s.send_keys("S-Space")
            s.wait_for("Key 3920 Shift 1  (1 keys)")
            s.send_keys("Space")
            s.wait_for("Key 3920 Shift 0  (2 keys)")
            s.send_keys("S-Enter")
            s.wait_for("Key 1C0D Shift 1  (3 keys)")
            s.send_keys("Escape")
            self.assertEqual(s.wait_exit(), 0)

    def test_suspend_hands_the_terminal_to_a_child_and_takes_it_back(self):
        with Session([TERMDEMO]) as s:
            s.wait_for("Press keys")
            s.send_keys("F5")
            screen = s.wait_for("The child runs. Enter goes back.")
            self.assertNotIn("Terminal backend demo", screen, "the normal screen for the child")
            s.send_text("typed")  # echoed: the child has the terminal in its usual modes
            s.wait_for("typed")
            s.send_keys("Enter")
            s.wait_for("Terminal backend demo")
            s.send_keys("S-Left")
            s.wait_for("Key 4B00 Shift 1")
            s.send_keys("Escape")
            self.assertEqual(s.wait_exit(), 0)

    def test_crash_gives_the_terminal_back(self):
        no_core = ["sh", "-c", 'ulimit -c 0; exec "$0"', TERMDEMO]
        with tempfile.TemporaryDirectory() as tmp, Session(no_core, cwd=tmp,
                                                           shell_after=True) as s:
            s.wait_for("Press keys")
            s.send_keys("F6")
            self.assertEqual(s.wait_exit(), 128 + signal.SIGSEGV)
            s.wait_for_shell()
            s.send_text("echo o''k")
            s.send_keys("Enter")
            s.wait_for("\nok\n")

    def test_hang_up_calls_the_hook_and_ends(self):
        with tempfile.TemporaryDirectory() as tmp, Session(
                [TERMDEMO], env={"TERMDEMO_HOOK_FILE": os.path.join(tmp, "hook")}) as s:
            s.wait_for("Press keys")
            pid = s.pid()
            s._tmux("kill-server")  # the terminal goes away under the program
            deadline = time.monotonic() + DEFAULT_TIMEOUT  # for the program to end
            while _running(pid) and time.monotonic() < deadline:
                time.sleep(0.05)
            self.assertFalse(_running(pid), "the program ends")
            with open(os.path.join(tmp, "hook")) as f:
                self.assertEqual(f.read(), "hook\n", "the hook ran once")

    def test_small_terminal_shows_a_notice_until_resized(self):
        with Session([TERMDEMO]) as s:
            s.wait_for("Press keys")
            s.resize(60, 20)
            s.wait_for("80 x 24 needed")
            s.resize(80, 25)
            s.wait_for("Press keys")
            s.send_keys("S-Down")
            s.wait_for("Key 5000 Shift 1")
            s.send_keys("Escape")
            self.assertEqual(s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
