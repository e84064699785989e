// The window Kestrin6 on a real X screen (Xvfb, Qt's xcb platform, no window manager), edited as a
// user edits it, with keys and clicks through XTest: after each kind of edit the panels the root
// window shows are the engine's drawing of the fields as the window's rules redraw them (the test
// field's edits wait for the draw button, InnerGrey redraws at once, the spin boxes redraw the
// comparison bar, a failed drawing leaves its panel white and the other as it was).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "stimulus/field_texts.h"
#include "tests/pixel_set.h"
#include "tests/screen/child_process.h"
#include "tests/screen/screen_panels.h"
#include "tests/screen/x_screen.h"
#include "tests/screen/x_server.h"

namespace kestrin::testing {
namespace {

constexpr int kClientWidth = 1008;
constexpr int kClientHeight = 698;

struct Point {
    int x;
    int y;
};

// The centres of the controls used, in the window's client area.
constexpr Point kShaftWidthEdit{308, 557};        // Edit2
constexpr Point kFrameGreyEdit{308, 649};         // Edit5
constexpr Point kInnerGreyEdit{308, 677};         // Edit6
constexpr Point kFinAngleEdit{308, 525};          // Edit11
constexpr Point kDrawButton{546, 534};            // Button1
constexpr Point kComparisonLengthText{676, 474};  // SpinEdit1's text
constexpr Point kComparisonLengthUp{719, 467};    // SpinEdit1's up arrow
// RadioGroup1's items, 25 pixels apart from the first.
constexpr Point kFirstFigureKindItem{486, 604};
constexpr int kFigureKindItemStep = 25;

class WindowScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_ = std::make_unique<ChildProcess>(std::vector<std::string>{KESTRIN6_PATH},
                                                 server_.ProgramEnvironment());
        ASSERT_TRUE(WaitFor([&] {
            mainWindow_ = screen_.FindWindow("Kestrin6", kClientWidth, kClientHeight);
            return mainWindow_ != 0;
        })) << "no Kestrin6 window on the screen";
        client_ = screen_.Area(mainWindow_);
    }

    void Click(Point point) { screen_.Click(client_.x + point.x, client_.y + point.y); }

    // Replaces a field's text by typing, as a user selects it all and types over it.
    void TypeInto(Point field, const std::string& text) {
        Click(field);
        screen_.ControlKey("a");
        screen_.Type(text);
    }

    // Every drawing the window would do is done here on fresh panels from the fields it reads.
    void RedrawTest() {
        expected_.test = ExpectedTestPanel(fields_);
        if (AllWhite(expected_.test)) {
            return;  // the drawing failed, so the comparison drawing after it never ran
        }
        RedrawComparison();
    }
    void RedrawComparison() { expected_.comparison = ExpectedComparisonPanel(fields_); }

    // Waits until the screen shows the expected panels.
    void ExpectScreen(const std::string& after) {
        Panels shown = GrabPanels(screen_, client_);
        const bool same = WaitFor([&] {
            shown = GrabPanels(screen_, client_);
            return SamePanels(shown, expected_);
        });
        EXPECT_TRUE(same) << "after " << after << " the screen differs in "
                          << DifferentPixels(shown.test, expected_.test) << " test and "
                          << DifferentPixels(shown.comparison, expected_.comparison)
                          << " comparison pixels";
        if (!same) {
            const std::string path = ::testing::TempDir() + "kestrin-screen-window.ppm";
            screen_.SavePicture(path);
            std::fprintf(stderr, "the screen: %s\n", path.c_str());
        }
    }

