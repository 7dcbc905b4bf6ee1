// SPDX-License-Identifier: GPL-3.0-or-later
// The printer device: where jobs go, the ready test and the jobs themselves.
#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/print_file.h"
#include "support/process_groups.h"

using printer::Destination;

namespace {

// Hands the job's text over, waiting without keys: 0 when it was printed, 1 when it failed.
int close_job(printer::JobHandle job) {
    // The job moves into finish_job, so the caller's handle is used up. Every end other than
    // printed, whether failed, timed out or cancelled, comes back as 1.
    return printer::finish_job(std::move(job), platform::wait_without_keys).end ==
                   printer::JobResult::printed
               ? 0
               : 1;
}

class Printer : public PrintFileTest {
protected:
    // Asks for the status bits only; no job is opened, so it can be called before or after a job
    // without printing anything.
    static int status_for(const std::string& setting) {
        return printer::status_of(printer::parse_destination(setting.c_str()));
    }
    // Runs a whole job: open, write, close. It returns -1 only when no job could be opened, so a
    // test expecting 1 also shows that open_job gave a handle and that the failure came out at the
    // close.
    static int print_job(const std::string& setting, const std::string& text) {
        printer::JobHandle job = printer::open_job(printer::parse_destination(setting.c_str()));
        if (!job) return -1;
        // The length goes along with the pointer, so text with a zero byte in it is handed over
        // whole.
        printer::write(job.get(), text.data(), text.size());
        return close_job(std::move(job));
    }
};

}  // namespace

// A leading "|" marks a command and is cut off the target; the rest of the line, arguments
// included, stays as one string. A setting without the bar is a file path.
TEST_F(Printer, TheSettingNamesAFileOrACommand) {
    Destination f = printer::parse_destination("/tmp/out.txt");
    EXPECT_EQ(f.kind, Destination::file);
    EXPECT_EQ(f.target, "/tmp/out.txt");
    Destination c = printer::parse_destination("|lp -d office");
    EXPECT_EQ(c.kind, Destination::command);
    EXPECT_EQ(c.target, "lp -d office");
    // With lpstat installed the answer for an unset setting depends on how that machine is set up,
    // so these checks run only where it is missing. Null and the empty string must give the same
    // result.
    if (!printer::command_exists("lpstat")) {
        // Without a print system there is no default printer.
        EXPECT_EQ(printer::parse_destination(nullptr).kind, Destination::none);
        EXPECT_EQ(printer::parse_destination("").kind, Destination::none);
        EXPECT_FALSE(printer::ready(status_for("")));
        // A destination of kind none gives a null handle, so callers have to test the handle
        // before writing to it.
        EXPECT_EQ(printer::open_job(printer::parse_destination(nullptr)), nullptr);
    }
}

TEST_F(Printer, ReadyNeedsSelectedAndNoError) {
    using namespace printer;
    // Two conditions must hold together: the selected bit is set, and none of the timeout, I/O
    // error and out of paper bits is. One error bit outweighs the selected bit.
    EXPECT_TRUE(ready(STATUS_SELECTED));
    EXPECT_TRUE(ready(STATUS_SELECTED | 0x80 | 0x40));  // busy and acknowledge do not matter
    EXPECT_FALSE(ready(0));
    EXPECT_FALSE(ready(STATUS_SELECTED | STATUS_TIMEOUT));
    EXPECT_FALSE(ready(STATUS_SELECTED | STATUS_IO_ERROR));
    EXPECT_FALSE(ready(STATUS_SELECTED | STATUS_OUT_OF_PAPER));
}

