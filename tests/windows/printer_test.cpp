// SPDX-License-Identifier: GPL-3.0-or-later
// The printer on Windows: the default printer through a spooler of the test's own (the bytes of
// the one raw job it gets, its states, giving up and the time limit), the bytes a printer and a
// text file get, and where jobs go.
// Before windows.h, whose STATUS_TIMEOUT would stand for the printer port's.
#include "platform/printer.h"
namespace {
constexpr int PORT_TIMED_OUT = printer::STATUS_TIMEOUT;
}
// clang-format off
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>
// clang-format on

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/windows/detached.h"
#include "platform/windows/handle.h"
#include "platform/windows/spooler.h"
#include "support/scoped_env.h"

namespace {

using printer::Destination;

using printer::JobResult;

TEST(PrinterBytes, AreTheDosProgramsOwn) {
    struct Case {
        std::string text, printer, file;
    } cases[] = {
        {"A\nB\n", "A\r\nB\r\n", "A\r\nB\r\n"},
        {"end\n\f", "end\r\n\f", "end\r\n\f"},  // the form feed as it is
        // The screen's characters beyond ASCII (a file name): CP437 for the printer, the
        // system's UTF-8 for a file.
        {"\xE2\x94\x80\xC3\xA9", "\xC4\x82", "\xE2\x94\x80\xC3\xA9"},
        {"\xE2\x82\xAC!", "?!", "\xE2\x82\xAC!"},  // the euro sign: no CP437 cell
        {"\xFF\n", "?\r\n", "\xFF\r\n"},           // no UTF-8 at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printer::win::printer_bytes(c.text), c.printer) << c.text;
        EXPECT_EQ(printer::win::text_file_bytes(c.text), c.file) << c.text;
    }
}

// Polls until done() holds, for a minute at most (a thread of the printer's that a loaded
// machine runs late); whether it came to hold.
template <class Done>
bool eventually(Done done) {
    for (int i = 0; i < 12000 && !done(); ++i) Sleep(5);
    return done();
}

// The printer's questions and jobs run on threads no one waits for, one after another: each
// starts and ends, however soon the one before it ended (with std::thread's detach() the
// second of them could hang there for good, or crash).
TEST(DetachedThreads, EachOneRunsAfterTheOneBeforeHasEnded) {
    for (int i = 0; i < 200; ++i) {
        auto done = std::make_shared<platform::win::Handle>(CreateEventW(nullptr, TRUE, FALSE,
                                                                         nullptr));
        ASSERT_TRUE(platform::win::start_detached([done] { SetEvent(done->get()); }));
        ASSERT_EQ(WaitForSingleObject(done->get(), 60000), WAIT_OBJECT_0) << "thread " << i;
    }
}

// A spooler with one printer, whose jobs the test reads back. The printer's threads, which the
// program leaves to end on their own, end before it goes (the test waits for them).
class TestSpooler : public printer::win::Spooler {
public:
    std::string name = "Office";
    DWORD status = 0, attributes = 0;
    std::atomic<bool> hold{false};  // a printer that does not answer: the job waits until given up
    // A printer that does not say what its state is until `answer` is set (or for 10 s).
    std::atomic<bool> silent{false}, answer{false};
    mutable std::string printed, title;
    mutable std::atomic<int> jobs{0}, taken_back{0}, states_told{0};
    mutable std::atomic<int> inside{0};  // calls still running on the printer's threads

