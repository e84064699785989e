#include "cli/render_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrin {
namespace {

using Args = std::vector<std::string>;

TEST(RenderArguments, FieldsKeepTheirDefaultsUntilNamed) {
    const RenderCommand command =
        ParseRenderArguments({"-o", "out.bmp", "FinAngle= 45", "PairGap=$10"});
    EXPECT_EQ(command.mode, RenderMode::Single);
    EXPECT_FALSE(command.comparisonPanel);
    EXPECT_EQ(command.outputPath, "out.bmp");
    EXPECT_EQ(command.singleFields.FieldText(TextField::FinAngle), " 45");
    EXPECT_EQ(command.singleFields.FieldText(TextField::PairGap), "$10");
    EXPECT_EQ(command.singleFields.FieldText(TextField::ShaftLength), "150");
    EXPECT_EQ(command.singleFields.FieldText(TextField::InnerGrey), "255");
    EXPECT_EQ(command.singleFields.ComparisonLength(), 150);
    EXPECT_EQ(command.singleFields.FigureKind(), fkInward);
    ASSERT_EQ(command.fields.size(), 2u);
    EXPECT_EQ(command.fields[0].field, Field::FinAngle);
    EXPECT_EQ(command.fields[0].argument, "FinAngle= 45");
}

TEST(RenderArguments, TextsStayUnconvertedAndOptionsMayComeAnywhere) {
    const RenderCommand command =
        ParseRenderArguments({"ShaftWidth=a=b", "--comparison", "-o", "-", "FinGrey="});
    EXPECT_TRUE(command.comparisonPanel);
    EXPECT_EQ(command.outputPath, "-");
    EXPECT_EQ(command.singleFields.FieldText(TextField::ShaftWidth), "a=b");
    EXPECT_EQ(command.singleFields.FieldText(TextField::FinGrey), "");
}

TEST(RenderArguments, ComparisonSizesReadAsTheSpinBoxesDo) {
    const RenderCommand command = ParseRenderArguments(
        {"-o", "x", "ComparisonLength=abc", "ComparisonHeight=$FFFFFFFF", "FigureKind=3"});
    EXPECT_EQ(command.singleFields.ComparisonLength(), 0);
    EXPECT_EQ(command.singleFields.ComparisonHeight(), -1);
    EXPECT_EQ(command.singleFields.FigureKind(), fkBrentano);
}

TEST(RenderArguments, EveryFormOfTheOutputOption) {
    const std::vector<std::pair<Args, std::string>> cases{
        {{"-o", "a.bmp"}, "a.bmp"},    {{"-oa.bmp"}, "a.bmp"},
        {{"--output=a.bmp"}, "a.bmp"}, {{"--output", "a.bmp"}, "a.bmp"},
        {{"--out=a.bmp"}, "a.bmp"},  // a unique abbreviation
        {{"-o", "-x.bmp"}, "-x.bmp"},  {{"-o", "a.bmp", "--", "FinAngle=-5"}, "a.bmp"},
    };
    for (const auto& [args, path] : cases) {
        EXPECT_EQ(ParseRenderArguments(args).outputPath, path) << ::testing::PrintToString(args);
    }
}

TEST(RenderArguments, SetOptions) {
    const RenderCommand command = ParseRenderArguments(
        {"--set", "out", "--plan=p.csv", "--format", "png", "--name", "{index}.png", "--jobs=3",
         "--ppd", "37.5", "--quiet", "--comparison", "FinAngle=10..80:10"});
    EXPECT_EQ(command.mode, RenderMode::Set);
    EXPECT_EQ(command.setFolder, "out");
    EXPECT_EQ(command.planPath, "p.csv");
    EXPECT_EQ(command.format, ImageFormat::Png);
    EXPECT_EQ(command.namePattern, "{index}.png");
    EXPECT_EQ(command.jobs, 3u);
    EXPECT_EQ(command.pixelsPerDegree, 37.5);
    EXPECT_TRUE(command.quiet);
    EXPECT_TRUE(command.comparisonPanel);
    ASSERT_EQ(command.fields.size(), 1u);
    EXPECT_EQ(command.fields[0].value, "10..80:10");
}

TEST(RenderArguments, HelpAndVersionNeedNothingElse) {
    EXPECT_EQ(ParseRenderArguments({"-h"}).mode, RenderMode::Help);
    EXPECT_EQ(ParseRenderArguments({"--help", "-o", "x"}).mode, RenderMode::Help);
    EXPECT_EQ(ParseRenderArguments({"--version"}).mode, RenderMode::Version);
    const RenderCommand verify = ParseRenderArguments({"--verify", "d", "--comparison"});
    EXPECT_EQ(verify.mode, RenderMode::Verify);
    EXPECT_EQ(verify.setFolder, "d");
    EXPECT_TRUE(verify.comparisonPanel);
    EXPECT_TRUE(ParseRenderArguments({"--set", "d", "--strict"}).strict);
}

TEST(RenderArguments, UsageErrorsNameTheArgumentAtFault) {
    const std::vector<std::pair<Args, std::string>> cases{
        {{}, "give -o FILE for one image, or --set DIR for a set"},
        {{"ShaftLength=1"}, "give -o FILE for one image, or --set DIR for a set"},
        {{"-o"}, "-o needs a value"},
        {{"--set"}, "--set needs a value"},
        {{"-o", "a", "-o", "b"}, "-o is given twice"},
        {{"-o", "a", "--output=b"}, "-o is given twice"},
        {{"--set", "a", "--jobs", "1", "--jobs", "2"}, "--jobs is given twice"},
        {{"-o", "x", "ShaftLenght=1"}, "unknown field 'ShaftLenght'"},
        {{"-o", "x", "ShaftLength"}, "'ShaftLength' is neither an option nor Name=VALUE"},
        {{"-o", "x", "FinAngle=1", "FinAngle=2"},
         "the field FinAngle is given twice: 'FinAngle=1' and 'FinAngle=2'"},
        {{"-o", "x", "--verbose"}, "unknown or ambiguous option '--verbose'"},
        {{"--set", "d", "--p", "x"}, "unknown or ambiguous option '--p'"},
        {{"-o", "x", "--help=now"}, "'--help=now' takes no value"},
        {{"-xo", "x"}, "unknown option '-x'"},
        {{"-o", "x", "-v"}, "unknown option '-v'"},
        {{"-o", "x", "--comparison=yes"}, "'--comparison=yes' takes no value"},
        {{"-o", "x", "FigureKind=4"}, "FigureKind must be 0, 1, 2 or 3, not '4'"},
        {{"-o", "x", "FigureKind=two"}, "FigureKind must be 0, 1, 2 or 3, not 'two'"},
        {{"-o", "x", "--format", "gif"}, "--format takes bmp or png, not 'gif'"},
        {{"-o", "", "FinAngle=1"}, "-o needs the name of a file, or - for standard output"},
        {{"-o", "x", "--set", "d"}, "-o and --set cannot be given together"},
        {{"--set", ""}, "--set needs the name of a folder"},
        {{"-o", "x", "--plan", "p.csv"}, "--plan works only with --set"},
        {{"-o", "x", "--quiet"}, "--quiet works only with --set"},
        {{"--set", "d", "--jobs", "0"}, "--jobs takes a whole number from 1 to 1024, not '0'"},
        {{"--set", "d", "--jobs", "2x"}, "--jobs takes a whole number from 1 to 1024, not '2x'"},
        {{"--set", "d", "--ppd", "0"},
         "--ppd takes a number of pixels per degree above 0, not '0'"},
        {{"--set", "d", "--ppd", "nan"},
         "--ppd takes a number of pixels per degree above 0, not 'nan'"},
        {{"--set", "d", "--ppd", "1e-400"},
         "--ppd takes a number of pixels per degree above 0, not '1e-400'"},
        {{"--set", "d", "--ppd", "1e400"},
         "--ppd takes a number of pixels per degree above 0, not '1e400'"},
        {{"--", "-o", "x"}, "'-o' is neither an option nor Name=VALUE"},
        {{"-o", "x", "--strict"}, "--strict works only with --set"},
        {{"--verify", "d", "-o", "x"}, "-o and --verify cannot be given together"},
        {{"--set", "d", "--verify", "d"}, "--set and --verify cannot be given together"},
        {{"--verify", ""}, "--verify needs the name of a set's folder"},
        {{"--verify", "d", "--plan", "p.csv"},
         "--plan cannot be used with --verify, which reads the manifest"},
        {{"--verify", "d", "FinAngle=3"},
         "Name=VALUE cannot be used with --verify, which reads the manifest"},
    };
    for (const auto& [args, message] : cases) {
        try {
            ParseRenderArguments(args);
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(args);
        } catch (const EUsageError& error) {
            EXPECT_EQ(error.what(), message) << ::testing::PrintToString(args);
        }
    }
}

}  // namespace
}  // namespace kestrin
