// Sets rendered in-process through the command's own function: files, manifest, errors that
// write nothing, and the same output for any number of threads.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "csv_table.h"
#include "field_names.h"
#include "progress_bar.h"
#include "render_test_support.h"
#include "sha256.h"
#include "temp_folder.h"

namespace kestrin {
namespace {

using testing::ExpectedImage;
using testing::ReadBytes;
using testing::ReadText;
using testing::RunInProcess;
using testing::TempFolder;
using testing::WriteText;

using Files = std::map<std::string, std::vector<std::uint8_t>>;

Files FilesIn(const std::filesystem::path& folder) {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = ReadBytes(entry.path().string());
    }
    return files;
}

// The manifest's rows as maps from column to cell.
std::vector<std::map<std::string, std::string>> ManifestRows(const std::string& path) {
    const std::vector<CsvRecord> records = ParseCsv(ReadText(path));
    std::vector<std::map<std::string, std::string>> rows;
    for (std::size_t r = 1; r < records.size(); ++r) {
        std::map<std::string, std::string> row;
        for (std::size_t c = 0; c < records[0].size(); ++c) {
            row[records[0][c].text] = records[r][c].text;
        }
        rows.push_back(row);
    }
    return rows;
}

struct SweepCase {
    std::string formatArgs;
    ImageFormat format;
    std::string extension;
};

class SweepTest : public ::testing::TestWithParam<SweepCase> {};

// FigureKind 0..3 x FinAngle 10..80:10: 32 stimuli, the kind varying slowest.
TEST_P(SweepTest, ThirtyTwoStimuliWithTheirManifest) {
    const SweepCase& c = GetParam();
    TempFolder folder;
    const std::string dir = folder.File("sweep");
    std::vector<std::string> args{
        "--set", dir, "--jobs", "2", "FigureKind=0..3", "FinAngle=10..80:10", "ShaftLength=120"};
    if (!c.formatArgs.empty()) {
        args.push_back(c.formatArgs);
    }
    const testing::InProcessRun run = RunInProcess(args);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const Files files = FilesIn(dir);
    ASSERT_EQ(files.size(), 33u);
    const auto rows = ManifestRows(dir + "/manifest.csv");
    ASSERT_EQ(rows.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.%s", i + 1, c.extension.c_str());
        FieldTexts fields;
        fields.SetFigureKind(static_cast<TFigureKind>(i / 8));
        fields.SetText(TextField::FinAngle, std::to_string(10 * (i % 8 + 1)));
        fields.SetText(TextField::ShaftLength, "120");
        const std::vector<std::uint8_t> expected = ExpectedImage(fields, false, c.format);
        ASSERT_TRUE(files.contains(name)) << name;
        EXPECT_EQ(files.at(name), expected) << name;
        const auto& row = rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.at("file"), name);
        EXPECT_EQ(row.at("FigureKind"), std::to_string(i / 8));
        EXPECT_EQ(row.at("FinAngle"), std::to_string(10 * (i % 8 + 1)));
        EXPECT_EQ(row.at("ShaftLength"), "120");
        EXPECT_EQ(row.at("InnerGrey"), "255");
        EXPECT_EQ(row.at("sha256"), Sha256Hex(expected));
    }
    EXPECT_EQ(ReadText(dir + "/manifest.csv").substr(0, 5), "file,");
}

INSTANTIATE_TEST_SUITE_P(Formats, SweepTest,
                         ::testing::Values(SweepCase{"", ImageFormat::Bmp, "bmp"},
                                           SweepCase{"--format=png", ImageFormat::Png, "png"}),
                         [](const auto& param) { return param.param.extension; });

