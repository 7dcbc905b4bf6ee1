# SPDX-License-Identifier: GPL-3.0-or-later
"""Every manual page in man/ renders without a warning from groff and fits an 80-column
terminal; its title names its file."""

import glob
import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installed import SOURCE_DIR, VERSION  # noqa: E402


class ManPages(unittest.TestCase):
    def setUp(self):
        if shutil.which("groff") is None:
            raise RuntimeError("groff is needed to check the manual pages (tools/setup)")

    def pages(self):
        pages = sorted(glob.glob(os.path.join(SOURCE_DIR, "man", "*.1")))
        self.assertGreaterEqual(len(pages), 3)
        return pages

    def test_each_renders_without_warnings(self):
        for page in self.pages():
            with self.subTest(page=os.path.basename(page)):
                r = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-rLL=78n", page],
                                   capture_output=True, text=True,
                                   env=dict(os.environ, LC_ALL="C.UTF-8"))
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stderr, "")
                text = re.sub(r".\x08", "", r.stdout)  # overstrikes for bold and underline
                for line in text.splitlines():
                    self.assertLessEqual(len(line), 80, line)
                for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "SEE ALSO"):
                    self.assertIn("\n" + section + "\n", text)

    def test_each_title_names_its_file_and_the_version(self):
        for page in self.pages():
            name = os.path.basename(page)[:-2]
            with open(page, encoding="utf-8") as f:
                # comment lines (the licence) may stand before the title
                title = next(l for l in f if not l.startswith('.\\"')).split()
            self.assertEqual(title[:3], [".TH", name.upper(), "1"], page)
            self.assertIn('"qtedit %s"' % VERSION, " ".join(title), page)


if __name__ == "__main__":
    unittest.main()
