// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/streams.h"

#include <windows.h>

#include <cerrno>

#include "platform/windows/handle.h"
#include "platform/windows/wide.h"

namespace platform {

namespace {

// Pipes and character devices are recognised, read and written by path, and two paths are tested
// for being one file. Each function opens its path through one helper, which takes only what
// exists already; an access of 0 is enough for the type and identity queries. Reading and writing
// report failure as an errno value, 0 for success.
win::Handle open_path(const std::string& path, DWORD access) {
    return win::Handle(CreateFileW(win::wide(path).c_str(), access,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

bool is_stream(const std::string& path) {
    win::Handle h = open_path(path, 0);
    if (!h) return false;
    DWORD type = GetFileType(h.get());
    return type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR;
}

int read_stream(const std::string& path, std::string& text, size_t limit) {
    // Stays empty when standard input is read: that handle is borrowed, not owned here.
    win::Handle own;
    HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
    if (!path.empty()) {
        own = open_path(path, GENERIC_READ);
        if (!own) return win::last_errno();
        h = own.get();
    }
    char buf[65536];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(h, buf, sizeof buf, &n, nullptr)) {
            DWORD err = GetLastError();
            return err == ERROR_BROKEN_PIPE ? 0 : win::errno_of(err);  // the writer's end
        }
        if (n == 0) return 0;
        text.append(buf, n);
        // Checked after the append, and counting what `text` held before the call: with a limit of
        // 100000, two full reads make 131072 bytes and EFBIG, and the text read so far stays in
        // `text`.
        if (text.size() > limit) return EFBIG;
    }
}

int write_stream(const std::string& path, const std::string& text) {
    win::Handle h = open_path(path, GENERIC_WRITE);
    if (!h) return win::last_errno();
    for (size_t done = 0; done < text.size();) {
        DWORD n = 0;
        if (!WriteFile(h.get(), text.data() + done, static_cast<DWORD>(text.size() - done), &n,
                       nullptr))
            return win::last_errno();
        // A write may take less than it was offered; the next turn goes on from there.
        done += n;
    }
    return h.close() ? 0 : win::last_errno();
}

bool same_file(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION ia, ib;
    // Both stay open until the comparison is done, since a file index is sure to name one file
    // only while a handle to it is open.
    win::Handle ha = open_path(a, 0), hb = open_path(b, 0);
    return ha && hb && GetFileInformationByHandle(ha.get(), &ia) &&
           GetFileInformationByHandle(hb.get(), &ib) &&
           ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

}  // namespace platform
