// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtedit/offscreen.h"

#include "edit.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace qtedit {

// Installs a headless backend and resets the shared screen, keyboard and editor state before
// selecting the model; the destructor takes the backend out again.
Offscreen::Offscreen(const Model& model) {
    con::screen() = {};
    kbd::reset();
    platform::set_backend(&backend_);
    set_profile(*model.profile);
    reset_editor_globals();
    select_model(model);
}

// The backend is a member, so the platform must let go of its pointer before the object is gone.
Offscreen::~Offscreen() {
    platform::set_backend(nullptr);
    kbd::reset();
}

}  // namespace qtedit
