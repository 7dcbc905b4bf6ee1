# SPDX-License-Identifier: GPL-3.0-or-later
"""File names that hold control characters, through the real editor on a pseudo-terminal: the
bytes the program writes are replayed on a model of the terminal, and hold no control byte but
those of the screen's own output (its escape sequences and the CR and LF of its cursor moves);
the file selector's box and rows stay whole, and the channel screen is whole after Esc."""

import os
import pty
import re
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import build_path  # noqa: E402

QT74X = build_path("qt74x")
TIMEOUT = 20.0
CODES = list(range(0x01, 0x20)) + [0x7F]

# The code page's glyphs of the control codes, as the terminal shows them.
GLYPHS = ("\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a"
          "\u266b\u263c\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192"
          "\u2190\u221f\u2194\u25b2\u25bc")
GLYPH = {c: GLYPHS[c - 1] for c in range(0x01, 0x20)}
GLYPH[0x7F] = "\u2302"


class Terminal:
    """A model of the terminal the program writes to: 80 x 25 cells, the cursor, the
    scrolling region; the escape sequences of the screen writer and its CR and LF. Every
    other control byte is kept in `stray`, and each bell counted."""

    CSI = re.compile(rb"\x1b\[([0-9;?<>= ]*)([@-~])")

    def __init__(self):
        self.cells = [[" "] * 80 for _ in range(25)]
        self.x = self.y = 0
        self.top, self.bottom = 0, 24
        self.stray = []
        self.bells = 0
        self.pending = b""

    def feed(self, data):
        data = self.pending + data
        self.pending = b""
        i = 0
        while i < len(data):
            b = data[i]
            if b == 0x1B:
                n = self.escape(data, i)
                if n is None:  # cut short: the rest comes with the next read
                    self.pending = data[i:]
                    return
                i = n
            elif b == 0x0D:
                self.x = 0
                i += 1
            elif b == 0x0A:
                self.line_feed()
                i += 1
            elif b == 0x07:
                self.bells += 1
                i += 1
            elif b < 0x20 or b == 0x7F:
                self.stray.append(b)
                i += 1
            else:
                n = 1 if b < 0x80 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
                if i + n > len(data):
                    self.pending = data[i:]
                    return
                self.put(data[i:i + n].decode("utf-8", "replace"))
                i += n

    def escape(self, data, i):
        if i + 1 >= len(data):
            return None
        if data[i + 1] == ord("["):
            m = self.CSI.match(data, i)
            if not m:
                return None if len(data) - i < 32 else self.unknown(data, i)
            self.csi(m.group(1).decode(), m.group(2).decode())
            return m.end()
        if data[i + 1] == ord("M"):  # reverse index
            if self.y == self.top:
                self.cells[self.top:self.bottom + 1] = (
                    [[" "] * 80] + self.cells[self.top:self.bottom])
            else:
                self.y = max(0, self.y - 1)
            return i + 2
        if data[i + 1] in b"=>78":
            return i + 2
        return self.unknown(data, i)

    def unknown(self, data, i):
        self.stray.append(0x1B)
        return i + 1

    def csi(self, params, final):
        nums = [int(p) if p.isdigit() else 0 for p in params.split(";")] if params else []
        first = nums[0] if nums and nums[0] else 1
        if params.startswith(("?", ">", "<", "=")) or " " in params:
            return  # modes, the keyboard protocol, the cursor's shape: nothing on the cells
        if final in "Hf":
            self.y = (nums[0] if nums and nums[0] else 1) - 1
            self.x = (nums[1] if len(nums) > 1 and nums[1] else 1) - 1
        elif final == "A":
            self.y = max(0, self.y - first)
        elif final == "B":
            self.y = min(24, self.y + first)
        elif final == "C":
            self.x = min(79, self.x + first)
        elif final == "D":
            self.x = max(0, self.x - first)
        elif final == "J" and nums[:1] == [2]:
            self.cells = [[" "] * 80 for _ in range(25)]
        elif final == "r":
            self.top = (nums[0] if nums and nums[0] else 1) - 1
            self.bottom = (nums[1] if len(nums) > 1 and nums[1] else 25) - 1
            self.x = self.y = 0
        elif final in "mcu":
            pass
        else:
            raise AssertionError("a sequence the screen writer does not send: %r" %
                                 (params + final))

    def line_feed(self):
        if self.y == self.bottom:
            self.cells[self.top:self.bottom + 1] = (
                self.cells[self.top + 1:self.bottom + 1] + [[" "] * 80])
        else:
            self.y = min(24, self.y + 1)

    def put(self, ch):
        self.cells[self.y][self.x] = ch
        self.x = min(79, self.x + 1)

    def row(self, y):
        """Row y, 1-based, as text."""
        return "".join(self.cells[y - 1])


