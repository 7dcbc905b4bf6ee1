# SPDX-License-Identifier: GPL-3.0-or-later
"""qtedit.exe under Wine beside the Unix qtedit: dump, diff, export and import give the same
bytes (standard output in binary mode: LF line ends, as on Unix) and the same exit codes; the
only difference is the full path of a file, which each system writes its own way. Without a
serial port for this version, read ends as a line it cannot open does."""

import os
import subprocess
import tempfile
import unittest

from wine_session import unix_build_path, windows_build_path, windows_path

CSV = ("Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,Mode\r\n"
       "0,438.500000,-,5.000000,Tone,88.5,88.5,FM\r\n"
       "1,446.012500,,0.000000,,88.5,88.5,FM\r\n"
       "7,433.125000,,0.000000,TSQL,123.0,123.0,FM\r\n")


def run(argv, cwd, stdin=b"", env=None):
    r = subprocess.run(argv, cwd=cwd, input=stdin, env=env, capture_output=True, timeout=120)
    return r.returncode, r.stdout, r.stderr.decode(errors="replace")


class QteditOnWindows(unittest.TestCase):
    def setUp(self):
        self.unix = unix_build_path("qtedit")
        if not os.path.exists(self.unix):
            self.skipTest("no Unix build at %s to compare with" % self.unix)
        self.tmp = tempfile.TemporaryDirectory(prefix="qtedit-wine-")
        self.dir = self.tmp.name
        # Each program's home and state in the test's directory (qtedit.exe's as Windows
        # names it), and the arguments read as UTF-8, as a user's terminal gives them.
        self.env = dict(os.environ, HOME=self.dir, XDG_STATE_HOME=windows_path(self.dir),
                        LC_ALL="C.UTF-8")
        self.unix_env = dict(self.env, XDG_STATE_HOME=self.dir)

    def tearDown(self):
        self.tmp.cleanup()

    def both(self, *args, stdin=b""):
        """The Unix qtedit and qtedit.exe with the same arguments in the same directory."""
        return self.unix_run(*args, stdin=stdin), self.windows_run(*args, stdin=stdin)

    def unix_run(self, *args, stdin=b""):
        return run([self.unix, *args], self.dir, stdin, self.unix_env)

    def windows_run(self, *args, stdin=b""):
        return run(["wine", windows_build_path("qtedit.exe"), *args], self.dir, stdin, self.env)

    def test_the_file_commands_give_the_unix_bytes(self):
        with open(os.path.join(self.dir, "list.csv"), "w", newline="") as f:
            f.write(CSV)
        # import: the same data file from qtedit and qtedit.exe, the list given by name or on
        # standard input.
        code, _, err = self.unix_run("import", "list.csv", "unix.741")
        self.assertEqual(code, 0, err)
        code, _, err = self.windows_run("import", "-", "site.741", stdin=CSV.encode())
        self.assertEqual(code, 0, err)
        with open(os.path.join(self.dir, "unix.741"), "rb") as u, \
                open(os.path.join(self.dir, "site.741"), "rb") as w:
            self.assertEqual(w.read(), u.read())

        # dump: the same pages, byte for byte, but for the file's full path.
        (u, uout, _), (w, wout, we) = self.both("dump", "site.741")
        self.assertEqual((u, w), (0, 0), we)
        unix_name = (self.dir + "/site.741").encode()
        windows_name = (windows_path(self.dir) + "\\site.741").encode()
        self.assertIn(unix_name, uout)
        self.assertNotIn(b"\r\n", wout)
        self.assertEqual(wout, uout.replace(unix_name, windows_name))

        # export to standard output, and diff of two files that differ: the same.
        (u, uout, _), (w, wout, _) = self.both("export", "site.741")
        self.assertEqual((u, w), (0, 0))
        self.assertEqual(wout, uout)
        with open(os.path.join(self.dir, "other.csv"), "w", newline="") as f:
            f.write(CSV.replace("433.125000", "433.150000"))
        self.unix_run("import", "other.csv", "other.741")
        (u, uout, _), (w, wout, _) = self.both("diff", "site.741", "other.741")
        self.assertEqual((u, w), (1, 1))
        self.assertEqual(wout, uout)

        # A file that is not there: the same message and exit code.
        (u, _, ue), (w, _, we) = self.both("dump", "missing.741")
        self.assertEqual((u, w), (4, 4))
        self.assertEqual(we.replace("\r\n", "\n"), ue)  # messages are text: CR LF

    def test_a_name_beyond_ascii_on_the_command_line(self):
        # A data file named in the user's own language: made and read under that name.
        name = "Funkgerät Straße.741"
        with open(os.path.join(self.dir, "list.csv"), "w", newline="") as f:
            f.write(CSV)
        code, _, err = self.windows_run("import", "list.csv", name)
        self.assertEqual(code, 0, err)
        self.assertTrue(os.path.exists(os.path.join(self.dir, name)), os.listdir(self.dir))
        (u, uout, _), (w, wout, we) = self.both("export", name)
        self.assertEqual((u, w), (0, 0), we)
        self.assertEqual(wout, uout)


if __name__ == "__main__":
    unittest.main()
