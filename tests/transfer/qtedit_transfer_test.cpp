// SPDX-License-Identifier: GPL-3.0-or-later
// qtedit read, write and verify as a user runs them, against radiosim on a pseudo-terminal:
// the built program, the real serial driver, the simulated radio and its faults.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "radio/codec.h"
#include "radio/data_file.h"
#include "support/other_program.h"
#include "support/pseudo_terminal.h"
#include "support/radio_fixture.h"
#include "support/run_program.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// The programs are where the build put them, or where QTEDIT_BUILD_DIR says they were copied.
std::string qtedit_path() {
    // The quoted name is the environment variable, the bare one the macro set by the build. An
    // empty variable counts as unset, or the path would become /qtedit.
    const char* dir = std::getenv("QTEDIT_BUILD_DIR");
    return std::string(dir && *dir ? dir : QTEDIT_BUILD_DIR) + "/qtedit";
}

// The image in the form it has on disk, so that a file can be compared as a whole with what
// dir.read() returns.
std::string bytes_of(const radio::Image& image) {
    radio::DataFile f = radio::encode_data_file(image);
    return std::string(f.begin(), f.end());
}

// A radio's image with something in every part, reserved bytes too (which only a byte for
// byte copy keeps), and the tail, which no write ever sends.
radio::Image rich_image(uint8_t mark, void (*change)(radio::RadioData&) = nullptr) {
    // Two calls with the same mark give the same image except for what change alters. The raw
    // bytes are set after encode(), which builds the image from the fields and would not carry
    // them. The serial number 123456 turns up again in backup names and log lines.
    radio::RadioData d = radio::initial_data(radio::Family::uhf);
    d.channels[5].delete_ = 0;
    d.channels[5].rxfq = 438500000;
    d.channels[5].txfq = 431500000;
    d.dialer[2].dialcnt = 2;
    d.dialer[2].dialdt[0] = 4;
    d.dialer[2].dialdt[1] = 2;
    d.options.TOTTIME = 9;
    d.factory.SERINO = 123456;
    d.alignment.REFFQDA = mark;
    if (change) change(d);
    radio::Image image = radio::encode(d, radio::Family::uhf);
    image[radio::CHANNEL_BLOCK.at(7) + 31] = mark;  // a reserved byte of channel 07
    image[radio::OPTION_BLOCK.offset + 15] = mark;  // and of the option block
    for (int i = 0; i < radio::TAIL_BLOCK.length; ++i)
        image[radio::TAIL_BLOCK.offset + i] = static_cast<uint8_t>(mark + i);
    return image;
}

radio::Image image_of(const std::vector<uint8_t>& bytes) {
    // A wrong size is reported, but the copy stops at the shorter of the two, so it cannot run
    // past either buffer.
    radio::Image image{};
    EXPECT_EQ(bytes.size(), image.size());
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
    return image;
}

// Compares the kind's whole range, from its offset up to end(), so all channels count as one block
// here.
bool same_block(const radio::Image& a, const radio::Image& b, const radio::Block& kind) {
    return std::equal(a.begin() + kind.offset, a.begin() + kind.end(), b.begin() + kind.offset);
}