    ~TestSpooler() override {
        hold = false;
        answer = true;
        eventually([this] { return inside == 0; });
    }
    std::string default_printer() const override { return name; }
    // Only the printer that does not answer is timed out: one that answers at once may still
    // answer late on a loaded machine, where its thread starts late.
    DWORD state_time_limit_ms() const override { return silent && !answer ? 1000 : 60000; }
    bool state(const std::string& n, DWORD& s, DWORD& a, DWORD& error) const override {
        ++inside;
        for (int i = 0; silent && !answer && i < 2000; ++i) Sleep(5);  // 10 s at most
        bool known = n == name;
        if (known) {
            s = status;
            a = attributes;
        } else {
            error = ERROR_INVALID_PRINTER_NAME;
        }
        ++states_told;
        --inside;
        return known;
    }
    DWORD print_raw(const std::string& n, const std::string& t, const std::string& bytes,
                    const std::atomic<bool>& given_up) const override {
        ++inside;
        ++jobs;
        while (hold && !given_up) Sleep(5);
        DWORD result = ERROR_CANCELLED;
        if (given_up) {
            ++taken_back;
        } else {
            printed += bytes;
            title = t;
            result = n == name ? 0 : ERROR_INVALID_PRINTER_NAME;
        }
        --inside;
        return result;
    }
};

class DefaultPrinter : public ::testing::Test {
protected:
    void SetUp() override { printer::win::set_spooler(&spooler); }
    void TearDown() override { printer::win::set_spooler(nullptr); }
    TestSpooler spooler;
    ScopedEnv no_setting{"QTEDIT_PRN", nullptr};
};

bool never_give_up(platform::Watch* w, size_t n, int timeout_ms) {
    return platform::wait_without_keys(w, n, timeout_ms);
}

TEST_F(DefaultPrinter, TakesEachJobAsOneRawDocument) {
    Destination d = printer::destination();
    EXPECT_EQ(d.kind, Destination::spooler);
    EXPECT_EQ(d.target, "Office");
    std::string why = "x";
    EXPECT_TRUE(printer::ready(printer::status(&why)));
    EXPECT_EQ(why, "");

    for (int page = 0; page < 2; ++page) {
        printer::JobHandle job = printer::open_job();
        ASSERT_TRUE(job);
        printer::print(job.get(), "--- %s ---\n\n", "QT-741");
        // The file name as the screen holds it, in CP437.
        printer::print(job.get(), " File Name: %s\n\f", "Z:\\radio\\\x82t\x82.741");
        JobResult r = printer::finish_job(std::move(job), never_give_up);
        EXPECT_EQ(r.end, JobResult::printed) << r.why;
    }
    EXPECT_EQ(spooler.jobs, 2);
    EXPECT_EQ(spooler.title, "QT channel data");
    std::string page = "--- QT-741 ---\r\n\r\n File Name: Z:\\radio\\\x82t\x82.741\r\n\f";
    EXPECT_EQ(spooler.printed, page + page);
}

TEST_F(DefaultPrinter, NotReadySaysWhy) {
    struct Case {
        DWORD status, attributes;
        const char* why;
        bool ready;
    } cases[] = {
        {PRINTER_STATUS_PAUSED, 0, "The printer Office is paused", false},
        {PRINTER_STATUS_OFFLINE, 0, "The printer Office is offline", false},
        {0, PRINTER_ATTRIBUTE_WORK_OFFLINE, "The printer Office is offline", false},
        {PRINTER_STATUS_PAPER_OUT, 0, "The printer Office is out of paper", false},
        {PRINTER_STATUS_ERROR, 0, "The printer Office reports an error", false},
        {PRINTER_STATUS_PRINTING | PRINTER_STATUS_BUSY, 0, "", true},  // another job first
    };
    for (const Case& c : cases) {
        spooler.status = c.status;
        spooler.attributes = c.attributes;
        std::string why;
        EXPECT_EQ(printer::ready(printer::status(&why)), c.ready) << c.why;
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
    }
    spooler.status = 0;
    std::string why;
    EXPECT_FALSE(printer::ready(printer::status_of({Destination::spooler, "Gone"}, &why)));
    EXPECT_EQ(why.rfind("The printer Gone: ", 0), 0u) << why;

    spooler.name = "";  // no default printer
    EXPECT_EQ(printer::destination().kind, Destination::none);
    EXPECT_FALSE(printer::ready(printer::status(&why)));
    EXPECT_EQ(why.rfind("No printer set up: Windows has no default printer", 0), 0u) << why;
}

// A printer that does not tell its state (a network printer that cannot be reached) is not
// ready once the time limit is over, rather than holding the editor at its question.
TEST_F(DefaultPrinter, APrinterThatDoesNotAnswerIsNotReadyInTime) {
    spooler.silent = true;
    std::string why;
    ULONGLONG start = GetTickCount64();
    int bits = printer::status(&why);
    ULONGLONG took = GetTickCount64() - start;
    EXPECT_FALSE(printer::ready(bits));
    EXPECT_EQ(bits, PORT_TIMED_OUT);
    EXPECT_EQ(why, "The printer Office did not answer within 1 s");
    EXPECT_GE(took, 900u);
    EXPECT_EQ(spooler.states_told, 0);
    // The question left behind ends once the printer answers; the next one is answered.
    spooler.answer = true;
    EXPECT_TRUE(eventually([&] { return spooler.states_told > 0; }));
    EXPECT_EQ(spooler.states_told, 1);
    EXPECT_TRUE(printer::ready(printer::status(&why))) << why;
}

TEST_F(DefaultPrinter, AJobThatIsNotTakenIsGivenUpOrTimedOut) {
    spooler.hold = true;
    printer::JobHandle job = printer::open_job();
    printer::print(job.get(), "text\n");
    int waits = 0;
    JobResult r = printer::finish_job(std::move(job), [&](platform::Watch*, size_t, int) {
        return ++waits < 3;  // Esc at the third look
    });
    EXPECT_EQ(r.end, JobResult::cancelled);
    EXPECT_TRUE(eventually([&] { return spooler.taken_back > 0; }));
    EXPECT_EQ(spooler.taken_back, 1);  // the document went, unprinted
    EXPECT_EQ(spooler.printed, "");

    ScopedEnv limit("QTEDIT_PRN_TIMEOUT", "1");
    job = printer::open_job();
    ULONGLONG start = GetTickCount64();
    r = printer::finish_job(std::move(job), never_give_up);
    EXPECT_EQ(r.end, JobResult::timed_out);
    EXPECT_EQ(r.why, "The printer Office did not take the job within 1 s");
    EXPECT_GE(GetTickCount64() - start, 900u);
    EXPECT_TRUE(eventually([&] { return spooler.taken_back > 1; }));
    EXPECT_EQ(spooler.taken_back, 2);
}

// A command that fails after one long line on its error output: the reason ends with that
// line's end, short enough to stand whole in the message box, as on Unix.
TEST(PrinterSetting, AFailedCommandsReasonEndsWithItsLastWords) {
    std::string setting = "|echo " + std::string(1000, 'x') + "LAST-LINE 1>&2 & exit 1";
    ScopedEnv command("QTEDIT_PRN", setting.c_str());
    printer::JobHandle job = printer::open_job();
    printer::print(job.get(), "page\n\f");
    JobResult r = printer::finish_job(std::move(job), never_give_up);
    EXPECT_EQ(r.end, JobResult::failed);
    const std::string prefix = "The print command ended with exit status 1: ...";
    EXPECT_EQ(r.why.substr(0, prefix.size()), prefix) << r.why;
    EXPECT_TRUE(r.why.ends_with("xLAST-LINE")) << r.why;
    EXPECT_LE(r.why.size(), prefix.size() + 60) << r.why;
}

TEST(PrinterSetting, NamesAFileOrACommand) {
    ScopedEnv file("QTEDIT_PRN", "C:\\out\\print.txt");
    EXPECT_EQ(printer::destination().kind, Destination::file);
    EXPECT_EQ(printer::destination().target, "C:\\out\\print.txt");
    ScopedEnv command("QTEDIT_PRN", "|keep_input print.txt");
    EXPECT_EQ(printer::destination().kind, Destination::command);
    EXPECT_EQ(printer::destination().target, "keep_input print.txt");
    std::string why;
    ScopedEnv missing("QTEDIT_PRN", "|no-such-printer-program /x");
    EXPECT_FALSE(printer::ready(printer::status(&why)));
    EXPECT_EQ(why, "no-such-printer-program: command not found");
    ScopedEnv builtin("QTEDIT_PRN", "|type con > nul");  // cmd.exe's own: nothing to look for
    EXPECT_TRUE(printer::ready(printer::status(&why))) << why;
}

}  // namespace
