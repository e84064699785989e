// kestrin-session on a real X screen (Xvfb, Qt's xcb platform), as an observer sits at it: keys
// typed through XTest, and what the root window shows compared with the engine's drawing of the
// row the results file records for each trial. The blank between trials is watched on the screen
// and its time measured there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "experiment/results_reader.h"
#include "stimulus/field_names.h"
#include "stimulus/field_texts.h"
#include "tests/screen/child_process.h"
#include "tests/screen/screen_panels.h"
#include "tests/screen/x_screen.h"
#include "tests/screen/x_server.h"
#include "tests/temp_folder.h"
#include "ui/window_geometry.h"

namespace kestrin::testing {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kClientWidth = 1008;
constexpr int kClientHeight = 698;

// One look at the screen: the panels and the times just before and just after the X server was
// asked for them, so that they were on the screen at some moment in between.
struct Look {
    Panels panels;
    Clock::time_point before;
    Clock::time_point after;
};

double Between(Clock::time_point from, Clock::time_point to) {
    return Milliseconds(to - from).count();
}

class SessionScreenTest : public ::testing::Test {
  protected:
    void StartSession(std::vector<std::string> extra) {
        std::vector<std::string> argv{KESTRIN_SESSION_PATH,
                                      "--participant",
                                      "P01",
                                      "--results",
                                      folder_.Path().string(),
                                      "--repeats",
                                      "1",
                                      "--seed",
                                      "5",
                                      "--lang",
                                      "en",
                                      "--interval",
                                      std::to_string(kIntervalMs)};
        argv.insert(argv.end(), extra.begin(), extra.end());
        session_ = std::make_unique<ChildProcess>(argv, server_.ProgramEnvironment());
        started_ = Clock::now();
        ASSERT_TRUE(WaitFor([&] {
            window_ = screen_->FindWindow("kestrin-session", kClientWidth, kClientHeight);
            return window_ != 0;
        })) << "no session window on the screen";
        client_ = screen_->Area(window_);
    }

    Look LookNow() {
        Look look;
        look.before = Clock::now();
        look.panels = GrabPanels(*screen_, client_);
        look.after = Clock::now();
        return look;
    }

    // The figure once it stands still on the screen: two looks in a row show the same panels,
    // painted (a window just mapped may show anything until it is: the figures leave the panels'
    // corners white) and not blank.
    Look WaitForFigure() {
        Look last = LookNow();
        const bool shown = WaitFor([&] {
            Look now = LookNow();
            const bool steady = Painted(now.panels) && !AllWhite(now.panels.test) &&
                                SamePanels(now.panels, last.panels);
            last = std::move(now);
            return steady;
        });
        if (!shown) {
            Fail("no figure came on the screen");
        }
        return last;
    }

