// kestrin-session on a real X screen (Xvfb, Qt's xcb platform), as an observer sits at it: keys
// typed through XTest, and what the root window shows compared with the engine's drawing of the
// row the results file records for each trial. The blank between trials is watched on the screen
// and its time measured there.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "experiment/results_reader.h"
#include "tests/screen/session_on_screen.h"
#include "ui/window_geometry.h"

namespace kestrin::testing {
namespace {

class SessionScreenTest : public SessionOnScreen {};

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
    const WindowId dialogFrame = screen_->Frame(dialog);
    const auto continued = Clock::now();
    screen_->Key("Return");
    // The window manager takes the dialog's frame off the screen only after the dialog, and
    // until then, and until the session has painted what it uncovers, the frame's last pixels
    // stand over the panels: the blank is looked for once they are gone.
    ASSERT_TRUE(WaitFor([&] {
        return !screen_->Viewable(dialog) && !screen_->Viewable(dialogFrame);
    })) << "the dialog stayed";
    ASSERT_TRUE(WaitFor([&] { return BothWhite(LookNow().panels); }))
        << "no blank on the screen after the pause";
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
