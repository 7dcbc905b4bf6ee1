// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's own painters at work where nobody sees them: a headless console, and the
// editor's globals reset for a model, for the commands that borrow the editor's screens (the
// printout of dump, the names and texts of the differences).
#pragma once

#include "platform/headless.h"
#include "qtedit/model_choice.h"

namespace qtedit {

class Offscreen {
public:
    explicit Offscreen(const Model& model);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

private:
    platform::HeadlessBackend backend_;  // no keys: a screen that waits for one throws
};

}  // namespace qtedit
