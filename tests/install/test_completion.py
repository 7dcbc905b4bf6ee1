# SPDX-License-Identifier: GPL-3.0-or-later
"""The bash and zsh completions of qtedit: they load in a plain shell, offer every command and
every option that the commands' own help lists (and no other), the values of the options that
take one, the serial ports for --port and the files each operand takes."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installed import SOURCE_DIR, build_dir, run  # noqa: E402

COMPLETION = os.path.join(SOURCE_DIR, "completion", "qtedit.bash")

# Completes the words given as arguments (the last one is the word being completed) and
# prints what is offered, one a line.
DRIVER = r'''
source "$COMPLETION"
COMP_WORDS=("$@")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMPREPLY=()
_qtedit
printf '%s\n' "${COMPREPLY[@]}"
'''

# A qtedit that lists two ports as qtedit ports prints them.
FAKE_PORTS = r'''#!/bin/sh
[ "$1" = ports ] || exit 2
echo "/dev/ttyUSB0: driver ch341-uart, USB 1a86:7523 USB Serial, /dev/serial/by-id/usb-1a86_USB_Serial-if00-port0, /dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0, you may open it"
echo "/dev/ttyS0: driver serial, the group dialout may open it (sudo usermod -aG dialout \$USER)"
'''

# The files in the directory completed in (besides the directory sites/).
FILES = ("a.741", "B.340", "c.save.741", "d.741.save.2", "list.csv", "LIST2.CSV", "notes.txt",
         "e.742")


class Completion(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="qtedit-completion-")
        cls.work = os.path.join(cls.tmp.name, "work")
        os.makedirs(os.path.join(cls.work, "sites"))
        for name in FILES:
            open(os.path.join(cls.work, name), "w").close()
        cls.fake = os.path.join(cls.tmp.name, "qtedit")
        with open(cls.fake, "w") as f:
            f.write(FAKE_PORTS)
        os.chmod(cls.fake, 0o755)
        cls.qtedit = os.path.join(build_dir(), "qtedit")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def complete(self, *words, program=None):
        env = dict(os.environ, COMPLETION=COMPLETION, HOME=self.tmp.name)
        r = run(["bash", "--norc", "--noprofile", "-c", DRIVER, "bash",
                 program or self.qtedit] + list(words), cwd=self.work, env=env)
        return sorted(line for line in r.stdout.splitlines() if line)

    def help_of(self, *words):
        return run([self.qtedit] + list(words) + ["--help"]).stdout

    def test_it_loads_in_a_plain_bash(self):
        r = run(["bash", "--norc", "--noprofile", "-c",
                 'source "$0"; complete -p qtedit', COMPLETION])
        self.assertEqual(r.stdout.strip(), "complete -F _qtedit qtedit")

    def test_every_command_and_option_the_help_lists(self):
        text = self.help_of()
        listed = text[text.index("Commands:\n"):].split("\n\n")[0].splitlines()[1:]
        commands = sorted(line.split()[0] for line in listed)
        self.assertEqual(self.complete(""), sorted(commands + ["help", "--help", "--version"]))
        for command in commands:
            options = set()
            for line in self.help_of(command).splitlines():
                if line.startswith("  --"):
                    options.add(line.split()[0])
            self.assertEqual(set(self.complete(command, "--")), options | {"--help"},
                             "qtedit %s: completion/qtedit.bash and the command's help "
                             "name other options" % command)

    def test_values_of_the_options(self):
        for words, offered in [
                (("write", "--model", ""), ["340", "341", "740", "741"]),
                (("dump", "--model", "7"), ["740", "741"]),
                (("dump", "--model", "=", "3"), ["340", "341"]),  # --model=3
                (("check", "--com", ""), ["1", "2"]),
                (("read", "--speed", ""), ["2400", "9600"]),
                (("write", "--echo", "b"), ["block", "byte"])]:
            self.assertEqual(self.complete(*words), offered, words)

    def test_ports_are_those_qtedit_ports_lists(self):
        self.assertEqual(self.complete("read", "--port", "", program=self.fake), [
            "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0",
            "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0",
            "/dev/ttyS0", "/dev/ttyUSB0"])
        self.assertEqual(self.complete("check", "--port", "/dev/ttyU", program=self.fake),
                         ["/dev/ttyUSB0"])
        # A name no port has: a file, such as a simulated radio's link.
        self.assertEqual(self.complete("check", "--port", "sit", program=self.fake), ["sites"])

    def test_files_by_what_each_operand_is(self):
        data = ["B.340", "a.741", "c.save.741", "d.741.save.2", "sites"]
        csv = ["LIST2.CSV", "list.csv", "sites"]
        for words, offered in [
                (("read", ""), data),
                (("write", "--repeat", "--port", "/dev/ttyUSB0", ""), data),
                (("verify", "--model=741", ""), data),
                (("diff", "a.741", ""), data),
                (("diff", "a.741", "B.340", ""), []),
                (("export", "a.741", ""), csv),
                (("import", ""), csv),
                (("import", "--base", ""), data),
                (("import", "--skip-bad", "list.csv", ""), data),
                (("dump", "--", ""), data),
                (("dump", "~/wo"), ["~/work"]),  # a directory under a ~ (HOME holds work/)
                (("dump", "~/work/a"), ["~/work/a.741"]),
                (("ports", ""), []),
                (("help", ""), self.complete("")[2:])]:  # the commands, without the options
            self.assertEqual(self.complete(*words), offered, words)


ZSH_COMPLETION_DIR = os.path.join(SOURCE_DIR, "completion")
ZSH_CAPTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "zsh_capture.zsh")


class ZshCompletion(unittest.TestCase):
    """The same for zsh (completion/_qtedit), through a real interactive zsh that prints what
    its completion offers."""

    @classmethod
    def setUpClass(cls):
        assert shutil.which("zsh"), "zsh is not installed (tools/setup installs it)"
        cls.tmp = tempfile.TemporaryDirectory(prefix="qtedit-zsh-completion-")
        cls.work = os.path.join(cls.tmp.name, "work")
        os.makedirs(os.path.join(cls.work, "sites"))
        for name in FILES:
            open(os.path.join(cls.work, name), "w").close()
        # "qtedit" on the PATH: the program itself, or one that lists two ports.
        cls.real_bin = os.path.join(cls.tmp.name, "real")
        cls.fake_bin = os.path.join(cls.tmp.name, "fake")
        os.makedirs(cls.real_bin)
        os.makedirs(cls.fake_bin)
        os.symlink(os.path.join(build_dir(), "qtedit"), os.path.join(cls.real_bin, "qtedit"))
        with open(os.path.join(cls.fake_bin, "qtedit"), "w") as f:
            f.write(FAKE_PORTS)
        os.chmod(os.path.join(cls.fake_bin, "qtedit"), 0o755)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def complete(self, line, fake=False):
        env = dict(os.environ, HOME=self.tmp.name, ZDOTDIR=self.tmp.name,
                   PATH=(self.fake_bin if fake else self.real_bin) + os.pathsep +
                   os.environ.get("PATH", ""))
        r = run(["zsh", "-f", ZSH_CAPTURE, ZSH_COMPLETION_DIR, self.tmp.name, line],
                cwd=self.work, env=env, timeout=60)
        return sorted(set(r.stdout.split("\n")) - {""})

    def test_every_command_and_option_the_help_lists(self):
        text = run([os.path.join(build_dir(), "qtedit"), "--help"]).stdout
        listed = text[text.index("Commands:\n"):].split("\n\n")[0].splitlines()[1:]
        commands = sorted(line.split()[0] for line in listed)
        self.assertEqual(self.complete("qtedit "), sorted(commands + ["help"]))
        self.assertEqual(self.complete("qtedit --"), ["--help", "--version"])
        for command in commands:
            help_text = run([os.path.join(build_dir(), "qtedit"), command, "--help"]).stdout
            options = {line.split()[0] for line in help_text.splitlines()
                       if line.startswith("  --")}
            self.assertEqual(set(self.complete("qtedit %s --" % command)), options | {"--help"},
                             "qtedit %s: completion/_qtedit and the command's help name other "
                             "options" % command)

    def test_values_ports_and_files(self):
        data = ["B.340", "a.741", "c.save.741", "d.741.save.2", "sites"]
        csv = ["LIST2.CSV", "list.csv", "sites"]
        for line, offered, fake in [
                ("qtedit write --model ", ["340", "341", "740", "741"], False),
                ("qtedit dump --model=3", ["340", "341"], False),
                ("qtedit check --com ", ["1", "2"], False),
                ("qtedit read --speed ", ["2400", "9600"], False),
                ("qtedit write --echo b", ["block", "byte"], False),
                ("qtedit read --port ", [
                    "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0",
                    "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0",
                    "/dev/ttyS0", "/dev/ttyUSB0"], True),
                ("qtedit check --port sit", ["sites"], True),  # a file such as a radio's link
                ("qtedit read ", data, False),
                ("qtedit write --repeat --port /dev/ttyUSB0 ", data, False),
                ("qtedit diff a.741 ", data, False),
                ("qtedit export a.741 ", csv, False),
                ("qtedit import ", csv, False),
                ("qtedit import --base ", data, False),
                ("qtedit import --skip-bad list.csv ", data, False),
                ("qtedit dump -- ", data, False),
                ("qtedit dump ~/wo", ["work"], False),  # HOME holds work/
                ("qtedit help ", self.complete("qtedit "), False)]:
            self.assertEqual(self.complete(line, fake), offered, line)


if __name__ == "__main__":
    unittest.main()