std::vector<std::string> lines_of(const std::string& text) {
    // A newline at the end adds no empty line, so the size of the result is the number of lines
    // printed.
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// qtedit running, with its standard input in the test's hand.
class Running {
public:
    // Starts the program with a pipe on each standard stream. The parent keeps the writing end of
    // its input and the reading ends of its output and error.
    Running(const std::vector<std::string>& args, const std::string& dir) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            // The child must drop its copy of in[1] as well: while it held the writing end of its
            // own input, closing in_ in the parent would never look like the end of the input.
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
            if (chdir(dir.c_str()) != 0) _exit(126);
            // Both variables point into the test's directory, so backups and the log land where
            // QteditTransfer::state() looks and not in the home of whoever runs the tests.
            setenv("HOME", dir.c_str(), 1);
            setenv("XDG_STATE_HOME", (dir + "/.local/state").c_str(), 1);
            std::vector<std::string> argv = {qtedit_path()};
            argv.insert(argv.end(), args.begin(), args.end());
            // execv wants pointers that can be written through and a null at the end. They point
            // into argv's strings, so argv must not change after this.
            std::vector<char*> p;
            for (std::string& a : argv) p.push_back(a.data());
            p.push_back(nullptr);
            execv(p[0], p.data());
            // _exit skips the exit handlers and buffered output that the child copied from the
            // test program at the fork.
            _exit(127);
        }
        // The parent lets go of the child's ends. If it kept out[1] or err[1], pump() would never
        // see the end of the output.
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    ~Running() {
        // After finish() pid_ is -1 and there is nothing to kill. Otherwise a failed ASSERT left
        // the test early, and the program is ended and reaped here so that it does not outlive the
        // test.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {in_, out_, err_})
            if (fd >= 0) close(fd);
    }
    // Waits until standard error has said `text` `times` times in all.
    bool wait_for(const std::string& text, int times = 1, int timeout_ms = 20000) {
        // The count covers everything said since the start, not since the last call: to wait for a
        // second prompt, ask for 2. If the time runs out or both outputs end, the text is counted
        // once more for the answer.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (count(text) < times) {
            if (std::chrono::steady_clock::now() > end || !pump(100)) return count(text) >= times;
        }
        return true;
    }
    // Sends the text as it stands; the caller adds the newline that stands for Enter.
    void type(const std::string& line) { (void)!write(in_, line.data(), line.size()); }
    void signal(int sig) { kill(pid_, sig); }
    ProgramRun finish() {
        // Closing the input first lets a program that waits for an answer see the end of it. The
        // outputs are drained before waitpid, since a program blocked on a full pipe would never
        // exit.
        close(in_);
        in_ = -1;
        while (pump(-1)) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        // A program ended by a signal gives -1, which no exit code can be.
        run_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run_;
    }

private:
    int count(const std::string& text) const {
        int n = 0;
        for (size_t at = run_.err.find(text); at != std::string::npos;
             at = run_.err.find(text, at + 1))
            ++n;
        return n;
    }
    // Reads what is there; false once both outputs have ended.
    bool pump(int timeout_ms) {
        // poll passes over a negative descriptor, so an output that has already ended needs no
        // special case. A timeout returns true as well: it means nothing yet, not the end.
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        if (out_ < 0 && err_ < 0) return false;
        if (poll(fds, 2, timeout_ms) <= 0) return true;
        int* fd[2] = {&out_, &err_};
        std::string* into[2] = {&run_.out, &run_.err};
        for (int i = 0; i < 2; ++i) {
            // A hang-up can come without POLLIN, and only the read that returns 0 then shows the
            // end, so it has to be let through here.
            if (*fd[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            ssize_t n = read(*fd[i], buf, sizeof buf);
            if (n > 0) {
                into[i]->append(buf, static_cast<size_t>(n));
            } else {
                close(*fd[i]);
                *fd[i] = -1;
            }
        }
        return true;
    }

    pid_t pid_ = -1;
    // -1 marks an end that is closed, which keeps the destructor from closing it twice.
    int in_ = -1, out_ = -1, err_ = -1;
    ProgramRun run_;
};

class QteditTransfer : public ::testing::Test {
protected:
    ProgramRun qtedit(std::vector<std::string> args) {
        // Runs the program to its end in the test's directory, so a plain name such as site.741 is
        // a file there. For a run that needs answers on its input, use Running.
        args.insert(args.begin(), qtedit_path());
        return run_program(args, dir.path());
    }
    void start_radio(const radio::Image& memory, std::vector<std::string> options = {}) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // memory is complete on disk before the simulator starts in the same directory.
        std::ofstream(dir / "radio.img", std::ios::binary)
            .write(reinterpret_cast<const char*>(memory.data()), memory.size());
        radio = std::make_unique<Radiosim>(options, dir.path());
    }
    radio::Image radio_image() const { return image_of(radio->image()); }
    std::string state() const { return dir / ".local/state/qtedit"; }
    std::vector<std::string> log() const { return lines_of(dir.read(state() + "/transfers.log")); }

    TempDir dir;
    // Declared after dir, so the simulator goes before the directory it was started in.
    std::unique_ptr<Radiosim> radio;
};

