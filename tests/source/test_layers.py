# SPDX-License-Identifier: GPL-3.0-or-later
"""The seam between the system and the rest: nothing above platform/ (editor/, radio/, qtedit/,
launcher/) includes a header of the system (POSIX, Linux, Windows) or a header of one half of the
platform layer (platform/posix/, platform/windows/); those files include the C++ standard
library and the platform's interface only, so that they build unchanged for either system."""

import os
import re
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ABOVE_PLATFORM = ("editor", "radio", "qtedit", "launcher")

STANDARD = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine
csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque
exception execution expected filesystem format forward_list fstream functional future
initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
regex scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
stop_token streambuf string string_view syncstream system_error thread tuple type_traits
typeindex typeinfo unordered_map unordered_set utility valarray variant vector version
""".split())

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class Layers(unittest.TestCase):
    def test_nothing_above_the_platform_layer_includes_a_system_header(self):
        found = []
        for top in ABOVE_PLATFORM:
            for root, _, files in os.walk(os.path.join(ROOT, top)):
                for name in files:
                    if not name.endswith((".cpp", ".h")):
                        continue
                    path = os.path.join(root, name)
                    with open(path, encoding="utf-8") as f:
                        for number, line in enumerate(f, 1):
                            m = INCLUDE.match(line)
                            if not m:
                                continue
                            kind, header = m.groups()
                            system = kind == "<" and header not in STANDARD
                            half = header.startswith(("platform/posix/", "platform/windows/"))
                            if system or half:
                                found.append("%s:%d: %s" % (os.path.relpath(path, ROOT), number,
                                                            line.strip()))
        self.assertEqual(found, [], "\n".join(found))


if __name__ == "__main__":
    unittest.main()
