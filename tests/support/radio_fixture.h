// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer tests' world: radiosim on a pseudo-terminal as the radio, the real serial driver
// as COM1, and the headless console recording what the dialog showed.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "support/screen_fixture.h"

// radiosim, started with the given options (and a trace and an image file of its own).
class Radiosim {
public:
    Radiosim(const std::vector<std::string>& options, const std::string& dir);
    ~Radiosim();
    // Ends it and waits for it; safe to call twice.
    void stop();
    // Waits up to timeout_ms for it to end by itself; true when it did, with exit code 0.
    bool ended_by_itself(int timeout_ms);
    const std::string& device() const { return device_; }
    // Every byte the PC sent, as the radio saw it.
    std::string sent() const;
    // The radio's memory image as it keeps it in its file.
    std::vector<uint8_t> image() const;
    const std::string& image_path() const { return image_; }

private:
    pid_t pid_ = -1;
    std::string device_, trace_, image_;
};

// The transfer suite runs once with whole blocks and once with QTEDIT_ECHO=byte
// (tests/CMakeLists.txt): true in the second run. Read from the environment itself, not through
// the setting's own code, which the run is there to prove.
bool byte_echo_run();

// A headless console that also keeps every screen it was asked to show.
class RecordingBackend : public platform::HeadlessBackend {
public:
    void present(const con::Screen& s) override {
        HeadlessBackend::present(s);
        shown.push_back(platform::screen_dump());
    }
    std::vector<std::string> shown;
};

class TransferTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the radio and points COM1 at it.
    void start_radio(std::vector<std::string> options = {});
    // Writes an image for the radio to start from (before start_radio).
    void give_radio(const uint8_t* image);
    // The last screen shown while the transfer dialog was up.
    std::string dialog_screen() const;
    // The dialog's text lines (rows 10 to 20, columns 7 to 74) on that screen.
    std::string dialog_row(int y) const;
    // The message of the box on the screen shown last (the box waiting for its key).
    bool box_shows(const std::string& text) const;
    // The dots and crosses the blocks left in the dialog.
    std::string progress() const;

    // Keys go to the recording console (it stands in for the fixture's own).
    void type(uint16_t word, bool shift = false) { rec.type(word, shift); }
    bool script_done() const { return rec.script_done(); }

    RecordingBackend rec;
    std::string dir;
    std::unique_ptr<Radiosim> radio;
};

// The image of the present tables.
std::vector<uint8_t> image_of_tables();

// What the PC sends for a block of the image.
std::string block_on_line(char command, const uint8_t* data, int length);