TEST_F(QteditTransfer, ReadSavesTheImageExactlyAsReceivedAndKeepsABackup) {
    radio::Image memory = rich_image(0x5A);
    start_radio(memory);
    ProgramRun r = qtedit({"read", "--port", radio->device(), "site.741"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir.read("site.741"), bytes_of(memory));
    // Standard error is no terminal here: the ready line and the result line, nothing else.
    std::vector<std::string> err = lines_of(r.err);
    ASSERT_EQ(err.size(), 2u) << r.err;
    EXPECT_EQ(err[0], "put the radio in clone mode; reading from " + radio->device() + " ...");
    EXPECT_EQ(err[1].substr(0, 33 + radio->device().size()),
              "qtedit: site.741: read from " + radio->device() + " (55 ")
        << err[1];
    EXPECT_NE(err[1].find(", radio 123456)"), std::string::npos) << err[1];

    std::vector<std::string> backups = files_in(state() + "/backups");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].substr(15), "-123456.741");
    EXPECT_EQ(dir.read(state() + "/backups/" + backups[0]), bytes_of(memory));
    std::vector<std::string> log_lines = log();
    ASSERT_EQ(log_lines.size(), 1u);
    EXPECT_NE(log_lines[0].find("\tqtedit\t" + radio->device() + "\tread\t" + dir / "site.741" +
                                "\t123456\tok\t" + state() + "/backups/" + backups[0]),
              std::string::npos)
        << log_lines[0];

    // Quiet: nothing on standard error at all; a file of no model gets a .dat backup.
    r = qtedit({"read", "--quiet", "--port", radio->device(), "radio.image"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.read("radio.image"), bytes_of(memory));
    backups = files_in(state() + "/backups");
    EXPECT_EQ(backups.size(), 2u);
    EXPECT_TRUE(backups[0].ends_with(".dat") || backups[1].ends_with(".dat"));
    // --model names the radio such a file is from.
    r = qtedit({"read", "--quiet", "--model", "740", "--port", radio->device(), "radio.image"});
    EXPECT_EQ(r.status, 0) << r.err;
    backups = files_in(state() + "/backups");
    EXPECT_EQ(std::count_if(backups.begin(), backups.end(),
                            [](const std::string& b) { return b.ends_with("-123456.740"); }),
              1)
        << backups.size();
}

