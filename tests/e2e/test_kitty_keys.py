# SPDX-License-Identifier: GPL-3.0-or-later
"""The terminal backend with a terminal that speaks the kitty keyboard protocol: the program
asks for every key as an escape code with the text it types, takes Shift from it (Shift+Space)
and the character from the text (other keyboard layouts), and gives the protocol back at the
end. The terminal here is a pseudo-terminal this test answers on, as kitty would."""

import os
import pty
import select
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import build_path  # noqa: E402

TERMDEMO = build_path("termdemo")
TIMEOUT = 20.0


class KittyTerminal:
    """termdemo on a pseudo-terminal of 80 x 25; everything it writes is kept in `output`."""

    def __init__(self):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.environ["TERM"] = "xterm-kitty"
            os.execv(TERMDEMO, [TERMDEMO])
        self.output = b""

    def read_until(self, wanted):
        end = time.monotonic() + TIMEOUT
        while wanted not in self.output:
            left = end - time.monotonic()
            if left <= 0:
                raise AssertionError("%r did not come; the program wrote:\n%r" % (
                    wanted, self.output))
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    self.output += os.read(self.fd, 4096)
                except OSError:  # the program has ended and closed the terminal
                    raise AssertionError("%r did not come; the program wrote:\n%r" % (
                        wanted, self.output))

    def send(self, data):
        os.write(self.fd, data)

    def exit_code(self):
        end = time.monotonic() + TIMEOUT
        while time.monotonic() < end:
            try:
                self.output += os.read(self.fd, 4096)
            except OSError:
                pass
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                return os.waitstatus_to_exitcode(status)
            time.sleep(0.05)
        raise AssertionError("the program did not end")

    def close(self):
        try:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.fd)


class KittyKeys(unittest.TestCase):
    def key_shows(self, sent, shown):
        """Answers the start-up queries as kitty does, sends one key as kitty does and waits
        for termdemo to show its word and Shift state; then Esc (kitty's form) ends it."""
        t = KittyTerminal()
        try:
            t.read_until(b"\x1b[?u\x1b[c")
            self.assertIn(b"\x1b[>25u\x1b[?u\x1b[c", t.output,
                          "every key as an escape code, with its text")
            t.send(b"\x1b[?25u\x1b[?62;22c")
            t.read_until(b"Press keys; Esc ends.")
            t.send(sent)
            t.read_until(shown)
            t.send(b"\x1b[27u")
            self.assertEqual(t.exit_code(), 0)
            self.assertIn(b"\x1b[<u", t.output.split(shown, 1)[1], "the flags given back")
        finally:
            t.close()

    def test_shift_space(self):
        self.key_shows(b"\x1b[32;2;32u", b"Key 3920 Shift 1")

    def test_plain_letter(self):
        self.key_shows(b"\x1b[97;;97u", b"Key 1E61 Shift 0")

    def test_digit_typed_with_shift_on_another_layout(self):
        # AZERTY: the key of "&" gives "1" with Shift.
        self.key_shows(b"\x1b[38;2;49u", b"Key 0231 Shift 1")


if __name__ == "__main__":
    unittest.main()
