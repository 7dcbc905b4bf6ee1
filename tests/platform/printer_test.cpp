// The printer device: where jobs go, the ready test and the jobs themselves.
#include "platform/printer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/print_file.h"

using printer::Destination;

namespace {

class Printer : public PrintFileTest {
protected:
    static int status_for(const std::string& setting) {
        return printer::status_of(printer::parse_destination(setting.c_str()));
    }
    static int print_job(const std::string& setting, const std::string& text) {
        printer::Job* job = printer::open_job(printer::parse_destination(setting.c_str()));
        if (!job) return -1;
        printer::write(job, text.data(), text.size());
        return printer::close_job(job);
    }
};

}  // namespace

TEST_F(Printer, TheSettingNamesAFileOrACommand) {
    Destination f = printer::parse_destination("/tmp/out.txt");
    EXPECT_EQ(f.kind, Destination::file);
    EXPECT_EQ(f.target, "/tmp/out.txt");
    Destination c = printer::parse_destination("|lp -d office");
    EXPECT_EQ(c.kind, Destination::command);
    EXPECT_EQ(c.target, "lp -d office");
    if (!printer::command_exists("lpstat")) {
        // Without a print system there is no default printer.
        EXPECT_EQ(printer::parse_destination(nullptr).kind, Destination::none);
        EXPECT_EQ(printer::parse_destination("").kind, Destination::none);
        EXPECT_FALSE(printer::ready(status_for("")));
        EXPECT_EQ(printer::open_job(printer::parse_destination(nullptr)), nullptr);
    }
}

TEST_F(Printer, ReadyNeedsSelectedAndNoError) {
    using namespace printer;
    EXPECT_TRUE(ready(STATUS_SELECTED));
    EXPECT_TRUE(ready(STATUS_SELECTED | 0x80 | 0x40));  // busy and acknowledge do not matter
    EXPECT_FALSE(ready(0));
    EXPECT_FALSE(ready(STATUS_SELECTED | STATUS_TIMEOUT));
    EXPECT_FALSE(ready(STATUS_SELECTED | STATUS_IO_ERROR));
    EXPECT_FALSE(ready(STATUS_SELECTED | STATUS_OUT_OF_PAPER));
}

TEST_F(Printer, FileDestinations) {
    EXPECT_TRUE(printer::ready(status_for(printed)));
    EXPECT_FALSE(std::filesystem::exists(printed)) << "the test must not leave a file behind";
    EXPECT_EQ(print_job(printed, "x"), 0);
    EXPECT_TRUE(printer::ready(status_for(printed)));  // an existing file is appended to

    EXPECT_FALSE(printer::ready(status_for(dir + "/missing/out.txt")));
    EXPECT_FALSE(printer::ready(status_for(dir)));                     // a directory
    EXPECT_FALSE(printer::ready(status_for("/proc/qtedit-printer")));  // cannot be made
    std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(printer::ready(status_for(fifo)));  // nobody reads it: switched off
}

TEST_F(Printer, FileInADirectoryThatCannotBeWritten) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes everywhere";
    std::string locked = dir + "/locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
    EXPECT_FALSE(printer::ready(status_for(locked + "/out.txt")));
    EXPECT_EQ(print_job(locked + "/out.txt", "x"), 1);
}

TEST_F(Printer, CommandDestinations) {
    EXPECT_TRUE(printer::ready(status_for("|cat >/dev/null")));
    EXPECT_TRUE(printer::ready(status_for("|/bin/sh -c true")));
    EXPECT_FALSE(printer::ready(status_for("|qtedit-no-such-command -x")));
    EXPECT_FALSE(printer::ready(status_for("|/bin/qtedit-no-such-command")));
    EXPECT_FALSE(printer::ready(status_for("|/tmp")));
    EXPECT_FALSE(printer::ready(status_for("|")));
}

TEST_F(Printer, JobsAppendInOrder) {
    EXPECT_EQ(print_job(printed, "first\n\f"), 0);
    EXPECT_EQ(print_job(printed, "second\n\f"), 0);
    EXPECT_EQ(printed_text(), "first\n\fsecond\n\f");
}

TEST_F(Printer, OnlyLineAndFormFeedsPassAsControlBytes) {
    EXPECT_EQ(print_job(printed, std::string("a\tb\rc\x1b[0m\x7f\n\f\xc4\0z", 15)), 0);
    EXPECT_EQ(printed_text(), std::string("a b c [0m \n\f\xe2\x94\x80 z"));
}

TEST_F(Printer, ScreenCharactersGoOutInUtf8) {
    EXPECT_EQ(print_job(printed, "File Name: M\x81ller.741\n\f"), 0);  // CP437 0x81 is u-umlaut
    EXPECT_EQ(printed_text(), "File Name: M\xc3\xbcller.741\n\f");
}