TEST_F(Printer, FileDestinations) {
    // The order matters here: the status is asked while the file does not exist yet, then the next
    // check shows that asking did not create it. Only the job after that makes the file.
    EXPECT_TRUE(printer::ready(status_for(printed)));
    EXPECT_FALSE(std::filesystem::exists(printed)) << "the test must not leave a file behind";
    EXPECT_EQ(print_job(printed, "x"), 0);
    EXPECT_TRUE(printer::ready(status_for(printed)));  // an existing file is appended to

    EXPECT_FALSE(printer::ready(status_for(dir + "/missing/out.txt")));
    EXPECT_FALSE(printer::ready(status_for(dir)));                     // a directory
    EXPECT_FALSE(printer::ready(status_for("/proc/qtedit-printer")));  // cannot be made
    std::string fifo = dir + "/fifo";
    // Opening a FIFO for writing normally blocks until a reader comes. This one has no reader, so
    // a status test that waited for one would hang here instead of answering.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(printer::ready(status_for(fifo)));  // nobody reads it: switched off
}

TEST_F(Printer, FileInADirectoryThatCannotBeWritten) {
    // Permission bits do not stop root, so under root the directory would be writable and both
    // expectations would fail.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes everywhere";
    std::string locked = dir + "/locked";
    // Mode 0555 lets the directory be listed and entered but not changed, so no new file can be
    // made in it.
    ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
    EXPECT_FALSE(printer::ready(status_for(locked + "/out.txt")));
    // The result is 1 and not -1: a job is opened even for a file that cannot be made, and
    // finishing it reports the failure.
    EXPECT_EQ(print_job(locked + "/out.txt", "x"), 1);
}

TEST_F(Printer, CommandDestinations) {
    // Only the command is looked up, not what follows it: here "cat" is found on the search path,
    // and in the next line "/bin/sh" is found by its full path.
    EXPECT_TRUE(printer::ready(status_for("|cat >/dev/null")));
    EXPECT_TRUE(printer::ready(status_for("|/bin/sh -c true")));
    EXPECT_FALSE(printer::ready(status_for("|qtedit-no-such-command -x")));
    EXPECT_FALSE(printer::ready(status_for("|/bin/qtedit-no-such-command")));
    // This path exists and is normally marked executable, but as a directory it cannot be run, so
    // the execute bit alone does not make a command.
    EXPECT_FALSE(printer::ready(status_for("|/tmp")));
    EXPECT_FALSE(printer::ready(status_for("|")));
}

TEST_F(Printer, JobsAppendInOrder) {
    // Each print_job closes its job before the next one opens, which fixes the order. The second
    // job has to add to the file, since truncating it would lose "first".
    EXPECT_EQ(print_job(printed, "first\n\f"), 0);
    EXPECT_EQ(print_job(printed, "second\n\f"), 0);
    EXPECT_EQ(printed_text(), "first\n\fsecond\n\f");
}

TEST_F(Printer, OnlyLineAndFormFeedsPassAsControlBytes) {
    // The explicit length of 15 is needed because the literal holds a zero byte; without it the
    // string would stop after 0xC4 and lose the last two bytes.
    EXPECT_EQ(print_job(printed, std::string("a\tb\rc\x1b[0m\x7f\n\f\xc4\0z", 15)), 0);
    // Tab, carriage return, escape, 0x7F and the zero byte each turn into one space, so columns
    // keep their width. The rest of the escape sequence, "[0m", is plain text and stays. 0xC4 is
    // the horizontal box line in CP437 and leaves as three UTF-8 bytes.
    EXPECT_EQ(printed_text(), std::string("a b c [0m \n\f\xe2\x94\x80 z"));
}

TEST_F(Printer, ScreenCharactersGoOutInUtf8) {
    EXPECT_EQ(print_job(printed, "File Name: M\x81ller.741\n\f"), 0);  // CP437 0x81 is u-umlaut
    EXPECT_EQ(printed_text(), "File Name: M\xc3\xbcller.741\n\f");
}

TEST_F(Printer, FormattedText) {
    printer::JobHandle job = printer::open_job(printer::parse_destination(printed.c_str()));
    ASSERT_NE(job, nullptr);
    // The format works as in printf: "%-5s" pads "ab" on the right to five columns, which gives
    // "ab   " between the bars.
    printer::print(job.get(), "M%d: %s|%-5s|\n", 3, "12", "ab");
    EXPECT_EQ(printed_text(), "<none>");  // nothing goes out before the job is closed
    EXPECT_EQ(close_job(std::move(job)), 0);
    EXPECT_EQ(printed_text(), "M3: 12|ab   |\n");
}