TEST(SetRender, APlanWithQuotedCellsNamesItsFiles) {
    TempFolder folder;
    WriteText(folder.File("plan.csv"),
              "\xEF\xBB\xBF"
              "file,FinAngle,FigureKind\r\n"
              "\"inward, 45.png\",45,0\r\n"
              "\"out\"\"ward.bmp\",$1E,1\r\n");
    const testing::InProcessRun run =
        RunInProcess({"--set", folder.File("out"), "--plan", folder.File("plan.csv"),
                      "--comparison", "InnerGrey=128", "--ppd", "40"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    FieldTexts first;
    first.SetText(TextField::FinAngle, "45");
    first.SetText(TextField::InnerGrey, "128");
    EXPECT_EQ(ReadBytes(folder.File("out/inward, 45.png")),
              ExpectedImage(first, true, ImageFormat::Png));
    FieldTexts second;
    second.SetText(TextField::FinAngle, "$1E");
    second.SetText(TextField::InnerGrey, "128");
    second.SetFigureKind(fkOutward);
    EXPECT_EQ(ReadBytes(folder.File("out/out\"ward.bmp")),
              ExpectedImage(second, true, ImageFormat::Bmp));
    const auto rows = ManifestRows(folder.File("out/manifest.csv"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].at("file"), "out\"ward.bmp");
    EXPECT_EQ(rows[1].at("FinAngle"), "30");  // as drawn
    EXPECT_EQ(rows[1].at("ShaftLength_deg"), "3.7500");
    EXPECT_EQ(rows[1].at("FinLength_deg"), "1.2500");
    EXPECT_EQ(rows[1].at("ComparisonLength_deg"), "3.7500");
}

TEST(SetRender, TheManifestIsAPlanThatRendersTheSameFiles) {
    for (const std::string format : {"bmp", "png"}) {
        TempFolder folder;
        const std::string first = folder.File("first");
        const std::string again = folder.File("again");
        ASSERT_EQ(RunInProcess({"--set", first, "--format", format, "--ppd", "35.2", "--name",
                                "k{FigureKind}_a{FinAngle}_{index}." + format, "FigureKind=0,3",
                                "FinAngle=20..60:20", "PairGap=80"})
                      .exitCode,
                  0);
        const testing::InProcessRun rerun =
            RunInProcess({"--set", again, "--plan", first + "/manifest.csv", "--ppd", "35.2"});
        ASSERT_EQ(rerun.exitCode, 0) << rerun.errors;
        EXPECT_EQ(FilesIn(again), FilesIn(first)) << format;
        EXPECT_TRUE(FilesIn(first).contains("k3_a40_5." + format));
    }
}

TEST(SetRender, AnyNumberOfJobsWritesTheSameBytes) {
    TempFolder folder;
    std::vector<Files> outputs;
    for (const std::string jobs : {"1", "2", "7"}) {
        const std::string dir = folder.File("jobs" + jobs);
        ASSERT_EQ(RunInProcess({"--set", dir, "--jobs", jobs, "--format", "png", "FigureKind=0..3",
                                "FinLength=10..100:30", "ShaftWidth=1,5"})
                      .exitCode,
                  0);
        outputs.push_back(FilesIn(dir));
    }
    EXPECT_EQ(outputs[0].size(), 33u);
    EXPECT_EQ(outputs[1], outputs[0]);
    EXPECT_EQ(outputs[2], outputs[0]);
}

TEST(SetRender, RunningAgainReplacesTheFilesWithTheSameBytes) {
    TempFolder folder;
    const std::string dir = folder.File("s");
    const std::vector<std::string> args{"--set", dir, "FinAngle=10,20,30"};
    ASSERT_EQ(RunInProcess(args).exitCode, 0);
    const Files before = FilesIn(dir);
    WriteText(dir + "/2.bmp", "stale");
    ASSERT_EQ(RunInProcess(args).exitCode, 0);
    EXPECT_EQ(FilesIn(dir), before);
}

// Each error stops the run before anything is written: the folder is not even made.
TEST(SetRender, ErrorsWriteNothing) {
    struct Case {
        std::string plan;  // written to plan.csv and passed with --plan when not empty
        std::vector<std::string> args;
        int exitCode;
        std::string message;  // after "kestrin-render: "; PLAN stands for the plan's path
    };
    const std::vector<Case> cases{
        {"", {"FinAngle=10,x"}, 2, "'x' は整数ではありません (argument 'FinAngle=10,x')"},
        {"",
         {"FinAngle=1..9:0"},
         2,
         "the step of a range must be 1 or more (argument 'FinAngle=1..9:0')"},
        {"", {"ShaftLenght=3"}, 64, "unknown field 'ShaftLenght'"},
        {"FinAngle,FinGrey\n10,0\n20,abc\n",
         {},
         2,
         "'abc' は整数ではありません (PLAN: line 3, column 2)"},
        {"FinAngle,Colour\n10,0\n", {}, 2, "PLAN: line 1, column 2: unknown field 'Colour'"},
        {"file,FinAngle\na.bmp,10\nb.bmp,20\na.bmp,30\n",
         {},
         2,
         "two stimuli would both be written to 'a.bmp' (PLAN: line 2; PLAN: line 4)"},
        {"",
         {"--name", "k{FigureKind}.bmp", "FinAngle=10,20"},
         2,
         "two stimuli would both be written to 'k0.bmp' (stimulus 1, --name 'k{FigureKind}.bmp'; "
         "stimulus 2, --name 'k{FigureKind}.bmp')"},
        {"",
         {"--name", "{FinAngle}.bmp", "FinAngle=30,$1E"},
         2,
         "two stimuli would both be written to '30.bmp' (stimulus 1, --name '{FinAngle}.bmp'; "
         "stimulus 2, --name '{FinAngle}.bmp')"},
        {"file,FinAngle\nok.bmp,10\n../up.bmp,20\n",
         {},
         2,
         "the name '../up.bmp' leaves the folder (it holds a '/') (PLAN: line 3)"},
        {"file,FinAngle\n/tmp/abs.bmp,10\n",
         {},
         2,
         "the name '/tmp/abs.bmp' leaves the folder (it holds a '/') (PLAN: line 2)"},
        {"file,FinAngle\n..,10\n",
         {},
         2,
         "the name '..' leaves the folder (it names a folder) (PLAN: line 2)"},
        {"file,FinAngle\nmanifest.csv,10\n",
         {},
         2,
         "the name 'manifest.csv' is the set's manifest (PLAN: line 2)"},
        {"",
         {"--name", "../{index}.bmp"},
         2,
         "the name '../1.bmp' leaves the folder (it holds a '/') (stimulus 1, --name "
         "'../{index}.bmp')"},
        {"",
         {"--name", "{index}.png", "--format", "bmp"},
         2,
         "the name '1.png' is that of a png file but --format is bmp (stimulus 1, --name "
         "'{index}.png')"},
        {"FinAngle\n10\n",
         {"FinAngle=20"},
         64,
         "'FinAngle=20' sets a field that PLAN has a column for"},
        {"FinAngle\n10\n",
         {"FinLength=1,2"},
         64,
         "with --plan, 'FinLength=1,2' must give one value, not a list or a range"},
        {"FinAngle\n10\n", {"FinLength=z"}, 2, "'z' は整数ではありません (argument 'FinLength=z')"},
        {"file,FinAngle\na.bmp,10\n",
         {"--name", "{index}.bmp"},
         64,
         "--name cannot be used with PLAN, whose file column names the files"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string dir = folder.File("out");
        const std::string plan = folder.File("plan.csv");
        std::vector<std::string> args{"--set", dir};
        if (!c.plan.empty()) {
            WriteText(plan, c.plan);
            args.insert(args.end(), {"--plan", plan});
        }
        args.insert(args.end(), c.args.begin(), c.args.end());
        const testing::InProcessRun run = RunInProcess(args);
        std::string message = c.message;
        for (std::size_t at; (at = message.find("PLAN")) != std::string::npos;) {
            message.replace(at, 4, plan);
        }
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
        EXPECT_EQ(run.errors.substr(0, run.errors.find('\n') + 1),
                  "kestrin-render: " + message + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir)) << c.message;
    }
}

TEST(SetRender, APlanThatCannotBeReadWritesNothing) {
    TempFolder folder;
    const std::string plan = folder.File("absent.csv");
    const testing::InProcessRun run = RunInProcess({"--set", folder.File("out"), "--plan", plan});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors,
              "kestrin-render: " + plan + ": cannot be read: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("out")));
}

TEST(SetRender, AWriteFailureLeavesNoManifest) {
    TempFolder folder;
    const std::string dir = folder.File("s");
    ASSERT_EQ(RunInProcess({"--set", dir, "FinAngle=10,20,30"}).exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(dir + "/manifest.csv"));
    // A folder where the second file goes: its save fails, the others may be written.
    std::filesystem::remove(dir + "/2.bmp");
    std::filesystem::create_directory(dir + "/2.bmp");
    const testing::InProcessRun run = RunInProcess({"--set", dir, "FinAngle=40,50,60"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors,
              "kestrin-render: ファイル " + dir + "/2.bmp を作成できません: Is a directory\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/manifest.csv"));
}

TEST(SetRender, AFolderThatCannotBeMadeIsReportedWithTheReason) {
    TempFolder folder;
    WriteText(folder.File("file"), "x");
    const testing::InProcessRun run = RunInProcess({"--set", folder.File("file/sub")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "kestrin-render: the folder '" + folder.File("file/sub") +
                              "' cannot be created: Not a directory\n");
}

TEST(SetRender, ProgressOnlyOnATerminalAndNotWhenQuiet) {
    TempFolder folder;
    const testing::InProcessRun shown =
        RunInProcess({"--set", folder.File("a"), "FinAngle=1..20"}, true);
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_NE(shown.errors.find("20/20"), std::string::npos) << shown.errors;
    EXPECT_NE(shown.errors.find("stimuli/s"), std::string::npos);
    EXPECT_EQ(shown.errors.back(), '\n');
    EXPECT_EQ(RunInProcess({"--set", folder.File("b"), "--quiet", "FinAngle=1..20"}, true).errors,
              "");
    EXPECT_EQ(RunInProcess({"--set", folder.File("c"), "FinAngle=1..20"}, false).errors, "");
}

TEST(ProgressBar, TheLineShowsDoneRateAndTimeLeft) {
    EXPECT_EQ(ProgressBar::Line(250, 1000, 2.0),
              "[#######.......................] 250/1000  125 stimuli/s  0:06 left");
    EXPECT_EQ(ProgressBar::Line(0, 10, 0.0),
              "[..............................] 0/10  0 stimuli/s  ?:?? left");
    EXPECT_EQ(ProgressBar::Line(10, 10, 1.0),
              "[##############################] 10/10  10 stimuli/s  0:00 left");
}

}  // namespace
}  // namespace kestrin
