// SPDX-License-Identifier: GPL-3.0-or-later
// Names too long for their place on the screen, shortened so that the user can still tell them
// apart. A name here is its cells (platform/cp437.h: screen_cells), one a character; what is
// left out is shown as one "~". A name is cut in its middle, keeping its start and its end;
// where two names would look the same so, each is shortened instead around the part where it
// differs from the others, keeping as much of its start before that part and of its end after
// it as fits. Nothing here knows how a path separates its directories.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The cells of a name, from `from` to `to`, that tell it from the names that look like it.
struct NamePart {
    size_t from = 0, to = 0;
    bool known() const { return from < to; }
    bool operator==(const NamePart&) const = default;
};

// `cells` in `width` columns, cut in the middle, with "~" where the cut is; unchanged when it
// fits.
std::string cut_middle(std::string_view cells, size_t width);
// `cells` in `width` columns showing `part` (as much of it as fits, from its start), with as
// much of the name's start before it and of its end after it as fits, and "~" for each run
// left out; cut_middle when the part is not known.
std::string cut_showing(std::string_view cells, size_t width, NamePart part);
// Names that cut_middle would show alike in `width` columns, each shortened so that it shows
// where it differs from the others: their forms, in their order, and in `parts` (when given)
// the part each form was made to show. Names that have the same cells stay alike.
std::vector<std::string> told_apart(const std::vector<std::string_view>& alike, size_t width,
                                    std::vector<NamePart>* parts = nullptr);