TEST_F(Printer, PipedJobs) {
    // Everything after the bar goes to a shell, so the redirection works. Each job starts the
    // command anew, and ">>" is what keeps the first job's text when the second one runs.
    EXPECT_EQ(print_job("|cat >>" + printed, "one\n"), 0);
    EXPECT_EQ(print_job("|cat >>" + printed, "two\n"), 0);
    EXPECT_EQ(printed_text(), "one\ntwo\n");
    // Here cat takes the whole job first, so the exit status 3 is the only thing that can make it
    // fail.
    EXPECT_EQ(print_job("|cat >/dev/null; exit 3", "x"), 1);  // the command failed
    EXPECT_EQ(print_job("|qtedit-no-such-command", "x"), 1);
    // A command that reads nothing: the job fails, the editor goes on.
    EXPECT_EQ(print_job("|exit 0", std::string(1 << 20, 'x')), 1);
}

TEST_F(Printer, DefaultPrinterOfLpstat) {
    struct Case {
        const char* output;
        const char* name;
    };
    // The name is what follows the colon, without the newline. A colon alone is not enough: the
    // last case has one too, but it is an error message and must give no name.
    const Case cases[] = {
        {"system default destination: office\n", "office"},
        {"system default destination: HP_LaserJet_4\n", "HP_LaserJet_4"},
        {"no system default destination\n", ""},
        {"", ""},
        {"lpstat: Bad file descriptor\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(printer::parse_default_printer(c.output), c.name);
}

TEST_F(Printer, PrinterNamedOnTheCommandLine) {
    struct Case {
        const char* command;
        const char* name;
    };
    // The option's value may stand apart or be joined on, as in "-d office" and "-doffice", and
    // other options may come before or after it. The program's name decides which letter counts,
    // and a directory in front of that name makes no difference.
    const Case cases[] = {
        {"lp", ""},
        {"lp -d office", "office"},
        {"lp -n 2 -doffice", "office"},
        {"/usr/bin/lp -d office -o raw", "office"},
        {"lpr -P home", "home"},
        {"lpr -Phome", "home"},
        {"lpr -d home", ""},  // lpr names its printer with -P
    };
    for (const Case& c : cases)
        EXPECT_EQ(printer::printer_named_in(c.command), c.name) << c.command;
}

TEST_F(Printer, PrinterStateOfLpstat) {
    using namespace printer;
    const char* accepting = "office accepting requests since Mon 21 Dec 2026 09:00:00\n";
    const char* refusing = "office not accepting requests since Mon 21 Dec 2026 09:00:00 -\n";
    struct Case {
        const char* p;
        const char* a;
        int bits;
    };
    // Both texts count. A printer that is idle or printing gives the selected bit only if its
    // queue also accepts requests; disabled or refusing gives 0. The media-empty alert adds the
    // paper bit and leaves selected set, which ready() still turns down. Empty texts give 0.
    const Case cases[] = {
        {"printer office is idle.  enabled since Mon 21 Dec 2026\n", accepting, STATUS_SELECTED},
        {"printer office now printing office-12.  enabled since Mon\n", accepting, STATUS_SELECTED},
        {"printer office disabled since Mon 21 Dec 2026 -\n\tPaused\n", accepting, 0},
        {"printer office is idle.  enabled since Mon\n", refusing, 0},
        {"printer office is idle.  enabled since Mon\n\tAlerts: media-empty-error\n", accepting,
         STATUS_SELECTED | STATUS_OUT_OF_PAPER},
        {"", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_printer_state(c.p, c.a), c.bits) << c.p << c.a;
}

TEST_F(Printer, CommandWordAndSearch) {
    // Blanks in front of the command are skipped.
    EXPECT_EQ(printer::command_word("  lp -d office"), "lp");
    EXPECT_EQ(printer::command_word(""), "");
    // Settings written in front of a command belong to it; the command is the word after them.
    EXPECT_EQ(printer::command_word("LANG=C PRINTER=office lpr -h"), "lpr");
    // A word counts as a setting only if a proper variable name stands before the "=". Here
    // nothing does, and in "./a=b" the part before it holds a dot and a slash, so both words are
    // the command itself.
    EXPECT_EQ(printer::command_word("=x lp"), "=x");
    EXPECT_EQ(printer::command_word("./a=b lp"), "./a=b");
    // The setting in front must be passed over here as well, otherwise "lpr" would not be
    // recognised and its -P not read.
    EXPECT_EQ(printer::printer_named_in("LANG=C lpr -P attic"), "attic");
    EXPECT_TRUE(printer::command_exists("sh"));
    EXPECT_TRUE(printer::command_exists("/bin/sh"));
    EXPECT_FALSE(printer::command_exists("qtedit-no-such-command"));
    EXPECT_FALSE(printer::command_exists("/tmp"));
    EXPECT_FALSE(printer::command_exists(""));
}

TEST_F(Printer, LpAndItsPrintSystem) {
    // A stand-in print system on the search path: "office" is the default and ready, "attic"
    // is switched off line, nothing else exists.
    auto script = [&](const std::string& name, const std::string& body) {
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the script is made executable and run.
        std::ofstream(dir + "/" + name) << "#!/bin/sh\n" << body;
        chmod((dir + "/" + name).c_str(), 0755);
    };
    // "$*" joins the arguments with blanks, so a pattern matches only that exact order of options.
    // "$2" is the printer's name after "-a". Any other query complains on standard error and exits
    // with 1, as for a printer that does not exist.
    script("lpstat", R"(case "$*" in
  "-d") echo "system default destination: office" ;;
  "-l -p office") echo "printer office is idle.  enabled since Mon" ;;
  "-a office"|"-a attic") echo "$2 accepting requests since Mon" ;;
  "-l -p attic") echo "printer attic disabled since Mon -" ;;
  *) echo "lpstat: Invalid destination name in list" >&2; exit 1 ;;
