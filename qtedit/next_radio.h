// SPDX-License-Identifier: GPL-3.0-or-later
// The answer to write --repeat's question for the next radio, as the user types it: Enter
// alone goes on; q or quit, in any case and with blanks around, stops; anything else is
// asked again, so that a slip of the finger programs no radio.
#pragma once

#include <string>

namespace qtedit {

enum class RepeatAnswer { next, stop, unclear };

RepeatAnswer repeat_answer(const std::string& line);

}  // namespace qtedit
