// kestrin-session run as a script runs it: --summary without any display (one file, several
// participants pooled, different plans refused), help and version, and the starts refused
// before any window opens, each with its exit status and message.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "experiment/forced_choice.h"
#include "experiment/results_reader.h"
#include "experiment/session_run.h"
#include "experiment/session_summary.h"
#include "experiment/simulated_observer.h"
#include "tests/temp_folder.h"

using namespace kestrin::testing;

namespace {

// Fixture folder supplied by the build as a macro; tests that let the program write beside a
// results file copy the fixture into a temporary folder first.
const std::string kFixtures = KESTRIN_SESSION_FIXTURES;

// Outcome of one program run; exitCode is -1 when the program did not exit normally, for example
// when a signal killed it.
struct RunResult {
    int exitCode;
    std::string output;
    std::string errors;
};

// Runs the program with no display at all: no platform chosen, no X or Wayland display.
// environment may add variables (the locale, the language or Qt's offscreen platform);
// stdoutPath takes standard output instead of a file of the folder.
RunResult RunSession(const TempFolder& folder, const std::string& arguments,
                     const std::string& environment = "LANG=C.UTF-8",
                     const std::string& stdoutPath = "") {
    // When stdoutPath is given, standard output goes there and output stays empty, since a special
    // file such as /dev/full holds nothing to read back.
    const std::string out = stdoutPath.empty() ? folder.File("stdout") : stdoutPath;
    const std::string err = folder.File("stderr");
    // The command goes through the shell unquoted, so shell quoting in arguments takes effect: "'a
    // b'" reaches the program as one argument, and "''" as an empty one. LC_ALL is removed so that
    // LANG, from environment, decides the language: under C.UTF-8 the program speaks Japanese,
    // under en_US.UTF-8 English.
    const std::string command = "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL " +
                                environment + " " + std::string(KESTRIN_SESSION_PATH) + " " +
                                arguments + " >" + out + " 2>" + err;
    // std::system waits for the shell, so both files are complete when they are read below.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            stdoutPath.empty() ? ReadText(out) : std::string(), ReadText(err)};
}

// The program's own lines of standard error, without what Qt says about the environment.
std::string ProgramLines(const std::string& errors) {
    std::string own;
    for (std::size_t start = 0; start < errors.size();) {
        // A line runs to its line feed, or to the end when the last line has none. In
        // "ab\nkestrin-session: x", the first pass finds the LF at 2, so end is 3; the second
        // finds none, so min gives size - 1 and end is size.
        const std::size_t end = std::min(errors.find('\n', start), errors.size() - 1) + 1;
        // 17 is the length of "kestrin-session: ", so only lines that begin with the program's own
        // prefix are kept.
        if (errors.compare(start, 17, "kestrin-session: ") == 0) {
            own += errors.substr(start, end - start);
        }
        start = end;
    }
    return own;
}

// The environment that has the locale: the one the test set-up compiled, or the system's; empty
// when neither has it.
std::string LocaleEnvironment(const std::string& locale) {
    const std::string compiled = KESTRIN_TEST_LOCALES;
    // LOCPATH points the C library at the compiled locales instead of the system's.
    if (std::filesystem::exists(compiled + "/" + locale)) {
        return "LOCPATH=" + compiled + " LANG=" + locale;
    }
    // newlocale returns null when the locale is not installed, so a successful call proves that
    // plain LANG will find it; the handle is freed at once because only its existence matters.
    if (locale_t had = newlocale(LC_ALL_MASK, locale.c_str(), nullptr)) {
        freelocale(had);
        return "LANG=" + locale;
    }
    return {};
}

// copy_file with default options fails if the target already exists, so each fixture can be copied
// into a given folder only once.
std::string Copied(const TempFolder& folder, const std::string& fixture) {
    const std::string path = folder.File(fixture);
    std::filesystem::copy_file(kFixtures + "/" + fixture, path);
    return path;
}

TEST(SessionCli, SummaryOfOneFilePrintsTheTableAndWritesBesideIt) {
    TempFolder folder;
    const std::string results = Copied(folder, "P1_20261216-100000.csv");
    const RunResult r = RunSession(folder, "--summary " + results);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // Each condition holds two answers: 110 and 120 give mean 115, sd 10 / √2 = 7.0711 and se
    // 7.0711 / √2 = 5; 90 and 96 give 93, 4.2426 and 3.
    EXPECT_EQ(r.output,
              "condition,FigureKind,FinAngle,n,mean,sd,se,veridical\n"
              "1,0,15,2,115,7.0711,5,100\n"
              "5,1,15,2,93,4.2426,3,100\n");
    const std::string stem = folder.File("P1_20261216-100000");
    EXPECT_EQ(ReadText(stem + ".summary.csv"), r.output);
    EXPECT_NE(ReadText(stem + ".svg").find("<svg"), std::string::npos);
    EXPECT_TRUE(ReadText(stem + ".png").starts_with("\x89PNG\r\n\x1a\n"));
}

TEST(SessionCli, SummaryPoolsParticipantsIntoOnePlot) {
    TempFolder folder;
    for (const char* output : {"class.svg", "class.png"}) {
        const RunResult r =
            RunSession(folder, "--summary " + kFixtures + "/P1_20261216-100000.csv " + kFixtures +
                                   "/P2_20261216-110000.csv -o " + folder.File(output));
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        // The pooled rows count participants and average each participant's mean. P1's 115 and
        // P2's 130 give 122.5, sd 15 / √2 = 10.6066 and se 7.5; 93 and 90 give 91.5, 2.1213 and
        // 1.5.
        EXPECT_EQ(r.output,
                  "condition,FigureKind,FinAngle,participants,mean,sd,se,veridical\n"
                  "1,0,15,2,122.5,10.6066,7.5,100\n"
                  "5,1,15,2,91.5,2.1213,1.5,100\n");
        EXPECT_GT(ReadText(folder.File(output)).size(), 1000U) << output;
    }
    EXPECT_NE(ReadText(folder.File("class.svg")).find("<svg"), std::string::npos);
}

TEST(SessionCli, SummaryRefusesDifferentPlansAndOtherFiles) {
    TempFolder folder;
    // Each language must refuse the mix with exit 65, print nothing on standard output and leave
    // no plot behind.
    for (const auto& [lang, message] : {std::pair{"en", "different plans cannot be pooled"},
                                        std::pair{"ja", "違う計画の結果はまとめられません"}}) {
        const RunResult mixed =
            RunSession(folder, std::string("--lang ") + lang + " --summary " + kFixtures +
                                   "/P1_20261216-100000.csv " + kFixtures +
                                   "/P3_other_plan.csv -o " + folder.File("x.svg"));
        EXPECT_EQ(mixed.exitCode, 65);
        EXPECT_NE(mixed.errors.find(message), std::string::npos) << mixed.errors;
        EXPECT_EQ(mixed.output, "");
        EXPECT_FALSE(std::filesystem::exists(folder.File("x.svg")));
    }

    // A CSV whose header is not a results header is refused too, and the message names the file
    // and its first line.
    WriteText(folder.File("notes.csv"), "a,b\n1,2\n");
    const RunResult other = RunSession(folder, "--lang en --summary " + folder.File("notes.csv"));
    EXPECT_EQ(other.exitCode, 65);
    EXPECT_NE(other.errors.find("notes.csv: line 1"), std::string::npos) << other.errors;
}

TEST(SessionCli, HelpVersionAndBadCommandLines) {
    TempFolder folder;
    const RunResult help = RunSession(folder, "--help --lang en");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.starts_with("Usage:\n  kestrin-session [--participant ID]"));
    EXPECT_TRUE(RunSession(folder, "--help").output.starts_with("使い方:"));
    const RunResult version = RunSession(folder, "--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "kestrin-session " KESTRIN_PROJECT_VERSION "\n");
    // Exit 64 marks a refused command line. "-platform offscreen" is refused as an unknown option.
    // "a.csv" does not exist, yet the .jpg output is refused with 64, not a read error.
    for (const char* arguments :
         {"--bogus", "--repeats 0", "-platform offscreen", "--summary a.csv -o a.jpg"}) {
        const RunResult r = RunSession(folder, arguments);
        // The arguments are streamed into the failure message so that a failing case can be told
        // apart from the others.
        EXPECT_EQ(r.exitCode, 64) << arguments;
        EXPECT_TRUE(r.errors.starts_with("kestrin-session: ")) << r.errors;
    }
}

TEST(SessionCli, StartsRefusedBeforeAnyWindowOpens) {
    TempFolder folder;
    const std::string results = " --results " + folder.File("results");
    struct Case {
        std::string arguments;
        int exitCode;
        std::string message;
    };
    WriteText(folder.File("plan.csv"), "FinAngle,FigureKind\n30,0\n45,x\n");
    for (const Case& c : {
             // Participant IDs are checked before the plan; each refusal uses exit 64, while
             // plan-file problems use exit 2.
             Case{"--lang en --participant 'a b'", 64, "may not contain blanks"},
             Case{"--lang en --participant ../x", 64, "not '.'"},
             Case{"--lang en --participant a/b", 64, "'/' (a path separator)"},
             Case{"--participant ''", 64, "参加者IDが空です"},
             Case{"--lang en --participant=-2-3", 64,
                  "may not begin with '-': a spreadsheet would read it as a formula"},
             Case{"--participant=@x", 64, "参加者IDは '@' で始められません"},
             Case{"--participant P01 --plan " + folder.File("plan.csv"), 2,
                  "'x' は整数ではありません (" + folder.File("plan.csv") + ": 3 行目 2 列目)"},
             Case{"--participant P01 --plan " + folder.File("none.csv"), 2, "none.csv"},
         }) {
        // A shared results folder is named for every case, and the check below requires that no
        // refused start creates it.
        const RunResult r = RunSession(folder, c.arguments + results);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << ": " << r.errors;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_FALSE(std::filesystem::exists(folder.File("results"))) << c.arguments;
    }
}

// Locales that write 1,5 for 1.5 change no number in the table, on standard output or in files.
TEST(SessionCli, SummaryNumbersIgnoreTheLocale) {
    TempFolder folder;
    const std::string results = Copied(folder, "P1_20261216-100000.csv");
    const std::string expected =
        "condition,FigureKind,FinAngle,n,mean,sd,se,veridical\n"
        "1,0,15,2,115,7.0711,5,100\n"
        "5,1,15,2,93,4.2426,3,100\n";
    // Both locales write 1,5 for 1.5; the expected table is the C-locale one from the first test.
    for (const std::string locale : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        const std::string environment = LocaleEnvironment(locale);
        // GTEST_SKIP returns from the test body, so a missing first locale skips the second one as
        // well.
        if (environment.empty()) {
            GTEST_SKIP() << locale << " cannot be had: neither compiled by the test set-up nor "
                         << "installed";
        }
        const RunResult r = RunSession(folder, "--summary " + results, environment);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_EQ(r.output, expected) << locale;
        EXPECT_EQ(ReadText(folder.File("P1_20261216-100000.summary.csv")), expected) << locale;
    }
}

TEST(SessionCli, SummaryReportsAStandardOutputItCannotWrite) {
    for (const auto& [lang, message] :
         {std::pair<std::string, std::string>{"en", "cannot write standard output"},
          {"ja", "標準出力に書き込めません"}}) {
        TempFolder folder;
        const RunResult r = RunSession(folder,
                                       "--lang " + lang + " --summary " + kFixtures +
                                           "/P1_20261216-100000.csv -o " + folder.File("x.svg"),
                                       "LANG=C.UTF-8", "/dev/full");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(ProgramLines(r.errors),
                  "kestrin-session: " + message + ": No space left on device\n");
    }
}

// A results file larger than the memory the program may use is refused by name, not a crash. The
// file is sparse and the limit is on the address space, which the address sanitizer's own
// reservations would exceed.
TEST(SessionCli, SummaryRefusesAFileTooLargeForTheMemory) {
#if defined(__SANITIZE_ADDRESS__)
    // __SANITIZE_ADDRESS__ is defined when the build uses the address sanitizer.
    GTEST_SKIP() << "an address-space limit leaves the sanitizer no room";
#endif
    TempFolder folder;
    const std::string big = folder.File("P1_big.csv");
    WriteText(big, "");
    // 3 << 30 bytes is 3 GiB, but resizing an empty file leaves it sparse, so the test uses almost
    // no disk space.
    std::filesystem::resize_file(big, std::uintmax_t{3} << 30);
    // ulimit -v counts KiB, so 1048576 caps the shell and the program at 1 GiB of address space, a
    // third of the file's size. Unlike RunSession, this command keeps LC_ALL.
    const std::string command =
        "ulimit -v 1048576 && env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY LANG=C.UTF-8 " +
        std::string(KESTRIN_SESSION_PATH) + " --lang en --summary " + big + " >" +
        folder.File("stdout") + " 2>" + folder.File("stderr");
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << ReadText(folder.File("stderr"));
    EXPECT_EQ(WEXITSTATUS(status), 65);
    EXPECT_EQ(ProgramLines(ReadText(folder.File("stderr"))),
              "kestrin-session: " + big + ": too large to read into memory\n");
}

// What does not add up is refused with exit 65 and named; what can be left out is named on
// standard error.
TEST(SessionCli, SummaryRefusesOrNamesWhatDoesNotAddUp) {
    TempFolder folder;
    const std::string p1 = kFixtures + "/P1_20261216-100000.csv";
    const std::string p2 = kFixtures + "/P2_20261216-110000.csv";
    // Only P1's header line is kept, which makes the file a session with no answers.
    WriteText(folder.File("aborted.csv"), ReadText(p1).substr(0, ReadText(p1).find('\n') + 1));
    std::string second = ReadText(p1);
    // Every ",42," cell of P1 becomes ",43,"; the expected message gives P1's seed as 42, so the
    // copy reads as a second session of the same participant.
    for (std::size_t at = second.find(",42,"); at != std::string::npos;
         at = second.find(",42,", at)) {
        second.replace(at, 4, ",43,");
    }
    WriteText(folder.File("P1_second.csv"), second);
    struct Case {
        std::string arguments;
        int exitCode;
        std::string errors;
    };
    for (const Case& c : {
             Case{p1 + " " + p2 + " " + p1, 65,
                  "kestrin-session: " + p1 + " and " + p1 +
                      " hold the same session (participant P1, seed 42)\n"},
             Case{p1 + " " + folder.File("P1_second.csv"), 65,
                  "kestrin-session: " + p1 + " and " + folder.File("P1_second.csv") +
                      " are two sessions of participant P1\n"},
             Case{"--pool-sessions " + p1 + " " + folder.File("P1_second.csv"), 0, ""},
             Case{folder.File("aborted.csv") + " " + p1, 0,
                  "kestrin-session: " + folder.File("aborted.csv") + ": no answers, left out\n"},
             Case{folder.File("aborted.csv"), 65,
                  "kestrin-session: no answers to summarise in " + folder.File("aborted.csv") +
                      "\n"},
             Case{kFixtures + "/P1_torn.csv", 0,
                  "kestrin-session: " + kFixtures +
                      "/P1_torn.csv: its last line, without a line feed (a write cut off), was "
                      "left out\n"},
             Case{folder.Path().string(), 65,
                  "kestrin-session: " + folder.Path().string() +
                      ": cannot be read: Is a directory\n"},
         }) {
        const RunResult r = RunSession(
            folder, "--lang en --summary " + c.arguments + " -o " + folder.File("x.svg"));
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(ProgramLines(r.errors), c.errors) << c.arguments;
    }
}

TEST(SessionCli, RefusesASessionTooLongForAnyObserver) {
    TempFolder folder;
    std::string plan = "FinAngle\n";
    // row % 90 keeps every FinAngle between 0 and 89. Rows repeat angles, yet the message counts
    // all 2000 rows as conditions: 2000 × 1000 = 2000000, twice the limit of 1000000.
    for (int row = 0; row < 2000; ++row) {
        plan += std::to_string(row % 90) + "\n";
    }
    WriteText(folder.File("plan.csv"), plan);
    const RunResult r =
        RunSession(folder, "--lang en --participant P01 --repeats 1000 --plan " +
                               folder.File("plan.csv") + " --results " + folder.File("results"));
    // Exit 2 is the same status used for plan-file refusals, and the session is refused before the
    // results folder is made.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(ProgramLines(r.errors),
              "kestrin-session: 2000 conditions × 1000 repeats make 2000000 trials, more than a "
              "session may have (1000000)\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("results")));
}

TEST(SessionCli, OptionErrorsFollowTheLanguage) {
    TempFolder folder;
    struct Case {
        std::string arguments;
        std::string environment;
        std::string errors;
    };
    for (const Case& c : {
             // --lang en and LANG=en_US.UTF-8 give the same English; C.UTF-8 without --lang gives
             // Japanese; --lang=ja outranks an English LANG.
             Case{"--repeats 0 --lang en", "LANG=C.UTF-8",
                  "kestrin-session: --repeats: '0' is not a whole number from 1 to 1000\n"
                  "Try 'kestrin-session --help'.\n"},
             Case{"--repeats 0", "LANG=en_US.UTF-8",
                  "kestrin-session: --repeats: '0' is not a whole number from 1 to 1000\n"
                  "Try 'kestrin-session --help'.\n"},
             Case{"--repeats 0", "LANG=C.UTF-8",
                  "kestrin-session: --repeats: '0' は 1 から 1000 までの整数ではありません\n"
                  "詳しくは 'kestrin-session --help' を見てください。\n"},
             Case{"--lang=ja --bogus", "LANG=en_US.UTF-8",
                  "kestrin-session: 知らないオプション --bogus\n"
                  "詳しくは 'kestrin-session --help' を見てください。\n"},
         }) {
        const RunResult r = RunSession(folder, c.arguments, c.environment);
        EXPECT_EQ(r.exitCode, 64) << c.arguments;
        // The whole of standard error is compared here, not just ProgramLines, so nothing else may
        // be printed alongside these messages.
        EXPECT_EQ(r.errors, c.errors) << c.arguments;
    }
}

// What a plan file or a results file is refused for follows the language like the option errors:
// the readers' English under --lang en, Japanese under --lang ja, the window's own wording for a
// cell that is no integer. {} stands for the file's path.
TEST(SessionCli, PlanAndResultsFileErrorsFollowTheLanguage) {
    TempFolder folder;
    struct Case {
        std::string name;
        std::string text;
        bool summary;  // read by --summary as a results file, else by --plan
        std::string english;
        std::string japanese;
    };
    for (const Case& c : {
             Case{"cell.csv", "FinAngle\nabc\n", false,
                  "'abc' is not an integer ({}: line 2, column 1)",
                  "'abc' は整数ではありません ({}: 2 行目 1 列目)"},
             Case{"kind.csv", "FigureKind\n7\n", false,
                  "FigureKind must be 0, 1, 2 or 3, not '7' ({}: line 2, column 1)",
                  "FigureKind は 0, 1, 2 か 3 にしてください ('7' ではなく) ({}: 2 行目 1 列目)"},
             Case{"field.csv", "FinAngle,Foo\n1,2\n", false,
                  "{}: line 1, column 2: unknown field 'Foo'",
                  "{}: 1 行目 2 列目: 知らないフィールド 'Foo'"},
             Case{"quote.csv", "FinAngle\na\"b\n", false,
                  "{}: a quote inside an unquoted cell at line 2, column 1",
                  "{}: 2 行目 1 列目: 引用符で囲まれていないセルの中に引用符があります"},
             Case{"header.csv", "FinAngle\n", false, "{}: the plan has no data rows",
                  "{}: 計画にデータの行がありません"},
             Case{"empty.csv", "", false, "{}: no header row naming the fields",
                  "{}: フィールド名を並べた見出しの行がありません"},
             Case{"notes.csv", "a,b\n1,2\n", true, "{}: line 1: not the header of a results file",
                  "{}: 1 行目: 結果ファイルの見出しの行ではありません"},
             Case{"quoted.csv", "\"a\"b\n", true,
                  "{}: text after a closing quote at line 1, column 1",
                  "{}: 1 行目 1 列目: 閉じる引用符のあとに文字があります"},
         }) {
        const std::string path = folder.File(c.name);
        WriteText(path, c.text);
        for (const auto& [lang, expected] :
             {std::pair{"en", c.english}, std::pair{"ja", c.japanese}}) {
            const std::string arguments = std::string("--lang ") + lang +
                                          (c.summary ? " --summary " + path
                                                     : " --participant P01 --plan " + path +
                                                           " --results " + folder.File("results"));
            const RunResult r = RunSession(folder, arguments);
            // A results file refused by --summary exits with 65; a plan refused before a session
            // exits with 2.
            EXPECT_EQ(r.exitCode, c.summary ? 65 : 2) << arguments;
            std::string message = expected;
            // The expected text is taken to contain "{}" exactly once; it is replaced by the
            // file's path.
            message.replace(message.find("{}"), 2, path);
            EXPECT_EQ(ProgramLines(r.errors), "kestrin-session: " + message + "\n") << arguments;
            EXPECT_FALSE(std::filesystem::exists(folder.File("results")));
        }
    }
}

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// 200 bytes of UTF-8 at most: with the stamp and ".summary.csv" the names stay within 255.
TEST(SessionCli, OptionsGivenTwiceAndIdsTooLongForAFileNameAreRefused) {
    TempFolder folder;
    const std::string results = " --results " + folder.File("results");
    for (const auto& [arguments, message] : std::vector<std::pair<std::string, std::string>>{
             {"--lang en --repeats 2 --repeats 3", "--repeats is given twice"},
             {"--lang en --resume --resume", "--resume is given twice"},
             {"--lang en --seed=1 --seed 1", "--seed is given twice"},
             {"--lang en --participant " + std::string(300, 'a'), "too long"},
             {"--participant " + Repeated("山", 70), "長すぎます"},
         }) {
        const RunResult r = RunSession(folder, arguments + results);
        EXPECT_EQ(r.exitCode, 64) << arguments;
        EXPECT_NE(r.errors.find(message), std::string::npos) << r.errors;
        EXPECT_FALSE(std::filesystem::exists(folder.File("results")));
    }
}

// --method takes a method of the table, once; a session of either gets as far as the display.
TEST(SessionCli, MethodIsOneOfTheTableOnce) {
    TempFolder folder;
    const std::string results = " --results " + folder.File("results");
    for (const char* arguments :
         {"--method magnitude", "--method adjustment", "--method=adjustment", "--method constant",
          "--method staircase"}) {
        const RunResult r =
            RunSession(folder, std::string("--lang en --participant P01 ") + arguments + results);
        // Exit 69 with the display message shows that the method was accepted: the run got past
        // option checks and stopped only for want of a display.
        EXPECT_EQ(r.exitCode, 69) << arguments << ": " << r.errors;
        EXPECT_NE(r.errors.find("a display is needed"), std::string::npos) << r.errors;
    }
    // Bad values are refused with exit 64: an unknown or wrongly cased name, a missing value, or
    // --method given twice, whether in the same form or in the two forms.
    for (const auto& [arguments, message] : std::vector<std::pair<std::string, std::string>>{
             {"--lang en --method weber", "weber"},
             {"--lang en --method weber", "magnitude, adjustment, constant, staircase"},
             {"--lang en --method Adjustment", "Adjustment"},
             {"--lang en --method", "--method"},
             {"--lang en --method adjustment --method adjustment", "--method is given twice"},
             {"--method magnitude --method=adjustment", "--method"},
         }) {
        const RunResult r = RunSession(folder, arguments + " --participant P01" + results);
        EXPECT_EQ(r.exitCode, 64) << arguments;
        EXPECT_NE(r.errors.find(message), std::string::npos) << arguments << ": " << r.errors;
        EXPECT_FALSE(std::filesystem::exists(folder.File("results")));
    }
    EXPECT_NE(RunSession(folder, "--help --lang en").output.find("--method M"), std::string::npos);
}

// Files of both methods: one table per method on standard output, each after a line naming the
// method, and with -o one plot per method, the method's name before the ending.
TEST(SessionCli, SummaryOfSeveralMethodsGivesATablePerMethod) {
    TempFolder folder;
    const std::string magnitude = Copied(folder, "P1_20261216-100000.csv");
    const std::string adjustment = Copied(folder, "P4_adjustment.csv");
    const RunResult r = RunSession(
        folder, "--summary " + adjustment + " " + magnitude + " -o " + folder.File("class.svg"));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // The magnitude table comes first although the adjustment file is named first, so tables
    // follow the methods' own order, not the command line's.
    EXPECT_EQ(r.output,
              "# method magnitude\n"
              "condition,FigureKind,FinAngle,n,mean,sd,se,veridical\n"
              "1,0,15,2,115,7.0711,5,100\n"
              "5,1,15,2,93,4.2426,3,100\n"
              "\n"
              "# method adjustment\n"
              "condition,FigureKind,FinAngle,n,pse,sd,se,ci_low,ci_high,illusion_percent\n"
              "1,0,15,2,159,1.4142,1,146.2938,171.7062,6\n"
              "5,1,15,2,142,2.8284,2,116.5876,167.4124,-5.3333\n");
    EXPECT_NE(ReadText(folder.File("class_magnitude.svg")).find("<svg"), std::string::npos);
    EXPECT_NE(ReadText(folder.File("class_adjustment.svg")).find("<svg"), std::string::npos);
    // With several methods, -o class.svg becomes class_magnitude.svg and class_adjustment.svg, and
    // the name as given is never written.
    EXPECT_FALSE(std::filesystem::exists(folder.File("class.svg")));

    // One adjustment file alone: its table as it is, and the three files beside it.
    const RunResult alone = RunSession(folder, "--summary " + adjustment);
    ASSERT_EQ(alone.exitCode, 0) << alone.errors;
    EXPECT_TRUE(alone.output.starts_with("condition,FigureKind,FinAngle,n,pse,")) << alone.output;
    // Removing ".csv" gives the stem beside which the summary, the SVG and the PNG are written.
    const std::string stem = adjustment.substr(0, adjustment.size() - std::string(".csv").size());
    EXPECT_EQ(ReadText(stem + ".summary.csv"), alone.output);
    EXPECT_TRUE(ReadText(stem + ".png").starts_with("\x89PNG"));
}

// The staircase's options: each only with --method staircase and within its range, --repeats not
// with it; the trials they plan are held to the session's limit, all before any window opens.
TEST(SessionCli, StaircaseOptionsBelongToStaircasesAndAreHeldToTheirRanges) {
    TempFolder folder;
    const std::string start = "--lang en --participant P01 --results " + folder.File("results");
    for (const auto& [arguments, message] : std::vector<std::pair<std::string, std::string>>{
             {"--method staircase --repeats 3", "--repeats"},
             {"--reversals 5", "--reversals belongs to --method staircase"},
             {"--method constant --staircase-trials 5",
              "--staircase-trials belongs to --method staircase"},
             {"--method staircase --reversals 0", "--reversals"},
             {"--method staircase --reversals 1001", "--reversals"},
             {"--method staircase --staircase-trials 10001", "--staircase-trials"},
             {"--method staircase --reversals 5 --reversals 6", "--reversals is given twice"},
         }) {
        const RunResult r = RunSession(folder, start + " " + arguments);
        EXPECT_EQ(r.exitCode, 64) << arguments;
        EXPECT_NE(r.errors.find(message), std::string::npos) << arguments << ": " << r.errors;
    }
    // The upper bounds, 1000 reversals and 10000 trials, are accepted and reach the display check
    // (69), while 1001 and 10001 above were refused with 64.
    for (const char* arguments : {"--method staircase --reversals 1000 --staircase-trials 10000",
                                  "--method=staircase --reversals=3"}) {
        const RunResult r = RunSession(folder, start + " " + arguments);
        EXPECT_EQ(r.exitCode, 69) << arguments << ": " << r.errors;
    }
    std::string plan = "FinAngle\n";
    // 51 × 2 × 10000 is 1020000, over the 1000000 limit; with 50 rows the product would be exactly
    // 1000000.
    for (int row = 0; row < 51; ++row) {
        plan += std::to_string(row % 90) + "\n";
    }
    WriteText(folder.File("plan.csv"), plan);
    const RunResult tooLong =
        RunSession(folder, start + " --method staircase --staircase-trials 10000 --plan " +
                               folder.File("plan.csv"));
    EXPECT_EQ(tooLong.exitCode, 2);
    EXPECT_EQ(ProgramLines(tooLong.errors),
              "kestrin-session: 51 conditions × 2 staircases × 10000 trials make 1020000 trials, "
              "more than a session may have (1000000)\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("results")));
    const std::string help = RunSession(folder, "--help --lang en").output;
    for (const char* word : {"constant", "staircase", "--reversals N", "--staircase-trials N"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

// A results file of a session of method on plan, answered by a simulated observer; its path.
std::string SimulatedSession(const TempFolder& folder, const std::string& participant,
                             kestrin::Method method, const kestrin::SessionPlan& plan,
                             std::size_t repeats) {
    using namespace kestrin;
    // The third member is passed as 3 as it stands; repeats comes from the caller.
    SessionSettings settings{participant, repeats, 3, method};
    // Capping each staircase at 20 trials keeps the simulated session short.
    settings.staircase.maxTrials = 20;
    // Begin writes the results file into folder, and ResultsPath returns it when the session is
    // finished.
    SessionRun run = SessionRun::Begin(plan, settings, folder.Path().string(), 1797390245);
    SimulatedObserver observer(160, 15, 0, 9);
    // Each simulated answer is recorded with a 500 ms response time until the run reports that
    // every planned trial is done.
    while (!run.Finished()) {
        run.Record(
            ForcedChoiceResponse(observer.AnswersLonger(run.CurrentTrial().comparisonLength)), 500,
            1797390245);
    }
    return run.ResultsPath();
}

// Constant stimuli at 130, 150 and 170 px answered "longer" 1, 2 and 3 times of 4: the table has
// the exact fit (PSE 150, SD 20 / Phi^-1(0.75), JND 20, illusion 0) and its interval about it;
// with files of magnitude, constant stimuli and staircases, one table per method in the table's
// order and one plot per method.
TEST(SessionCli, ForcedChoiceSummariesGiveTheFitAndATablePerMethod) {
    using namespace kestrin;
    TempFolder folder;
    std::string rows =
        "participant,trial,condition,ShaftLength,ShaftWidth,FrameGrey,InnerGrey,FinGrey,"
        "FrameThickness,FinThickness,FinLength,FinAngle,PairGap,FigureKind,ComparisonLength,"
        "ComparisonHeight,response,rt_ms,time,seed,plan,planned_trials,method\n";
    // A std::map visits the lengths in ascending order, so conditions 1, 2 and 3 are 130, 150 and
    // 170.
    const std::map<int, int> longer{{130, 1}, {150, 2}, {170, 3}};
    int trial = 0;
    for (int repeat = 0; repeat < 4; ++repeat) {
        int condition = 0;
        for (const auto& [length, count] : longer) {
            // A trial answers "longer" (1) while repeat is below the length's count, so over four
            // repeats 130 gets 1, 150 gets 2 and 170 gets 3 "longer" answers, which gives 12
            // trials in all.
            rows += "P5," + std::to_string(++trial) + "," + std::to_string(++condition) +
                    ",150,1,0,255,0,1,1,50,30,150,0," + std::to_string(length) + ",1," +
                    (repeat < count ? "1" : "0") + ",700,2026-12-16T12:00:01+09:00,42," +
                    std::string(64, 'c') + ",12,constant\n";
        }
    }
    const std::string constant = folder.File("P5_constant.csv");
    WriteText(constant, rows);
    const RunResult alone = RunSession(folder, "--summary " + constant);
    ASSERT_EQ(alone.exitCode, 0) << alone.errors;
    const std::string header =
        "condition,FigureKind,FinAngle,n,pse,pse_ci_low,pse_ci_high,sd,jnd,illusion_percent\n";
    ASSERT_TRUE(alone.output.starts_with(header)) << alone.output;
    std::vector<std::string> cells;
    std::string line = alone.output.substr(header.size());
    // The loop splits only the first data row: it ends at that row's line feed, or, without one,
    // when at passes the end of the text.
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t end = std::min(line.find_first_of(",\n", at), line.size());
        cells.push_back(line.substr(at, end - at));
        at = end + 1;
        if (end < line.size() && line[end] == '\n') {
            break;
        }
    }
    ASSERT_EQ(cells.size(), 10U) << alone.output;
    EXPECT_EQ(cells[0], "1");
    // The first row counts all 12 trials.
    EXPECT_EQ(cells[3], "12");
    EXPECT_EQ(cells[4], "150");
    EXPECT_LT(std::stod(cells[5]), 150);
    EXPECT_GT(std::stod(cells[6]), 150);
    // 20 / Phi^-1(0.75), with Phi^-1(0.75) ≈ 0.67449, is 29.652; the JND of 20 is the distance
    // from the 50% to the 75% point, 150 to 170.
    EXPECT_EQ(cells[7], "29.652");
    EXPECT_EQ(cells[8], "20");
    EXPECT_EQ(cells[9], "0");
    // Removing the 4 characters of ".csv" gives the stem beside which the summary and the plot are
    // written.
    const std::string stem = constant.substr(0, constant.size() - 4);
    EXPECT_EQ(ReadText(stem + ".summary.csv"), alone.output);
    EXPECT_NE(ReadText(stem + ".svg").find("<svg"), std::string::npos);

    SessionPlan plan;
    plan.conditions.resize(2);
    AssignCheckedFieldText(plan.conditions[0], Field::FinAngle, "15");
    AssignCheckedFieldText(plan.conditions[1], Field::FinAngle, "45");
    plan.digest = std::string(64, 'd');
    TempFolder sessions;
    const std::string staircase = SimulatedSession(sessions, "P6", Method::Staircase, plan, 1);
    const std::string magnitude = Copied(folder, "P1_20261216-100000.csv");
    const RunResult all = RunSession(folder, "--summary " + staircase + " " + constant + " " +
                                                 magnitude + " -o " + folder.File("class.png"));
    ASSERT_EQ(all.exitCode, 0) << all.errors;
    // The expected output is rebuilt with the library's own reader and summariser, one file per
    // method, in the same order as the program's tables, with a blank line between them.
    const ResultsFile files[] = {ReadResultsFile(magnitude), ReadResultsFile(constant),
                                 ReadResultsFile(staircase)};
    std::string expected;
    for (const ResultsFile& file : files) {
        // Each file holds a single method, so its first trial's method names the table.
        expected += std::string(expected.empty() ? "" : "\n") + "# method " +
                    std::string(SpecOf(file.trials.front().method).name) + "\n" +
                    SummaryCsv(Summarize(std::span(&file, 1)));
    }
    EXPECT_EQ(all.output, expected);
    EXPECT_NE(all.output.find(",reversal_pse\n"), std::string::npos);
    for (const char* name : {"class_magnitude.png", "class_constant.png", "class_staircase.png"}) {
        EXPECT_TRUE(ReadText(folder.File(name)).starts_with("\x89PNG")) << name;
    }
}

TEST(SessionCli, WithoutADisplayTheWindowSaysSoAndExits69) {
    TempFolder folder;
    for (const auto& [arguments, message] : std::vector<std::pair<std::string, std::string>>{
             {"--lang en --participant P01", "kestrin-session: a display is needed"},
             {"--participant P01",
              "kestrin-session: ウィンドウを表示するにはディスプレイが必要です"},
             {"--lang en", "kestrin-session: a display is needed"},
         }) {
        const RunResult r = RunSession(folder, arguments + " --results " + folder.File("results"));
        EXPECT_EQ(r.exitCode, 69) << arguments << ": " << r.errors;
        EXPECT_NE(r.errors.find(message), std::string::npos) << r.errors;
        EXPECT_FALSE(std::filesystem::exists(folder.File("results")));
    }
}

// The results file cannot be made: the message names it with the system's reason, in the
// session's language, and the exit status is 1.
TEST(SessionCli, AResultsFileThatCannotBeCreatedGivesTheSystemsReason) {
    TempFolder folder;
    const std::string results = folder.File("plain") + "/results";
    // "plain" is an ordinary file, so creating anything under plain/results fails with ENOTDIR.
    WriteText(folder.File("plain"), "a file, not a folder\n");
    for (const auto& [lang, start, end] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"en", "kestrin-session: cannot create the file " + results + "/P01_",
              ": Not a directory\n"},
             {"ja", "kestrin-session: ファイル " + results + "/P01_",
              " を作成できません: Not a directory\n"},
         }) {
        const RunResult r =
            RunSession(folder, "--lang " + lang + " --participant P01 --results " + results,
                       "LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen");
        EXPECT_EQ(r.exitCode, 1) << r.errors;
        EXPECT_NE(r.errors.find(start), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find(end), std::string::npos) << r.errors;
    }
}

}  // namespace
