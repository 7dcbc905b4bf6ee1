# SPDX-License-Identifier: GPL-3.0-or-later
"""An install into a prefix other than the configured one, and one staged below DESTDIR: every
piece is where it belongs, the installed programs answer --help and --version as command-line
programs do, and the installed editor, started from another directory, finds its help."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installed import PROGRAMS, VERSION, install, quiet_env, run  # noqa: E402
from harness import Session  # noqa: E402


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="qtedit-install-")
        cls.prefix = os.path.join(os.path.realpath(cls.tmp.name), "opt", "qtedit")
        install(cls.prefix)
        cls.home = os.path.join(cls.tmp.name, "home")
        cls.elsewhere = os.path.join(cls.tmp.name, "elsewhere")  # no help file here
        os.makedirs(cls.home)
        os.makedirs(cls.elsewhere)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def programs(self):
        return sorted(os.listdir(self.path("bin")))

    def test_every_piece_is_in_its_place(self):
        self.assertLessEqual(set(PROGRAMS), set(self.programs()))
        self.assertNotIn("radiosim", self.programs())  # only under the name that says whose
        for name in ("QT74X.HLP", "QT34X.HLP"):
            self.assertTrue(os.path.isfile(self.path("share", "qtedit", name)), name)
        for name in ("README.md", "CHANGELOG.md"):
            self.assertTrue(os.path.isfile(self.path("share", "doc", "qtedit", name)), name)
        man1 = self.path("share", "man", "man1")
        for program in self.programs():  # each has its page
            self.assertTrue(os.path.isfile(os.path.join(man1, program + ".1.gz")), program)
        self.assertEqual(os.readlink(os.path.join(man1, "qt34x.1.gz")), "qt74x.1.gz")

    def test_help_and_version_of_every_program(self):
        env = quiet_env(self.home)
        for program in self.programs():
            exe = self.path("bin", program)
            out = run([exe, "--version"], cwd=self.elsewhere, env=env).stdout
            self.assertEqual(out, "%s %s\n" % (program, VERSION))
            text = run([exe, "--help"], cwd=self.elsewhere, env=env).stdout
            self.assertIn(program, text)
            for line in text.splitlines():
                self.assertLessEqual(len(line), 80, "%s --help: %r" % (program, line))

    def test_editor_help_names_the_installed_data_first(self):
        text = run([self.path("bin", "qt74x"), "--help"], cwd=self.elsewhere,
                   env=quiet_env(self.home)).stdout
        beside = "  %s/\n" % self.path("bin")
        installed = "  %s/\n" % self.path("share", "qtedit")
        self.assertIn(beside, text)
        self.assertIn(installed, text)
        self.assertLess(text.index(beside), text.index(installed))

    def test_staged_install_finds_its_own_data(self):
        with tempfile.TemporaryDirectory() as stage:
            install("/opt/qtedit", destdir=stage)
            prefix = os.path.join(os.path.realpath(stage), "opt", "qtedit")
            text = run([os.path.join(prefix, "bin", "qt34x"), "--help"], cwd=self.elsewhere,
                       env=quiet_env(self.home)).stdout
            self.assertIn("  %s/share/qtedit/\n" % prefix, text)
            self.assertTrue(os.path.isfile(os.path.join(prefix, "share", "qtedit", "QT34X.HLP")))

    def test_f1_shows_the_installed_help_from_another_directory(self):
        # A mark in the installed copy shows that it is the one read, and no other.
        help_file = self.path("share", "qtedit", "QT74X.HLP")
        with open(help_file, "rb") as f:
            text = f.read()
        marked = text.replace(b"RX FREQ. - RECEIVE FREQUENCY", b"RX FREQ. - INSTALLED COPY", 1)
        self.assertNotEqual(marked, text)
        with open(help_file, "wb") as f:
            f.write(marked)

        env = {"HOME": self.home, "XDG_STATE_HOME": os.path.join(self.home, "state")}
        with Session([self.path("bin", "qt74x")], cwd=self.elsewhere, env=env) as s:
            s.wait_for("Version " + VERSION)
            s.send_keys("Space")  # past the title screen
            s.wait_for("Range:400.0000-512.0000")
            s.send_keys("Right")  # onto the receive frequency
            s.settle()
            s.send_keys("F1")
            screen = s.wait_for("RX FREQ. - INSTALLED COPY")
            self.assertNotIn("Help file not found.", screen)


if __name__ == "__main__":
    unittest.main()
