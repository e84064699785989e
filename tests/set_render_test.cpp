// Sets rendered in-process through the command's own function: files, manifest, errors that
// write nothing, and the same output for any number of threads.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/progress_bar.h"
#include "export/csv_table.h"
#include "export/sha256.h"
#include "stimulus/field_names.h"
#include "tests/render_test_support.h"
#include "tests/temp_folder.h"

namespace kestrin {
namespace {

using testing::ExpectedImage;
using testing::ReadBytes;
using testing::ReadText;
using testing::RunInProcess;
using testing::TempFolder;
using testing::WriteText;

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// Maps each entry's file name to its bytes. Because the map is ordered and keyed by name, two
// folders compare equal only when they hold the same names with the same contents, whatever order
// the directory lists them in.
Files FilesIn(const std::filesystem::path& folder) {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = ReadBytes(entry.path().string());
    }
    return files;
}

// The manifest's rows as maps from column to cell.
std::vector<std::map<std::string, std::string>> ManifestRows(const std::string& path) {
    // The first record is taken as the header. Each later record is read cell by cell up to the
    // header's width, so every data row is expected to have at least as many cells as the header.
    const std::vector<CsvRecord> records = ParseCsv(ReadText(path));
    std::vector<std::map<std::string, std::string>> rows;
    // Starts at 1 so the header itself is not returned as a row; a plan of only a header gives an
    // empty vector.
    for (std::size_t r = 1; r < records.size(); ++r) {
        std::map<std::string, std::string> row;
        for (std::size_t c = 0; c < records[0].size(); ++c) {
            row[records[0][c].text] = records[r][c].text;
        }
        rows.push_back(row);
    }
    return rows;
}

// One output format under test: the extra argument (empty for the default), the format the
// expected images are built in, and the extension the files are named with.
struct SweepCase {
    std::string formatArgs;
    ImageFormat format;
    std::string extension;
};

class SweepTest : public ::testing::TestWithParam<SweepCase> {};

// FigureKind 0..3 x FinAngle 10..80:10: 32 stimuli, the kind varying slowest.
TEST_P(SweepTest, ThirtyTwoStimuliWithTheirManifest) {
    // The run renders 4 kinds times 8 angles (10, 20, … 80) over two jobs, with ShaftLength fixed
    // at 120.
    const SweepCase& c = GetParam();
    TempFolder folder;
    const std::string dir = folder.File("sweep");
    std::vector<std::string> args{
        "--set", dir, "--jobs", "2", "FigureKind=0..3", "FinAngle=10..80:10", "ShaftLength=120"};
    // An empty formatArgs passes no format option, so this case checks that the default writes BMP
    // files.
    if (!c.formatArgs.empty()) {
        args.push_back(c.formatArgs);
    }
    const testing::InProcessRun run = RunInProcess(args);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const Files files = FilesIn(dir);
    // 32 images plus manifest.csv make 33 entries; any stray or missing file changes the count.
    ASSERT_EQ(files.size(), 33u);
    const auto rows = ManifestRows(dir + "/manifest.csv");
    ASSERT_EQ(rows.size(), 32u);
    // Stimulus i is named i+1 with two digits. Its kind is i/8 and its angle is 10*(i%8+1); for
    // example, i=13 gives "14.bmp", kind 1, FinAngle 60.
    for (int i = 0; i < 32; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.%s", i + 1, c.extension.c_str());
        FieldTexts fields;
        fields.SetFigureKind(static_cast<TFigureKind>(i / 8));
        fields.SetText(TextField::FinAngle, std::to_string(10 * (i % 8 + 1)));
        fields.SetText(TextField::ShaftLength, "120");
        // false is passed because this run gives no --comparison; the expected bytes are rendered
        // independently of the command and must match exactly.
        const std::vector<std::uint8_t> expected = ExpectedImage(fields, false, c.format);
        ASSERT_TRUE(files.contains(name)) << name;
        EXPECT_EQ(files.at(name), expected) << name;
        const auto& row = rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.at("file"), name);
        // The manifest keeps the stimulus order, so row i must describe file i+1 with the same
        // kind and angle.
        EXPECT_EQ(row.at("FigureKind"), std::to_string(i / 8));
        EXPECT_EQ(row.at("FinAngle"), std::to_string(10 * (i % 8 + 1)));
        EXPECT_EQ(row.at("ShaftLength"), "120");
        // InnerGrey was never given, yet the manifest still records it (255), so every field
        // appears in the manifest, not only the swept ones.
        EXPECT_EQ(row.at("InnerGrey"), "255");
        // The digest column is checked against the hash of the expected bytes, not of the written
        // file, so a wrong image and a wrong digest cannot agree by accident.
        EXPECT_EQ(row.at("sha256"), Sha256Hex(expected));
    }
    // The file column must come first in the manifest.
    EXPECT_EQ(ReadText(dir + "/manifest.csv").substr(0, 5), "file,");
}

