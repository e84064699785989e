// The single mode run in-process: the file it writes in each format, standard output, and the
// message and exit code of each failure.

#include "cli/single_render.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "export/bmp_image.h"
#include "export/stimulus_file.h"
#include "tests/render_test_support.h"
#include "tests/temp_folder.h"

namespace kestrin {
namespace {

using testing::ExpectedImage;
using testing::ReadBytes;
using testing::RunInProcess;
using testing::TempFolder;

// With no --format, the -o name's last extension picks the format regardless of case. A name with
// no extension, or one that ends in a dot, gets bmp, while a name that is only .png still counts
// as png. --format decides the format under any name, even one whose extension names another
// format or none it knows.
TEST(SingleRender, TheFormatFollowsTheNameOrTheOption) {
    struct Case {
        std::vector<std::string> options;
        std::string name;
        ImageFormat format;
    };
    const std::vector<Case> cases{
        {{}, "a.bmp", ImageFormat::Bmp},
        {{}, "a", ImageFormat::Bmp},
        {{}, "a.png", ImageFormat::Png},
        {{}, "a.Png", ImageFormat::Png},
        {{"--format", "png"}, "a", ImageFormat::Png},
        {{"--format=bmp"}, "a.BMP", ImageFormat::Bmp},
        // Only the last component's extension counts, and a trailing dot is none.
        {{}, "a.", ImageFormat::Bmp},
        {{}, ".png", ImageFormat::Png},
        // --format writes under any name.
        {{"--format", "png"}, "a.tiff", ImageFormat::Png},
        {{"--format", "bmp"}, "a.jpg", ImageFormat::Bmp},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // --comparison matches the true passed to ExpectedImage below.
        std::vector<std::string> args{"-o", folder.File(c.name), "FinAngle=60", "--comparison"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const testing::InProcessRun run = RunInProcess(args);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        FieldTexts fields;
        fields.SetText(TextField::FinAngle, "60");
        // ExpectedImage renders the same field texts in memory, so the written file must match it
        // byte for byte.
        EXPECT_EQ(ReadBytes(folder.File(c.name)), ExpectedImage(fields, true, c.format)) << c.name;
    }
}

TEST(SingleRender, TheBmpIsTheWindowsSave) {
    TempFolder folder;
    FieldTexts fields;
    fields.SetFigureKind(fkBrentano);
    fields.SetText(TextField::FinLength, "$40");
    StimulusRenderer renderer;
    // The window's path, Draw followed by SaveStimulusFile, gives the reference file. FigureKind=3
    // on the command line is the fkBrentano set here, and $40 passes through as typed text.
    SaveStimulusFile(folder.File("window.bmp"), renderer.Draw(fields, false));
    ASSERT_EQ(
        RunInProcess({"-o", folder.File("cli.bmp"), "FigureKind=3", "FinLength=$40"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(folder.File("cli.bmp")), ReadBytes(folder.File("window.bmp")));
}

TEST(SingleRender, StandardOutputGetsTheImage) {
    std::FILE* scratch = std::tmpfile();
    ASSERT_NE(scratch, nullptr);
    // -o - sends the image to the descriptor given to RenderSingle, here a temporary file's.
    const RenderCommand command = ParseRenderArguments({"-o", "-", "--format", "png"});
    std::ostringstream errors;
    EXPECT_EQ(RenderSingle(command, fileno(scratch), errors), 0);
    EXPECT_EQ(errors.str(), "");
    // lseek to the end gives the size written. pread then reads from offset 0, because the write
    // leaves the file position at the end.
    std::vector<std::uint8_t> written(
        static_cast<std::size_t>(::lseek(fileno(scratch), 0, SEEK_END)));
    ASSERT_EQ(::pread(fileno(scratch), written.data(), written.size(), 0),
              static_cast<ssize_t>(written.size()));
    EXPECT_EQ(written, ExpectedImage(FieldTexts{}, false, ImageFormat::Png));
    std::fclose(scratch);
}

TEST(SingleRender, EachFailureHasItsCodeAndNamesWhatIsWrong) {
    TempFolder folder;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string errors;
    };
    const std::string missing = folder.File("no/such.bmp");
    // The exit codes are 2 for a field text that does not convert, 1 for a file that cannot be
    // created, and 64 for a usage error. Only the repeated -o case adds the --help hint line.
    const std::vector<Case> cases{
        {{"-o", folder.File("x.bmp"), "FinGrey=1", "FinThickness=+"},
         2,
         "kestrin-render: '+' は整数ではありません (argument 'FinThickness=+')\n"},
        // The first text in the drawing's order is the one reported.
        {{"-o", folder.File("x.bmp"), "PairGap=b", "ShaftWidth=a"},
         2,
         "kestrin-render: 'a' は整数ではありません (argument 'ShaftWidth=a')\n"},
        {{"-o", missing},
         1,
         "kestrin-render: ファイル " + missing + " を作成できません: No such file or directory\n"},
        {{"-o", folder.File("x.png"), "--format", "bmp"},
         64,
         "kestrin-render: -o '" + folder.File("x.png") +
             "' names a png file but --format is bmp\n"},
        // A name whose extension no format has would hold a picture it does not say.
        {{"-o", folder.File("x.tiff")},
         64,
         "kestrin-render: -o '" + folder.File("x.tiff") +
             "': .tiff is not an image format kestrin-render writes (bmp, png); give --format "
             "to write one under this name\n"},
        {{"-o", folder.File("x.JPG"), "FinThickness=+"},
         64,
         "kestrin-render: -o '" + folder.File("x.JPG") +
             "': .JPG is not an image format kestrin-render writes (bmp, png); give --format "
             "to write one under this name\n"},
        {{"-o", "-", "-o", "x"},
         64,
         "kestrin-render: -o is given twice\nTry 'kestrin-render --help' for more information.\n"},
    };
    for (const Case& c : cases) {
        const testing::InProcessRun run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.errors;
        EXPECT_EQ(run.errors, c.errors);
    }
    // No case leaves a file behind, whether the failure was a bad text, a missing folder or a
    // usage error.
    EXPECT_EQ(folder.Entries().size(), 0u);
}

}  // namespace
}  // namespace kestrin
