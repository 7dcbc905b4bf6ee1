// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the file selector: masks, the directory search and the order of the entries.
#include <algorithm>
#include <cerrno>
#include <ctime>

#include "filesel/filesel.h"
#include "platform/cp437.h"
#include "platform/files.h"

int wildcmp(std::string_view sp, std::string_view mp) {
    bool any = false, found = true;
    size_t s = 0, m = 0;
    while (m < mp.size() && found) {
        char c = mp[m];
        if (c == '*') {
            any = true;
            ++m;
        } else if (c == '?') {
            if (s == sp.size()) {
                found = false;
            } else {
                ++s;
                ++m;
            }
        } else if (any) {
            // Only the first occurrence is tried: there is no backtracking.
            any = found = false;
            size_t hit = sp.find(c, s);
            if (hit != std::string_view::npos) {
                s = hit + 1;
                ++m;
                found = true;
            }
        } else if (s < sp.size() && sp[s] == c) {
            ++s;
            ++m;
        } else {
            found = false;
        }
    }
    return found && (any || s == sp.size()) ? 1 : 0;
}

namespace {

unsigned char upper(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
unsigned char lower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool has_extension(std::string_view name) {
    return extension_start(name) != std::string_view::npos;
}

// Whether a file name is listed under the mask, without regard to case. A file name without
// an extension is matched with a "." appended, so that "*." and "*.*" list it. A mask with an
// extension is matched part by part (name before the extension, extension), so that "*.741"
// also lists "my.radio.741".
class Mask {
public:
    explicit Mask(const std::string& mask) : whole_(mask) {
        for (char& c : whole_) c = static_cast<char>(upper(c));
        size_t dot = extension_start(whole_);
        has_ext_ = dot != std::string::npos;
        if (has_ext_) {
            file_ = whole_.substr(0, dot);
            ext_ = whole_.substr(dot);
        }
    }
    bool matches(std::string_view name) {
        name_.assign(name);
        for (char& c : name_) c = static_cast<char>(upper(c));
        if (!has_extension(name_)) name_ += '.';
        std::string_view n = name_;
        if (!has_ext_) return wildcmp(n, whole_) != 0;
        size_t dot = extension_start(n);
        return wildcmp(n.substr(0, dot), file_) != 0 && wildcmp(n.substr(dot), ext_) != 0;
    }

private:
    std::string whole_, file_, ext_;
    bool has_ext_ = false;
    std::string name_;  // the name being matched, upper-cased (kept to spare an allocation)
};

// A name as the list orders it: directories by their upper-case names, files by their
// lower-case names with the "." a name without extension is matched with; names equal but for
// case in byte order.
struct OrderName {
    std::string_view name;
    bool dir;
    bool dotted;  // a file name without extension
    // The byte at i as ordered; 0 past the end.
    unsigned char at(size_t i) const {
        if (i < name.size()) {
            auto c = static_cast<unsigned char>(name[i]);
            return dir ? upper(c) : lower(c);
        }
        return i == name.size() && dotted ? '.' : 0;
    }
};

OrderName order_name(const fnames& f) {
    bool dir = f.att & ATT_DIRECTORY;
    return {f.fname, dir, !dir && !has_extension(f.fname)};
}

int order_compare(const OrderName& x, const OrderName& y) {
    if (x.dir != y.dir) return x.dir ? -1 : 1;
    for (size_t i = 0;; ++i) {
        int a = x.at(i), b = y.at(i);
        if (a != b) return a - b;
        if (a == 0) break;
    }
    return x.name.compare(y.name);
}

// Puts the entries in the order of order_compare, quickly also for a directory of 100,000
// names that all begin alike (site_000001.741 ...): the order's bytes of every name are laid
// side by side once, and each entry carries the eight bytes that follow the part all names of
// its kind share, as one number, which settles most comparisons.
std::vector<fnames> sorted(std::vector<fnames>& found) {
    struct Item {
        uint64_t prefix;
        uint32_t off, len, index;
        bool dir;
    };
    std::string keys;
    std::vector<Item> items;
    items.reserve(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        OrderName n = order_name(found[i]);
        size_t off = keys.size();
        for (size_t j = 0; unsigned char c = n.at(j); ++j) keys += static_cast<char>(c);
        items.push_back({0, static_cast<uint32_t>(off), static_cast<uint32_t>(keys.size() - off),
                         static_cast<uint32_t>(i), n.dir});
    }
    auto key = [&](const Item& it) { return std::string_view(keys).substr(it.off, it.len); };

    const Item* first[2] = {nullptr, nullptr};  // the first file and the first directory
    size_t shared[2] = {0, 0};
    for (const Item& it : items) {
        std::string_view k = key(it);
        if (!first[it.dir]) {
            first[it.dir] = &it;
            shared[it.dir] = k.size();
        }
        std::string_view f = key(*first[it.dir]);
        size_t n = 0;
        while (n < shared[it.dir] && n < k.size() && k[n] == f[n]) ++n;
        shared[it.dir] = n;
    }
    for (Item& it : items) {
        std::string_view k = key(it).substr(shared[it.dir]);
        for (size_t j = 0; j < 8; ++j)
            it.prefix = it.prefix << 8 | (j < k.size() ? static_cast<unsigned char>(k[j]) : 0);
    }

    std::sort(items.begin(), items.end(), [&](const Item& x, const Item& y) {
        if (x.dir != y.dir) return x.dir;
        if (x.prefix != y.prefix) return x.prefix < y.prefix;
        if (int c = key(x).compare(key(y))) return c < 0;
        return found[x.index].fname < found[y.index].fname;
    });
    std::vector<fnames> out;
    out.reserve(found.size());
    for (const Item& it : items) out.push_back(std::move(found[it.index]));
    return out;
}

int32_t dos_date(const std::tm& t) {
    // The year as it is, before 1980 and after 2107 too: the row shows its last two digits.
    return (t.tm_year + 1900 - 1980) * 512 + ((t.tm_mon + 1) << 5) + t.tm_mday;
}

uint16_t dos_time(const std::tm& t) {
    return static_cast<uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
}

}  // namespace

int fncmp(const void* a, const void* b) {
    return order_compare(order_name(*static_cast<const fnames*>(a)),
                         order_name(*static_cast<const fnames*>(b)));
}

int search_file(const std::string& path, FileList& list) {
    PathParts parts = split_path(path);
    Mask mask(parts.file + parts.ext);
    list = {};  // what was found of the last listing's entries goes with them
    list.dir = parts.dir;

    std::vector<fnames> found;
    int err = platform::list_directory(parts.dir.c_str(), [&](platform::DirEntry& e) {
        if (e.name == ".") return;
        if (!e.directory && !mask.matches(e.name)) return;
        fnames f;
        f.fname = std::move(e.name);
        f.att =
            static_cast<uint8_t>((e.directory ? ATT_DIRECTORY : 0) | (e.hidden ? ATT_HIDDEN : 0));
        found.push_back(std::move(f));
    });
    if (err == ENOENT) err = 0;

    list.entries = sorted(found);
    return err;
}

void look_up_details(FileList& list, size_t i) {
    if (i >= list.entries.size()) return;
    fnames& f = list.entries[i];
    if (f.looked_up || f.size < 0) return;
    f.looked_up = true;
    platform::EntryDetails d;
    if (platform::entry_details(list.dir, f.fname, d) != 0) return;  // gone since the listing
    if (d.read_only) f.att |= ATT_READONLY;
    if (d.archive) f.att |= ATT_ARCHIVE;
    if (d.system) f.att |= ATT_SYSTEM;
    std::time_t mt = static_cast<std::time_t>(d.mtime);
    std::tm t{};
    if (std::tm* lt = std::localtime(&mt)) t = *lt;
    f.date = dos_date(t);
    f.time = dos_time(t);
    f.size = d.size;
}

namespace {

// The entries whose rows would show their names as entry i's row does (i among them), its
// name being too long for its field of `width` cells.
std::vector<uint32_t> alike_rows(FileList& list, size_t i, size_t width) {
    const bool dir = list.entries[i].att & ATT_DIRECTORY;
    auto [at, made] = list.alike.try_emplace({dir, width});
    auto& by_form = at->second;
    if (made) {
        for (size_t j = 0; j < list.entries.size(); ++j) {
            const fnames& f = list.entries[j];
            if (f.size < 0 || bool(f.att & ATT_DIRECTORY) != dir) continue;
            std::string cells = platform::screen_cells(f.fname);
            if (cells.size() > width)
                by_form[cut_middle(cells, width)].push_back(static_cast<uint32_t>(j));
        }
    }
    std::vector<uint32_t> rows;
    for (uint32_t j : by_form[cut_middle(platform::screen_cells(list.entries[i].fname), width)]) {
        look_up_details(list, j);  // a file's field is as wide as its size leaves it
        if (name_room(list.entries[j]) == width) rows.push_back(j);
    }
    return rows;
}

}  // namespace

void shown_in_row(FileList& list, size_t i) {
    if (i >= list.entries.size() || list.entries[i].shown) return;
    look_up_details(list, i);
    fnames& f = list.entries[i];
    std::string cells = platform::screen_cells(f.fname);
    const size_t width = name_room(f);
    if (f.size < 0 || cells.size() <= width) {
        f.shown = cells;
        return;
    }
    std::vector<uint32_t> rows = alike_rows(list, i, width);
    std::vector<std::string> names;
    for (uint32_t j : rows) names.push_back(platform::screen_cells(list.entries[j].fname));
    std::vector<std::string_view> views(names.begin(), names.end());
    std::vector<NamePart> parts;
    std::vector<std::string> forms = told_apart(views, width, &parts);
    for (size_t k = 0; k < rows.size(); ++k) {
        list.entries[rows[k]].shown = std::move(forms[k]);
        list.entries[rows[k]].part = parts[k];
    }
}

NamePart entry_part(FileList& list, size_t i) {
    if (i >= list.entries.size()) return {};
    shown_in_row(list, i);
    return list.entries[i].part;
}