// Each instance is named by its extension, so failures read as …/bmp or …/png.
INSTANTIATE_TEST_SUITE_P(Formats, SweepTest,
                         ::testing::Values(SweepCase{"", ImageFormat::Bmp, "bmp"},
                                           SweepCase{"--format=png", ImageFormat::Png, "png"}),
                         [](const auto& param) { return param.param.extension; });

TEST(SetRender, APlanWithQuotedCellsNamesItsFiles) {
    TempFolder folder;
    // The plan uses CRLF line ends, a cell quoted because it holds a comma, and a doubled quote
    // inside a quoted cell. The file column also precedes the fields and is given in a different
    // order from them.
    WriteText(folder.File("plan.csv"),
              "\xEF\xBB\xBF"
              "file,FinAngle,FigureKind\r\n"
              "\"inward, 45.png\",45,0\r\n"
              "\"out\"\"ward.bmp\",$1E,1\r\n");
    // --comparison and InnerGrey=128 apply to every row of the plan; --ppd 40 fixes the degree
    // columns checked below.
    const testing::InProcessRun run =
        RunInProcess({"--set", folder.File("out"), "--plan", folder.File("plan.csv"),
                      "--comparison", "InnerGrey=128", "--ppd", "40"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    FieldTexts first;
    // The first row leaves FigureKind at its default, and the plan's 0 must draw the same image.
    first.SetText(TextField::FinAngle, "45");
    first.SetText(TextField::InnerGrey, "128");
    // The .png extension alone picks PNG for this row, while the next row's .bmp picks BMP: the
    // format is chosen per file.
    EXPECT_EQ(ReadBytes(folder.File("out/inward, 45.png")),
              ExpectedImage(first, true, ImageFormat::Png));
    FieldTexts second;
    second.SetText(TextField::FinAngle, "$1E");
    second.SetText(TextField::InnerGrey, "128");
    second.SetFigureKind(fkOutward);
    // The doubled quote in the cell unescapes to a single quote in the written file name.
    EXPECT_EQ(ReadBytes(folder.File("out/out\"ward.bmp")),
              ExpectedImage(second, true, ImageFormat::Bmp));
    const auto rows = ManifestRows(folder.File("out/manifest.csv"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].at("file"), "out\"ward.bmp");
    EXPECT_EQ(rows[1].at("FinAngle"), "30");  // as drawn
    // With the default lengths at ppd 40: 150/40 gives 3.7500 for the shaft and comparison, and
    // 50/40 gives 1.2500 for the fins.
    EXPECT_EQ(rows[1].at("ShaftLength_deg"), "3.7500");
    EXPECT_EQ(rows[1].at("FinLength_deg"), "1.2500");
    EXPECT_EQ(rows[1].at("ComparisonLength_deg"), "3.7500");
}

TEST(SetRender, AFormatAskedForWritesUnderAnyExtension) {
    TempFolder folder;
    // The plan's format column asks for PNG although the name ends in .dat.
    WriteText(folder.File("plan.csv"), "file,format,FinAngle\na.dat,png,10\n");
    ASSERT_EQ(
        RunInProcess({"--set", folder.File("plan"), "--plan", folder.File("plan.csv")}).exitCode,
        0);
    // The option route: --format png under a .tiff name from the template. Both must write PNG
    // bytes, not refuse the extension.
    ASSERT_EQ(RunInProcess({"--set", folder.File("option"), "--name", "{index}.tiff", "--format",
                            "png", "FinAngle=10"})
                  .exitCode,
              0);
    FieldTexts fields;
    fields.SetText(TextField::FinAngle, "10");
    EXPECT_EQ(ReadBytes(folder.File("plan/a.dat")), ExpectedImage(fields, false, ImageFormat::Png));
    EXPECT_EQ(ReadBytes(folder.File("option/1.tiff")),
              ExpectedImage(fields, false, ImageFormat::Png));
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
        // The comparison includes manifest.csv, so the rerun's manifest must match the first byte
        // for byte as well.
        EXPECT_EQ(FilesIn(again), FilesIn(first)) << format;
        EXPECT_TRUE(FilesIn(first).contains("k3_a40_5." + format));
    }
}

TEST(SetRender, AnyNumberOfJobsWritesTheSameBytes) {
    TempFolder folder;
    std::vector<Files> outputs;
    for (const std::string jobs : {"1", "2", "7"}) {
        const std::string dir = folder.File("jobs" + jobs);
        // 4 kinds × FinLength 10, 40, 70, 100 × ShaftWidth 1, 5 makes 32 stimuli, plus the
        // manifest.
        ASSERT_EQ(RunInProcess({"--set", dir, "--jobs", jobs, "--format", "png", "FigureKind=0..3",
                                "FinLength=10..100:30", "ShaftWidth=1,5"})
                      .exitCode,
                  0);
        outputs.push_back(FilesIn(dir));
    }
    EXPECT_EQ(outputs[0].size(), 33u);
    // Identical maps for 1, 2 and 7 jobs mean neither file contents nor manifest row order depend
    // on how work is shared among threads; 7 does not divide 32 evenly.
    EXPECT_EQ(outputs[1], outputs[0]);
    EXPECT_EQ(outputs[2], outputs[0]);
}

TEST(SetRender, RunningAgainReplacesTheFilesWithTheSameBytes) {
    TempFolder folder;
    const std::string dir = folder.File("s");
    const std::vector<std::string> args{"--set", dir, "FinAngle=10,20,30"};
    ASSERT_EQ(RunInProcess(args).exitCode, 0);
    const Files before = FilesIn(dir);
    // A stale file of the set's own name is planted; the second run must overwrite it rather than
    // keep it.
    WriteText(dir + "/2.bmp", "stale");
    ASSERT_EQ(RunInProcess(args).exitCode, 0);
    EXPECT_EQ(FilesIn(dir), before);
}

// Each error stops the run before anything is written: the folder is not even made.
TEST(SetRender, ErrorsWriteNothing) {
    // One refused invocation: the exit code it must return and the first line of its error
    // message.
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
        // Ranges and lists are a session plan's; a stimulus is one row of a render plan.
        {"ShaftLength,ComparisonLength\n150,85..127:3\n",
         {},
         2,
         "'85..127:3' は整数ではありません (PLAN: line 2, column 2)"},
        {"ShaftLength,FinAngle\n\"140,150\",30\n",
         {},
         2,
         "'140,150' は整数ではありません (PLAN: line 2, column 1)"},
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
        {"file,FinAngle\nok.bmp,10\nphoto.jpg,20\n",
         {},
         2,
         "the name 'photo.jpg': .jpg is not an image format kestrin-render writes (bmp, png); "
         "give --format to write one under this name (PLAN: line 3)"},
        {"",
         {"--name", "{index}.tif"},
         2,
         "the name '1.tif': .tif is not an image format kestrin-render writes (bmp, png); give "
         "--format to write one under this name (stimulus 1, --name '{index}.tif')"},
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
        // Sizes in degrees beyond a double's range, at subnormal and tiny ppd values.
        {"",
         {"--ppd", "4e-310"},
         2,
         "ShaftLength_deg: 150 pixels at a ppd of 4e-310 is beyond 1.8e+308 degrees, the largest "
         "number there is (stimulus 1)"},
        {"",
         {"--ppd", "1e-300", "FinLength=1,2147483647"},
         2,
         "FinLength_deg: 2147483647 pixels at a ppd of 1e-300 is beyond 1.8e+308 degrees, the "
         "largest number there is (stimulus 2)"},
        {"ppd,ComparisonLength\n40,150\n5e-324,0\n",
         {},
         2,
         "ShaftLength_deg: 150 pixels at a ppd of 5e-324 is beyond 1.8e+308 degrees, the largest "
         "number there is (PLAN: line 3)"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string dir = folder.File("out");
        const std::string plan = folder.File("plan.csv");
        std::vector<std::string> args{"--set", dir};
        // --plan is given only for cases with plan text. Its options precede the case's arguments,
        // matching the order some messages rely on.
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
        // Only the first line of the errors is compared. If no newline was written, find returns
        // npos, npos+1 wraps to 0, and the empty string fails the check.
        EXPECT_EQ(run.errors.substr(0, run.errors.find('\n') + 1),
                  "kestrin-render: " + message + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir)) << c.message;
    }
}

