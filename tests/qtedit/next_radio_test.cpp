// SPDX-License-Identifier: GPL-3.0-or-later
// The answer to write --repeat's question for the next radio.
#include "qtedit/next_radio.h"

#include <gtest/gtest.h>

namespace {

using qtedit::RepeatAnswer;

TEST(RepeatAnswer, EnterGoesOnQuitStopsAnythingElseIsAskedAgain) {
    const std::pair<const char*, RepeatAnswer> cases[] = {
        {"", RepeatAnswer::next},
        {"   \t", RepeatAnswer::next},  // blanks alone are Enter too
        {"\r", RepeatAnswer::next},     // a line from a Windows terminal
        {"q", RepeatAnswer::stop},
        {"Q", RepeatAnswer::stop},
        {"  Q  ", RepeatAnswer::stop},
        {"quit", RepeatAnswer::stop},
        {"QUIT\r", RepeatAnswer::stop},
        {" Quit", RepeatAnswer::stop},
        {"qq", RepeatAnswer::unclear},
        {"quite", RepeatAnswer::unclear},
        {"q uit", RepeatAnswer::unclear},
        {"y", RepeatAnswer::unclear},
        {"n", RepeatAnswer::unclear},
        {"next", RepeatAnswer::unclear},
    };
    for (const auto& [typed, answer] : cases)
        EXPECT_EQ(qtedit::repeat_answer(typed), answer) << '"' << typed << '"';
}

}  // namespace