esac
)");
    // "$0" is the path the script was found under, so the job's text ends up in lp.out beside it,
    // where the end of the test reads it.
    script("lp", "cat >>\"$0.out\"\n");
    // Holds the PATH from before the change, so it has to be made ahead of the setenv below. Its
    // destructor puts the value back even when an ASSERT leaves the test early.
    struct PathGuard {
        std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
        ~PathGuard() { setenv("PATH", old.c_str(), 1); }
    } path;
    setenv("PATH", (dir + ":" + path.old).c_str(), 1);

    // The default printer turns an unset setting into plain "lp", with no -d in it. Which printer
    // that means is settled when the status is asked.
    Destination d = printer::parse_destination(nullptr);
    EXPECT_EQ(d.kind, Destination::command);
    EXPECT_EQ(d.target, "lp");
    EXPECT_TRUE(printer::ready(printer::status_of(d)));
    EXPECT_TRUE(printer::ready(status_for("|lp -d office")));
    // "attic" accepts requests but is disabled, and "cellar" makes lpstat fail; either one is
    // enough for not ready.
    EXPECT_FALSE(printer::ready(status_for("|lp -d attic")));
    EXPECT_FALSE(printer::ready(status_for("|lp -d cellar")));
    // The same destination, parsed earlier, now gives another answer, so LPDEST is looked at by
    // status_of and not fixed at parsing.
    setenv("LPDEST", "attic", 1);
    EXPECT_FALSE(printer::ready(printer::status_of(d)));
    unsetenv("LPDEST");
    // The printer set in front of the command itself.
    EXPECT_TRUE(printer::ready(status_for("|LANG=C lp")));
    EXPECT_FALSE(printer::ready(status_for("|LPDEST=attic lp")));
    EXPECT_FALSE(printer::ready(status_for("|PRINTER=attic LANG=C lp")));
    // Now the environment and the command disagree: LPDEST is "attic" outside and "office" in
    // front of lp. The one in front wins, as it does when the shell runs the command.
    setenv("LPDEST", "attic", 1);
    EXPECT_TRUE(printer::ready(status_for("|LPDEST=office lp")));
    unsetenv("LPDEST");

    printer::JobHandle job = printer::open_job(d);
    ASSERT_NE(job, nullptr);
    printer::print(job.get(), "page\n\f");
    // The job must have ended before lp.out is read below, since the text is there for certain
    // only once the command is done.
    EXPECT_EQ(close_job(std::move(job)), 0);
    std::ifstream out(dir + "/lp.out");
    // The extra parentheses around the first argument keep this line from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "page\n\f");
}