    static bool Painted(const Panels& panels) {
        for (const Raster* panel : {&panels.test, &panels.comparison}) {
            const int right = panel->Width() - 1;
            const int bottom = panel->Height() - 1;
            for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}) {
                if (!(panel->At(x, y) == kWhite)) {
                    return false;
                }
            }
        }
        return true;
    }

    std::vector<TrialRecord> Rows() {
        for (const std::string& name : folder_.Entries()) {
            if (name.ends_with(".csv") && !name.ends_with(".summary.csv")) {
                return ReadResultsFile(folder_.File(name)).trials;
            }
        }
        return {};
    }

    // The results file's row for trial n, once it is there, and when it was seen.
    TrialRecord WaitForRow(std::size_t n, Clock::time_point* seen = nullptr) {
        std::vector<TrialRecord> rows;
        if (!WaitFor([&] {
                rows = Rows();
                return rows.size() >= n;
            })) {
            Fail("trial " + std::to_string(n) + " was not recorded");
            return {};
        }
        if (seen != nullptr) {
            *seen = Clock::now();
        }
        return rows[n - 1];
    }

    // What the engine draws for a recorded row: kestrin-render's panels for its 13 fields.
    static Panels Expected(const TrialRecord& row) {
        FieldTexts fields;
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            AssignCheckedFieldText(fields, static_cast<Field>(i), std::to_string(row.values[i]));
        }
        return {ExpectedTestPanel(fields), ExpectedComparisonPanel(fields)};
    }

    void ExpectShownIsRecorded(const Look& shown, const TrialRecord& row) {
        const Panels expected = Expected(row);
        const long test = DifferentPixels(shown.panels.test, expected.test);
        const long comparison = DifferentPixels(shown.panels.comparison, expected.comparison);
        EXPECT_EQ(test + comparison, 0)
            << "trial " << row.trial << ": the screen differs from the recorded row in " << test
            << " test and " << comparison << " comparison pixels";
        if (test + comparison != 0) {
            SavePicture("trial-" + std::to_string(row.trial));
        }
    }

    // From the look that still shows the figure to the first look at white panels, then to the
    // first look at the next figure. The blank lasted at most from the last look at the figure
    // before it to the first look at the one after.
    struct BlankSeen {
        bool white = false;
        bool figureAfter = false;
        double longestMs = 0;               // the blank on the screen was at most this long
        double shortestMs = 0;              // and at least this long
        Clock::time_point figureNotBefore;  // the next figure came on the screen after this
    };
    BlankSeen WatchBlank(Clock::time_point figureLastSeen) {
        BlankSeen seen;
        Look look = LookNow();
        seen.white = WaitFor([&] {
            if (BothWhite(look.panels)) {
                return true;
            }
            figureLastSeen = look.before;
            look = LookNow();
            return BothWhite(look.panels);
        });
        if (!seen.white) {
            Fail("the blank never came on the screen");
            return seen;
        }
        const Clock::time_point firstWhite = look.after;
        Clock::time_point lastWhite = look.before;
        seen.figureAfter = WaitFor([&] {
            Look now = LookNow();
            if (AllWhite(now.panels.test)) {
                lastWhite = now.before;
                return false;
            }
            look = std::move(now);
            return true;
        });
        if (!seen.figureAfter) {
            Fail("no figure came after the blank");
            return seen;
        }
        seen.longestMs = Between(figureLastSeen, look.after);
        seen.shortestMs = Between(firstWhite, lastWhite);
        seen.figureNotBefore = lastWhite;
        return seen;
    }

    void Answer(const std::string& text) {
        screen_->Type(text);
        screen_->Key("Return");
    }

    void Fail(const std::string& what) {
        SavePicture("failure");
        ADD_FAILURE() << what;
    }

    void SavePicture(const std::string& name) {
        const std::string path = ::testing::TempDir() + "kestrin-screen-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                 "-" + name + ".ppm";
        screen_->SavePicture(path);
        std::fprintf(stderr, "the screen: %s\n", path.c_str());
    }

    // Long enough for a look at the screen to fall within the blank on a loaded machine.
    static constexpr int kIntervalMs = 1000;
    XServer server_;
    std::unique_ptr<XScreen> screen_ = std::make_unique<XScreen>(server_.DisplayName());
    TempFolder folder_;
    std::unique_ptr<ChildProcess> session_;
    Clock::time_point started_;
    WindowId window_ = 0;
    ScreenRect client_;
};

// Every trial's panels on the screen are the engine's drawing of the row recorded for it, from
// the first trial to the last; between two trials the screen shows white panels for at least the
// interval, and the answer's clock runs only from when its figure is on the screen.
TEST_F(SessionScreenTest, EveryTrialShowsItsOwnFigureAndTheBlankBetween) {
    StartSession({});
    constexpr std::size_t kTrials = 16;
    Look figure = WaitForFigure();
    Clock::time_point figureShownAfter = started_;
    for (std::size_t n = 1; n <= kTrials && !HasFailure(); ++n) {
        Answer(std::to_string(90 + n));
        Clock::time_point recorded;
        const TrialRecord row = WaitForRow(n, &recorded);
        ExpectShownIsRecorded(figure, row);
        EXPECT_LE(static_cast<double>(row.rtMs), Between(figureShownAfter, recorded) + 1)
            << "trial " << n << ": the answer's clock started before its figure was on the screen";
        if (n == kTrials) {
            break;
        }
        const BlankSeen blank = WatchBlank(figure.before);
        std::printf("trial %zu: blank on the screen for %.1f to %.1f ms (interval %d ms)\n", n,
                    blank.shortestMs, blank.longestMs, kIntervalMs);
        EXPECT_GE(blank.longestMs, kIntervalMs) << "after trial " << n;
        figureShownAfter = blank.figureNotBefore;
        figure = WaitForFigure();
    }
}

