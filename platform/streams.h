// SPDX-License-Identifier: GPL-3.0-or-later
// Pipes and devices named as files (/dev/stdin, <(...), a named pipe; on Windows \\.\pipe\...
// or CON) and standard input: read to their end or written as streams, since they cannot be
// measured or put in place as a file is. Paths are in the system's form; results 0 or errno.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// True when `path` names a pipe or a device (a character device on Unix), not a file.
bool is_stream(const std::string& path);
// Appends what comes from the stream at `path` ("": standard input) to `text`, to its end; EFBIG
// once `text` holds more than `limit` bytes.
int read_stream(const std::string& path, std::string& text, size_t limit);
// Writes all of `text` to the stream at `path`.
int write_stream(const std::string& path, const std::string& text);
// True when the two paths name one and the same file.
bool same_file(const std::string& a, const std::string& b);

}  // namespace platform