TEST_F(Printer, RelativeNamesMeanTheStartDirectory) {
    // The file selector moves the current directory as the user browses; a relative setting
    // still means the directory the program started in.
    struct CwdGuard {
        // Taken before the test changes directory and restored on every way out, so the tests that
        // follow start from the same place.
        std::string old = std::filesystem::current_path();
        ~CwdGuard() { EXPECT_EQ(chdir(old.c_str()), 0); }
    } cwd;
    Destination file = printer::parse_destination("qtedit-prints.txt");
    ASSERT_EQ(file.target.front(), '/') << file.target;
    // Cutting the absolute name at its last slash gives the directory that relative names are
    // joined to: "/a/b/qtedit-prints.txt" gives "/a/b".
    const std::string start = file.target.substr(0, file.target.rfind('/'));
    std::ofstream(dir + "/prt") << "#!/bin/sh\ncat >/dev/null\n";
    chmod((dir + "/prt").c_str(), 0755);
    // The path from the start directory to the script, for instance "../../tmp/t/prt" when
    // starting in "/home/u". It is used only after the change of directory below, so it has to be
    // resolved from the start directory and not from the current one.
    const std::string prt = std::filesystem::relative(dir + "/prt", start);

    const std::string elsewhere = dir + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
    ASSERT_EQ(chdir(elsewhere.c_str()), 0);
    EXPECT_EQ(printer::parse_destination("qtedit-prints.txt").target, file.target);
    EXPECT_TRUE(printer::ready(status_for("|" + prt))) << prt;
    // A command runs there as well.
    EXPECT_EQ(print_job("|pwd -P >>" + printed, ""), 0);
    // "pwd -P" prints the path with symbolic links resolved, so the expected path has to be made
    // canonical too. The job itself was empty, and an empty job still runs its command and counts
    // as printed.
    EXPECT_EQ(printed_text(), std::filesystem::canonical(start).string() + "\n");
}

namespace {

// A print system of stand-ins on the search path, as in LpAndItsPrintSystem, and the PATH put
// back afterwards. `default_printer`: what "lpstat -d" names ("" for none).
class StandInPrintSystem {
public:
    StandInPrintSystem(const std::string& dir, const std::string& default_printer) : dir_(dir) {
        // Only the answer to "-d" depends on the constructor's argument. "attic" reports a second
        // line, "Paused", indented with a tab, so that a reason spread over two lines can be
        // tested.
        script("lpstat",
               "case \"$*\" in\n"
               "  \"-d\") " +
                   (default_printer.empty()
                        ? std::string("echo \"no system default destination\"")
                        : "echo \"system default destination: " + default_printer + "\"") +
                   " ;;\n"
                   "  \"-l -p office\") echo \"printer office is idle.  enabled since "
                   "Mon\" ;;\n"
                   "  \"-l -p attic\") echo \"printer attic disabled since Mon -\"; "
                   "echo \"\tPaused\" ;;\n"
                   "  \"-a office\"|\"-a attic\") echo \"$2 accepting requests since "
                   "Mon\" ;;\n"
                   "  *) echo \"lpstat: Invalid destination name in list\" >&2; exit 1 "
                   ";;\n"
                   "esac\n");
        // This lp reads the job to its end and throws it away, because these tests look at the
        // status and the reasons only.
        script("lp", "cat >/dev/null\n");
        setenv("PATH", (dir + ":" + old_).c_str(), 1);
    }
    ~StandInPrintSystem() { setenv("PATH", old_.c_str(), 1); }

private:
    void script(const std::string& name, const std::string& body) {
        std::ofstream(dir_ + "/" + name) << "#!/bin/sh\n" << body;
        chmod((dir_ + "/" + name).c_str(), 0755);
    }
    std::string dir_;
    std::string old_ = std::getenv("PATH") ? std::getenv("PATH") : "";
};

// Returns the reason that status_of writes through its second argument, and also fails the test if
// the destination turns out to be ready.
std::string why_not_ready(const std::string& setting) {
    std::string why;
    int bits = printer::status_of(printer::parse_destination(setting.c_str()), &why);
    EXPECT_FALSE(printer::ready(bits)) << setting;
    return why;
}

}  // namespace

