// SPDX-License-Identifier: GPL-3.0-or-later
// The exclusive mode that a program killed on the line leaves behind. A real port loses the
// mode when the last program that has it open closes it. The simulated line is never closed
// (this program holds its far side, so that the line stays up between the editor's runs), and
// the mode would keep every later open out but root's (so would an editor between its
// transfers, which keeps the line open). So the radio gives the mode back itself once no other
// process has the line for itself (open or locked; an idle editor takes nothing), looking for
// them as qtedit check does; never while one has it (qtedit write --repeat keeps the line
// between radios).
#pragma once

#include <string>

namespace radiosim {

class LineRelease {
public:
    // `device`: the line's path; `fd`: this program's own descriptor of it.
    LineRelease(std::string device, int fd);
    ~LineRelease();
    LineRelease(const LineRelease&) = delete;
    LineRelease& operator=(const LineRelease&) = delete;

    // Gives the mode back when it has been left behind. Cheap while nothing happens: the
    // processes are looked for only after a descriptor of the line was closed somewhere (where
    // the system cannot tell that, at most once a second while the mode is on).
    void look();

private:
    bool left_behind() const;  // the mode is on and no other process has the line for itself
    void release();

    std::string device_;
    int fd_;
    int notify_ = -1;      // told of every close of the line
    int looks_again_ = 0;  // looks still due after a close (its lock may go a moment later)
    long long next_look_ms_ = 0;
};

}  // namespace radiosim
