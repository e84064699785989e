// The renderer run as a separate process, as scripts use it: exit codes, standard streams,
// terminals, pipes behind paths, and a set run killed part-way.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "export/csv_table.h"
#include "export/sha256.h"
#include "stimulus/field_names.h"
#include "tests/png_decode.h"
#include "tests/render_test_support.h"
#include "tests/temp_folder.h"

namespace kestrin {
namespace {

using testing::ExpectedImage;
using testing::ReadBytes;
using testing::ReadText;
using testing::TempFolder;

struct RunResult {
    int exitCode;
    std::string output;
    std::string errors;
};

RunResult RunRenderer(const TempFolder& folder, const std::string& arguments) {
    const std::string out = folder.File("stdout");
    const std::string err = folder.File("stderr");
    const std::string command =
        std::string(KESTRIN_RENDER_PATH) + " " + arguments + " >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Runs the renderer with a terminal on all three standard streams; returns the exit code and
// everything the terminal showed.
RunResult RunOnTerminal(const std::vector<std::string>& arguments) {
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(KESTRIN_RENDER_PATH)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(KESTRIN_RENDER_PATH, argv.data());
        ::_exit(127);
    }
    std::string shown;
    char buffer[4096];
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;) {
        shown.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(master);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, shown, {}};
}

TEST(RenderCli, WritesTheDefaultTestStimulusAsTheWindowSavesIt) {
    TempFolder folder;
    const RunResult r = RunRenderer(folder, "-o " + folder.File("default.bmp"));
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(ReadBytes(folder.File("default.bmp")),
              ExpectedImage(FieldTexts{}, false, ImageFormat::Bmp));
    EXPECT_EQ(ReadBytes(folder.File("default.bmp")).size(), 480054u);
}

TEST(RenderCli, NamedFieldsAndTheComparisonPanelToStandardOutput) {
    TempFolder folder;
    const RunResult r = RunRenderer(
        folder, "--comparison -o - ComparisonHeight=4 ComparisonLength=77 InnerGrey=128");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    FieldTexts fields;
    fields.SetComparisonHeight(4);
    fields.SetComparisonLength(77);
    fields.SetText(TextField::InnerGrey, "128");
    EXPECT_EQ(Bytes(r.output), ExpectedImage(fields, true, ImageFormat::Bmp));

    const RunResult kind = RunRenderer(folder, "-o- --format png FigureKind=2 'FinAngle=  60'");
    fields = FieldTexts{};
    fields.SetFigureKind(fkStacked);
    fields.SetText(TextField::FinAngle, "  60");
    EXPECT_EQ(Bytes(kind.output), ExpectedImage(fields, false, ImageFormat::Png));
}

TEST(RenderCli, ANameEndingInPngWritesAPng) {
    TempFolder folder;
    for (const std::string name : {"a.png", "b.PNG"}) {
        const RunResult r = RunRenderer(folder, "--output=" + folder.File(name) + " FinAngle=45");
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        FieldTexts fields;
        fields.SetText(TextField::FinAngle, "45");
        EXPECT_EQ(ReadBytes(folder.File(name)), ExpectedImage(fields, false, ImageFormat::Png));
    }
    const RunResult clash = RunRenderer(folder, "-o " + folder.File("c.png") + " --format bmp");
    EXPECT_EQ(clash.exitCode, 64);
    EXPECT_EQ(clash.errors, "kestrin-render: -o '" + folder.File("c.png") +
                                "' names a png file but --format is bmp\n");
}

TEST(RenderCli, ExitCodesAndMessages) {
    TempFolder folder;
    testing::WriteText(folder.File("read-only.bmp"), "kept");
    std::filesystem::permissions(folder.File("read-only.bmp"), std::filesystem::perms::owner_read);
    struct Case {
        std::string arguments;
        int exitCode;
        std::string firstLine;
    };
    const std::vector<Case> cases{
        {"-o - FinLength=abc", 2,
         "kestrin-render: 'abc' は整数ではありません (argument 'FinLength=abc')"},
        {"-o - ShaftLength=", 2,
         "kestrin-render: '' は整数ではありません (argument 'ShaftLength=')"},
        {"--comparison -o - FinAngle=x", 2,
         "kestrin-render: 'x' は整数ではありません (argument 'FinAngle=x')"},
        {"-o " + folder.File("missing/x.bmp"), 1,
         "kestrin-render: ファイル " + folder.File("missing/x.bmp") +
             " を作成できません: No such file or directory"},
        {"-o /dev/full", 1,
         "kestrin-render: /dev/full: ストリームへの書き込みエラー: No space left on device"},
        {"-o " + folder.File("read-only.bmp"), 1,
         "kestrin-render: ファイル " + folder.File("read-only.bmp") +
             " を作成できません: Permission denied"},
        {"", 64, "kestrin-render: give -o FILE for one image, or --set DIR for a set"},
        {"-o - ShaftLenght=1", 64, "kestrin-render: unknown field 'ShaftLenght'"},
        {"-o a -o b", 64, "kestrin-render: -o is given twice"},
        {"-o - FigureKind=9", 64, "kestrin-render: FigureKind must be 0, 1, 2 or 3, not '9'"},
        {"--set " + folder.File("s") + " FinAngle=1,x", 2,
         "kestrin-render: 'x' は整数ではありません (argument 'FinAngle=1,x')"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunRenderer(folder, c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(r.errors.substr(0, r.errors.find('\n')), c.firstLine) << c.arguments;
        EXPECT_EQ(r.output, "") << c.arguments;
    }
    EXPECT_NE(RunRenderer(folder, "--bogus").errors.find("Try 'kestrin-render --help'"),
              std::string::npos);
}

TEST(RenderCli, HelpAndVersionOnStandardOutput) {
    TempFolder folder;
    for (const std::string option : {"-h", "--help"}) {
        const RunResult help = RunRenderer(folder, option);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.errors, "");
        EXPECT_NE(help.output.find("Usage: kestrin-render"), std::string::npos);
        for (const std::string_view name : kFieldNames) {
            EXPECT_NE(help.output.find("  " + std::string(name) + " "), std::string::npos) << name;
        }
        for (const std::string text :
             {"矢羽の角度", "default 30, degrees", "A..B:S", "  64  ", "pixels divided by N"}) {
            EXPECT_NE(help.output.find(text), std::string::npos) << text;
        }
    }
    const RunResult version = RunRenderer(folder, "--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("kestrin-render (Kestrin6) ") + KESTRIN_VERSION + "\n");
}

TEST(RenderCli, StandardOutputOnATerminalIsRefused) {
    const RunResult r = RunOnTerminal({"-o", "-"});
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_NE(r.output.find("kestrin-render: -o - would write an image to a terminal"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("BM"), std::string::npos);
}

TEST(RenderCli, ProgressIsDrawnOnATerminalOnly) {
    TempFolder folder;
    const RunResult onTerminal =
        RunOnTerminal({"--set", folder.File("a"), "--format=png", "FinAngle=1..40"});
    EXPECT_EQ(onTerminal.exitCode, 0);
    EXPECT_NE(onTerminal.output.find("40/40"), std::string::npos) << onTerminal.output;
    const RunResult quiet =
        RunOnTerminal({"--set", folder.File("b"), "--quiet", "--format=png", "FinAngle=1..40"});
    EXPECT_EQ(quiet.output, "");
    const RunResult toFile = RunRenderer(folder, "--set " + folder.File("c") + " FinAngle=1..40");
    EXPECT_EQ(toFile.exitCode, 0);
    EXPECT_EQ(toFile.errors, "");
}

// A manifest, when there is one, lists only files that are there with the bytes it names; and
// every file that is there (leaving out the save's hidden temporaries) is a whole picture.
void ExpectOnlyCompleteFiles(const std::string& dir, bool& manifestFound) {
    const std::string manifest = dir + "/manifest.csv";
    manifestFound = std::filesystem::exists(manifest);
    if (manifestFound) {
        const std::vector<CsvRecord> records = ParseCsv(ReadText(manifest));
        ASSERT_FALSE(records.empty()) << manifest;
        const auto column = [&](std::string_view name) {
            const auto found = std::find_if(records[0].begin(), records[0].end(),
                                            [&](const CsvCell& cell) { return cell.text == name; });
            EXPECT_NE(found, records[0].end()) << name;
            return static_cast<std::size_t>(found - records[0].begin());
        };
        const std::size_t fileColumn = column("file");
        const std::size_t sha256Column = column("sha256");
        for (std::size_t r = 1; r < records.size(); ++r) {
            const std::string file = dir + "/" + records[r][fileColumn].text;
            ASSERT_TRUE(std::filesystem::exists(file)) << file;
            EXPECT_EQ(Sha256Hex(ReadBytes(file)), records[r][sha256Column].text) << file;
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".") || name == "manifest.csv") {
            continue;
        }
        EXPECT_TRUE(testing::DecodePng(ReadBytes(entry.path().string())).ok) << name;
    }
}

TEST(RenderCli, ASetKilledPartWayLeavesNoManifestOfMissingOrOtherFiles) {
    TempFolder folder;
    const std::string dir = folder.File("set");
    const std::string common = std::string(KESTRIN_RENDER_PATH) + " --set " + dir +
                               " --format png --jobs 1 FigureKind=0..3 FinAngle=1..200";
    ASSERT_EQ(std::system((common + " >/dev/null 2>&1").c_str()), 0);
    bool manifestFound = false;
    ExpectOnlyCompleteFiles(dir, manifestFound);
    ASSERT_TRUE(manifestFound);

    // The same names with other pictures: killed while it replaces them.
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", ("exec " + common + " FinLength=70 >/dev/null 2>&1").c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::filesystem::exists(dir + "/manifest.csv") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    const bool stillRunning = ::waitpid(child, &status, WNOHANG) == 0;
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(stillRunning) << "the set finished before it could be killed";
    ExpectOnlyCompleteFiles(dir, manifestFound);
    EXPECT_FALSE(manifestFound);
}

// A set run from its own manifest, killed part-way: the manifest, its plan and the only record
// of the set, is still there, and the same command run again makes the whole set.
TEST(RenderCli, ASetRunFromItsOwnManifestKilledPartWayKeepsIt) {
    for (const int signalNumber : {SIGTERM, SIGKILL}) {
        TempFolder folder;
        const std::string dir = folder.File("set");
        const std::string manifest = dir + "/manifest.csv";
        ASSERT_EQ(std::system((std::string(KESTRIN_RENDER_PATH) + " --set " + dir +
                               " --format png --jobs 1 FigureKind=0..3 FinAngle=1..200")
                                  .c_str()),
                  0);
        const std::string record = ReadText(manifest);
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            files[entry.path().filename().string()] = ReadBytes(entry.path().string());
        }
        struct stat first {};
        ASSERT_EQ(::stat((dir + "/001.png").c_str(), &first), 0);
        const std::string again =
            std::string(KESTRIN_RENDER_PATH) + " --set " + dir + " --jobs 1 --plan " + manifest;
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl("/bin/sh", "sh", "-c", ("exec " + again + " >/dev/null 2>&1").c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Killed once it has replaced its first file.
        struct stat now = first;
        int status = 0;
        while (now.st_ino == first.st_ino && ::waitpid(child, &status, WNOHANG) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ::stat((dir + "/001.png").c_str(), &now);
        }
        const bool stillRunning = ::waitpid(child, &status, WNOHANG) == 0;
        ::kill(child, signalNumber);
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(stillRunning) << "the set finished before it could be killed";
        ASSERT_TRUE(std::filesystem::exists(manifest)) << strsignal(signalNumber);
        EXPECT_EQ(ReadText(manifest), record);
        ASSERT_EQ(std::system((again + " 2>&1").c_str()), 0) << strsignal(signalNumber);
        for (const auto& [name, bytes] : files) {
            EXPECT_EQ(ReadBytes(dir + "/" + name), bytes) << name;
        }
    }
}

// A plan that never ends, read under a memory limit: a message, not an abort.
TEST(RenderCli, APlanTooLargeForTheMemoryEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit under ulimit -v";
#endif
    TempFolder folder;
    const std::string script = "ulimit -v 400000; " + std::string(KESTRIN_RENDER_PATH) + " --set " +
                               folder.File("s") + " --plan /dev/zero 2>" + folder.File("err");
    const int status = std::system(("bash -c '" + script + "'").c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 3);
    EXPECT_EQ(ReadText(folder.File("err")),
              "kestrin-render: /dev/zero: the plan is too large for the memory available\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("s")));
}

// Runs a bash command line in which $R stands for the renderer and $D for the test's folder;
// returns what it printed on standard output.
std::string RunInBash(const TempFolder& folder, const std::string& script) {
    const std::string out = folder.File("bash-stdout");
    const std::string command = "R='" + std::string(KESTRIN_RENDER_PATH) + "' D='" +
                                folder.Path().string() + "' bash -c '" + script + "' >" + out;
    EXPECT_EQ(std::system(command.c_str()), 0) << script;
    return ReadText(out);
}

TEST(RenderCli, PathsThatNameAPipeAreWrittenInPlace) {
    const std::vector<std::uint8_t> expected = ExpectedImage(FieldTexts{}, false, ImageFormat::Bmp);
    for (const std::string script : {
             "$R -o /dev/stdout | cat >$D/out.bmp",
             "$R -o /dev/fd/3 3>&1 | cat >$D/out.bmp",
             "$R -o /proc/self/fd/1 | cat >$D/out.bmp",
             "$R -o >(cat >$D/out.bmp); wait $!",
         }) {
        TempFolder folder;
        RunInBash(folder, script);
        EXPECT_EQ(ReadBytes(folder.File("out.bmp")), expected) << script;
        EXPECT_EQ(folder.Entries().size(), 2u) << script;  // out.bmp and bash-stdout alone
    }
}

TEST(RenderCli, AReaderThatQuitsEarlyEndsTheRendererBySigpipe) {
    TempFolder folder;
    EXPECT_EQ(RunInBash(folder, "$R -o - | head -c 10 >/dev/null; echo ${PIPESTATUS[0]}"),
              "141\n");  // 128 + SIGPIPE
}

TEST(RenderCli, ANonBlockingStandardOutputIsWaitedFor) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[0]);
        ::execl(KESTRIN_RENDER_PATH, KESTRIN_RENDER_PATH, "-o", "-", nullptr);
        ::_exit(127);
    }
    ::close(ends[1]);
    // Let the renderer fill the pipe (64 KiB) and meet EAGAIN before anything is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::vector<std::uint8_t> received;
    std::uint8_t buffer[4096];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        received.insert(received.end(), buffer, buffer + got);
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(received, ExpectedImage(FieldTexts{}, false, ImageFormat::Bmp));
}

}  // namespace
}  // namespace kestrin