// A radio that ends the read early: what came is saved, as the editors take it, with a
// warning that holds even under --quiet; blocks sent twice count once.
TEST_F(QteditTransfer, AReadTheRadioEndsEarlyIsSavedWithAWarning) {
    // Only three blocks arrive, yet the exit status is 0: a short read counts as a read, and the
    // warning is what tells the user.
    start_radio(rich_image(0x5A), {"--early-q", "3"});
    ProgramRun r = qtedit({"read", "--quiet", "--port", radio->device(), "site.741"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "qtedit: site.741: only 3 of the radio's 55 blocks came before it ended the read; "
              "the rest is 0 in the file\n");
    EXPECT_TRUE(dir.exists("site.741"));

    // start_radio() builds the new simulator before it lets the old one go, so the old one is
    // ended here first.
    radio.reset();
    // The radio sends 56 blocks, one more than a full read has, but repeats are among them.
    // Counting arrivals would call this complete; counting different blocks still gives the
    // warning.
    start_radio(rich_image(0x5A), {"--order", "repeat", "--early-q", "56"});
    r = qtedit({"read", "--quiet", "--port", radio->device(), "again.741"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("qtedit: again.741: only "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" of the radio's 55 blocks came"), std::string::npos) << r.err;
}

TEST_F(QteditTransfer, WriteSendsTheFilesBytesIntoTheWrittenBlocksOnly) {
    radio::Image before = rich_image(0x11), file = rich_image(0x22);
    // rich_image() gives both images the serial number 123456. Without this change their factory
    // blocks would be equal, and the check below could not tell whether the block had been
    // written.
    file[radio::FACTORY_BLOCK.offset + 5] = 0x99;  // another serial number
    dir.write("site.741", bytes_of(file));
    start_radio(before);
    ProgramRun r = qtedit({"write", "--port", radio->device(), "site.741"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    std::vector<std::string> err = lines_of(r.err);
    ASSERT_EQ(err.size(), 2u) << r.err;
    EXPECT_EQ(err[0], "put the radio in clone mode; writing to " + radio->device() + " ...");
    EXPECT_EQ(err[1].substr(0, 34 + radio->device().size()),
              "qtedit: site.741: written to " + radio->device() + " (52 ")
        << err[1];
    radio::Image after = radio_image();
    for (const radio::Block& b : {radio::OPTION_BLOCK, radio::CHANNEL_BLOCK, radio::DIAL_BLOCK})
        EXPECT_TRUE(same_block(after, file, b)) << b.command;
    for (const radio::Block& b : {radio::ALIGNMENT_BLOCK, radio::FACTORY_BLOCK, radio::TAIL_BLOCK})
        EXPECT_TRUE(same_block(after, before, b)) << b.command;
    EXPECT_TRUE(files_in(state() + "/backups").empty()) << "a write reads nothing";
    ASSERT_EQ(log().size(), 1u);
    // A plain write reads no image, so the log has a dash for the serial number and another for
    // the backup.
    EXPECT_NE(log()[0].find("\twrite\t" + dir / "site.741" + "\t-\tok\t-"), std::string::npos);

    // --factory: the alignment and factory blocks go first; the tail is never written.
    r = qtedit({"write", "--factory", "--port", radio->device(), "site.741"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(" (54 blocks, "), std::string::npos) << r.err;
    after = radio_image();
    for (const radio::Block& b : {radio::ALIGNMENT_BLOCK, radio::FACTORY_BLOCK, radio::OPTION_BLOCK,
                                  radio::CHANNEL_BLOCK, radio::DIAL_BLOCK})
        EXPECT_TRUE(same_block(after, file, b)) << b.command;
    EXPECT_TRUE(same_block(after, before, radio::TAIL_BLOCK));
    std::string sent = radio->sent();
    // Both writes are in sent(), so the search runs from the end to find the latest query. The
    // query is 15 characters long, and the character after it is the command of the first block.
    EXPECT_EQ(sent.substr(sent.rfind("ARE YOU READY ?") + 15, 1), "1") << "block 1 first";
    EXPECT_NE(log()[1].find("\twrite-factory\t"), std::string::npos);
}

TEST_F(QteditTransfer, VerifyNamesWhatDiffersAndKeepsTheImageRead) {
    radio::Image memory = rich_image(0x33);
    start_radio(memory);
    dir.write("same.741", bytes_of(memory));
    ProgramRun r = qtedit({"verify", "--port", radio->device(), "same.741"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("qtedit: same.741: the radio on " + radio->device() + " holds the same"),
              std::string::npos)
        << r.err;

    // The same mark as the radio's image, so the reserved bytes and the tail agree and only these
    // four changes can be reported.
    radio::Image changed = rich_image(0x33, [](radio::RadioData& d) {
        d.channels[5].rxfq = 438512500;
        d.options.TUSTEP = 1;
        d.dialer[2].dialcnt = 1;
        d.factory.SERINO = 654321;
    });
    dir.write("changed.741", bytes_of(changed));
    r = qtedit({"verify", "--quiet", "--port", radio->device(), "changed.741"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "");
    // Each line gives the file's value first and the radio's second: the file has 438.5125 and the
    // radio 438.5000. The serial numbers differ too, but that is told only with --factory, as the
    // next run shows.
    EXPECT_EQ(r.out,
              "option Tuning step: 10KHz -> 5KHz\n"
              "channel 05 Rx Freq.: 438.5125 -> 438.5000\n"
              "dialer M3: 4 -> 42\n");

    r = qtedit({"verify", "--factory", "--quiet", "--port", radio->device(), "changed.741"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "option Tuning step: 10KHz -> 5KHz\n"
              "channel 05 Rx Freq.: 438.5125 -> 438.5000\n"
              "dialer M3: 4 -> 42\n"
              "factory Serial No.: 654321 -> 123456\n");

    // Each of the three runs read the radio, so each kept a backup, whether or not anything
    // differed.
    EXPECT_EQ(files_in(state() + "/backups").size(), 3u);
    std::vector<std::string> l = log();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_NE(l[0].find("\tverify\t" + dir / "same.741" + "\t123456\tsame\t"), std::string::npos);
    // The serial number logged is the radio's, 123456, although the file holds 654321.
    EXPECT_NE(l[1].find("\tverify\t" + dir / "changed.741" + "\t123456\t"), std::string::npos);
    EXPECT_NE(l[1].find(" differences\t"), std::string::npos) << l[1];
}

TEST_F(QteditTransfer, WriteWithVerifyReadsBack) {
    start_radio(rich_image(0x01));
    // The marks differ, so the alignment block and the tail still differ after the write. The
    // check passes all the same, because it compares what a plain write sends.
    dir.write("site.741", bytes_of(rich_image(0x44)));
    ProgramRun r = qtedit({"write", "--verify", "--port", radio->device(), "site.741"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("reading back from " + radio->device()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("verified: the radio holds what was written"), std::string::npos);
    // The one backup comes from reading back, and the write and the check have a log line each.
    EXPECT_EQ(files_in(state() + "/backups").size(), 1u);
    std::vector<std::string> l = log();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NE(l[0].find("\twrite\t"), std::string::npos);
    EXPECT_NE(l[1].find("\tverify\t" + dir / "site.741" + "\t123456\tsame\t"), std::string::npos);
}

// A radio that holds other than what was written (here its read back ends short, before the
// auto dialer): the differences on standard output, exit 1, and their count in the log; with
// --repeat, under the radio's line.
TEST_F(QteditTransfer, WriteWithVerifyListsWhatTheRadioHoldsOtherwise) {
    // The write is not affected by this option. The read back stops after 20 blocks and leaves the
    // rest 0, so dialer M3 cannot match the file.
    start_radio(rich_image(0x01), {"--early-q", "20"});
    dir.write("site.741", bytes_of(rich_image(0x44)));
    ProgramRun r = qtedit({"write", "--verify", "--quiet", "--port", radio->device(), "site.741"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("dialer M3: "), std::string::npos) << r.out;
    std::vector<std::string> l = log();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NE(l[1].find("\tverify\t" + dir / "site.741" + "\t"), std::string::npos) << l[1];
    EXPECT_NE(l[1].find(" differences\t"), std::string::npos) << l[1];

    Running run({"write", "--verify", "--repeat", "--quiet", "--port", radio->device(), "site.741"},
                dir.path());
    ASSERT_TRUE(run.wait_for("connect the next radio and press Enter, q to stop"));
    run.type("q\n");
    r = run.finish();
    // Stopping with q does not clear the result: a radio that holds something else still makes the
    // whole round end with 1.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out.substr(0, 17), "radio 1: written,") << r.out;
    EXPECT_NE(r.out.find(", but it holds "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  dialer M3: "), std::string::npos) << r.out;
}

// A radio or line that fails: exit 3, the reason on standard error, FILE as it was.
struct Fault {
    const char* name;
    const char* command;
    std::vector<std::string> options;
    const char* reason;  // what the last line on standard error begins with, after the device
};

void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

class QteditFault : public QteditTransfer, public ::testing::WithParamInterface<Fault> {};

TEST_P(QteditFault, EndsWithItsMessageAndLeavesTheFile) {
    const Fault& f = GetParam();
    start_radio(rich_image(0x55), f.options);
    // A valid image that differs from the radio's: write and verify have a file to load, and a
    // read that touched the file would show in the comparison below.
    dir.write("site.741", bytes_of(rich_image(0x66)));
    ProgramRun r = qtedit({f.command, "--port", radio->device(), "site.741"});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.out, "");
    std::vector<std::string> err = lines_of(r.err);
    ASSERT_FALSE(err.empty());
    std::string expected = "qtedit: " + radio->device() + ": " + f.reason;
    // Only the beginning is compared, so a reason may stop before a part that varies, such as the
    // number of blocks after "the read broke off after ".
    EXPECT_EQ(err.back().substr(0, expected.size()), expected) << r.err;
    EXPECT_EQ(dir.read("site.741"), bytes_of(rich_image(0x66)));
    EXPECT_TRUE(files_in(state() + "/backups").empty());
    ASSERT_EQ(log().size(), 1u);
    // The log's result field starts with the same reason, so a change of wording has to be made in
    // both places.
    EXPECT_NE(log()[0].find(std::string("\t") + f.reason), std::string::npos) << log()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Radiosim, QteditFault,
    ::testing::Values(
        Fault{"ReadWrongRadio",
              "read",
              {"--wrong-id"},
              "wrong radio: it answered \"RI718\", expected \"RI618\""},
        Fault{"WriteWrongRadio",
              "write",
              {"--wrong-id"},
              "wrong radio: it answered \"RI718\", expected \"RI618\""},
        Fault{"ShortIdentity",
              "read",
              {"--short-id"},
              "short answer: the radio answered the identity query with \"RI6\", 3 of the 5 "
              "characters"},
        Fault{"NoReadAnswer",
              "read",
              {"--no-read"},
              "no answer: the radio did not answer the read request"},
        Fault{"BadLabel",
              "read",
              {"--bad-label"},
              "bad block: a channel block (4) whose label names no channel"},
        Fault{"BadChecksum",
              "read",
              {"--bad-checksum", "5"},
              "the read broke off after 5 blocks: block 4 (a channel) came with a wrong "
              "checksum"},
        Fault{"SilentMidway",
              "verify",
              {"--silent-after", "300"},
              "line error: a byte sent did not come back"},
        Fault{"RefusedBlock",
              "write",
              {"--refuse", "2"},
              "block 3 (options) refused or unanswered twice"},
        Fault{"NoEcho", "write", {"--no-echo"}, "line error: a byte sent did not come back"},
        Fault{"LostEcho",
              "write",
              {"--lose-echo", "90"},
              "line error: a byte sent did not come back"},
        Fault{"HangUpInARead", "read", {"--hangup-after", "40"}, "line error: the line went away"},
        Fault{"HangUpInAWrite",
              "write",
              {"--hangup-after", "200"},
              "line error: the line went away"}),
    [](const auto& info) { return std::string(info.param.name); });

// --echo, else QTEDIT_ECHO, says how the echoes are taken. An echo lost shows which way it
// was: byte at a time the write ends at that byte, with whole blocks at the end of its block.
TEST_F(QteditTransfer, EchoOptionOrSettingChoosesTheWay) {
    dir.write("site.741", bytes_of(rich_image(0x66)));
    struct Case {
        std::vector<std::string> option;
        const char* setting;  // QTEDIT_ECHO; null: unset
        size_t sent;          // the bytes the radio got: up to the one whose echo was lost (90)
    } cases[] = {
        {{}, nullptr, 101},
        {{}, "block", 101},
        {{}, "byte", 91},
        {{"--echo", "byte"}, nullptr, 91},
        {{"--echo", "block"}, "byte", 101},
    };
    for (const Case& c : cases) {
        radio.reset();
        start_radio(rich_image(0x55), {"--lose-echo", "90"});
        ScopedEnv setting("QTEDIT_ECHO", c.setting);
        std::vector<std::string> args = {"write", "--port", radio->device()};
        args.insert(args.end(), c.option.begin(), c.option.end());
        args.push_back("site.741");
        ProgramRun r = qtedit(args);
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_EQ(radio->sent().size(), c.sent)
            << (c.setting ? c.setting : "unset") << " " << (c.option.empty() ? "" : c.option[1]);
    }
    ScopedEnv setting("QTEDIT_ECHO", "bytes");
    ProgramRun r = qtedit({"write", "--port", "/dev/null", "site.741"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, 52), "qtedit: write: QTEDIT_ECHO is block or byte, not 'by") << r.err;
}

TEST_F(QteditTransfer, PortThatCannotBeOpenedSaysWhy) {
    dir.write("site.741", bytes_of(rich_image(0x66)));
    ProgramRun r = qtedit({"write", "--port", dir / "no-such-port", "site.741"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "qtedit: " + dir / "no-such-port" +
                         ": cannot open: No such file or directory (is the cable plugged in? "
                         "check the port's device path)\n");
    // An ordinary file exists but is not a serial line, so this fails for another reason than the
    // path above. The reason itself is left open; what counts is that no output file appears.
    dir.write("plain", "");
    r = qtedit({"read", "--port", dir / "plain", "new.741"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find(": cannot open: "), std::string::npos) << r.err;
    EXPECT_FALSE(dir.exists("new.741"));
}

// A program that has the line open without the lock (a cat left running) takes the radio's
// bytes: the failure names it.
TEST_F(QteditTransfer, AFailureNamesAProgramThatHasThePortOpen) {
    PseudoTerminal line;  // nothing behind it echoes: the first byte is a line error
    // The other program has the same line open. --quiet below does not hide the failure or the
    // name and process number that go with it.
    OtherProgram cat(line.device, line.master, OtherProgram::nothing, "cat");
    ASSERT_TRUE(cat.started);
    dir.write("site.741", bytes_of(rich_image(0x66)));
    ProgramRun r = qtedit({"write", "--quiet", "--port", line.device, "site.741"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find(": line error: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("; the port is also open in cat (pid " + std::to_string(cat.pid) + ")\n"),
              std::string::npos)
        << r.err;
}

// A line busy with another program's transfer: the message says whose, and what to do, as
// qtedit check does. An editor that only keeps the line open between its transfers is in
// nobody's way.
TEST_F(QteditTransfer, ABusyLineSaysWhoHasItAndAnIdleEditorIsNoOne) {
    start_radio(rich_image(0x31));
    {
        OtherProgram editor(radio->device(), -1, OtherProgram::the_lock, "qt74x");
        ASSERT_TRUE(editor.started);
        ProgramRun r = qtedit({"read", "--quiet", "--port", radio->device(), "site.741"});
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.err, "qtedit: " + radio->device() +
                             ": cannot open: Device or resource busy (qt74x (pid " +
                             std::to_string(editor.pid) +
                             ") has it for a transfer: let the transfer finish, or end that "
                             "program)\n");
    }
    OtherProgram idle(radio->device(), -1, OtherProgram::nothing, "qt74x");
    ASSERT_TRUE(idle.started);
    ProgramRun r = qtedit({"read", "--quiet", "--port", radio->device(), "site.741"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("site.741"), bytes_of(rich_image(0x31)));
}

TEST_F(QteditTransfer, ABackupThatCannotBeKeptIsAWarning) {
    start_radio(rich_image(0x12));
    dir.mkdir(".local");
    // A plain file where a directory is needed, so neither the backups nor the log can be made
    // below it. The read itself must still succeed and save its file.
    dir.write(".local/state", "in the way");
    ProgramRun r = qtedit({"read", "--port", radio->device(), "site.741"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("site.741"), bytes_of(rich_image(0x12)));
    EXPECT_NE(r.err.find("qtedit: backup: not kept: " + dir / ".local/state/qtedit/backups: "),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("qtedit: transfer log: no line written: "), std::string::npos) << r.err;
}

// A read whose file cannot be put in place at the end: the image is not lost. (Its directory
// goes away while the radio is read, at the line's own pace.)
TEST_F(QteditTransfer, ReadThatCannotSaveItsFileSaysWhereTheImageIs) {
    start_radio(rich_image(0x21), {"--pace"});
    dir.mkdir("gone");
    Running run({"read", "--port", radio->device(), "gone/site.741"}, dir.path());
    ASSERT_TRUE(run.wait_for("put the radio in clone mode"));
    ASSERT_EQ(rmdir((dir / "gone").c_str()), 0);
    ProgramRun r = run.finish();
    EXPECT_EQ(r.status, 4);
    std::vector<std::string> err = lines_of(r.err);
    ASSERT_EQ(err.size(), 3u) << r.err;  // the ready line, and the two below
    err.erase(err.begin());
    EXPECT_EQ(err[0], "qtedit: gone/site.741: cannot be written: gone: No such file or directory");
    std::vector<std::string> backups = files_in(state() + "/backups");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(err[1], "qtedit: gone/site.741: the image read is kept in " + state() + "/backups/" +
                          backups[0]);
    EXPECT_EQ(dir.read(state() + "/backups/" + backups[0]), bytes_of(rich_image(0x21)));
    EXPECT_NE(log()[0].find("\tread, but the file could not be written\t"), std::string::npos);
}

// A dealer's round: the same file into one radio after another, each answered on standard
// input; a line for each radio on standard output.
TEST_F(QteditTransfer, RepeatProgramsOneRadioAfterAnother) {
    radio::Image file = rich_image(0x77);
    dir.write("fleet.741", bytes_of(file));
    std::string link = dir / "cable";
    dir.mkdir("first");
    dir.mkdir("second");
    auto first =
        std::make_unique<Radiosim>(std::vector<std::string>{"--link", link}, dir / "first");
    Running run({"write", "--repeat", "--port", link, "fleet.741"}, dir.path());
    ASSERT_TRUE(run.wait_for("connect the next radio and press Enter, q to stop"));
    std::vector<uint8_t> first_image = first->image();
    first.reset();  // unplugged, and the next one connected to the same cable
    Radiosim second({"--link", link}, dir / "second");
    run.type(" next\n");  // no answer: asked again, and no radio programmed
    ASSERT_TRUE(run.wait_for("Enter for the next radio, q to stop"));
    run.type("\n");
    ASSERT_TRUE(run.wait_for("connect the next radio and press Enter, q to stop", 2));
    run.type("  Quit \n");
    ProgramRun r = run.finish();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "radio 1: written\nradio 2: written\n");
    EXPECT_NE(r.err.find("qtedit: fleet.741: 2 radios, 0 failed"), std::string::npos) << r.err;
    for (const radio::Image& got : {image_of(first_image), image_of(second.image())})
        EXPECT_TRUE(same_block(got, file, radio::CHANNEL_BLOCK));
}

TEST_F(QteditTransfer, RepeatGoesOnAfterARadioThatFails) {
    dir.write("fleet.741", bytes_of(rich_image(0x78)));
    start_radio(rich_image(0x01), {"--wrong-id"});
    Running run({"write", "--repeat", "--verify", "--port", radio->device(), "fleet.741"},
                dir.path());
    ASSERT_TRUE(run.wait_for("connect the next radio"));
    run.type("\n");
    ASSERT_TRUE(run.wait_for("connect the next radio", 2));
    // No q is typed: finish() closes the input, and that must stop the round as well. The status
    // is still 3, because the radios failed.
    ProgramRun r = run.finish();  // the end of the input ends the round
    EXPECT_EQ(r.status, 3);
    std::vector<std::string> out = lines_of(r.out);
    ASSERT_EQ(out.size(), 2u) << r.out;
    EXPECT_EQ(out[0],
              "radio 1: not written: wrong radio: it answered \"RI718\", expected "
              "\"RI618\"");
    // Position 6 is the digit in "radio 1", so the second line must be the first with only the
    // number changed.
    EXPECT_EQ(out[1], out[0].replace(6, 1, "2"));
}

// Ended from outside in the middle of a transfer, it leaves the port as it found it: not in
// the exclusive mode that would keep every later open out (but root's).
TEST_F(QteditTransfer, EndedFromOutsideGivesThePortBack) {
    // Each of these signals ends a program by default, so the port has to be given back on the way
    // out for all four.
    for (int sig : {SIGINT, SIGTERM, SIGPIPE, SIGUSR1}) {
        PseudoTerminal line;  // a cable with nothing behind it: the read waits for the radio
        // Opened before qtedit takes it: afterwards only root could.
        int fd = open(line.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        Running run({"read", "--port", line.device, "site.741"}, dir.path());
        // The line is printed when the transfer starts. A signal sent sooner could arrive before
        // the port was taken, and the test would prove nothing.
        ASSERT_TRUE(run.wait_for("put the radio in clone mode"));
        int exclusive = 0;
        // The exclusive mode belongs to the terminal and not to one descriptor, so the test can
        // ask for it through its own.
        ASSERT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 1) << "taken while the transfer runs";
        run.signal(sig);
        // -1 means that the signal itself ended the program. An ordinary exit after catching it
        // would give a code instead, and a shell could not tell that it was interrupted.
        EXPECT_EQ(run.finish().status, -1) << "ended by the signal";
        ASSERT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 0) << sig;
        close(fd);
        EXPECT_FALSE(dir.exists("site.741"));
    }
}

// On a terminal, a bar that is drawn again as the blocks go, and taken away at the end.
TEST_F(QteditTransfer, ProgressBarOnlyOnATerminal) {
    start_radio(rich_image(0x13));
    // Stands in for the user's screen. Only standard error is put on it, and that is enough for
    // the bar to appear.
    PseudoTerminal tty;
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(tty.device.c_str(), O_RDWR);
        dup2(fd, 2);
        if (chdir(dir.path().c_str()) != 0) _exit(126);
        // The state goes to a directory of this test's own, not to the one state() names; nothing
        // here looks at the backup or the log.
        setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        execl(qtedit_path().c_str(), "qtedit", "read", "--port", radio->device().c_str(),
              "site.741", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string shown;
    // Reads until the result line is complete with its newline. It also stops after 20 seconds
    // without output or when the terminal gives no more, and the checks below then show what was
    // seen.
    for (;;) {
        pollfd p{tty.master, POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0) break;
        char buf[4096];
        ssize_t n = read(tty.master, buf, sizeof buf);
        if (n <= 0) break;
        shown.append(buf, static_cast<size_t>(n));
        if (shown.find("qtedit: site.741: read from") != std::string::npos &&
            shown.find('\n', shown.find("qtedit: site.741")) != std::string::npos)
            break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << shown;
    // The count is padded so that the bar keeps its width: 42 characters with the brackets and 14
    // for the count, 56 in all, at 0/55 as at 55/55. Each drawing therefore covers the one before.
    EXPECT_NE(shown.find("\r[" + std::string(40, '.') + "]   0/55 blocks"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("\r[" + std::string(40, '#') + "]  55/55 blocks"), std::string::npos)
        << shown;
    // The bar is blanked out before the result line.
    EXPECT_NE(shown.find("\r" + std::string(64, ' ') + "\rqtedit: site.741: read from"),
              std::string::npos)
        << shown;
}

}  // namespace
