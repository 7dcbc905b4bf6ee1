# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows editor under Wine shows what the Unix editor shows: one journey through the
screens (the title, the channel screen, the three menus, the options, the auto dialer, help and
its contents, the factory and alignment data of factory mode, the hex dump), typed into both at
80 x 25, each screen compared line for line."""

import os
import tempfile
import unittest

from wine_session import Session, WineSession, unix_build_path

# (keys, text, what): the keys typed (tmux key names; "text:..." typed as text), then the text
# waited for; `what` names a screen to compare once it is there, or is None.
JOURNEY = [
    ([], "Version 1.22", "the title screen"),
    (["Space"], "F1/Help Info(H)", "the channel screen"),
    (["F2"], "Quit Editor(Q)", "the File & Quit menu"),
    (["Escape"], "F2/File & Quit(F)", None),
    (["F3"], "Auto Dialer(A)", "the Option menu"),
    (["text:r"], "Edit option data", "the options"),
    (["Right", "Right", "Space"], "Edit option data", "the options, a value stepped"),
    (["Escape"], "F2/File & Quit(F)", None),
    (["F3"], "Auto Dialer(A)", None),
    (["text:a"], "Edit auto dialer", "the auto dialer"),
    (["Escape"], "F2/File & Quit(F)", None),
    (["F4"], "COM Port(C)", "the Transfer menu"),
    (["Escape"], "F2/File & Quit(F)", None),
    (["Right", "F1"], "RX FREQ. - RECEIVE FREQUENCY", "help on a column"),
    (["F1"], "[Help Index]", "the contents of help"),
    (["Escape"], "F2/File & Quit(F)", None),
    (["F8"], " Edit factory data ", "the factory data"),
    (["S-Right", "Down"], " Edit factory data ", "the alignment data"),
    (["Escape"], "F2/File & Quit(F)", None),
    (["F9"], " DATA HEX DUMP ", "the hex dump"),
    (["NPage"], " 100: ", "the hex dump, a page down"),
    (["Escape"], "F2/File & Quit(F)", None),
]


def walk(session):
    """Types the journey into the session; the screens to compare, by name."""
    screens = {}
    for keys, text, what in JOURNEY:
        for k in keys:
            # Each key taken in before the next: screens that drop keys typed ahead see them all.
            before = session.bytes_read()
            if k.startswith("text:"):
                session.send_text(k[5:])
            else:
                session.send_keys(k)
            session.settle(read_since=before)
        session.wait_for(text)
        if what:
            session.settle()
            screens[what] = session.lines()
    return screens


class SameScreens(unittest.TestCase):
    def test_the_windows_editor_shows_the_unix_editors_screens(self):
        qt74x = unix_build_path("qt74x")
        if not os.path.exists(qt74x):
            self.skipTest("no Unix build at %s to compare with" % qt74x)
        # Started from a directory without a help file: each uses the one beside it.
        with tempfile.TemporaryDirectory() as cwd:
            with Session([qt74x, "/WORKBAY"], cwd=cwd) as s:
                unix = walk(s)
            with WineSession("qt74x.exe", ["/WORKBAY"], cwd=cwd) as s:
                windows = walk(s)
        for _, _, what in JOURNEY:
            if not what:
                continue
            for y, (u, w) in enumerate(zip(unix[what], windows[what]), 1):
                self.assertEqual(w, u, "%s, line %d:\n%s" % (
                    what, y, "\n".join("%2d|%s" % (i, l) for i, l in enumerate(windows[what], 1))))
            self.assertEqual(len(windows[what]), len(unix[what]), what)


if __name__ == "__main__":
    unittest.main()