TEST(SetRender, APlanThatCannotBeReadWritesNothing) {
    TempFolder folder;
    const std::string plan = folder.File("absent.csv");
    // The missing plan is reported with the system's reason, exit code 2, and before the output
    // folder is created.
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
    // A save failure exits with 1, unlike the argument errors above, and the message carries the
    // system's reason.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors,
              "kestrin-render: ファイル " + dir + "/2.bmp を作成できません: Is a directory\n");
    // The first run's manifest is removed too, so no manifest is left describing a folder whose
    // files are part old and part new.
    EXPECT_FALSE(std::filesystem::exists(dir + "/manifest.csv"));
}

TEST(SetRender, AFolderThatCannotBeMadeIsReportedWithTheReason) {
    TempFolder folder;
    WriteText(folder.File("file"), "x");
    // A regular file stands where a parent folder is needed, so creating file/sub fails with "Not
    // a directory".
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
    // 250 of 1000 done fills 7 of 30 marks (7.5 rounded down). The rate is 250/2.0 = 125 per
    // second, and the remaining 750 take 6 seconds, hence 0:06.
    EXPECT_EQ(ProgressBar::Line(250, 1000, 2.0),
              "[#######.......................] 250/1000  125 stimuli/s  0:06 left");
    EXPECT_EQ(ProgressBar::Line(0, 10, 0.0),
              "[..............................] 0/10  0 stimuli/s  ?:?? left");
    // A finished run fills all 30 marks and shows 0:00 left.
    EXPECT_EQ(ProgressBar::Line(10, 10, 1.0),
              "[##############################] 10/10  10 stimuli/s  0:00 left");
}

}  // namespace
}  // namespace kestrin

