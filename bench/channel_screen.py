#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Figures of the channel screen on a terminal: bytes the editor writes per cursor move, per
one-line scroll and per full-table repaint (PgDn), CPU while idle, time from start to the first
full frame, and peak memory.

The editor runs on a pseudo-terminal of 80 x 25 cells (80 x 24 with --rows 24: the screen
without its first line); everything it writes is counted.
Usage: bench/channel_screen.py [--rows N] [path/to/qt74x]   (default: build/qt74x)
"""
import os
import pty
import select
import signal
import struct
import sys
import tempfile
import fcntl
import termios
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ARGS = sys.argv[1:]
ROWS = 25
if ARGS[:1] == ["--rows"] and len(ARGS) > 1:
    ROWS = int(ARGS[1])
    ARGS = ARGS[2:]
PROGRAM = ARGS[0] if ARGS else os.path.join(ROOT, "build", "qt74x")

DOWN = b"\x1b[B"
UP = b"\x1b[A"
PGDN = b"\x1b[6~"
PGUP = b"\x1b[5~"
RIGHT = b"\x1b[C"
LEFT = b"\x1b[D"


class Editor:
    def __init__(self, program):
        self.started = time.monotonic()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            # In a directory of its own: an editor ended with unsaved data saves it there.
            os.chdir(tempfile.mkdtemp(prefix="qtedit-bench-"))
            os.environ["TERM"] = os.environ.get("BENCH_TERM", "xterm-256color")
            os.execv(program, [program])
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, 80, 0, 0))
        self.output = bytearray()

    def read_for(self, seconds):
        """Takes what the editor writes for the given time; returns the bytes."""
        got = bytearray()
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                break
            ready, _, _ = select.select([self.fd], [], [], left)
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            got += chunk
            # Answer the device-attributes query as a plain VT220-class terminal would.
            if b"\x1b[c" in chunk or b"\x1b[0c" in chunk:
                os.write(self.fd, b"\x1b[?62;22c")
        self.output += got
        return bytes(got)

    def until_quiet(self, quiet=0.15, limit=10.0):
        """Reads until the editor has written nothing for `quiet` seconds."""
        got = bytearray()
        end = time.monotonic() + limit
        while time.monotonic() < end:
            chunk = self.read_for(quiet)
            if not chunk:
                break
            got += chunk
        return bytes(got)

    def wait_for(self, text, limit=20.0):
        """Reads until `text` has appeared in the output; returns the time it took."""
        start = time.monotonic()
        while text not in self.output:
            if time.monotonic() - start > limit:
                raise SystemExit("the editor never showed %r" % text)
            self.read_for(0.002)
        return time.monotonic() - start

    def send(self, keys):
        os.write(self.fd, keys)

    def cpu_seconds(self):
        with open("/proc/%d/stat" % self.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        ticks = os.sysconf("SC_CLK_TCK")
        return (int(fields[11]) + int(fields[12])) / ticks

    def peak_rss_kb(self):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def stop(self):
        os.kill(self.pid, signal.SIGTERM)
        self.read_for(0.5)
        os.waitpid(self.pid, 0)


def per_key(editor, key, times):
    sizes = []
    for _ in range(times):
        editor.send(key)
        sizes.append(len(editor.until_quiet()))
    return sizes


def main():
    if not os.access(PROGRAM, os.X_OK):
        raise SystemExit("no program at %s (build first)" % PROGRAM)
    ed = Editor(PROGRAM)
    ed.wait_for(b"Version 1.22")
    first_frame = time.monotonic() - ed.started
    ed.until_quiet()
    ed.send(b" ")  # leave the title
    t_channel = ed.wait_for(b"Rx Freq.")
    ed.until_quiet()

    # Every memory channel in use at a frequency of its own, so that every row differs.
    ed.send(RIGHT)
    ed.until_quiet()
    for j in range(40):
        ed.send(b"%03d%04d\r" % (400 + 2 * j, (j * 1250) % 10000))
        ed.until_quiet()
        ed.send(DOWN)
        ed.until_quiet()
    for _ in range(3):
        ed.send(PGUP)
        ed.until_quiet()
    for _ in range(16):
        ed.send(UP)
        ed.until_quiet()
    ed.send(LEFT)
    ed.until_quiet()

    moves = per_key(ed, DOWN, 15)  # rows 0 -> 15, no scrolling
    ed.send(DOWN)
    ed.until_quiet()  # row 16, the last one
    scrolls = per_key(ed, DOWN, 8)  # each scrolls by one line
    ed.send(PGUP)
    ed.until_quiet()
    repaints = per_key(ed, PGDN, 2)  # 0 -> 10 -> 20: every row changes

    cpu0 = ed.cpu_seconds()
    wall0 = time.monotonic()
    idle_bytes = len(ed.read_for(10.0))
    idle_cpu = (ed.cpu_seconds() - cpu0) / (time.monotonic() - wall0) * 100
    rss = ed.peak_rss_kb()
    ed.stop()

    def avg(xs):
        return sum(xs) / len(xs)

    print("program:                      %s on 80 x %d" % (PROGRAM, ROWS))
    print("start to first full frame:    %.0f ms (title screen)" % (first_frame * 1000))
    print("title key to channel screen:  %.0f ms" % (t_channel * 1000))
    print("bytes per cursor move:        avg %.1f, max %d (target < 100)" % (avg(moves), max(moves)))
    print("bytes per one-line scroll:    avg %.1f, max %d (target < 200)"
          % (avg(scrolls), max(scrolls)))
    print("bytes per full repaint (PgDn): avg %.0f, max %d" % (avg(repaints), max(repaints)))
    print("idle 10 s:                    %.2f %% of one core, %d bytes written (target < 1 %%)"
          % (idle_cpu, idle_bytes))
    print("peak memory (VmHWM):          %.1f MB" % (rss / 1024))


if __name__ == "__main__":
    main()
