# SPDX-License-Identifier: GPL-3.0-or-later
"""The Debian package made from the build (cpack -G DEB into a directory of the test's own):
its control fields, and programs, help files, manual pages, documents and the completion
inside, owned by root, the programs stripped, the same package when it is made again, and
lintian's verdict. Runs when asked (QTEDIT_TEST_PACKAGE=1, as tools/run-tests asks), with
dpkg-deb and dpkg-shlibdeps (Debian's dpkg-dev) and lintian: tools/setup installs them."""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installed import CPACK, PROGRAMS, VERSION, build_dir, doc_name, run  # noqa: E402


@unittest.skipUnless(os.environ.get("QTEDIT_TEST_PACKAGE") == "1",
                     "the package is made only when asked: QTEDIT_TEST_PACKAGE=1")
class Package(unittest.TestCase):
    @staticmethod
    def make_package(directory):
        # The builder's clock is all that differs from one run to the next.
        env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
        run([CPACK, "-G", "DEB", "--config", os.path.join(build_dir(), "CPackConfig.cmake"),
             "-B", directory], env=env)
        debs = glob.glob(os.path.join(directory, "qtedit_%s_*.deb" % VERSION))
        assert len(debs) == 1, os.listdir(directory)
        return debs[0]

    @classmethod
    def setUpClass(cls):
        # Asked for, the package test does not pass by running nothing.
        missing = [t for t in ("dpkg-deb", "dpkg-shlibdeps", "lintian") if not shutil.which(t)]
        assert not missing, "%s: not installed (tools/setup package)" % ", ".join(missing)
        cls.tmp = tempfile.TemporaryDirectory(prefix="qtedit-deb-")
        cls.deb = cls.make_package(cls.tmp.name)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).stdout.strip()

    def test_control_fields(self):
        arch = run(["dpkg", "--print-architecture"]).stdout.strip()
        self.assertEqual(os.path.basename(self.deb), "qtedit_%s_%s.deb" % (VERSION, arch))
        self.assertEqual(self.field("Package"), "qtedit")
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Section"), "hamradio")
        description = self.field("Description").splitlines()
        self.assertIn("channel data editor", description[0])
        self.assertGreater(len(description), 3)  # a long description under the summary
        self.assertIn("libc6", self.field("Depends"))  # found by dpkg-shlibdeps

    def test_contents(self):
        listing = run(["dpkg-deb", "-c", self.deb]).stdout
        for path in ["./usr/bin/%s" % p for p in PROGRAMS] + [
                "./usr/share/qtedit/QT74X.HLP", "./usr/share/qtedit/QT34X.HLP",
                "./usr/share/man/man1/qt74x.1.gz", "./usr/share/man/man1/qt34x.1.gz",
                "./usr/share/man/man1/modelsel.1.gz", "./usr/share/man/man1/qtedit.1.gz",
                "./usr/share/man/man1/qtedit-radiosim.1.gz",
                "./usr/share/doc/qtedit/" + doc_name("README.md"),
                "./usr/share/doc/qtedit/" + doc_name("CHANGELOG.md"),
                "./usr/share/doc/qtedit/copyright", "./usr/share/doc/qtedit/changelog.gz",
                "./usr/share/bash-completion/completions/qtedit",
                "./usr/share/zsh/vendor-completions/_qtedit"]:
            self.assertRegex(listing, r"(?m) %s( |$)" % path.replace(".", r"\."), path)
        for line in listing.splitlines():  # whoever made the package
            self.assertEqual(line.split()[1], "root/root", line)

    def test_the_same_package_twice(self):
        # Made again in another second: the files' times and the archive's are the release's.
        started = time.time()
        time.sleep(1.1 - (started - int(started)))
        again = self.make_package(os.path.join(self.tmp.name, "again"))
        with open(self.deb, "rb") as a, open(again, "rb") as b:
            self.assertTrue(a.read() == b.read(), "the second package differs from the first")
        dates = {line.split()[3] for line in run(["dpkg-deb", "-c", again]).stdout.splitlines()}
        self.assertEqual(len(dates), 1, dates)  # every file on the day of the release

    def test_lintian_finds_nothing_to_warn_of(self):
        # Informational tags are allowed where they quote the programs' own texts (the
        # editors' messages keep the spelling the radios' users know).
        home = os.path.join(self.tmp.name, "home")
        os.makedirs(home, exist_ok=True)
        env = dict(os.environ, HOME=home, XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_CONFIG_HOME=os.path.join(home, ".config"))
        r = subprocess.run(["lintian", "--pedantic", "--display-info", "--display-experimental",
                            self.deb], capture_output=True, text=True, env=env, cwd=home)
        tags = [line for line in r.stdout.splitlines() if line[:2] in ("E:", "W:", "I:", "P:",
                                                                       "X:")]
        allowed = [t for t in tags if " spelling-error-in-binary " in t and t.startswith("I:")]
        self.assertEqual([t for t in tags if t not in allowed], [], r.stdout + r.stderr)

    def test_programs_are_stripped_and_find_their_help(self):
        root = os.path.join(self.tmp.name, "root")
        run(["dpkg-deb", "-x", self.deb, root])
        for program in PROGRAMS:
            exe = os.path.join(root, "usr", "bin", program)
            sections = run(["readelf", "-S", "-W", exe]).stdout
            self.assertNotIn(".debug_info", sections, program)
            self.assertNotIn(".symtab", sections, program)
        text = run([os.path.join(root, "usr", "bin", "qt74x"), "--help"]).stdout
        self.assertIn("  %s/usr/share/qtedit/\n" % os.path.realpath(root), text)


if __name__ == "__main__":
    unittest.main()