// Escape during the blank holds it: the panels stay white behind the pause dialog however long
// it is open, and after Continue the blank runs again in full before the next figure, which is
// the one recorded next. A session killed part-way and started again with --resume shows the
// figure of the trial it resumes at. Under a window manager, which frames and places the window.
TEST_F(SessionScreenTest, APauseHoldsTheBlankAndAResumeShowsTheNextTrialsFigure) {
    server_.StartWindowManager();
    StartSession({});
    Look figure = WaitForFigure();
    Answer("100");
    ExpectShownIsRecorded(figure, WaitForRow(1));
    ASSERT_TRUE(WaitFor([&] { return BothWhite(LookNow().panels); }));
    screen_->Key("Escape");
    WindowId dialog = 0;
    ASSERT_TRUE(WaitFor([&] {
        for (const WindowId candidate : screen_->ClientWindows("kestrin-session")) {
            if (candidate != window_) {
                dialog = candidate;
            }
        }
        return dialog != 0;
    })) << "no pause dialog";
    const auto dialogSeen = Clock::now();
    // Long enough for the interval to run out several times over.
    while (Clock::now() - dialogSeen < std::chrono::milliseconds(4 * kIntervalMs)) {
        // The dialog may stand over part of a panel, and the window manager may still be
        // placing it: only what it leaves free before and after the look is looked at.
        const ScreenRect coveredBefore = screen_->FramedArea(dialog);
        Panels panels = LookNow().panels;
        const ScreenRect coveredAfter = screen_->FramedArea(dialog);
        const auto uncovered = [&](Raster& panel, int left) {
            for (int y = 0; y < panel.Height(); ++y) {
                for (int x = 0; x < panel.Width(); ++x) {
                    const int screenX = client_.x + left + x;
                    const int screenY = client_.y + kTestPanelGeometry.top() + y;
                    if (coveredBefore.Contains(screenX, screenY) ||
                        coveredAfter.Contains(screenX, screenY)) {
                        panel.SetPixel(x, y, kWhite);
                    }
                }
            }
        };
        uncovered(panels.test, kTestPanelGeometry.left());
        uncovered(panels.comparison, kComparisonPanelGeometry.left());
        if (!BothWhite(panels)) {
            Fail("a figure appeared behind the pause dialog");
            return;
        }
    }
    // Continue is the dialog's default button, once the window manager has given it the keys.
    ASSERT_TRUE(WaitFor([&] { return screen_->Focused(dialog); })) << "the dialog has no focus";
    const auto continued = Clock::now();
    screen_->Key("Return");
    ASSERT_TRUE(WaitFor([&] { return !screen_->Viewable(dialog); })) << "the dialog stayed";
    figure = WaitForFigure();
    EXPECT_GE(Between(continued, figure.after), kIntervalMs)
        << "the blank after the pause was shorter than the interval";
    Answer("90");
    ExpectShownIsRecorded(figure, WaitForRow(2));

    session_->Stop(true);
    StartSession({"--resume"});
    figure = WaitForFigure();
    Answer("80");
    const TrialRecord resumed = WaitForRow(3);
    EXPECT_EQ(resumed.trial, 3U);
    ExpectShownIsRecorded(figure, resumed);
}

// A window that is hidden (unmapped, as a minimised window is) shows nothing, so the trial
// waits: a blank hidden for longer than the interval runs again in full once the window is back,
// keys typed meanwhile take no answer, and the answer's clock starts when the figure is back on
// the screen.
TEST_F(SessionScreenTest, AHiddenWindowHoldsTheTrialUntilItIsShownAgain) {
    StartSession({});
    Look figure = WaitForFigure();
    Answer("100");
    ExpectShownIsRecorded(figure, WaitForRow(1));
    ASSERT_TRUE(WaitFor([&] { return BothWhite(LookNow().panels); }));
    const auto blankSeen = Clock::now();
    screen_->Unmap(window_);
    ASSERT_TRUE(WaitFor([&] { return !screen_->Viewable(window_); }));
    // The interval runs out several times over while the window is hidden.
    WaitFor([&] { return Clock::now() - blankSeen > std::chrono::milliseconds(3 * kIntervalMs); });
    const auto mapped = Clock::now();
    screen_->Map(window_);
    figure = WaitForFigure();
    EXPECT_GE(Between(mapped, figure.after), kIntervalMs)
        << "the figure came before a whole blank had been on the screen";

    screen_->Unmap(window_);
    ASSERT_TRUE(WaitFor([&] { return !screen_->Viewable(window_); }));
    Answer("55");
    const auto hiddenSince = Clock::now();
    WaitFor(
        [&] { return Clock::now() - hiddenSince > std::chrono::milliseconds(3 * kIntervalMs); });
    EXPECT_EQ(Rows().size(), 1U) << "an answer was taken while the window was hidden";
    const auto shownAgain = Clock::now();
    screen_->Map(window_);
    ASSERT_TRUE(WaitFor([&] { return screen_->Viewable(window_); }));
    figure = WaitForFigure();
    Answer("77");
    Clock::time_point recorded;
    const TrialRecord row = WaitForRow(2, &recorded);
    ExpectShownIsRecorded(figure, row);
    EXPECT_EQ(row.response, "77");
    EXPECT_LE(static_cast<double>(row.rtMs), Between(shownAgain, recorded) + 1)
        << "the answer's clock ran while the window was hidden";
}

}  // namespace
}  // namespace kestrin::testing