TEST_F(Printer, FormattedText) {
    printer::Job* job = printer::open_job(printer::parse_destination(printed.c_str()));
    ASSERT_NE(job, nullptr);
    printer::print(job, "M%d: %s|%-5s|\n", 3, "12", "ab");
    EXPECT_EQ(printed_text(), "<none>");  // nothing goes out before the job is closed
    EXPECT_EQ(printer::close_job(job), 0);
    EXPECT_EQ(printed_text(), "M3: 12|ab   |\n");
}

TEST_F(Printer, PipedJobs) {
    EXPECT_EQ(print_job("|cat >>" + printed, "one\n"), 0);
    EXPECT_EQ(print_job("|cat >>" + printed, "two\n"), 0);
    EXPECT_EQ(printed_text(), "one\ntwo\n");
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
    EXPECT_EQ(printer::command_word("  lp -d office"), "lp");
    EXPECT_EQ(printer::command_word(""), "");
    // Settings written in front of a command belong to it; the command is the word after them.
    EXPECT_EQ(printer::command_word("LANG=C PRINTER=office lpr -h"), "lpr");
    EXPECT_EQ(printer::command_word("=x lp"), "=x");
    EXPECT_EQ(printer::command_word("./a=b lp"), "./a=b");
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
        std::ofstream(dir + "/" + name) << "#!/bin/sh\n" << body;
        chmod((dir + "/" + name).c_str(), 0755);
    };
    script("lpstat", R"(case "$*" in
  "-d") echo "system default destination: office" ;;
  "-l -p office") echo "printer office is idle.  enabled since Mon" ;;
  "-a office"|"-a attic") echo "$2 accepting requests since Mon" ;;
  "-l -p attic") echo "printer attic disabled since Mon -" ;;
  *) echo "lpstat: Invalid destination name in list" >&2; exit 1 ;;
esac
)");
    script("lp", "cat >>\"$0.out\"\n");
    struct PathGuard {
        std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
        ~PathGuard() { setenv("PATH", old.c_str(), 1); }
    } path;
    setenv("PATH", (dir + ":" + path.old).c_str(), 1);

    Destination d = printer::parse_destination(nullptr);
    EXPECT_EQ(d.kind, Destination::command);
    EXPECT_EQ(d.target, "lp");
    EXPECT_TRUE(printer::ready(printer::status_of(d)));
    EXPECT_TRUE(printer::ready(status_for("|lp -d office")));
    EXPECT_FALSE(printer::ready(status_for("|lp -d attic")));
    EXPECT_FALSE(printer::ready(status_for("|lp -d cellar")));
    setenv("LPDEST", "attic", 1);
    EXPECT_FALSE(printer::ready(printer::status_of(d)));
    unsetenv("LPDEST");
    // The printer set in front of the command itself.
    EXPECT_TRUE(printer::ready(status_for("|LANG=C lp")));
    EXPECT_FALSE(printer::ready(status_for("|LPDEST=attic lp")));
    EXPECT_FALSE(printer::ready(status_for("|PRINTER=attic LANG=C lp")));
    setenv("LPDEST", "attic", 1);
    EXPECT_TRUE(printer::ready(status_for("|LPDEST=office lp")));
    unsetenv("LPDEST");

    printer::Job* job = printer::open_job(d);
    ASSERT_NE(job, nullptr);
    printer::print(job, "page\n\f");
    EXPECT_EQ(printer::close_job(job), 0);
    std::ifstream out(dir + "/lp.out");
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "page\n\f");
}

TEST_F(Printer, RelativeNamesMeanTheStartDirectory) {
    // The file selector moves the current directory as the user browses; a relative setting
    // still means the directory the program started in.
    struct CwdGuard {
        std::string old = std::filesystem::current_path();
        ~CwdGuard() { EXPECT_EQ(chdir(old.c_str()), 0); }
    } cwd;
    Destination file = printer::parse_destination("qtedit-prints.txt");
    ASSERT_EQ(file.target.front(), '/') << file.target;
    const std::string start = file.target.substr(0, file.target.rfind('/'));
    std::ofstream(dir + "/prt") << "#!/bin/sh\ncat >/dev/null\n";
    chmod((dir + "/prt").c_str(), 0755);
    const std::string prt = std::filesystem::relative(dir + "/prt", start);

    const std::string elsewhere = dir + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
    ASSERT_EQ(chdir(elsewhere.c_str()), 0);
    EXPECT_EQ(printer::parse_destination("qtedit-prints.txt").target, file.target);
    EXPECT_TRUE(printer::ready(status_for("|" + prt))) << prt;
    // A command runs there as well.
    EXPECT_EQ(print_job("|pwd -P >>" + printed, ""), 0);
    EXPECT_EQ(printed_text(), std::filesystem::canonical(start).string() + "\n");
}
