// The two programs on a real X server as an observer meets them: each test starts its own Xvfb
// (and, where it says so, the window manager openbox), runs the program on Qt's xcb platform,
// types with XTest and reads the screen from the server. The session window takes the keyboard
// and Escape pauses at once, with or without a window manager; neither window can be made
// smaller than its panels and controls; a fractional QT_SCALE_FACTOR is drawn at a whole scale
// with the window on the screen; a 16-bit display is warned of once and noted by the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "experiment/session_plan.h"
#include "experiment/trial_order.h"
#include "stimulus/field_texts.h"
#include "tests/screen/child_process.h"
#include "tests/screen/screen_panels.h"
#include "tests/screen/x_screen.h"
#include "tests/screen/x_server.h"
#include "tests/temp_folder.h"

namespace kestrin::testing {
namespace {

const std::string kSessionTitle = "Kestrin6 session: magnitude estimation";
const std::string kWindowTitle =
    "基礎実験・Kestrin錯視の測定（マグニチュード推定法（量的見積り））";
constexpr int kClientWidth = 1008;
constexpr int kClientHeight = 698;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

std::size_t LineCount(const std::string& path) {
    const std::string text = ReadWhole(path);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The one results file in folder (not a note), or "" while there is none.
std::string ResultsFileIn(const TempFolder& folder) {
    for (const std::string& name : folder.Entries()) {
        if (name.ends_with(".csv")) {
            return folder.File(name);
        }
    }
    return {};
}

// Whether the screen shows the engine's drawings of fields in the window whose client area is
// at client.
bool ShowsPanelsOf(XScreen& screen, const ScreenRect& client, const StimulusFieldSource& fields) {
    return SamePanels(GrabPanels(screen, client),
                      Panels{ExpectedTestPanel(fields), ExpectedComparisonPanel(fields)});
}

// An X server of the given screen, with openbox running on it when asked.
class Screen {
  public:
    Screen(const std::string& screen, bool windowManager) : server_(screen) {
        if (windowManager) {
            server_.StartWindowManager();
        }
    }
    std::map<std::string, std::string> ProgramEnvironment() const {
        return server_.ProgramEnvironment();
    }
    XScreen& X() { return x_; }

    // The window titled title once it is viewable, or 0.
    WindowId Await(const std::string& title) {
        WindowId window = 0;
        WaitFor([&] { return (window = x_.TitledWindow(title)) != 0; });
        return window;
    }

  private:
    XServer server_;
    XScreen x_{server_.DisplayName()};
};

std::vector<std::string> SessionCommand(const TempFolder& results) {
    return {KESTRIN_SESSION_PATH,
            "--participant",
            "P01",
            "--results",
            results.Path().string(),
            "--lang",
            "en",
            "--seed",
            "7",
            "--interval",
            "0"};
}

class SessionKeyboard : public ::testing::TestWithParam<bool> {};

// A kiosk has no window manager: the window must take the keyboard itself. The pointer stays
// off the window, so that nothing but the focus can bring it the keys.
TEST_P(SessionKeyboard, TheWindowTakesTheKeyboardAndEscapePausesAtOnce) {
    Screen screen("1280x1024x24", GetParam());
    screen.X().MovePointer(1279, 1023);
    TempFolder results;
    TempFolder logs;
    const std::string errors = logs.File("errors.txt");
    ChildProcess session(SessionCommand(results), screen.ProgramEnvironment(), errors);
    const WindowId window = screen.Await(kSessionTitle);
    ASSERT_TRUE(window) << ReadWhole(errors);
    ASSERT_TRUE(WaitFor([&] { return screen.X().Focused(window); }))
        << "the session window never took the keyboard";
    screen.X().Key("Escape");
    const WindowId paused = screen.Await("Paused");
    ASSERT_TRUE(paused) << "Escape did not pause";
    // A key sent before the dialog has the keyboard would go to the window behind it.
    ASSERT_TRUE(WaitFor([&] { return screen.X().Focused(paused); }))
        << "the pause dialog never took the keyboard";
    screen.X().Key("Return");  // Continue, the dialog's default
    ASSERT_TRUE(WaitFor([&] { return !screen.X().TitledWindow("Paused"); }));
    ASSERT_TRUE(WaitFor([&] { return screen.X().Focused(window); }));
    screen.X().Type("100");
    screen.X().Key("Return");
    ASSERT_TRUE(WaitFor([&] {
        const std::string file = ResultsFileIn(results);
        return !file.empty() && LineCount(file) == 2;
    })) << "the answer was not recorded";
    // A 24-bit display is warned of nowhere.
    EXPECT_EQ(ReadWhole(errors).find("colour"), std::string::npos) << ReadWhole(errors);
    for (const std::string& name : results.Entries()) {
        EXPECT_FALSE(name.ends_with(".notes.txt")) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, SessionKeyboard,
                         ::testing::Values(false, true), [](const auto& param) {
                             return param.param ? "openbox" : "no_window_manager";
                         });

struct ProgramCase {
    std::string name;
    std::vector<std::string> command;  // the results folder replaces RESULTS
    std::string title;
};

void PrintTo(const ProgramCase& program, std::ostream* out) {
    *out << program.name;
}

class MinimumSize : public ::testing::TestWithParam<ProgramCase> {};

// Under a window manager a user can resize the window; it keeps the size of the client area,
// so that no panel, instruction or button is cut off.
TEST_P(MinimumSize, TheWindowCannotBeMadeSmallerThanItsPanels) {
    Screen screen("1280x1024x24", true);
    TempFolder results;
    std::vector<std::string> command = GetParam().command;
    std::replace(command.begin(), command.end(), std::string("RESULTS"), results.Path().string());
    ChildProcess program(command, screen.ProgramEnvironment());
    const WindowId window = screen.Await(GetParam().title);
    ASSERT_TRUE(window);
    EXPECT_EQ(screen.X().MinimumSize(window), std::make_pair(kClientWidth, kClientHeight));
    const ScreenRect before = screen.X().Area(window);
    screen.X().RequestSize(window, 500, 300);
    // The window manager answers requests in order: once the move is done, so is the resize.
    screen.X().RequestMove(window, 40, 50);
    ASSERT_TRUE(WaitFor([&] {
        const ScreenRect now = screen.X().Area(window);
        return now.x != before.x || now.y != before.y;
    }));
    const ScreenRect after = screen.X().Area(window);
    EXPECT_GE(after.width, kClientWidth);
    EXPECT_GE(after.height, kClientHeight);
}

INSTANTIATE_TEST_SUITE_P(BothWindows, MinimumSize,
                         ::testing::Values(ProgramCase{"Kestrin6", {KESTRIN6_PATH}, kWindowTitle},
                                           ProgramCase{"session",
                                                       {KESTRIN_SESSION_PATH, "--results",
                                                        "RESULTS", "--lang", "en"},
                                                       kSessionTitle}),
                         [](const auto& param) { return param.param.name; });

// QT_SCALE_FACTOR=1.5 would draw the window at 1512 x 1047, larger than the screen, with uneven
// lines. It is drawn at 1 instead: the window on the screen, its panels the engine's pixels.
TEST(ScaleFactor, AFractionalFactorIsRoundedAndTheWindowStaysOnTheScreen) {
    Screen screen("1280x1024x24", false);
    TempFolder logs;
    const std::string errors = logs.File("errors.txt");
    std::map<std::string, std::string> environment = screen.ProgramEnvironment();
    environment["QT_SCALE_FACTOR"] = "1.5";
    ChildProcess program({KESTRIN6_PATH}, environment, errors);
    const WindowId window = screen.Await(kWindowTitle);
    ASSERT_TRUE(window);
    const ScreenRect box = screen.X().Area(window);
    EXPECT_EQ(box.width, kClientWidth);
    EXPECT_EQ(box.height, kClientHeight);
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= 1280 &&
                box.y + box.height <= 1024);
    const FieldTexts defaults;
    EXPECT_TRUE(WaitFor([&] { return ShowsPanelsOf(screen.X(), box, defaults); }))
        << "the panels on the screen are not the engine's";
    EXPECT_EQ(Occurrences(ReadWhole(errors), "QT_SCALE_FACTOR=1.5"), 1U) << ReadWhole(errors);
}

// A whole factor is Qt's as it is; where the window then does not fit the screen, it says so.
TEST(ScaleFactor, AWindowLargerThanTheScreenIsSaid) {
    Screen screen("1280x1024x24", false);
    TempFolder logs;
    const std::string errors = logs.File("errors.txt");
    std::map<std::string, std::string> environment = screen.ProgramEnvironment();
    environment["QT_SCALE_FACTOR"] = "2";
    ChildProcess program({KESTRIN6_PATH}, environment, errors);
    const WindowId window = screen.Await(kWindowTitle);
    ASSERT_TRUE(window);
    EXPECT_EQ(screen.X().Area(window).width, 2 * kClientWidth);
    const std::string said = ReadWhole(errors);
    EXPECT_NE(said.find("ウィンドウ（2016×1396 画素）が画面（1280×1024 画素）に収まりません"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("QT_SCALE_FACTOR=2"), std::string::npos) << said;
}

// The session turns Qt's scaling off: at 1.5 too, one panel pixel on one screen pixel.
TEST(ScaleFactor, TheSessionIsUnscaledAtAFractionalFactor) {
    Screen screen("1280x1024x24", false);
    TempFolder results;
    std::map<std::string, std::string> environment = screen.ProgramEnvironment();
    environment["QT_SCALE_FACTOR"] = "1.5";
    ChildProcess session(SessionCommand(results), environment);
    const WindowId window = screen.Await(kSessionTitle);
    ASSERT_TRUE(window);
    const ScreenRect box = screen.X().Area(window);
    EXPECT_EQ(box.width, kClientWidth);
    EXPECT_EQ(box.height, kClientHeight);
    const FieldTexts first = BuiltinPlan().conditions[TrialOrder(16, 2, 7)[0]];
    EXPECT_TRUE(WaitFor([&] { return ShowsPanelsOf(screen.X(), box, first); }))
        << "the first trial's panels on the screen are not the engine's";
}

// A 16-bit display shows InnerGrey 128 as 132,130,132. Each program says so once, in its
// window's language, in a box before its window and on standard error; the session also notes
// it beside its results file, from the trial it began at.
TEST(SixteenBitDisplay, Kestrin6WarnsOnceInJapanese) {
    Screen screen("1280x1024x16", false);
    TempFolder logs;
    const std::string errors = logs.File("errors.txt");
    ChildProcess program({KESTRIN6_PATH}, screen.ProgramEnvironment(), errors);
    const WindowId box = screen.Await("Kestrin6");
    ASSERT_TRUE(box) << "no warning box";
    const std::string warning = "この画面は 16 ビットカラーのため";
    EXPECT_EQ(Occurrences(ReadWhole(errors), warning), 1U) << ReadWhole(errors);
    EXPECT_FALSE(screen.X().TitledWindow(kWindowTitle));  // the window waits for the box
    ASSERT_TRUE(WaitFor([&] { return screen.X().Focused(box); }));
    screen.X().Key("Return");
    ASSERT_TRUE(screen.Await(kWindowTitle));
    EXPECT_FALSE(screen.X().TitledWindow("Kestrin6"));
    EXPECT_EQ(Occurrences(ReadWhole(errors), warning), 1U);
}

TEST(SixteenBitDisplay, TheSessionWarnsOnceAndNotesIt) {
    Screen screen("1280x1024x16", false);
    TempFolder results;
    TempFolder logs;
    const std::string errors = logs.File("errors.txt");
    ChildProcess session(SessionCommand(results), screen.ProgramEnvironment(), errors);
    const WindowId box = screen.Await("kestrin-session");
    ASSERT_TRUE(box) << "no warning box";
    const std::string warning = "this display shows 16-bit colour";
    EXPECT_EQ(Occurrences(ReadWhole(errors), warning), 1U) << ReadWhole(errors);
    EXPECT_TRUE(results.Entries().empty());  // nothing begun behind the box
    ASSERT_TRUE(WaitFor([&] { return screen.X().Focused(box); }));
    screen.X().Key("Return");
    const WindowId window = screen.Await(kSessionTitle);
    ASSERT_TRUE(window);
    std::string note;
    ASSERT_TRUE(WaitFor([&] {
        for (const std::string& name : results.Entries()) {
            if (name.ends_with(".notes.txt")) {
                note = ReadWhole(results.File(name));
            }
        }
        return !note.empty();
    }));
    EXPECT_NE(note.find(" from trial 1: the display shows 16-bit colour; greys other than 0 and "
                        "255 are not shown exactly\n"),
              std::string::npos)
        << note;
    const std::string file = ResultsFileIn(results);
    EXPECT_TRUE(std::filesystem::exists(file.substr(0, file.size() - 4) + ".notes.txt")) << file;
    EXPECT_EQ(Occurrences(ReadWhole(errors), warning), 1U);
}

}  // namespace
}  // namespace kestrin::testing