class Editor:
    """qt74x on a pseudo-terminal of 80 x 25 in `cwd`; what it writes goes to `terminal`."""

    def __init__(self, cwd, home):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = dict(os.environ, TERM="xterm", HOME=home, XDG_STATE_HOME=home + "/state",
                   LC_ALL="C.UTF-8")
        self.proc = subprocess.Popen([QT74X], cwd=cwd, env=env, stdin=slave, stdout=slave,
                                     stderr=slave, start_new_session=True,
                                     preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.fd = master
        self.output = b""
        self.terminal = Terminal()

    def read_until(self, text):
        end = time.monotonic() + TIMEOUT
        while not any(text in self.terminal.row(y) for y in range(1, 26)):
            left = end - time.monotonic()
            if left <= 0:
                raise AssertionError("%r did not come; the screen:\n%s" % (
                    text, "\n".join(self.terminal.row(y) for y in range(1, 26))))
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                data = os.read(self.fd, 65536)
                self.output += data
                self.terminal.feed(data)
                # The start-up asks for the keyboard protocol: answer as xterm does.
                if b"\x1b[?u\x1b[c" in data:
                    os.write(self.fd, b"\x1b[?62;22c")

    def send(self, data):
        os.write(self.fd, data)

    def close(self):
        try:
            os.killpg(self.proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.proc.wait()
        os.close(self.fd)


class NameBytes(unittest.TestCase):
    def test_control_characters_in_names_reach_the_terminal_as_glyphs(self):
        with tempfile.TemporaryDirectory() as tmp:
            work, home = os.path.join(tmp, "work"), os.path.join(tmp, "home")
            os.mkdir(work)
            os.mkdir(home)
            for c in CODES:
                with open(os.path.join(work.encode(), b"n" + bytes([c]) + b".741"), "wb") as f:
                    f.write(b"x")
            e = Editor(work, home)
            try:
                e.read_until("Version 1.22")
                e.send(b" ")
                e.read_until("F1/Help Info(H)")
                channel_screen = [e.terminal.row(y) for y in range(1, 25)]
                e.send(b"\x1bOQ")  # F2
                e.read_until("Load CH Data(L)")
                e.send(b"l")
                e.read_until("Load CH Data  ")
                for page in range(4):  # every name, ten rows at a time
                    top = min(10 * page, len(CODES) + 1 - 10)
                    last = CODES[top + 9 - 1]
                    e.read_until(" n%s.741" % GLYPH[last])
                    for j in range(10):
                        entry = top + j  # ".." first, then the names in the order of their bytes
                        if entry:
                            self.assertEqual(e.terminal.row(8 + j)[10:18],
                                             " n%s.741 " % GLYPH[CODES[entry - 1]])
                    for y in range(8, 18):
                        self.assertEqual(e.terminal.row(y)[9], "│", y)
                        self.assertEqual(e.terminal.row(y)[70], "│", y)
                    self.assertEqual(e.terminal.row(7)[9:71], "┌" + "─" * 60 + "┐")
                    self.assertEqual(e.terminal.row(20)[9:71], "└" + "─" * 60 + "┘")
                    e.send(b"\x1b[6~")  # PgDn
                e.send(b"\x1b")
                e.read_until("F1/Help Info(H)")
                self.assertEqual([e.terminal.row(y) for y in range(1, 25)], channel_screen)
                self.assertEqual(e.terminal.stray, [], "control bytes of the names' own")
                self.assertEqual(e.terminal.bells, 0)
            finally:
                e.close()


if __name__ == "__main__":
    unittest.main()