TEST_F(Printer, WhyAPrinterIsNotReady) {
    std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // For a command the reason names just the command word, without "-x". For a file it starts
    // with the path, followed by the system's own error text where there is one.
    struct Case {
        std::string setting, why;
    } cases[] = {
        {"|qtedit-no-such-command -x", "qtedit-no-such-command: command not found"},
        {"|", "QTEDIT_PRN names no command after its \"|\""},
        {dir + "/missing/out.txt", dir + "/missing/out.txt: No such file or directory"},
        {dir, dir + ": Is a directory"},
        {fifo, fifo + ": nobody reads it"},
    };
    for (const Case& c : cases) EXPECT_EQ(why_not_ready(c.setting), c.why) << c.setting;
    // The text set beforehand shows that a ready printer clears the reason, so an old reason
    // cannot be left standing.
    std::string why = "unchanged";
    EXPECT_TRUE(
        printer::ready(printer::status_of(printer::parse_destination(printed.c_str()), &why)));
    EXPECT_EQ(why, "");
}

// The shell runs the command: one in the shell's own words is left to it, not looked for.
TEST_F(Printer, ACommandInTheShellsOwnWordsIsReady) {
    // The first words here, such as "exec", "(cat" or "cat>/dev/null", are not names of files to
    // be found. Looking them up like an ordinary command would call working settings not ready.
    for (const char* setting :
         {"|exec cat >/dev/null", "|(cat >/dev/null)", "|\"/bin/cat\" >/dev/null", "|cat>/dev/null",
          "|{ cat; } >/dev/null"})
        EXPECT_TRUE(printer::ready(status_for(setting))) << setting;
}

TEST_F(Printer, WhyLpIsNotReady) {
    {
        StandInPrintSystem lp(dir, "office");
        // The two lines from lpstat become one: the line break and the tab shrink to a single
        // blank, and "lpstat: " goes in front. In the next check the message already starts with
        // "lpstat: " and does not get it twice.
        EXPECT_EQ(why_not_ready("|lp -d attic"),
                  "lpstat: printer attic disabled since Mon - Paused");
        EXPECT_EQ(why_not_ready("|lp -d cellar"), "lpstat: Invalid destination name in list");
    }
    {
        StandInPrintSystem lp(dir, "");
        EXPECT_EQ(why_not_ready("|lp"),
                  "lp: no default printer; name one (lp -d NAME) or set one (lpoptions -d NAME)");
        // Nothing set up at all: where to set a printer up.
        std::string why;
        // Only two fragments of this reason are checked, the variable and the lpoptions command,
        // so the wording around them can change.
        EXPECT_FALSE(printer::ready(printer::status_of(printer::parse_destination(nullptr), &why)));
        EXPECT_NE(why.find("QTEDIT_PRN"), std::string::npos) << why;
        EXPECT_NE(why.find("lpoptions -d"), std::string::npos) << why;
    }
}

