#pragma once

// kestrin-session on a real X screen, for the screen tests of its trials: a private Xvfb, the
// program started on Qt's xcb platform in a results folder of the test's own, looks at its
// panels through the root window, its results file's rows as they come, and the engine's drawing
// of a recorded row.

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

inline double Between(Clock::time_point from, Clock::time_point to) {
    return Milliseconds(to - from).count();
}

class SessionOnScreen : public ::testing::Test {
  protected:
    // --repeats 1 unless withoutRepeats (staircases refuse it).
    void StartSession(std::vector<std::string> extra, bool withoutRepeats = false) {
        std::vector<std::string> argv{KESTRIN_SESSION_PATH,
                                      "--participant",
                                      "P01",
                                      "--results",
                                      folder_.Path().string(),
                                      "--seed",
                                      "5",
                                      "--lang",
                                      "en",
                                      "--interval",
                                      std::to_string(kIntervalMs)};
        if (!withoutRepeats) {
            argv.insert(argv.end(), {"--repeats", "1"});
        }
        argv.insert(argv.end(), extra.begin(), extra.end());
        session_ = std::make_unique<ChildProcess>(argv, server_.ProgramEnvironment());
        started_ = Clock::now();
        ASSERT_TRUE(WaitFor([&] {
            window_ = screen_->FindWindow("kestrin-session", kClientWidth, kClientHeight);
            return window_ != 0;
        })) << "no session window on the screen";
        client_ = screen_->Area(window_);
        // The window takes the keyboard when it opens; keys sent before would go elsewhere.
        ASSERT_TRUE(WaitFor([&] { return screen_->Focused(window_); }))
            << "the session window never had the keyboard";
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

    // A recorded row's 13 fields, as kestrin-render -o takes them.
    static FieldTexts RowFields(const TrialRecord& row) {
        FieldTexts fields;
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            AssignCheckedFieldText(fields, static_cast<Field>(i), std::to_string(row.values[i]));
        }
        return fields;
    }

    // What the engine draws for a recorded row: kestrin-render's panels for its 13 fields.
    static Panels Expected(const TrialRecord& row) {
        const FieldTexts fields = RowFields(row);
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

    // The red instruction under the panels is on the screen and whole: no red at the window's
    // edges, where a line too long would be cut.
    void ExpectWholeInstruction() {
        constexpr int kTop = kTestPanelGeometry.bottom() + 1;
        const Raster below =
            screen_->Grab({client_.x, client_.y + kTop, client_.width, kCountTop - kTop});
        const auto red = [&](int x, int y) {
            const Rgb pixel = below.At(x, y);
            return pixel.r > 150 && pixel.g < 100 && pixel.b < 100;
        };
        int redPixels = 0;
        for (int y = 0; y < below.Height(); ++y) {
            for (int x = 0; x < below.Width(); ++x) {
                redPixels += red(x, y) ? 1 : 0;
            }
            for (const int edge : {0, 1, below.Width() - 2, below.Width() - 1}) {
                EXPECT_FALSE(red(edge, y)) << "the instruction is cut at x " << edge;
            }
        }
        EXPECT_GT(redPixels, 0) << "no instruction on the screen";
        if (HasFailure()) {
            SavePicture("instruction");
        }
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

    // The count's top: the instruction and the keys' widget stand between the panels and it.
    static constexpr int kCountTop = 504;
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

}  // namespace kestrin::testing
