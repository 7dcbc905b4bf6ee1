#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""CPU and wake-ups of the Windows editor and launcher sitting idle under Wine: the channel
screen, a menu, the help window and the launcher's question, each in tmux at 80 x 25, in a Wine
prefix of its own for the run. Counted are the program's own process and the console host Wine
runs beside it (conhost.exe, which draws the console on the terminal); target well under 1 %.

Usage: bench/idle_windows.py [seconds per screen]   (default 10; programs from build-windows/)
"""
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "windows"))
from wine_session import WineSession, windows_build_path  # noqa: E402
from harness import SESSION_MARK, _marked_processes  # noqa: E402

SECONDS = float(sys.argv[1]) if len(sys.argv) > 1 else 10.0
HZ = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    except FileNotFoundError:
        return 0


def switches(pid):
    total = 0
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    total += int(line.split(":")[1])
    except FileNotFoundError:
        pass
    return total


def console_host(s):
    """The conhost.exe Wine started for the session's program (it carries the session's mark),
    or None."""
    for pid in _marked_processes(SESSION_MARK, s.mark):
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                if b"conhost.exe" in f.read():
                    return pid
        except FileNotFoundError:
            pass
    return None


def measure(s, name, seconds=SECONDS):
    s.settle()
    pid = s.pid()
    pids = [p for p in (pid, console_host(s)) if p]
    t0 = sum(cpu_ticks(p) for p in pids)
    w0 = sum(switches(p) for p in pids)
    c0 = time.monotonic()
    time.sleep(seconds)
    dt = time.monotonic() - c0
    print("%-24s %5.2f %% of one core, %5.1f wake-ups/s  (%.0f s, %d processes)"
          % (name, 100.0 * (sum(cpu_ticks(p) for p in pids) - t0) / HZ / dt,
             (sum(switches(p) for p in pids) - w0) / dt, dt, len(pids)))


def main():
    for program in ("qt74x.exe", "modelsel.exe"):
        if not os.path.exists(windows_build_path(program)):
            sys.exit("idle_windows: %s: not built (tools/build-windows)" % windows_build_path(program))
    with tempfile.TemporaryDirectory() as tmp:
        prefix = os.path.join(tmp, "prefix")
        os.environ.update(WINEPREFIX=prefix, WINEDEBUG="-all",
                          WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        subprocess.run([os.path.join(ROOT, "tools", "wine-prefix"), prefix], check=True)
        try:
            with WineSession("qt74x.exe", cwd=tmp) as s:
                s.wait_for("Version 1.22")
                s.send_keys("Space")
                s.wait_for("F1/Help Info(H)")
                measure(s, "channel screen")
                s.send_keys("F2")
                s.wait_for("Quit Editor(Q)")
                measure(s, "File & Quit menu")
                s.send_keys("Escape")
                s.wait_gone("Quit Editor(Q)")
                s.send_keys("F1")
                s.wait_for("[Help]")
                measure(s, "help window")
            with WineSession("modelsel.exe", cwd=tmp) as s:
                s.wait_for("Please select the transceiver which you use.")
                measure(s, "launcher's question")
        finally:
            subprocess.run([os.path.join(ROOT, "tools", "wine-prefix"), "--end", prefix])


if __name__ == "__main__":
    main()
