#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""CPU and wake-ups of the editors and the launcher sitting idle on each kind of screen: the
title screen (its 5 s), the channel screen, a menu, the transfer dialog waiting for Space, the
help window, the file selector, the factory screen, the launcher's menu, the notice of a
terminal too small, and the notice of a print job whose printer does not answer. Each runs in
tmux at 80 x 25 (tests/e2e/harness.py); target well under 1 %.

Usage: bench/idle_screens.py [seconds per screen]   (default 10; programs from build/)
"""
import os
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from harness import Session, build_path  # noqa: E402

SECONDS = float(sys.argv[1]) if len(sys.argv) > 1 else 10.0
HZ = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def switches(pid):
    total = 0
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                total += int(line.split(":")[1])
    return total


def measure(s, name, seconds=SECONDS):
    s.settle()
    pid = s.pid()
    t0, w0, c0 = cpu_ticks(pid), switches(pid), time.monotonic()
    time.sleep(seconds)
    dt = time.monotonic() - c0
    print("%-28s %5.2f %% of one core, %5.1f wake-ups/s  (%.0f s)"
          % (name, 100.0 * (cpu_ticks(pid) - t0) / HZ / dt, (switches(pid) - w0) / dt, dt))


def main():
    for program in ("qt74x", "modelsel"):
        if not os.access(build_path(program), os.X_OK):
            sys.exit("idle_screens: %s: not built (cmake --build build)" % build_path(program))
    with tempfile.TemporaryDirectory() as tmp:
        with Session([build_path("qt74x"), "/WORKBAY"], cwd=tmp) as s:
            s.wait_for("Version 1.22")
            measure(s, "title screen", 4.0)
            s.wait_for("F1/Help Info(H)", timeout=10)
            measure(s, "channel screen")
            s.send_keys("F2")
            s.wait_for("Quit Editor(Q)")
            measure(s, "File & Quit menu")
            s.send_text("l")
            s.wait_for(" Load CH Data ")
            measure(s, "file selector")
            s.send_keys("Escape")
            s.wait_for("F1/Help Info(H)")
            s.send_keys("F1")
            s.wait_for("[Help]")
            measure(s, "help window")
            s.send_keys("Escape")
            s.wait_for("F1/Help Info(H)")
            s.send_keys("F8")
            s.wait_for("Edit factory data")
            measure(s, "factory screen")
            s.send_keys("Escape")
            s.wait_for("F1/Help Info(H)")
            s.send_keys("F4")
            s.wait_for("Write CH Data(W)")
            s.send_text("w")
            s.wait_for("Then press the space bar on PC.")
            measure(s, "transfer dialog, for Space")
            s.resize(60, 20)
            s.wait_for("Terminal too small")
            measure(s, "terminal too small")
        with Session([build_path("qt74x")], cwd=tmp, env={"QTEDIT_PRN": "|sleep 600"}) as s:
            s.wait_for("Version 1.22")
            s.send_keys("Space")
            s.wait_for("F1/Help Info(H)")
            s.send_keys("F2")
            s.wait_for("Print CH Data(P)")
            s.send_text("p")
            s.wait_for("Printer ready?")
            s.send_text("y")
            s.wait_for("Printing ... (Esc cancels)")
            measure(s, "printing, no answer")
            s.send_keys("Escape")
            s.wait_gone("Printing ...")
        with Session([build_path("modelsel")], cwd=tmp) as s:
            s.wait_for("Exit : ESC KEY")
            measure(s, "launcher menu")


if __name__ == "__main__":
    main()
