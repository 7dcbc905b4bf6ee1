# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows packages of tools/build-windows: the zip holds the programs, both help files and
the README, the licence and the runtime libraries' notices as CR LF text; the installer
installs silently under Wine (Program Files, the Start menu, the entry of installed programs),
and the uninstaller takes away everything it put there and nothing else."""

import glob
import os
import subprocess
import time
import unittest
import zipfile

from wine_session import windows_build_path

sys_path = os.path.join(os.environ.get("WINEPREFIX", ""), "drive_c")
INSTALLED = os.path.join(sys_path, "Program Files", "qtedit")
MENU = os.path.join(sys_path, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs",
                    "QT channel data editor")
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\qtedit"
TEXT_FILES = ["COPYING.txt", "README.txt", "gcc-runtime-notices.txt", "mingw-w64-notices.txt"]
PROGRAMS = ["modelsel.exe", "qt34x.exe", "qt74x.exe"]
HELP_FILES = ["QT34X.HLP", "QT74X.HLP"]


def package(pattern):
    found = glob.glob(windows_build_path(pattern))
    return found[0] if found else None


def wine(*args, timeout=120):
    return subprocess.run(["wine", *args], capture_output=True, timeout=timeout)


def registry_key(key):
    r = wine("reg", "query", key)
    return r.stdout.decode("utf-8", "replace") if r.returncode == 0 else None


def processes_with(text):
    """The processes whose command line holds `text`."""
    found = []
    for pid in os.listdir("/proc"):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if text.encode() in f.read():
                    found.append(int(pid))
        except (FileNotFoundError, ProcessLookupError, PermissionError, NotADirectoryError):
            pass
    return found


def wait_for(done, what, timeout=60):
    end = time.monotonic() + timeout
    while not done():
        if time.monotonic() > end:
            raise AssertionError(what)
        time.sleep(0.1)


class Packages(unittest.TestCase):
    def test_the_zip_holds_the_programs_and_text_files_in_one_folder(self):
        path = package("qtedit-*-win64.zip")
        if path is None:
            self.skipTest("no zip (zip is not installed)")
        folder = os.path.basename(path)[:-len(".zip")]
        with zipfile.ZipFile(path) as z:
            names = sorted(n for n in z.namelist() if not n.endswith("/"))
            wanted = PROGRAMS + HELP_FILES + TEXT_FILES
            if os.path.exists(windows_build_path("qtedit.exe")):
                wanted.append("qtedit.exe")
            self.assertEqual(names, sorted(folder + "/" + n for n in wanted))
            for name in TEXT_FILES:
                text = z.read(folder + "/" + name)
                self.assertEqual(text.count(b"\n"), text.count(b"\r\n"), name)
            self.assertIn(b"GNU GENERAL PUBLIC LICENSE", z.read(folder + "/COPYING.txt"))
            self.assertIn(b"winpthreads", z.read(folder + "/mingw-w64-notices.txt"))
            self.assertIn(b"Runtime Library Exception", z.read(folder + "/gcc-runtime-notices.txt"))
            with open(windows_build_path("qt74x.exe"), "rb") as f:
                self.assertEqual(z.read(folder + "/qt74x.exe"), f.read())

    def test_installs_and_uninstalls_silently(self):
        setup = package("qtedit-*-setup.exe")
        if setup is None:
            self.skipTest("no installer (makensis is not installed)")
        self.assertFalse(os.path.exists(INSTALLED))
        r = wine(setup, "/S")
        self.assertEqual(r.returncode, 0, r.stderr)
        installed = sorted(os.listdir(INSTALLED))
        wanted = PROGRAMS + HELP_FILES + TEXT_FILES + ["uninstall.exe"]
        if os.path.exists(windows_build_path("qtedit.exe")):
            wanted.append("qtedit.exe")
        self.assertEqual(installed, sorted(wanted))
        self.assertEqual(sorted(os.listdir(MENU)), [
            "Model selection (QT341, QT741).lnk", "QT-340 and QT-341 editor (VHF).lnk",
            "QT-740 and QT-741 editor (UHF).lnk", "Read me.lnk"])
        key = registry_key(UNINSTALL_KEY)
        self.assertIsNotNone(key)
        self.assertIn("QuietUninstallString", key)
        r = wine(os.path.join(INSTALLED, "qt74x.exe"), "--version")
        self.assertEqual(r.stdout.replace(b"\r\n", b"\n"), b"qt74x 1.22\n")

        # A file of the user's in the folder is not the uninstaller's to take.
        with open(os.path.join(INSTALLED, "site.741"), "wb") as f:
            f.write(b"RI618")
        r = wine(os.path.join(INSTALLED, "uninstall.exe"), "/S")
        self.assertEqual(r.returncode, 0, r.stderr)
        # The uninstaller runs on as a copy of itself in the temporary folder, and returns
        # at once: what is left is looked at once that copy has ended.
        wait_for(lambda: not os.path.exists(os.path.join(INSTALLED, "uninstall.exe")) and
                 not processes_with("~nsu"), "the uninstaller did not end")
        self.assertEqual(os.listdir(INSTALLED), ["site.741"])
        self.assertFalse(os.path.exists(MENU))
        self.assertIsNone(registry_key(UNINSTALL_KEY))
        # Its copy is Windows's to delete when it next starts, as it deletes every such copy.
        temp = glob.glob(os.path.join(sys_path, "users", "*", "Temp", "~nsu*.tmp", "*"))
        pending = registry_key(r"HKLM\System\CurrentControlSet\Control\Session Manager") or ""
        for path in temp:
            self.assertIn(os.path.basename(path), pending)
        os.remove(os.path.join(INSTALLED, "site.741"))
        os.rmdir(INSTALLED)


if __name__ == "__main__":
    unittest.main()
