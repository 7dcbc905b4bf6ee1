#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Figures of the terminal backend: bytes the writer sends for a cursor move (two cells and the
cursor position), a one-line scroll and full repaints, on 25 rows and on 24 (the screen without
its first line); and, with termdemo on a pseudo-terminal of 80 x 25 and of 80 x 24, the bytes
of its first frame, of one key press, of the redraw after a resize (also from 24 rows to 25 and
back), the time a lone Esc takes to be recognised, and the CPU used while idle for 10 s
(utime + stime from /proc/<pid>/stat).

Usage: bench/terminal_bytes.py [--idle SECONDS]   (builds into build/ first)
"""
import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import termios
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build")


def build():
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-G", "Ninja"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "-j", os.environ.get("JOBS", "4"), "--target",
                    "editor", "radio", "platform", "termdemo"], check=True, stdout=subprocess.DEVNULL)
    bench = os.path.join(BUILD, "terminal_bytes_bench")
    subprocess.run([os.environ.get("CXX", "g++"), "-std=c++20", "-O2", "-I" + ROOT,
                    "-I" + os.path.join(ROOT, "editor"),
                    os.path.join(ROOT, "bench", "terminal_bytes.cpp"),
                    os.path.join(BUILD, "libeditor.a"), os.path.join(BUILD, "libradio.a"),
                    os.path.join(BUILD, "libplatform.a"),
                    "-o", bench], check=True)
    return bench


class Pty:
    """termdemo on a pseudo-terminal that answers the device-attributes query as xterm does."""

    def __init__(self, program, rows=25):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.environ["TERM"] = "xterm-256color"
            os.execv(program, [program])
        self.set_size(80, rows)

    def set_size(self, cols, rows):
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

    def resize(self, cols, rows):
        """A new size, as a terminal window gives it; returns the bytes of the redraw."""
        self.set_size(cols, rows)
        os.kill(self.pid, signal.SIGWINCH)
        return self.read_until_quiet()

    def read_until_quiet(self, quiet=0.3, limit=5.0):
        """What the program writes until it has been quiet for `quiet` seconds."""
        got = bytearray()
        end = time.monotonic() + limit
        while time.monotonic() < end:
            r, _, _ = select.select([self.fd], [], [], quiet)
            if not r:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                break
            got += chunk
            if b"\x1b[c" in chunk:
                os.write(self.fd, b"\x1b[?62;22c")
        return bytes(got)

    def wait_output(self, limit=5.0):
        """Seconds until the program writes something."""
        start = time.monotonic()
        r, _, _ = select.select([self.fd], [], [], limit)
        return time.monotonic() - start if r else None

    def cpu_seconds(self):
        with open("/proc/%d/stat" % self.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def close(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
            os.waitpid(self.pid, 0)
        except OSError:
            pass
        os.close(self.fd)


def main():
    idle = 10.0
    if "--idle" in sys.argv:
        idle = float(sys.argv[sys.argv.index("--idle") + 1])
    bench = build()
    subprocess.run([bench], check=True)

    p = Pty(os.path.join(BUILD, "termdemo"))
    first = p.read_until_quiet()
    os.write(p.fd, b"\x1b[1;2A")  # Shift+Up
    key = p.read_until_quiet()
    os.write(p.fd, b"\x1b[1;2B")  # Shift+Down
    key2 = p.read_until_quiet()
    redraw = p.resize(80, 25)

    cpu0 = p.cpu_seconds()
    t0 = time.monotonic()
    p.read_until_quiet(quiet=idle, limit=idle)
    cpu1 = p.cpu_seconds()
    wall = time.monotonic() - t0

    os.write(p.fd, b"\x1b")  # a lone Esc: the program ends after recognising it
    esc = p.wait_output()
    p.read_until_quiet()
    p.close()

    short = Pty(os.path.join(BUILD, "termdemo"), rows=24)
    short_first = short.read_until_quiet()
    os.write(short.fd, b"\x1b[1;2A")
    short.read_until_quiet()
    os.write(short.fd, b"\x1b[1;2B")
    short_key = short.read_until_quiet()
    to_25 = short.resize(80, 25)
    to_24 = short.resize(80, 24)
    short.close()

    print("termdemo: first frame incl. terminal set-up            %6d bytes" % len(first))
    print("termdemo: one key press (key line + cursor)             %6d bytes" % len(key))
    print("termdemo: next key press                                %6d bytes" % len(key2))
    print("termdemo: redraw after a resize                         %6d bytes" % len(redraw))
    print("termdemo, 24 rows: first frame incl. terminal set-up    %6d bytes" % len(short_first))
    print("termdemo, 24 rows: next key press                       %6d bytes" % len(short_key))
    print("termdemo: redraw on a resize from 24 rows to 25         %6d bytes" % len(to_25))
    print("termdemo: redraw on a resize from 25 rows back to 24    %6d bytes" % len(to_24))
    if esc is not None:
        print("termdemo: lone Esc recognised after                     %6.0f ms" % (esc * 1000))
    print("termdemo: CPU idle %.0f s: %.3f s = %.2f %% of one core" % (
        wall, cpu1 - cpu0, 100.0 * (cpu1 - cpu0) / wall))


if __name__ == "__main__":
    main()