    // The comparison length whose drawing the screen shows now, if it is at least from: the bar's
    // width on the screen gives it within a few pixels, and the drawings around it tell.
    std::optional<std::int32_t> ShownComparisonLength(std::int32_t from) {
        const Raster shown = GrabPanels(screen_, client_).comparison;
        int left = shown.Width();
        int right = -1;
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                if (!(shown.At(x, y) == kWhite)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        FieldTexts fields = fields_;
        const int width = right - left + 1;
        for (std::int32_t length = std::max(from, width - 4); length <= width + 4; ++length) {
            fields.SetComparisonLength(length);
            if (DifferentPixels(shown, ExpectedComparisonPanel(fields)) == 0) {
                return length;
            }
        }
        return std::nullopt;
    }

    XServer server_;
    XScreen screen_{server_.DisplayName()};
    std::unique_ptr<ChildProcess> window_;
    WindowId mainWindow_ = 0;
    ScreenRect client_;
    FieldTexts fields_;
    Panels expected_{ExpectedTestPanel(fields_), ExpectedComparisonPanel(fields_)};
};

TEST_F(WindowScreenTest, TheScreenShowsTheFieldsAfterEveryKindOfEdit) {
    ExpectScreen("the start");

    // Typing into a test field draws nothing until the draw button is clicked.
    TypeInto(kShaftWidthEdit, "9");
    Click(kDrawButton);
    fields_.SetText(TextField::ShaftWidth, "9");
    RedrawTest();
    ExpectScreen("typing ShaftWidth and a click of the draw button");

    // InnerGrey redraws as it is typed.
    TypeInto(kInnerGreyEdit, "128");
    fields_.SetText(TextField::InnerGrey, "128");
    RedrawTest();
    ExpectScreen("typing InnerGrey");

    // A paste of FrameGrey's text into InnerGrey, then its undo.
    Click(kFrameGreyEdit);
    screen_.ControlKey("a");
    screen_.ControlKey("c");
    Click(kInnerGreyEdit);
    screen_.ControlKey("a");
    screen_.ControlKey("v");
    fields_.SetText(TextField::InnerGrey, "0");
    RedrawTest();
    ExpectScreen("a paste into InnerGrey");
    screen_.ControlKey("z");
    fields_.SetText(TextField::InnerGrey, "128");
    RedrawTest();
    ExpectScreen("an undo in InnerGrey");

    // The spin box's keys step the comparison length and redraw the bar.
    Click(kComparisonLengthText);
    for (int i = 0; i < 3; ++i) {
        screen_.Key("Up");
    }
    screen_.Key("Down");
    fields_.SetComparisonLength(152);
    RedrawComparison();
    ExpectScreen("Up, Up, Up, Down in ComparisonLength");

    // The up arrow held: steps repeat while it is held, and its release adds one. InnerGrey
    // typed after the release redraws both panels once the release has been taken, so that the
    // bar then shows the length the arrow has come to.
    screen_.PressButton(client_.x + kComparisonLengthUp.x, client_.y + kComparisonLengthUp.y);
    std::optional<std::int32_t> held;
    EXPECT_TRUE(WaitFor([&] {
        held = ShownComparisonLength(155);
        return held.has_value();
    })) << "the held arrow did not repeat on the screen";
    screen_.ReleaseButton();
    TypeInto(kInnerGreyEdit, "200");
    fields_.SetText(TextField::InnerGrey, "200");
    const Raster typedTest = ExpectedTestPanel(fields_);
    EXPECT_TRUE(WaitFor([&] { return SamePixels(GrabPanels(screen_, client_).test, typedTest); }))
        << "InnerGrey typed after the held arrow did not reach the screen";
    const std::optional<std::int32_t> released = ShownComparisonLength(held.value_or(155) + 1);
    EXPECT_TRUE(released.has_value())
        << "the screen shows no bar drawn from the fields after the arrow's release";
    fields_.SetComparisonLength(released.value_or(0));
    RedrawTest();
    ExpectScreen("the up arrow held and released");

    // A radio item redraws both figures.
    Click({kFirstFigureKindItem.x, kFirstFigureKindItem.y + kFigureKindItemStep});
    fields_.SetFigureKind(fkOutward);
    RedrawTest();
    ExpectScreen("a click of the second figure kind");

    TypeInto(kFinAngleEdit, "45");
    Click(kDrawButton);
    fields_.SetText(TextField::FinAngle, "45");
    RedrawTest();
    ExpectScreen("typing FinAngle and a click of the draw button");

    // A text that is no number: the error box, and once it is closed the test panel white and
    // the comparison bar as it was.
    TypeInto(kInnerGreyEdit, "x");
    WindowId box = 0;
    ASSERT_TRUE(WaitFor([&] {
        for (const WindowId candidate : screen_.ClientWindows("Kestrin6")) {
            if (candidate != mainWindow_) {
                box = candidate;
            }
        }
        return box != 0;
    })) << "no error box";
    const ScreenRect boxArea = screen_.Area(box);
    screen_.MovePointer(boxArea.x + boxArea.width / 2, boxArea.y + boxArea.height / 2);
    ASSERT_TRUE(WaitFor([&] { return screen_.Focused(box); })) << "the error box has no focus";
    screen_.Key("Return");
    ASSERT_TRUE(WaitFor([&] { return !screen_.Viewable(box); })) << "the error box stayed";
    fields_.SetText(TextField::InnerGrey, "x");
    RedrawTest();
    ExpectScreen("the error box closed");
}

}  // namespace
}  // namespace kestrin::testing
