// SPDX-License-Identifier: GPL-3.0-or-later
// The channel data file: loading one chosen in the file selector into the tables, and saving
// the tables to a file the user names, without ever costing the old file.
#include "radio/data_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "edit.h"
#include "filesel/filesel.h"
#include "ibmpcsys/ibmpcsys.h"
#include "platform/file_io.h"
#include "trans/trans.h"

namespace {

FuncLabels& FUNC = UNDOFUNC;
// The pattern offered for loading: "*" and the extension of the name, or "*." without one.
std::string load_pattern(const std::string& path) {
    PathParts p = split_path(path);
    return "*" + (p.ext.empty() ? std::string(".") : p.ext);
}

}  // namespace

void build_data_file(const uint8_t* image, uint8_t* file) {
    radio::DataFile f = radio::encode_data_file(radio::ImageView(image, CLONE_SIZE));
    std::memcpy(file, f.data(), f.size());
}

int data_file_image(const uint8_t* file, long long len, uint8_t* image) {
    if (len != DATA_FILE_SIZE) return 1;
    switch (radio::decode_data_file({file, DATA_FILE_SIZE}, radio::ImageRef(image, CLONE_SIZE))) {
        case radio::DataFileCheck::usable:
            return 0;
        case radio::DataFileCheck::bad_checksum:
            return 2;
        default:
            return 1;
    }
}

int16_t disk_load(int16_t flag) {
    int16_t result = 1;
    dsp_funckey(FUNC);
    SavedText area =
        save_text(SELECT_BOX_LEFT, SELECT_BOX_TOP, SELECT_BOX_RIGHT, SELECT_BOX_BOTTOM);
    std::string path = EDITNAME;
    for (;; flag = 0) {
        if (flag == 0) path = load_pattern(path);
        if (file_select(" Load CH Data", path, 0) != 0) break;

        uint8_t file[DATA_FILE_SIZE + 1];  // one byte more tells a longer file
        platform::ReadResult r = platform::read_file(path.c_str(), file, sizeof file);
        if (r.error != 0) {
            check_box("File not found. Appoint an appropriate file.", 0);
            continue;
        }
        // A file that changed length while read counts as the wrong length.
        long long len = static_cast<long long>(r.got) == r.size ? r.size : -1;
        if (data_file_image(file, len, CLONEBUFF) != 0) {
            check_box("Unable to use data in the appointed file.", 0);
            continue;
        }
        if (check_chg_buff() != 0 &&
            check_box("Data under the current programming not saved. Executing load OK?", 2) == 0)
            break;
        get_clone_buff(CLONEBUFF);
        EDITNAME = path;
        set_chg_buff();
        result = 0;
        break;
    }
    load_text(std::move(area));
    return result;
}

void disk_save() {
    dsp_funckey(FUNC);
    SavedText area =
        save_text(SELECT_BOX_LEFT, SELECT_BOX_TOP, SELECT_BOX_RIGHT, SELECT_BOX_BOTTOM);
    std::string path = EDITNAME;
    for (;;) {
        if (file_select(" Save CH Data", path, 1) != 0) break;
        if (platform::file_exists(path.c_str())) {
            if (check_box("The same file name already exists. Overwrite?", 1) == 0) continue;
            // The old file stays until the new one is complete; what could not be removed
            // must not be replaced either.
            if (platform::check_writable(path.c_str()) != 0) {
                check_box("Write protect on file or disk.", 0);
                continue;
            }
        }
        set_clone_buff(CLONEBUFF);
        uint8_t file[DATA_FILE_SIZE];
        build_data_file(CLONEBUFF, file);
        save_under_way(true);
        platform::SaveResult r = platform::replace_file(path.c_str(), file, sizeof file);
        if (r.failed != platform::SaveStep::none) save_under_way(false);
        bool denied = r.error == EACCES || r.error == EPERM || r.error == EROFS;
        if (r.failed == platform::SaveStep::create) {
            check_box(denied ? "Write protect on file or disk."
                             : "Error in the file name. Unable to save.",
                      0);
            continue;
        }
        // The rename is where the old file goes and the name is made: not allowed to, it is
        // write protected; a name the system refuses (too long ...) is the name's fault.
        bool bad_name = r.error == ENAMETOOLONG || r.error == ENOENT || r.error == ENOTDIR ||
                        r.error == EISDIR || r.error == ELOOP || r.error == EINVAL;
        if (r.failed == platform::SaveStep::rename && (denied || bad_name)) {
            check_box(denied ? "Write protect on file or disk."
                             : "Error in the file name. Unable to save.",
                      0);
            continue;
        }
        if (r.failed != platform::SaveStep::none) {
            check_box("Write error in file.", 0);
            continue;
        }
        EDITNAME = path;
        set_chg_buff();
        save_under_way(false);
        break;
    }
    load_text(std::move(area));
}