TEST_F(Printer, AFailedJobSaysWhy) {
    struct Case {
        std::string setting, why;
    } cases[] = {
        {"|cat >/dev/null; echo 'lp: Error - the printer is off' >&2; exit 2",
         "The print command ended with exit status 2: lp: Error - the printer is off"},
        {"|cat >/dev/null; kill -9 $$", "The print command was ended by signal 9"},
        {"|exit 0", "The print command stopped reading before the end of the job"},
    };
    // In the first two cases cat reads the whole job, so the reason comes from how the command
    // ended; "$$" is the shell itself, which dies by the signal. In the third the exit status is
    // 0, yet the job fails because its text was not taken.
    for (const Case& c : cases) {
        printer::JobHandle job = printer::open_job(printer::parse_destination(c.setting.c_str()));
        // The string is a temporary and is gone after this statement, before finish_job runs. One
        // megabyte is far more than a pipe holds by default, so a command that does not read
        // cannot go unnoticed.
        printer::write(job.get(), std::string(1 << 20, 'x').data(), 1 << 20);
        printer::JobResult r = printer::finish_job(std::move(job), platform::wait_without_keys);
        EXPECT_EQ(r.end, printer::JobResult::failed) << c.setting;
        EXPECT_EQ(r.why, c.why) << c.setting;
    }
}

// A command that says a great deal before it fails: the reason ends with its last words, the
// front cut away, in a few lines' worth.
TEST_F(Printer, AFailedJobsReasonEndsWithTheCommandsLastWords) {
    const std::string prefix = "The print command ended with exit status 1: ...";
    // Both commands say far more than a pipe can hold: 60000 lines of 18 bytes are 1,080,000
    // bytes. Their error output has to be read while they run, or they would block and never reach
    // the exit.
    const std::string cases[] = {
        // a megabyte of lines, the reason last, blank lines after it
        "yes 'a line of chatter' | head -n 60000 >&2; echo LAST-LINE >&2; echo >&2",
        // a megabyte in one line, the reason at its end
        "head -c 1000000 /dev/zero | tr '\\0' x >&2; echo LAST-LINE >&2",
    };
    for (const std::string& said : cases) {
        std::string setting = "|cat >/dev/null; " + said + "; exit 1";
        printer::JobHandle job = printer::open_job(printer::parse_destination(setting.c_str()));
        printer::print(job.get(), "page\n\f");
        printer::JobResult r = printer::finish_job(std::move(job), platform::wait_without_keys);
        EXPECT_EQ(r.end, printer::JobResult::failed) << said;
        EXPECT_EQ(r.why.substr(0, prefix.size()), prefix) << r.why;
        // In the first case the last line follows another line, and the break between them becomes
        // a blank. In the second the x bytes have no newline after them, so the last words join on
        // directly. The empty line at the end is dropped.
        EXPECT_TRUE(r.why.ends_with(" LAST-LINE") || r.why.ends_with("xLAST-LINE")) << r.why;
        // After the prefix with its "..." at most 200 bytes of the command's output may follow,
        // however much it said.
        EXPECT_LE(r.why.size(), prefix.size() + 200) << r.why;
    }
}

TEST_F(Printer, AJobThatDoesNotEndIsEndedWithItsGroup) {
    const std::string group = dir + "/group";
    // One sleep runs in the background and one in the foreground, so ending the shell alone would
    // leave processes behind. The group check afterwards notices them.
    const std::string setting = "|" + note_group(group) + "; sleep 30 & sleep 30";
    auto job = [&] {
        printer::JobHandle j = printer::open_job(printer::parse_destination(setting.c_str()));
        printer::print(j.get(), "page\n\f");
        return j;
    };

    // The job is opened inside the finish_job call below, so the one second limit is in force for
    // the opening as well as for the wait.
    setenv("QTEDIT_PRN_TIMEOUT", "1", 1);
    printer::JobResult timed_out = printer::finish_job(job(), platform::wait_without_keys);
    unsetenv("QTEDIT_PRN_TIMEOUT");
    EXPECT_EQ(timed_out.end, printer::JobResult::timed_out);
    EXPECT_EQ(timed_out.why, "The print command did not finish within 1 s and was ended");
    EXPECT_TRUE(group_gone(group_in(group)));
    // The second job uses the same file. A number left over from the first would make give_up stop
    // at once, before the new command is running.
    std::remove(group.c_str());

    // The user gives up once the command is running.
    auto give_up = [&](pollfd* fds, size_t count, int) {
        // Until the group is noted this waits in steps of 20 ms, ignoring the time asked for, so
        // that it looks again soon. Returning false is how a wait function tells finish_job that
        // the user gave up.
        if (group_in(group) == 0) return platform::wait_without_keys(fds, count, 20);
        return false;
    };
    printer::JobResult cancelled = printer::finish_job(job(), give_up);
    EXPECT_EQ(cancelled.end, printer::JobResult::cancelled);
    // A cancelled job has no reason to show, since it was the user who ended it.
    EXPECT_EQ(cancelled.why, "");
    EXPECT_TRUE(group_gone(group_in(group)));
}

