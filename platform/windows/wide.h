// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows half speaks UTF-16 to the system (every name in any script); the rest of the
// program holds the system's text as UTF-8. The conversions, and the errno that a system
// error stands for, as the platform's interface reports failures.
#pragma once

#include <windows.h>

#include <string>

namespace platform::win {

// UTF-8 to UTF-16 and back; text that is not valid UTF-8 (or UTF-16) gives "".
std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& text);
std::string narrow(const wchar_t* text, size_t length);

// The errno value for a Win32 error code (ERROR_FILE_NOT_FOUND is ENOENT ...); EIO for one
// with no closer meaning.
int errno_of(DWORD error);
// The same for GetLastError().
int last_errno();

// A value of the environment in UTF-8 ("" when it is not set).
std::string environment(const wchar_t* name);

}  // namespace platform::win