namespace kestrin {
namespace {

// What a manifest must carry for `--plan DIR/manifest.csv` alone to make the same set, the
// manifest included: each file's format, its panel and the pixels per degree.
TEST(SetRender, TheManifestAloneMakesTheSameSetAgain) {
    // The cases cover a PNG set with a name template, a comparison panel, a fractional ppd, and a
    // ppd small enough that the degree sizes need exponent notation.
    const std::vector<std::vector<std::string>> cases{
        {"--format", "png", "--name", "k{FigureKind}_a{FinAngle}", "FigureKind=0..3",
         "FinAngle=15,30"},
        {"--comparison", "ComparisonLength=100,180"},
        {"--ppd", "35.2", "FinLength=10,33"},
        {"--ppd", "1e-300", "--comparison", "--format", "png", "ShaftLength=1,7"},
    };
    for (const std::vector<std::string>& options : cases) {
        TempFolder folder;
        std::vector<std::string> args{"--set", folder.File("first")};
        args.insert(args.end(), options.begin(), options.end());
        // options[1] labels a failure by its first option's value.
        ASSERT_EQ(RunInProcess(args).exitCode, 0) << options[1];
        const testing::InProcessRun again = RunInProcess(
            {"--set", folder.File("again"), "--plan", folder.File("first/manifest.csv")});
        ASSERT_EQ(again.exitCode, 0) << again.errors;
        EXPECT_EQ(again.errors, "");
        EXPECT_EQ(FilesIn(folder.File("again")), FilesIn(folder.File("first"))) << options[1];
    }
}

// Every size in degrees reads back as the value it stands for: four decimals for an ordinary ppd,
// byte for byte as before; where four decimals would say 0 or hold digits below a double's
// precision (a ppd of 1e300, 1e-300, a subnormal one), the shortest text of the double itself.
TEST(SetRender, SizesInDegreesReadBackAsTheirValuesForAnyPpd) {
    struct Case {
        std::vector<std::string> args;
        std::string ppd;  // the manifest's ppd cell
        std::string shaft, fin, comparison;
    };
    // At ppd 37, 150/37 = 4.05405… prints as 4.0541. At ppd 3e6, ShaftLength 1 and FinLength 50
    // give 3.3e-07 and 1.7e-05, which four decimals would round to 0, so the shortest double text
    // is used. 150/3e6 = 5e-05 still prints as 0.0001. A zero length prints as 0.0000 even at
    // extreme ppd.
    const std::vector<Case> cases{
        {{"--ppd", "40"}, "40", "3.7500", "1.2500", "3.7500"},
        {{"--ppd", "37"}, "37", "4.0541", "1.3514", "4.0541"},
        {{"--ppd", "3000000", "ShaftLength=1"},
         "3e+06",
         "3.3333333333333335e-07",
         "1.6666666666666667e-05",
         "0.0001"},
        {{"--ppd", "1e-300"}, "1e-300", "1.5e+302", "4.999999999999999e+301", "1.5e+302"},
        {{"--ppd", "1e300"}, "1e+300", "1.5e-298", "5e-299", "1.5e-298"},
        {{"--ppd", "1e-299", "ShaftLength=0"}, "1e-299", "0.0000", "5e+300", "1.5e+301"},
        // A subnormal quotient, and a subnormal ppd where every size is 0.
        {{"--ppd", "1.7e308", "ComparisonLength=1"},
         "1.7e+308",
         "8.823529411764707e-307",
         "2.9411764705882354e-307",
         "5.88235294117647e-309"},
        {{"--ppd", "4e-320", "ShaftLength=0", "FinLength=0", "ComparisonLength=0"},
         "4e-320",
         "0.0000",
         "0.0000",
         "0.0000"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::vector<std::string> args{"--set", folder.File("s")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const testing::InProcessRun run = RunInProcess(args);
        ASSERT_EQ(run.exitCode, 0) << c.ppd << ": " << run.errors;
        const auto rows = ManifestRows(folder.File("s/manifest.csv"));
        ASSERT_EQ(rows.size(), 1u);
        const auto& row = rows[0];
        EXPECT_EQ(row.at("ppd"), c.ppd);
        EXPECT_EQ(row.at("ShaftLength_deg"), c.shaft) << c.ppd;
        EXPECT_EQ(row.at("FinLength_deg"), c.fin) << c.ppd;
        EXPECT_EQ(row.at("ComparisonLength_deg"), c.comparison) << c.ppd;
        // from_chars, which, unlike stod, takes subnormal numbers.
        const auto read = [](const std::string& cell) {
            // from_chars leaves value untouched on failure, so an unparsable cell reads as 0.
            double value = 0;
            std::from_chars(cell.data(), cell.data() + cell.size(), value);
            return value;
        };
        // The ppd is read back from the manifest's own cell, so the check also proves the ppd text
        // round-trips.
        const double ppd = read(row.at("ppd"));
        for (const char* field : {"ShaftLength", "FinLength", "ComparisonLength"}) {
            // The expected degrees are recomputed from the pixel cell and the ppd cell, the same
            // division the command performs.
            const double value = read(row.at(field)) / ppd;
            const std::string cell = row.at(std::string(field) + "_deg");
            // A cell in exponent notation must equal the double exactly. A fixed-point cell must
            // lie within 0.00005, half of its fourth decimal; for example, 0.0001 for 5e-05 is
            // exactly at that bound.
            if (cell.find('e') != std::string::npos) {
                EXPECT_EQ(read(cell), value) << cell;
            } else {
                EXPECT_LE(std::abs(read(cell) - value), 0.00005) << cell;
            }
        }
    }
}

TEST(SetRender, AManifestWithoutFormatPanelAndPpdIsReadAsBefore) {
    TempFolder folder;
    FieldTexts fields;
    fields.SetText(TextField::FinAngle, "40");
    // This manifest lacks the format, panel and ppd columns. The digest is that of the
    // comparison-panel PNG, so the file's extension and --comparison must supply what those
    // columns would.
    const std::string old =
        "file,ShaftLength,ShaftWidth,FrameGrey,InnerGrey,FinGrey,FrameThickness,FinThickness,"
        "FinLength,FinAngle,PairGap,FigureKind,ComparisonLength,ComparisonHeight,sha256,"
        "ShaftLength_deg,FinLength_deg,ComparisonLength_deg\n"
        "a.png,150,1,0,255,0,1,1,50,40,150,0,150,1," +
        Sha256Hex(ExpectedImage(fields, true, ImageFormat::Png)) + ",4.0000,1.3333,4.0000\n";
    WriteText(folder.File("old.csv"), old);
    const testing::InProcessRun run =
        RunInProcess({"--set", folder.File("s"), "--plan", folder.File("old.csv"), "--comparison"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(ReadBytes(folder.File("s/a.png")), ExpectedImage(fields, true, ImageFormat::Png));
    // The rewritten manifest records the panel that was used, so it no longer depends on the
    // option.
    EXPECT_EQ(ManifestRows(folder.File("s/manifest.csv"))[0].at("panel"), "comparison");
}

TEST(SetRender, AFileOtherThanThePlansSha256IsReportedAndStrictStops) {
    TempFolder folder;
    ASSERT_EQ(RunInProcess({"--set", folder.File("s"), "FinAngle=10,20"}).exitCode, 0);
    std::string manifest = ReadText(folder.File("s/manifest.csv"));
    manifest.replace(manifest.find(",20,"), 4, ",25,");  // a value edited by hand
    WriteText(folder.File("edited.csv"), manifest);
    const testing::InProcessRun warned =
        RunInProcess({"--set", folder.File("w"), "--plan", folder.File("edited.csv")});
    // Without --strict, a mismatched digest is only a warning. The run still succeeds and names
    // the written file and the plan line.
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_TRUE(warned.errors.starts_with("kestrin-render: warning: " + folder.File("w/2.bmp") +
                                          ": comes out other than the sha256 "))
        << warned.errors;
    EXPECT_NE(warned.errors.find("its plan gives (" + folder.File("edited.csv") + ": line 3)\n"),
              std::string::npos)
        << warned.errors;
    const testing::InProcessRun strict =
        RunInProcess({"--set", folder.File("x"), "--strict", "--plan", folder.File("edited.csv")});
    // With --strict, the same mismatch exits with 2, and neither the image nor the manifest is
    // left in the new folder.
    EXPECT_EQ(strict.exitCode, 2);
    EXPECT_TRUE(strict.errors.starts_with("kestrin-render: " + folder.File("x/2.bmp") +
                                          ": comes out other than the sha256 "))
        << strict.errors;
    EXPECT_FALSE(std::filesystem::exists(folder.File("x/2.bmp")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("x/manifest.csv")));
}

TEST(SetRender, VerifyChecksEveryFileAgainstItsManifestAndWritesNothing) {
    TempFolder folder;
    const std::string dir = folder.File("s");
    ASSERT_EQ(RunInProcess({"--set", dir, "--format", "png", "FinAngle=10,20,30,40"}).exitCode, 0);
    testing::InProcessRun run = RunInProcess({"--verify", dir});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // --verify writes its summary to out and errors nothing when every file matches.
    EXPECT_EQ(run.out, dir + ": 4 files, 0 differing from manifest.csv\n");

    const Files before = FilesIn(dir);
    // Three different faults are set up: 2.png's bytes change, 3.png is removed, and 4.png's row
    // is edited while its digest still matches the file.
    WriteText(dir + "/2.png", "changed");
    std::filesystem::remove(dir + "/3.png");
    std::string manifest = ReadText(dir + "/manifest.csv");
    manifest.replace(manifest.find(",40,"), 4, ",45,");  // the digest is still the file's
    WriteText(dir + "/manifest.csv", manifest);
    const Files changed = FilesIn(dir);
    run = RunInProcess({"--verify", dir});
    // Each faulty file is reported on errors with its manifest line (file n is on line n+1). The
    // summary still counts all 4 files, and the exit code is 4.
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.out, dir + ": 4 files, 3 differing from manifest.csv\n");
    const std::string where = " (" + dir + "/manifest.csv: line ";
    EXPECT_EQ(run.errors,
              "kestrin-render: " + dir + "/2.png: not the file of sha256 " +
                  ManifestRows(dir + "/manifest.csv")[1].at("sha256") + where + "3)\n" +
                  "kestrin-render: " + dir + "/3.png: cannot be read: No such file or directory" +
                  where + "4)\n" + "kestrin-render: " + dir +
                  "/4.png: has its sha256 but is not what its row draws" + where + "5)\n");
    // Verifying must not touch the folder: it stays exactly as it was changed above.
    EXPECT_EQ(FilesIn(dir), changed);
    // A folder that does not exist exits with 2; combining --verify with --set exits with 64.
    EXPECT_EQ(RunInProcess({"--verify", folder.File("none")}).exitCode, 2);
    EXPECT_EQ(RunInProcess({"--verify", dir, "--set", dir}).exitCode, 64);
}

TEST(SetRender, APlanWithAHeaderAndNoRowsIsRefused) {
    TempFolder folder;
    // A plan with only a header is refused with exit 2 before the output folder is made.
    WriteText(folder.File("plan.csv"), "file,FinAngle\n");
    const testing::InProcessRun run =
        RunInProcess({"--set", folder.File("s"), "--plan", folder.File("plan.csv")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors,
              "kestrin-render: " + folder.File("plan.csv") + ": the plan has no data rows\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("s")));
}

// Refused before anything is removed or written: the earlier set and its manifest stay.
TEST(SetRender, APlanNamedByItsOwnFileCellOrANameTooLongStopsBeforeAnything) {
    // The real name limit of the temporary file system. A name of that many letters plus ".bmp"
    // exceeds it by 4 bytes.
    const long nameMax = ::pathconf(std::filesystem::temp_directory_path().c_str(), _PC_NAME_MAX);
    const std::string tooLong(static_cast<std::size_t>(nameMax), 'n');
    const std::vector<std::pair<std::string, std::string>> cases{
        {"file,FinAngle\nplan.csv,10\n",
         "the name 'plan.csv' is the plan PLAN itself (PLAN: line 2)"},
        {"file,FinAngle\nok.bmp,10\n" + tooLong + ".bmp,20\n",
         "the name '" + tooLong + ".bmp' is longer than the file system of 'DIR' takes (" +
             std::to_string(nameMax) + " bytes) (PLAN: line 3)"},
    };
    for (const auto& [planText, message] : cases) {
        TempFolder folder;
        const std::string dir = folder.File("s");
        // An earlier set is rendered first so the check can show its files, and the plan placed
        // among them, survive the refused run.
        ASSERT_EQ(RunInProcess({"--set", dir, "FinAngle=1,2"}).exitCode, 0);
        // The plan lives inside the output folder, so a file cell naming plan.csv would overwrite
        // the plan being read.
        const std::string plan = dir + "/plan.csv";
        WriteText(plan, planText);
        const Files before = FilesIn(dir);
        const testing::InProcessRun run = RunInProcess({"--set", dir, "--plan", plan});
        std::string expected = "kestrin-render: " + message + "\n";
        // PLAN and DIR in the messages become the actual paths, each replaced at every occurrence.
        for (const auto& [word, value] : {std::pair{"PLAN", plan}, std::pair{"DIR", dir}}) {
            for (std::size_t at; (at = expected.find(word)) != std::string::npos;) {
                expected.replace(at, std::string(word).size(), value);
            }
        }
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.errors, expected);
        EXPECT_EQ(FilesIn(dir), before);
    }
}

TEST(SetRender, ASetTooLargeForTheMachineStopsWithAMessage) {
    TempFolder folder;
    const testing::InProcessRun run =
        RunInProcess({"--set", folder.File("s"), "--name", "{index}.bmp",
                      "ShaftLength=0..2147483647", "FinAngle=0..2147483647"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(
        run.errors.starts_with("kestrin-render: the set has 4611686018427387904 stimuli: "
                               "too many to check in memory"))
        << run.errors;
    EXPECT_FALSE(std::filesystem::exists(folder.File("s")));
}

// A folder copied with hard links (as snapshot backups make) keeps its own files when the copy
// is rendered again.
TEST(SetRender, AHardLinkedCopyIsRenderedIntoNewFiles) {
    TempFolder folder;
    const std::string first = folder.File("first");
    const std::string copy = folder.File("copy");
    ASSERT_EQ(RunInProcess({"--set", first, "FinAngle=10,20,30"}).exitCode, 0);
    // The copy's entries are hard links to the first set's files, so writing through them in place
    // would change both folders.
    std::filesystem::create_directory(copy);
    for (const auto& [name, bytes] : FilesIn(first)) {
        std::filesystem::create_hard_link(first + "/" + name, copy + "/" + name);
    }
    const Files original = FilesIn(first);
    // Rendering different angles into the copy must leave the first folder's bytes, and its
    // verification, intact.
    ASSERT_EQ(RunInProcess({"--set", copy, "FinAngle=40,50,60"}).exitCode, 0);
    EXPECT_EQ(FilesIn(first), original);
    EXPECT_EQ(RunInProcess({"--verify", first}).exitCode, 0);
    EXPECT_EQ(RunInProcess({"--verify", copy}).exitCode, 0);
    struct stat status {};
    ASSERT_EQ(::stat((copy + "/1.bmp").c_str(), &status), 0);
    // A link count of 1 shows that 1.bmp in the copy is a new file, not the shared one written
    // through.
    EXPECT_EQ(status.st_nlink, 1u);

    // A copy rendered again from its own manifest, a link of the first one's.
    const std::string second = folder.File("second");
    std::filesystem::create_directory(second);
    for (const auto& [name, bytes] : original) {
        // This copy's manifest is itself a link to the first one's, and it is also the plan being
        // read.
        std::filesystem::create_hard_link(first + "/" + name, second + "/" + name);
    }
    ASSERT_EQ(
        RunInProcess({"--set", second, "--plan", second + "/manifest.csv", "--ppd", "40"}).exitCode,
        0);
    EXPECT_EQ(FilesIn(first), original);
    // The copy's manifest is rewritten, yet the first set is unchanged, so the plan's file was not
    // rewritten in place.
    EXPECT_NE(ReadText(second + "/manifest.csv"), ReadText(first + "/manifest.csv"));
}

TEST(SetRender, ASecondRunIntoALockedFolderStopsNamingIt) {
    TempFolder folder;
    const std::string dir = folder.File("s");
    ASSERT_EQ(RunInProcess({"--set", dir, "FinAngle=1,2"}).exitCode, 0);
    const Files before = FilesIn(dir);
    // An exclusive flock on the folder stands in for a concurrent run. The second run must stop
    // with exit 1, and the lock is released only after it returns.
    const int held = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const testing::InProcessRun run = RunInProcess({"--set", dir, "FinAngle=3,4"});
    ::close(held);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "kestrin-render: the folder '" + dir +
                              "' is in use by another run of kestrin-render\n");
    // The locked folder's contents are not touched at all.
    EXPECT_EQ(FilesIn(dir), before);
}

TEST(SetRender, AWriteErrorNamesTheFileAndTheReason) {
    TempFolder folder;
    const std::string dir = folder.File("s");
    std::filesystem::create_directory(dir);
    // 2.bmp is a symbolic link to /dev/full, where every write fails with "No space left on
    // device", and the message must carry that reason.
    std::filesystem::create_symlink("/dev/full", dir + "/2.bmp");
    const testing::InProcessRun full = RunInProcess({"--set", dir, "FinAngle=1,2"});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.errors, "kestrin-render: " + dir +
                               "/2.bmp: ストリームへの書き込みエラー: No space left on device\n");

    std::filesystem::remove(dir + "/2.bmp");
    WriteText(dir + "/2.bmp", "read-only");
    // A file that the owner can only read makes creating 2.bmp fail with "Permission denied",
    // again reported with the file's path and exit 1.
    std::filesystem::permissions(dir + "/2.bmp", std::filesystem::perms::owner_read);
    const testing::InProcessRun readOnly = RunInProcess({"--set", dir, "FinAngle=1,2"});
    EXPECT_EQ(readOnly.exitCode, 1);
    EXPECT_EQ(readOnly.errors,
              "kestrin-render: ファイル " + dir + "/2.bmp を作成できません: Permission denied\n");
}

}  // namespace
}  // namespace kestrin