TEST_F(Printer, TheTimeLimitSetting) {
    struct Case {
        const char* setting;
        // The setting is in seconds and the result in milliseconds: "5" gives 5000. Unset, empty,
        // zero, negative or followed by other characters, as in "5s", it falls back to 30000.
        int ms;
    } cases[] = {
        {nullptr, 30'000}, {"5", 5'000},  {"120", 120'000}, {"0", 30'000},
        {"-3", 30'000},    {"x", 30'000}, {"5s", 30'000},   {"", 30'000},
    };
    for (const Case& c : cases) {
        // A null entry stands for an unset variable and needs its own branch, because setenv must
        // not be given a null value.
        if (c.setting)
            setenv("QTEDIT_PRN_TIMEOUT", c.setting, 1);
        else
            unsetenv("QTEDIT_PRN_TIMEOUT");
        EXPECT_EQ(printer::job_time_limit_ms(), c.ms) << (c.setting ? c.setting : "(unset)");
    }
    unsetenv("QTEDIT_PRN_TIMEOUT");
}

// The reader of a FIFO goes away in the middle of a job: the job fails, the program goes on.
TEST_F(Printer, AFifoWhoseReaderGoesAwayFailsTheJob) {
    std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // With O_NONBLOCK the reading end opens at once although nobody writes yet. It has to be open
    // before the job starts, because a FIFO without a reader counts as switched off.
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    printer::JobHandle job = printer::open_job(printer::parse_destination(fifo.c_str()));
    printer::write(job.get(), std::string(1 << 20, 'x').data(), 1 << 20);
    auto reader_leaves = [&](pollfd* fds, size_t count, int timeout_ms) {
        // Runs at the first wait, when the job still has text left to send. Setting the descriptor
        // to -1 keeps later waits from closing the same number again, which could by then belong
        // to another file.
        if (reader >= 0) close(reader);  // once the pipe is full
        reader = -1;
        return platform::wait_without_keys(fds, count, timeout_ms);
    };
    printer::JobResult r = printer::finish_job(std::move(job), reader_leaves);
    EXPECT_EQ(r.end, printer::JobResult::failed);
    // The program must get the failed write as an error and not be ended by SIGPIPE; the reason is
    // then the path with the system's text for that error.
    EXPECT_EQ(r.why, fifo + ": Broken pipe");
}

TEST_F(Printer, AFifoThatTakesNothingIsGivenUpAtTheTimeLimit) {
    std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // there, but reading nothing
    ASSERT_GE(reader, 0);
    setenv("QTEDIT_PRN_TIMEOUT", "1", 1);
    printer::JobHandle job = printer::open_job(printer::parse_destination(fifo.c_str()));
    // More than the FIFO can hold, so part of the job is left waiting for a reader that takes
    // nothing until the limit of one second is over.
    printer::write(job.get(), std::string(1 << 20, 'x').data(), 1 << 20);
    printer::JobResult r = printer::finish_job(std::move(job), platform::wait_without_keys);
    unsetenv("QTEDIT_PRN_TIMEOUT");
    // The reader stays open until the job is finished. Closing it sooner would give a broken pipe
    // in place of the time limit.
    close(reader);
    EXPECT_EQ(r.end, printer::JobResult::timed_out);
    EXPECT_EQ(r.why, fifo + ": not taken within 1 s");
}
