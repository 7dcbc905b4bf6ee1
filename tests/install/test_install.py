# SPDX-License-Identifier: GPL-3.0-or-later
"""An install into a prefix other than the configured one, and one staged below DESTDIR: every
piece is where it belongs, the installed programs answer --help and --version as command-line
programs do, and the installed editor, started from another directory, finds its help."""

import gzip
import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installed import (PROGRAMS, SOURCE_DIR, VERSION, doc_name, install, quiet_env,  # noqa: E402
                       run)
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
        # The documents as Debian keeps them: more than 4 kB compressed, the licence, the
        # changelog in Debian's form.
        for name in (doc_name("README.md"), doc_name("CHANGELOG.md"), "copyright", "changelog.gz"):
            self.assertTrue(os.path.isfile(self.path("share", "doc", "qtedit", name)), name)
        self.assertTrue(os.path.isfile(
            self.path("share", "bash-completion", "completions", "qtedit")))
        self.assertTrue(os.path.isfile(self.path("share", "zsh", "vendor-completions", "_qtedit")))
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

    def test_documents_are_what_they_say(self):
        doc = self.path("share", "doc", "qtedit")
        with gzip.open(os.path.join(doc, "README.md.gz"), "rt", encoding="utf-8") as f:
            with open(os.path.join(SOURCE_DIR, "README.md"), encoding="utf-8") as source:
                self.assertEqual(f.read(), source.read())
        for name in ("README.md.gz", "changelog.gz"):
            with open(os.path.join(doc, name), "rb") as f:
                header = f.read(10)
            # gzip -n: no time and no name inside, so the same text gives the same bytes.
            self.assertEqual(header[4:8], b"\0\0\0\0", name)
            self.assertFalse(header[3] & 0x08, name)
        with gzip.open(os.path.join(doc, "changelog.gz"), "rt", encoding="utf-8") as f:
            changelog = f.read()
        self.assertTrue(changelog.startswith("qtedit (%s) unstable; urgency=medium\n\n  * "
                                             % VERSION), changelog[:80])
        self.assertRegex(changelog, r"\n -- [^\n]+ <[^\n]+>  \w{3}, \d\d \w{3} \d{4} "
                         r"\d\d:\d\d:\d\d \+0000\n$")
        self.assertNotIn("`", changelog)
        for line in changelog.splitlines()[:-1]:  # the entries, above the signature
            self.assertLessEqual(len(line), 80, line)
        with open(os.path.join(doc, "copyright"), encoding="utf-8") as f:
            copyright_file = f.read()
        self.assertTrue(copyright_file.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertIn("\nLicense: GPL-3+\n", copyright_file)

    @unittest.skipIf(os.environ.get("QTEDIT_HARDENING", "ON").upper() in ("OFF", "0", "FALSE"),
                     "built without the hardening (-DQTEDIT_HARDENING=OFF)")
    def test_programs_carry_the_hardening_of_a_debian_build(self):
        # Loaded at a random address, the dynamic linker's tables resolved at start and then
        # read-only, the stack guarded, the C library's checked functions called (these need
        # the optimiser: not in a Debug build).
        checked_functions = os.environ.get("QTEDIT_BUILD_TYPE") != "Debug"
        for program in self.programs():
            exe = self.path("bin", program)
            header = run(["readelf", "-h", "-W", exe]).stdout
            self.assertRegex(header, r"Type:\s+DYN", program)
            segments = run(["readelf", "-l", "-W", exe]).stdout
            self.assertIn("GNU_RELRO", segments, program)
            dynamic = run(["readelf", "-d", "-W", exe]).stdout
            self.assertRegex(dynamic, r"\(FLAGS\)\s+BIND_NOW|Flags: NOW", program)
            symbols = run(["readelf", "--dyn-syms", "-W", exe]).stdout
            self.assertTrue("__stack_chk_fail" in symbols, "%s: no stack guard" % program)
            if checked_functions:
                self.assertTrue(re.search(r"__\w+_chk\b", symbols),
                                "%s: none of the checked functions" % program)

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
