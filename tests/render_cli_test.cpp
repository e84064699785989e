// The renderer run as a separate process, as scripts use it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bmp_image.h"
#include "field_texts.h"
#include "stimulus_drawings.h"
#include "temp_folder.h"

namespace kestrin {
namespace {

using testing::ReadBytes;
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
    const auto text = [](const std::vector<std::uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text(ReadBytes(out)),
            text(ReadBytes(err))};
}

std::vector<std::uint8_t> Expected(const FieldTexts& fields, bool comparison) {
    StimulusPanel test;
    StimulusPanel comparisonPanel;
    DrawTestStimulus(test, fields);
    DrawComparisonStimulus(comparisonPanel, fields);
    return EncodeBmp(comparison ? comparisonPanel.Pixels() : test.Pixels());
}

TEST(RenderCli, WritesTheDefaultTestStimulus) {
    TempFolder folder;
    const RunResult r = RunRenderer(folder, "-o " + folder.File("default.bmp"));
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(ReadBytes(folder.File("default.bmp")), Expected(FieldTexts{}, false));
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
    const std::vector<std::uint8_t> expected = Expected(fields, true);
    EXPECT_EQ(std::vector<std::uint8_t>(r.output.begin(), r.output.end()), expected);

    const RunResult kind = RunRenderer(folder, "-o - FigureKind=2 'FinAngle=  60'");
    fields = FieldTexts{};
    fields.SetFigureKind(fkStacked);
    fields.SetText(TextField::FinAngle, "  60");
    EXPECT_EQ(std::vector<std::uint8_t>(kind.output.begin(), kind.output.end()),
              Expected(fields, false));
}

TEST(RenderCli, TextThatDoesNotConvertExitsTwoAndWritesNothing) {
    TempFolder folder;
    const RunResult r = RunRenderer(folder, "-o " + folder.File("no.bmp") + " FinLength=abc");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errors, "'abc' は整数ではありません.\n");
    EXPECT_EQ(folder.Entries().size(), 2u);  // only the captured streams

    const RunResult empty = RunRenderer(folder, "-o - ShaftLength=");
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_EQ(empty.errors, "'' は整数ではありません.\n");
    EXPECT_TRUE(empty.output.empty());
}

TEST(RenderCli, ArgumentsThatFormNoRequestPrintTheUsage) {
    TempFolder folder;
    for (const std::string& args :
         {std::string(""), std::string("FinAngle=3"), std::string("-o - Colour=1"),
          std::string("-o - FigureKind=9")}) {
        const RunResult r = RunRenderer(folder, args);
        EXPECT_EQ(r.exitCode, 64) << args;
        EXPECT_EQ(r.errors, "usage: kestrin-render [--comparison] -o FILE [Name=Text ...]\n")
            << args;
        EXPECT_TRUE(r.output.empty()) << args;
    }
}

TEST(RenderCli, AFileThatCannotBeCreatedIsReported) {
    TempFolder folder;
    const std::string path = folder.File("missing/x.bmp");
    const RunResult r = RunRenderer(folder, "-o " + path);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errors, "ファイル " + path + " を作成できません.\n");
}

}  // namespace
}  // namespace kestrin
