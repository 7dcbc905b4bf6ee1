# SPDX-License-Identifier: GPL-3.0-or-later
"""Paths above the platform layer are put together and taken apart by the platform's path
service (platform/paths.h) alone: no file under editor/, radio/, qtedit/ or launcher/ writes a
"/" or a "\\" of its own as a separator, which would be wrong on one of the two systems.

What is looked for, in the code with its comments taken out: the character literals '/' and
'\\\\', the strings "/" and "\\\\", strings that begin or end with "/", and the "/..." and
"\\\\..." of a shortened path. The few such literals that are no separator are named below with
what they are."""

import os
import re
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ABOVE_PLATFORM = ("editor", "radio", "qtedit", "launcher")

# (file, the line as it stands, stripped): what its literal is, as it is no separator.
NOT_SEPARATORS = {
    ("editor/cedit/entry.cpp", "constexpr char SWITCH_CHAR = '/';"):
        "the switch character of the command line",
    ("editor/helpsys/helpreader.cpp", "return dp[0] == '/' || dp[0] == '%' || dp[0] == '!';"):
        "a help file's command lines",
    ("radio/transfer_record.cpp", "else if (c == '\\\\')"): "an escape in the log's text",
    ("radio/result_text.cpp",
     "if (c >= 0x20 && c < 0x7F && c != '\"' && c != '\\\\') {"): "an escape in a message",
    ("qtedit/json.cpp", "if (c == '\"' || c == '\\\\') {"): "an escape in JSON",
    ("qtedit/json.cpp", "out += '\\\\';"): "an escape in JSON",
    ("qtedit/messages.cpp", "constexpr char BACKSLASH = '\\\\';"):
        "the escapes of a name in the messages",
    ("qtedit/port_options.h",
     "\"  --port DEVICE      the serial port: /dev/ttyUSB0, /dev/serial/by-id/...\\n\""):
        "Unix device names in the usage text",
}

LITERAL = re.compile(r"""'(\\.|[^'\\])'|"((?:\\.|[^"\\])*)\"""")


def without_comments(text):
    """The text with its comments blanked out (lines kept), string and character literals
    left as they are."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text[i] in "\"'":
            quote, j = text[i], i + 1
            while j < n and text[j] != quote:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def is_separator_literal(char, string):
    if char is not None:
        return char in ("/", "\\\\")
    return (string in ("/", "\\\\") or string.startswith("/") or string.endswith("/")
            or "/..." in string or "\\\\..." in string)


def separators_in(text):
    """(line number, line) of each line of `text` that writes a separator."""
    found = []
    for number, line in enumerate(without_comments(text).split("\n"), 1):
        if any(is_separator_literal(m.group(1), m.group(2)) for m in LITERAL.finditer(line)):
            found.append((number, line.strip()))
    return found


class PathSeparators(unittest.TestCase):
    def test_the_scan_finds_what_it_is_for(self):
        # Each of these writes a separator; none of the last three does.
        for code in ("if (c == '/') x();", "p = dir + \"/\" + name;", "s = \"\\\\\";",
                     "name = dir + \"/x\";", "return \"  /...\" + tail;",
                     "return \"C:\\\\...\";", "d = \"/tmp/\";"):
            self.assertTrue(separators_in(code), code)
        for code in ("// a/b or 'x/' in a comment\nint a = 1 / 2;", "\"F2/Make Directory \"",
                     "/* '/' */ out += \"\\\\t\";"):
            self.assertFalse(separators_in(code), code)

    def test_nothing_above_the_platform_layer_writes_a_separator(self):
        found = []
        for top in ABOVE_PLATFORM:
            for root, _, files in os.walk(os.path.join(ROOT, top)):
                for name in sorted(files):
                    if not name.endswith((".cpp", ".h")):
                        continue
                    path = os.path.join(root, name)
                    rel = os.path.relpath(path, ROOT).replace(os.sep, "/")
                    with open(path, encoding="utf-8") as f:
                        for number, line in separators_in(f.read()):
                            if (rel, line) not in NOT_SEPARATORS:
                                found.append("%s:%d: %s" % (rel, number, line))
        self.assertEqual(found, [], "\n".join(found))


if __name__ == "__main__":
    unittest.main()
