// The session window driven as an observer would, on Qt's offscreen platform: what a trial
// shows and where, typed answers with both Enter keys, refused answers, the blank interval,
// pause and close, and the summary after the last trial.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "experiment/adjustment.h"
#include "experiment/forced_choice.h"
#include "experiment/results_format.h"
#include "experiment/results_reader.h"
#include "experiment/session_run.h"
#include "experiment/simulated_observer.h"
#include "experiment/trial_order.h"
#include "session/forced_choice_chart.h"
#include "session/session_language.h"
#include "session/session_messages.h"
#include "session/session_start.h"
#include "session/session_window.h"
#include "session/summary_chart.h"
#include "session/summary_svg_text.h"
#include "session/unscaled_display.h"
#include "stimulus/field_names.h"
#include "stimulus/figure_kinds.h"
#include "tests/gui/window_test_support.h"
#include "tests/temp_folder.h"
#include "ui/window_font.h"

using namespace kestrin;
using namespace kestrin::testing;

// Answer pairs, one per condition, as the rows of a test's data.
using AnswerPairs = std::vector<std::pair<double, double>>;
// Registers the vector type with Qt so that QTest::addColumn and QFETCH can carry it as a row's
// data.
Q_DECLARE_METATYPE(AnswerPairs)

namespace {

// The start time passed to every SessionRun::Begin here, so each run names its results file the
// same way. main sets TZ, so the local time taken from it is also fixed, and the tests can check
// exact file names.
constexpr std::time_t kStart = 1797390245;

// A window on the trials of plan, with its results in folder.
std::unique_ptr<SessionWindow> StartTrials(const TempFolder& folder, int intervalMs = 0,
                                           SessionPlan plan = BuiltinPlan(),
                                           std::size_t repeats = 2,
                                           Method method = Method::Magnitude) {
    // The settings are participant, repeats, seed 7 and method, in that order. Tests rebuild the
    // order shown with TrialOrder(conditions, repeats, 7), and the start lengths with
    // AdjustmentStarts(..., 7).
    auto run = std::make_unique<SessionRun>(SessionRun::Begin(
        std::move(plan), {"P01", repeats, 7, method}, folder.Path().string(), kStart));
    auto window = std::make_unique<SessionWindow>();
    // The window takes ownership of the run. intervalMs is the blank shown between an answer and
    // the next figure.
    window->ShowTrials(std::move(run), intervalMs);
    window->show();
    window->activateWindow();
    // The focus checks need an active window. A failure here only warns, so a later check fails
    // with its own message.
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the window did not become active");
    }
    return window;
}

// A window on the trials of a run of plan with settings, its results in folder.
std::unique_ptr<SessionWindow> StartRun(const TempFolder& folder, SessionPlan plan,
                                        const SessionSettings& settings) {
    auto run = std::make_unique<SessionRun>(
        SessionRun::Begin(std::move(plan), settings, folder.Path().string(), kStart));
    auto window = std::make_unique<SessionWindow>();
    window->ShowTrials(std::move(run), 0);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the window did not become active");
    }
    return window;
}

// The first built-in condition at each comparison length: one condition of constant stimuli.
SessionPlan LevelsPlan(const std::vector<std::int32_t>& lengths) {
    // Each row is the built-in first condition with only its comparison length changed, so the
    // conditions differ in that length alone.
    SessionPlan plan;
    for (const std::int32_t length : lengths) {
        FieldTexts row = BuiltinPlan().conditions.front();
        row.SetComparisonLength(length);
        plan.conditions.push_back(row);
    }
    // A digest of 64 characters, the length of the hexadecimal SHA-256 that plan files are named
    // by.
    plan.digest = std::string(64, 'c');
    return plan;
}

// A key press as a key held down repeats it.
void PressRepeated(QWidget& widget, Qt::Key key) {
    // The last argument marks the event as an autorepeat, the kind a held key sends after its
    // first press. The forced-choice test expects such events to record nothing.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&widget, &press);
}

// The chart's series of a kind, in the chart's order.
template <typename Series>
std::vector<Series*> SeriesOfKind(QChart& chart) {
    std::vector<Series*> found;
    for (QAbstractSeries* each : chart.series()) {
        // qobject_cast also accepts subclasses (a QSplineSeries is a QLineSeries). Comparing
        // type() with that of a default-built Series keeps only the series of exactly this kind.
        if (auto* series = qobject_cast<Series*>(each);
            series != nullptr && series->type() == Series().type()) {
            found.push_back(series);
        }
    }
    return found;
}

// The summary of the one results file in folder.
SessionSummary SummarizeFile(const TempFolder& folder) {
    // ".summary.csv" also ends in ".csv", so it is excluded by name. The first remaining file is
    // the trial results.
    for (const std::string& name : folder.Entries()) {
        if (name.ends_with(".csv") && !name.ends_with(".summary.csv")) {
            const ResultsFile file = ReadResultsFile(folder.File(name));
            // Summarize takes a span of results files; here it is a span over this one file.
            return Summarize(std::span(&file, 1));
        }
    }
    return {};
}

// Reads the trials back from the file on each call, so a check sees what the run has put on disk,
// not what the window holds.
std::vector<TrialRecord> Written(const TempFolder& folder) {
    for (const std::string& name : folder.Entries()) {
        if (name.ends_with(".csv") && !name.ends_with(".summary.csv")) {
            return ReadResultsFile(folder.File(name)).trials;
        }
    }
    return {};
}

void TypeAnswer(TrialPage& trials, const QString& text, Qt::Key enter = Qt::Key_Return,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClicks(trials.Magnitude()->AnswerBox, text);
    // keyClick sends both the press and the release. Callers pass Qt::Key_Enter with
    // KeypadModifier to stand for the numeric keypad's Enter.
    QTest::keyClick(trials.Magnitude()->AnswerBox, enter, modifiers);
}

// What an input method hands over when a composition is committed: full-width digits typed in
// Japanese mode arrive this way, not as key presses.
void CommitText(QLineEdit& box, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&box, &commit);
}

// A turn of the mouse wheel over widget, by eighths of a degree (120 a notch, forward positive).
// Qt passes a wheel event sent this way to no parent; the screen tests turn a real wheel over the
// panels.
void TurnWheel(QWidget& widget, int eighths) {
    // The wheel is turned over the widget's centre. angleDelta is (0, eighths) and pixelDelta is
    // zero, as from a notched mouse wheel.
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}

// The plan's row of a trial with its comparison at length.
FieldTexts AtLength(const FieldTexts& row, std::int32_t length) {
    FieldTexts fields = row;
    fields.SetComparisonLength(length);
    return fields;
}

Raster Shown(QWidget& panel) {
    // Converted to RGB888 so that alpha is dropped and each pixel's colour compares byte for byte
    // with the engine's raster in SamePixels.
    const QImage image = panel.grab().toImage().convertToFormat(QImage::Format_RGB888);
    Raster raster(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            raster.SetPixel(x, y,
                            Rgb{static_cast<std::uint8_t>(colour.red()),
                                static_cast<std::uint8_t>(colour.green()),
                                static_cast<std::uint8_t>(colour.blue())});
        }
    }
    return raster;
}

// Clicks the pause dialog's button named choice ("continue" or "stop") once it is open.
void AnswerPauseDialog(const QString& choice, QString* seenText = nullptr) {
    // The dialog's exec() blocks the key click or close() that opens it. A zero-delay single shot
    // fires inside the dialog's own event loop once it is up, so this must be called before the
    // action that opens the dialog.
    QTimer::singleShot(0, [choice, seenText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failing QVERIFY here only returns from the lambda. The test then stays blocked in the
        // dialog, or fails on the checks that follow.
        QVERIFY(box != nullptr);
        if (seenText != nullptr) {
            *seenText = box->text();
        }
        // The dialog's buttons are found by object name ("continue", "stop"), so these names must
        // not change.
        auto* button = box->findChild<QPushButton*>(choice);
        QVERIFY(button != nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

std::unique_ptr<SessionWindow> StartSetup(const TempFolder& folder) {
    SessionArguments defaults;
    defaults.results = folder.Path().string();
    defaults.intervalMs = 0;
    auto window = std::make_unique<SessionWindow>();
    // The setup page starts with the results folder and a zero interval already filled in. The
    // participant is left for each test to type.
    window->ShowSetup(defaults);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the window did not become active");
    }
    return window;
}

// A summary of one participant at every combination of the given figure kinds, angles and shaft
// lengths, each answered twice; fin lengths vary with the shaft, as in a plan that varies more.
SessionSummary SummaryOf(const std::vector<std::int32_t>& kinds,
                         const std::vector<std::int32_t>& angles,
                         const std::vector<std::int32_t>& shafts) {
    ResultsFile file;
    file.path = "P01.csv";
    // Every field of every trial starts at the drawn values of the built-in first condition. Only
    // kind, angle, shaft and fin length are then overwritten.
    const TStimulusParams defaults = DrawnParams(BuiltinPlan().conditions.front());
    std::size_t condition = 0;
    for (const std::int32_t kind : kinds) {
        for (const std::int32_t angle : angles) {
            for (const std::int32_t shaft : shafts) {
                // Conditions are numbered from 1 in loop order: kinds outermost, then angles, then
                // shafts.
                ++condition;
                for (int repeat = 0; repeat < 2; ++repeat) {
                    TrialRecord trial;
                    trial.participant = "P01";
                    trial.trial = file.trials.size() + 1;
                    trial.condition = condition;
                    for (std::size_t i = 0; i < kFieldCount; ++i) {
                        trial.values[i] = FieldValue(defaults, static_cast<Field>(i));
                    }
                    const auto set = [&](Field field, std::int32_t value) {
                        trial.values[static_cast<std::size_t>(field)] = value;
                    };
                    set(Field::FigureKind, kind);
                    set(Field::FinAngle, angle);
                    set(Field::ShaftLength, shaft);
                    set(Field::FinLength, shaft / 3);
                    // The two answers are 90+kind and 100+kind. Their mean, 95+kind, puts each
                    // kind's line at its own height, and their difference gives each bar a nonzero
                    // length.
                    trial.responseValue = 90 + 10 * repeat + kind;
                    trial.plan = std::string(64, 'a');
                    file.trials.push_back(trial);
                }
            }
        }
    }
    return Summarize(std::span(&file, 1));
}

// One participant's summary with one condition per pair of answers, at fin angles 15, 30, ...
SessionSummary SummaryOfAnswers(const std::vector<std::pair<double, double>>& answers) {
    ResultsFile file;
    file.path = "P01.csv";
    const TStimulusParams defaults = DrawnParams(BuiltinPlan().conditions.front());
    for (std::size_t condition = 0; condition < answers.size(); ++condition) {
        for (const double answer : {answers[condition].first, answers[condition].second}) {
            TrialRecord trial;
            trial.participant = "P01";
            trial.trial = file.trials.size() + 1;
            trial.condition = condition + 1;
            for (std::size_t i = 0; i < kFieldCount; ++i) {
                trial.values[i] = FieldValue(defaults, static_cast<Field>(i));
            }
            trial.values[static_cast<std::size_t>(Field::FinAngle)] =
                static_cast<std::int32_t>(15 * (condition + 1));
            trial.responseValue = answer;
            // The response text is the same number written the way the summary writes numbers, so
            // the text and the value agree.
            trial.response = SummaryNumber(answer);
            trial.plan = std::string(64, 'a');
            file.trials.push_back(trial);
        }
    }
    return Summarize(std::span(&file, 1));
}

// The labels an axis shows, at its ticks from its minimum to its maximum.
std::vector<std::pair<double, QString>> AxisLabels(const QValueAxis& axis) {
    std::vector<std::pair<double, QString>> labels;
    const int count = axis.tickCount();
    for (int i = 0; i < count; ++i) {
        // Ticks are evenly spaced from min to max. For example, min 90, max 110 and 5 ticks give
        // 90, 95, 100, 105, 110. labelFormat is a printf format, so asprintf rebuilds the exact
        // label text Qt shows.
        const double value = axis.min() + i * (axis.max() - axis.min()) / (count - 1);
        labels.emplace_back(value, QString::asprintf(qPrintable(axis.labelFormat()), value));
    }
    return labels;
}

QStringList SvgTexts(const QByteArray& svg) {
    QXmlStreamReader reader(svg);
    QStringList texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == QStringLiteral("text")) {
            // readElementText reads up to the element's end tag. The text is trimmed so that
            // surrounding whitespace does not stop a label from matching.
            texts << reader.readElementText().trimmed();
        }
    }
    return texts;
}

// A staircase summary of simulated observers, one per participant, each answering staircases of
// at most 20 trials on conditions at fin angles 15, 45, 75, ...
SessionSummary SimulatedStaircases(int conditions, int participants) {
    // The folder lives until the return. Each run's file is read into memory before the folder is
    // removed.
    const TempFolder folder;
    SessionPlan plan;
    plan.conditions.resize(static_cast<std::size_t>(conditions));
    // Only the fin angle is set, to 15, 45, 75 and so on; every other field keeps its default.
    for (int i = 0; i < conditions; ++i) {
        AssignCheckedFieldText(plan.conditions[static_cast<std::size_t>(i)], Field::FinAngle,
                               std::to_string(15 + 30 * i));
    }
    plan.digest = std::string(64, 'd');
    std::vector<ResultsFile> files;
    for (int participant = 0; participant < participants; ++participant) {
        // One repeat per participant. The seed 7+participant gives each simulated participant a
        // different run.
        SessionSettings settings{"P" + std::to_string(participant + 1), 1,
                                 static_cast<std::uint64_t>(7 + participant), Method::Staircase};
        // Caps each staircase at 20 trials, keeping the simulated sessions short.
        settings.staircase.maxTrials = 20;
        SessionRun run = SessionRun::Begin(plan, settings, folder.Path().string(), kStart);
        SimulatedObserver observer(160, 15, 0, static_cast<std::uint64_t>(9 + participant));
        // The observer answers each trial from its current comparison length until the run reports
        // Finished, so staircases stop by their own rules or at maxTrials.
        while (!run.Finished()) {
            run.Record(
                ForcedChoiceResponse(observer.AnswersLonger(run.CurrentTrial().comparisonLength)),
                500, kStart);
        }
        // Read back after the run so the summary is built from what was written, as a real
        // session's would be.
        files.push_back(ReadResultsFile(run.ResultsPath()));
    }
    return Summarize(files);
}

QImage PngImage(const QByteArray& png) {
    // Converted to RGB32 so that pixel() values compare directly with QColor::rgb(), which carries
    // opaque alpha, and so whole images compare with ==.
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

// How many pixels of image are exactly colour: the middle of a line drawn in it.
int PixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only exact matches count. Anti-aliased edges blend with the background, so only a
            // line's middle pixels match.
            count += image.pixel(x, y) == colour.rgb() ? 1 : 0;
        }
    }
    return count;
}

// The plots' lines in an SVG by their colour, solid and dashed apart: QSvgGenerator writes each
// in a group that sets its pen (the lines are 2 px wide, the grid 1 px), and Qt Charts draws a
// solid line a polyline a segment, a dashed one as one path.
struct LinePieces {
    // Number of line pieces per stroke colour, keyed by the colour's attribute text.
    std::map<QString, int> solid;
    std::map<QString, int> dashed;
};

LinePieces LinePiecesOf(const QByteArray& svg) {
    struct Group {
        // A null kind marks a group that does not draw a plot's line, such as the grid or text
        // groups.
        std::map<QString, int>* kind = nullptr;  // null: not a line's
        QString colour;
    };
    QXmlStreamReader reader(svg);
    // Every <g> is pushed, line or not, so that each end tag pops the group it closes.
    std::vector<Group> open;
    LinePieces pieces;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("g")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            Group group;
            // Only groups with a 2-pixel stroke and no fill count as a plot's lines; the grid's
            // 1-pixel groups fall through.
            if (attributes.value(QStringLiteral("stroke-width")) == u"2" &&
                attributes.value(QStringLiteral("fill")) == u"none") {
                group.kind = attributes.hasAttribute(QStringLiteral("stroke-dasharray"))
                                 ? &pieces.dashed
                                 : &pieces.solid;
                group.colour = attributes.value(QStringLiteral("stroke")).toString();
            }
            open.push_back(group);
        } else if (token == QXmlStreamReader::EndElement && reader.name() == QStringLiteral("g")) {
            open.pop_back();
        } else if (token == QXmlStreamReader::StartElement && !open.empty() &&
                   open.back().kind != nullptr &&
                   (reader.name() == QStringLiteral("polyline") ||
                    reader.name() == QStringLiteral("path"))) {
            // A piece counts only under the innermost open group. A polyline inside a non-line
            // group nested in a line group is not counted.
            ++(*open.back().kind)[open.back().colour];
        }
    }
    return pieces;
}

// The chart's series by their role: the lines with a name for the legend, and the bars.
struct ChartSeries {
    std::vector<QLineSeries*> named;
    std::vector<QLineSeries*> unnamed;
};

// Named series are the legend's lines (the conditions and the veridical line); unnamed ones are
// the error bars.
ChartSeries SeriesOf(QChart& chart) {
    ChartSeries series;
    for (QAbstractSeries* each : chart.series()) {
        auto* line = qobject_cast<QLineSeries*>(each);
        (line->name().isEmpty() ? series.unnamed : series.named).push_back(line);
    }
    return series;
}

}  // namespace

// QTest runs each private slot as a test, and each test builds its own folder and window. Slots
// that switch language leave Japanese installed for the tests after them.
class SessionWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void TrialShowsPanelsInstructionAndCountWithTheFocusInTheBox() {
        TempFolder folder;
        const auto window = StartTrials(folder);
        TrialPage* trials = window->Trials();
        QVERIFY(trials != nullptr);
        // The window size and panel rectangles are fixed pixel values, so any layout change shows
        // up here first.
        QCOMPARE(window->size(), QSize(1008, 698));
        QCOMPARE(trials->TestPanel->geometry(), QRect(88, 8, 400, 400));
        QCOMPARE(trials->ComparisonPanel->geometry(), QRect(512, 8, 400, 400));
        QCOMPARE(trials->Instruction->text(),
                 QStringLiteral("比較刺激の長さを100とした時のテスト刺激の長さを量的に見積もる。"));
        QCOMPARE(trials->Instruction->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // The instruction sits below the panels, whose bottom edge is at 408, and the answer box
        // sits below the instruction.
        QVERIFY(trials->Instruction->geometry().top() > 408);
        QVERIFY(trials->Magnitude()->AnswerBox->geometry().top() >
                trials->Instruction->geometry().bottom());
        // 32 trials: the built-in design's 16 rows, each shown twice.
        QCOMPARE(trials->Count->text(), QStringLiteral("1 / 32"));
        QCOMPARE(QApplication::focusWidget(), trials->Magnitude()->AnswerBox);
        QCOMPARE(trials->Instruction->font().pixelSize(), WindowFont().pixelSize());
    }

    // The method of adjustment: the instruction says the keys, the keys' widget holds the focus,
    // the comparison starts at the trial's start length and follows each step, the wheel steps
    // too, a step at a bound beeps, and Enter records start, steps and the final
    // length.
    void AdjustmentTrialFollowsEveryStepAndRecordsThem() {
        TempFolder folder;
        const auto window = StartTrials(folder, 0, BuiltinPlan(), 2, Method::Adjustment);
        TrialPage* trials = window->Trials();
        QVERIFY(trials->Magnitude() == nullptr);
        AdjustmentPart* part = trials->Adjustment();
        QVERIFY(part != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kestrin6 セッション・調整法"));
        QVERIFY(trials->Instruction->text().contains(QStringLiteral("Shift+←")));
        QCOMPARE(QApplication::focusWidget(), part->Keys);
        const std::vector<std::size_t> order = TrialOrder(16, 2, 7);
        // Each trial's start length comes from the plan, the trial order and seed 7, so the test
        // knows where the comparison must begin.
        const std::vector<std::int32_t> starts =
            AdjustmentStarts(BuiltinPlan().conditions, order, 7);
        const FieldTexts first = BuiltinPlan().conditions[order[0]];
        QCOMPARE(part->Length(), starts[0]);
        QVERIFY(SamePixels(Shown(*trials->ComparisonPanel),
                           ExpectedComparisonPanel(AtLength(first, starts[0]))));
        QVERIFY(SamePixels(Shown(*trials->TestPanel), ExpectedTestPanel(first)));

        // Keys and wheel turns alternate; wheel is in eighths of a degree, 120 to a notch. 240 is
        // two notches, +2. The first -60 is half a notch and moves nothing. The second -60
        // completes a notch and gives -1. Keypad Left still steps by 1.
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int wheel;
            std::int32_t change;
        } steps[] = {
            {Qt::Key_Right, Qt::NoModifier, 0, 1},     {Qt::Key_Right, Qt::ShiftModifier, 0, 10},
            {Qt::Key_Left, Qt::KeypadModifier, 0, -1}, {Qt::Key_Left, Qt::ShiftModifier, 0, -10},
            {Qt::Key_unknown, Qt::NoModifier, 240, 2}, {Qt::Key_unknown, Qt::NoModifier, -60, 0},
            {Qt::Key_unknown, Qt::NoModifier, -60, -1}};
        std::int32_t length = starts[0];
        for (const auto& step : steps) {
            if (step.wheel != 0) {
                TurnWheel(*trials, step.wheel);
            } else {
                QTest::keyClick(part->Keys, step.key, step.modifiers);
            }
            // The expected length follows the sum of the changes. The panel is redrawn at each
            // step and must match the engine's figure at that length.
            length += step.change;
            QCOMPARE(part->Length(), length);
            QVERIFY(SamePixels(Shown(*trials->ComparisonPanel),
                               ExpectedComparisonPanel(AtLength(first, length))));
        }
        // The keypad's Enter confirms the adjustment as Return does.
        QTest::keyClick(part->Keys, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(trials->Count->text(), QStringLiteral("2 / 32"));
        const std::vector<TrialRecord> written = Written(folder);
        QCOMPARE(written.size(), std::size_t{1});
        QCOMPARE(written[0].response, std::to_string(length));
        QCOMPARE(MethodInteger(written[0], "start_length"), starts[0]);
        // Each step is recorded with its sign in order. The two wheel notches are two +1 entries,
        // and the half notch leaves no entry: +1 +10 −1 −10 +1 +1 −1.
        QCOMPARE(MethodText(written[0], "steps"), std::string("+1+10-1-10+1+1-1"));
        // The next trial starts at its own start length; the previous trial's final length does
        // not carry over.
        QCOMPARE(part->Length(), starts[1]);
        QCOMPARE(QApplication::focusWidget(), part->Keys);

        // Down to the shortest comparison: the last step is cut, the next beeps.
        const BeepCounter beeps;
        // Shift+Left steps by 10 but is cut at 1. From 7, for example, it goes to 1 without a
        // beep, which is why no beep is counted after the loop.
        while (part->Length() > 1) {
            QTest::keyClick(part->Keys, Qt::Key_Left, Qt::ShiftModifier);
        }
        QCOMPARE(beeps.Count(), 0);
        QTest::keyClick(part->Keys, Qt::Key_Left);
        TurnWheel(*trials, -120);
        // At the bound a step with nothing left to move beeps: once for the key and once for the
        // wheel notch.
        QCOMPARE(beeps.Count(), 2);
        QCOMPARE(part->Length(), 1);
        QVERIFY(
            SamePixels(Shown(*trials->ComparisonPanel),
                       ExpectedComparisonPanel(AtLength(BuiltinPlan().conditions[order[1]], 1))));
        QTest::keyClick(part->Keys, Qt::Key_Return);
        QTRY_COMPARE(Written(folder).size(), std::size_t{2});
        // The recorded response is the final length, here the bound of 1.
        QCOMPARE(Written(folder)[1].response, std::string("1"));
    }

    // The instruction says every key, whole within the window (over two lines where one is too
    // short), in either language.
    void AdjustmentInstructionFitsTheWindow() {
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("ja")}) {
            // The language is installed before the window is built, so each window's texts are
            // built in that language. The list ends with Japanese, which stays installed
            // afterwards.
            InstallSessionLanguage(language);
            TempFolder folder;
            const auto window = StartTrials(folder, 0, BuiltinPlan(), 2, Method::Adjustment);
            const QLabel* instruction = window->Trials()->Instruction;
            for (const QString& key :
                 {QStringLiteral("← / →"), QStringLiteral("Shift+←"), QStringLiteral("Enter")}) {
                QVERIFY2(instruction->text().contains(key), qPrintable(instruction->text()));
            }
            // The text is wrapped and measured within the label's own rectangle. If the needed
            // rectangle fits inside it, no line is clipped.
            const QRect needed = instruction->fontMetrics().boundingRect(
                instruction->rect(), Qt::AlignHCenter | Qt::TextWordWrap, instruction->text());
            QVERIFY2(instruction->rect().contains(needed), qPrintable(language));
            QVERIFY(instruction->geometry().bottom() < window->Trials()->Count->geometry().top());
        }
    }

    // Keys during the blank change nothing and record nothing.
    void AdjustmentKeysDuringTheBlankAreDropped() {
        TempFolder folder;
        const auto window = StartTrials(folder, 300, BuiltinPlan(), 2, Method::Adjustment);
        TrialPage* trials = window->Trials();
        AdjustmentPart* part = trials->Adjustment();
        // With a 300 ms interval, Return at the start confirms trial 1 and brings the blank at
        // once.
        QTest::keyClick(part->Keys, Qt::Key_Return);
        QVERIFY(trials->IsBlank());
        const std::int32_t before = part->Length();
        QTest::keyClick(part->Keys, Qt::Key_Right);
        TurnWheel(*trials, 120);
        QTest::keyClick(part->Keys, Qt::Key_Return);
        // Right, the wheel turn and Return during the blank leave the length unchanged and write
        // no second trial.
        QCOMPARE(part->Length(), before);
        QVERIFY(AllWhite(Shown(*trials->ComparisonPanel)));
        QCOMPARE(Written(folder).size(), std::size_t{1});
        QTRY_VERIFY(!trials->IsBlank());
        // Trial 1 was confirmed at its start, so its recorded steps are empty.
        QCOMPARE(MethodText(Written(folder)[0], "steps"), std::string());
    }

    // The test runs with QT_SCALE_FACTOR=2, as a high-DPI screen would scale: the window still
    // shows each panel pixel on one screen pixel, the engine's pixels exactly.
    void PanelsShowTheEnginesPixelsOneToOne() {
        TempFolder folder;
        const auto window = StartTrials(folder);
        TrialPage* trials = window->Trials();
        // QT_SCALE_FACTOR is 2, but the panel's device pixel ratio is 1, so one panel pixel is one
        // screen pixel.
        QCOMPARE(trials->TestPanel->devicePixelRatioF(), 1.0);
        const std::vector<std::size_t> order = TrialOrder(16, 2, 7);
        const FieldTexts first = BuiltinPlan().conditions[order[0]];
        const Raster test = Shown(*trials->TestPanel);
        QCOMPARE(test.Width(), 400);
        QVERIFY(SamePixels(test, ExpectedTestPanel(first)));
        QVERIFY(SamePixels(Shown(*trials->ComparisonPanel), ExpectedComparisonPanel(first)));
        // Guards the pixel comparisons above: two blank panels would also compare equal.
        QVERIFY(!AllWhite(test));
    }

    void AnswersAreWrittenWithEitherEnterKey() {
        TempFolder folder;
        const auto window = StartTrials(folder);
        TrialPage* trials = window->Trials();
        TypeAnswer(*trials, QStringLiteral("120"));
        QTRY_COMPARE(trials->Count->text(), QStringLiteral("2 / 32"));
        // Keypad Enter accepts a decimal answer too.
        TypeAnswer(*trials, QStringLiteral("95.5"), Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(trials->Count->text(), QStringLiteral("3 / 32"));
        // Full-width digits committed by an input method are recorded as the plain "120" below.
        CommitText(*trials->Magnitude()->AnswerBox, QStringLiteral("１２０"));
        QTest::keyClick(trials->Magnitude()->AnswerBox, Qt::Key_Return);
        QTRY_COMPARE(trials->Count->text(), QStringLiteral("4 / 32"));
        const std::vector<TrialRecord> written = Written(folder);
        QCOMPARE(written.size(), std::size_t{3});
        QCOMPARE(QString::fromStdString(written[0].response), QStringLiteral("120"));
        QCOMPARE(QString::fromStdString(written[1].response), QStringLiteral("95.5"));
        QCOMPARE(QString::fromStdString(written[2].response), QStringLiteral("120"));
        const std::vector<std::size_t> order = TrialOrder(16, 2, 7);
        // Conditions are numbered from 1, and TrialOrder gives indices from 0.
        QCOMPARE(written[1].condition, order[1] + 1);
        QVERIFY(written[0].rtMs >= 0);
        QCOMPARE(QApplication::focusWidget(), trials->Magnitude()->AnswerBox);
        // After an accepted answer the box is emptied and keeps the focus, ready for the next
        // trial.
        QVERIFY(trials->Magnitude()->AnswerBox->text().isEmpty());
    }

    // Each row must be refused. The last row is just over 10^9.
    void RefusedAnswersBeepAndRecordNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("negative") << QStringLiteral("-5");
        QTest::newRow("letters") << QStringLiteral("abc");
        QTest::newRow("number and letters") << QStringLiteral("12a");
        QTest::newRow("exponent") << QStringLiteral("1e3");
        QTest::newRow("comma") << QStringLiteral("1,5");
        QTest::newRow("two points") << QStringLiteral("1.2.3");
        QTest::newRow("point alone") << QStringLiteral(".");
        QTest::newRow("beyond 10^9") << QStringLiteral("1000000000.1");
    }

    void RefusedAnswersBeepAndRecordNothing() {
        QFETCH(QString, typed);
        TempFolder folder;
        const auto window = StartTrials(folder);
        TrialPage* trials = window->Trials();
        const BeepCounter beeps;
        TypeAnswer(*trials, typed);
        // A refused answer beeps exactly once, shows a message, leaves the count at 1 / 32 and
        // writes nothing.
        QCOMPARE(beeps.Count(), 1);
        QVERIFY(!trials->Message->text().isEmpty());
        QCOMPARE(trials->Count->text(), QStringLiteral("1 / 32"));
        QVERIFY(Written(folder).empty());
        QVERIFY(!trials->IsBlank());
        QCOMPARE(QApplication::focusWidget(), trials->Magnitude()->AnswerBox);
        // Typing again clears the message; a good answer then counts.
        QTest::keyClick(trials->Magnitude()->AnswerBox, Qt::Key_A, Qt::ControlModifier);
        TypeAnswer(*trials, QStringLiteral("100"));
        QVERIFY(trials->Message->text().isEmpty());
        QCOMPARE(Written(folder).size(), std::size_t{1});
        // Still one beep: an accepted answer does not beep.
        QCOMPARE(beeps.Count(), 1);
    }

    void PanelsAreBlankForTheIntervalThenTheNextFigureAppears() {
        TempFolder folder;
        const auto window = StartTrials(folder, 300);
        TrialPage* trials = window->Trials();
        // With a 300 ms interval, an accepted answer blanks both panels straight away.
        TypeAnswer(*trials, QStringLiteral("100"));
        QVERIFY(trials->IsBlank());
        QVERIFY(AllWhite(Shown(*trials->TestPanel)));
        QVERIFY(AllWhite(Shown(*trials->ComparisonPanel)));
        // Enter during the blank records nothing.
        TypeAnswer(*trials, QStringLiteral("50"));
        // Enter during the blank is dropped; only the first answer is on disk.
        QCOMPARE(Written(folder).size(), std::size_t{1});
        QTRY_VERIFY(!trials->IsBlank());
        // After the blank the second trial's figure is shown, taken from position 1 of the seed-7
        // order.
        const FieldTexts second = BuiltinPlan().conditions[TrialOrder(16, 2, 7)[1]];
        QVERIFY(SamePixels(Shown(*trials->TestPanel), ExpectedTestPanel(second)));
        QCOMPARE(trials->Count->text(), QStringLiteral("2 / 32"));
        QCOMPARE(QApplication::focusWidget(), trials->Magnitude()->AnswerBox);
    }

    // The figure never appears before the interval has passed since the blank was shown,
    // counted here from before the Enter that brings the blank, so never from later than it.
    void TheBlankLastsAtLeastTheInterval() {
        TempFolder folder;
        constexpr int kIntervalMs = 500;
        const auto window = StartTrials(folder, kIntervalMs);
        for (int trial = 1; trial <= 6; ++trial) {
            TrialPage* trials = window->Trials();
            // The timer starts before the Enter that brings the blank, so the time it measures is
            // never shorter than the blank itself.
            QElapsedTimer sinceEnter;
            sinceEnter.start();
            TypeAnswer(*trials, QStringLiteral("100"));
            QVERIFY(trials->IsBlank());
            // Events are processed in slices of at most 1 ms, so the measured time overshoots the
            // moment the figure appears by little.
            while (trials->IsBlank()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            }
            QVERIFY2(sinceEnter.elapsed() >= kIntervalMs,
                     qPrintable(QStringLiteral("figure after %1 ms").arg(sinceEnter.elapsed())));
        }
    }

    // A pause during the blank holds it: no figure behind the dialog, and on going on the
    // blank runs again in full before the figure appears.
    void PauseDuringTheBlankHoldsItAndGoingOnRunsItAgainInFull() {
        TempFolder folder;
        constexpr int kIntervalMs = 200;
        const auto window = StartTrials(folder, kIntervalMs);
        TrialPage* trials = window->Trials();
        TypeAnswer(*trials, QStringLiteral("100"));
        QVERIFY(trials->IsBlank());
        bool blankBehindTheDialog = false;
        QElapsedTimer sinceContinue;
        // Queued before Escape: the lambda runs inside the pause dialog's event loop. It waits
        // three intervals, checks that the panels are still blank, starts the clock and clicks
        // Continue.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            // Long enough for the interval to run out many times over.
            QTest::qWait(3 * kIntervalMs);
            blankBehindTheDialog = trials->IsBlank() && AllWhite(Shown(*trials->TestPanel));
            // The clock starts just before Continue, so the time measured below covers the whole
            // blank that follows.
            sinceContinue.start();
            QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("continue")),
                              Qt::LeftButton);
        });
        // Escape opens the pause dialog, and the click returns only after the lambda has pressed
        // Continue.
        QTest::keyClick(trials->Magnitude()->AnswerBox, Qt::Key_Escape);
        QVERIFY(blankBehindTheDialog);
        // Pausing moves nothing on: the count is still at trial 1 while the blank holds.
        QCOMPARE(trials->Count->text(), QStringLiteral("1 / 32"));
        while (trials->IsBlank()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        // After Continue the full 200 ms blank runs again before the figure appears.
        QVERIFY2(sinceContinue.elapsed() >= kIntervalMs,
                 qPrintable(QStringLiteral("figure after %1 ms").arg(sinceContinue.elapsed())));
        QCOMPARE(trials->Count->text(), QStringLiteral("2 / 32"));
        TypeAnswer(*trials, QStringLiteral("90"));
        QCOMPARE(Written(folder).size(), std::size_t{2});
    }

    // A drawn seed stays below 2^31, so that spreadsheets and scripts keep it exact.
    void DrawnSeedsFitInThirtyOneBits() {
        TempFolder folder;
        const auto window = StartSetup(folder);
        SetupPage* setup = window->Setup();
        // The seed field is left empty, so Start draws a seed.
        QTest::keyClicks(setup->Participant, QStringLiteral("P01"));
        QTest::mouseClick(setup->Start, Qt::LeftButton);
        QVERIFY(window->Trials() != nullptr);
        TypeAnswer(*window->Trials(), QStringLiteral("105"));
        const std::vector<TrialRecord> written = Written(folder);
        QCOMPARE(written.size(), std::size_t{1});
        // 1 << 31 is 2147483648; the drawn seed must be below it.
        QVERIFY(written[0].seed < (std::uint64_t{1} << 31U));
    }

    // Escape pauses an adjustment too; after Continue the keys go on from the length set.
    void EscapePausesAnAdjustmentAndContinueKeepsItsLength() {
        TempFolder folder;
        const auto window = StartTrials(folder, 0, BuiltinPlan(), 2, Method::Adjustment);
        AdjustmentPart* part = window->Trials()->Adjustment();
        const std::int32_t start = part->Length();
        // Shift+Right moves +10 before the pause, and Right moves +1 after it, so the length ends
        // at start + 11.
        QTest::keyClick(part->Keys, Qt::Key_Right, Qt::ShiftModifier);
        QString seen;
        AnswerPauseDialog(QStringLiteral("continue"), &seen);
        QTest::keyClick(part->Keys, Qt::Key_Escape);
        QVERIFY(!seen.isEmpty());
        // The focus returns to the keys after the dialog closes, possibly a little later, hence
        // QTRY.
        QTRY_COMPARE(QApplication::focusWidget(), part->Keys);
        QTest::keyClick(part->Keys, Qt::Key_Right);
        QCOMPARE(part->Length(), start + 11);
        QTest::keyClick(part->Keys, Qt::Key_Return);
        const std::vector<TrialRecord> written = Written(folder);
        QCOMPARE(written.size(), std::size_t{1});
        // The pause adds nothing to the steps: only +10 and then +1 are recorded.
        QCOMPARE(MethodText(written[0], "steps"), std::string("+10+1"));
    }

    void EscapePausesAndContinueGoesOn() {
        TempFolder folder;
        const auto window = StartTrials(folder);
        TrialPage* trials = window->Trials();
        TypeAnswer(*trials, QStringLiteral("100"));
        QTRY_COMPARE(trials->Count->text(), QStringLiteral("2 / 32"));
        QString seen;
        AnswerPauseDialog(QStringLiteral("continue"), &seen);
        QTest::keyClick(trials->Magnitude()->AnswerBox, Qt::Key_Escape);
        QVERIFY(!seen.isEmpty());
        QVERIFY(window->isVisible());
        // Continue keeps the same trial page and does not build a new one.
        QCOMPARE(window->Trials(), trials);
        QTRY_COMPARE(QApplication::focusWidget(), trials->Magnitude()->AnswerBox);
        TypeAnswer(*trials, QStringLiteral("90"));
        QCOMPARE(Written(folder).size(), std::size_t{2});
    }

    void EscapeThenStopClosesAndKeepsEveryAnswer() {
        TempFolder folder;
        const auto window = StartTrials(folder);
        TrialPage* trials = window->Trials();
        TypeAnswer(*trials, QStringLiteral("100"));
        // The second answer must wait for the blank to end, or it would be dropped.
        QTRY_VERIFY(!trials->IsBlank());
        TypeAnswer(*trials, QStringLiteral("110"));
        AnswerPauseDialog(QStringLiteral("stop"));
        QTest::keyClick(trials->Magnitude()->AnswerBox, Qt::Key_Escape);
        // Stop closes the window with both answers already on disk.
        QVERIFY(!window->isVisible());
        QCOMPARE(Written(folder).size(), std::size_t{2});
    }

    void ClosingAsksTheSame() {
        TempFolder folder;
        const auto window = StartTrials(folder);
        // close() raises the same pause dialog. Continue cancels the close and the window stays
        // shown.
        AnswerPauseDialog(QStringLiteral("continue"));
        window->close();
        QVERIFY(window->isVisible());
        AnswerPauseDialog(QStringLiteral("stop"));
        window->close();
        QVERIFY(!window->isVisible());
    }

    void SetupPageStartsTheSessionItDescribes() {
        TempFolder folder;
        const auto window = StartSetup(folder);
        SetupPage* setup = window->Setup();
        QVERIFY(setup != nullptr);
        QCOMPARE(setup->Results->text(), QString::fromStdString(folder.Path().string()));
        QCOMPARE(QApplication::focusWidget(), setup->Participant);
        // A participant name with a space is refused before anything is created. The message
        // mentions the space, and the page stays.
        QTest::keyClicks(setup->Participant, QStringLiteral("P 01"));
        QTest::mouseClick(setup->Start, Qt::LeftButton);
        QVERIFY(setup->Message->text().contains(QStringLiteral("空白")));
        QCOMPARE(window->Setup(), setup);
        // Nothing is created in the results folder on refusal.
        QVERIFY(folder.Entries().empty());

        TypeOver(*setup->Participant, QStringLiteral("P01"));
        // One repeat: the 16 built-in rows once each, so 1 / 16.
        setup->Repeats->setValue(1);
        TypeOver(*setup->Seed, QStringLiteral("7"));
        QTest::mouseClick(setup->Start, Qt::LeftButton);
        QVERIFY(window->Trials() != nullptr);
        QCOMPARE(window->Trials()->Count->text(), QStringLiteral("1 / 16"));
        TypeAnswer(*window->Trials(), QStringLiteral("105"));
        const std::vector<TrialRecord> written = Written(folder);
        QCOMPARE(written.size(), std::size_t{1});
        QCOMPARE(written[0].seed, std::uint64_t{7});
        // The typed seed 7 sets the order, and the first trial is the first condition of
        // TrialOrder(16, 1, 7).
        QCOMPARE(written[0].condition, TrialOrder(16, 1, 7)[0] + 1);
    }

    // Enter starts from every field of the page, with either Enter key, as Start is drawn as the
    // default button; on a page that is not valid it says why, as Start does.
    // The method chosen on the page is the session's: its trials, its title, its file.
    void SetupPageStartsTheMethodChosen() {
        TempFolder folder;
        const auto window = StartSetup(folder);
        SetupPage* setup = window->Setup();
        // One item per method in kMethodSpecs. The combo's index is the Method value, so item 1 is
        // the adjustment method.
        QCOMPARE(setup->MethodChoice->count(), static_cast<int>(kMethodSpecs.size()));
        QCOMPARE(setup->MethodChoice->currentText(), QStringLiteral("マグニチュード推定法"));
        QCOMPARE(setup->MethodChoice->itemText(1), QStringLiteral("調整法"));
        QTest::keyClicks(setup->Participant, QStringLiteral("P01"));
        setup->MethodChoice->setFocus(Qt::TabFocusReason);
        // The window title follows the method selected, before any session starts.
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("Kestrin6 セッション・マグニチュード推定法（量的見積り）"));
        QTest::keyClick(setup->MethodChoice, Qt::Key_Down);
        QCOMPARE(setup->MethodChoice->currentIndex(), 1);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kestrin6 セッション・調整法"));
        // Return in the method combo starts the session, just as Start does.
        QTest::keyClick(setup->MethodChoice, Qt::Key_Return);
        QVERIFY(window->Trials() != nullptr);
        QVERIFY(window->Trials()->Adjustment() != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kestrin6 セッション・調整法"));
        // The first adjustment trial is confirmed at its start length, which is enough to write
        // one record of the method.
        QTest::keyClick(window->Trials()->Adjustment()->Keys, Qt::Key_Return);
        const std::vector<TrialRecord> written = Written(folder);
        QCOMPARE(written.size(), std::size_t{1});
        QCOMPARE(written[0].method, Method::Adjustment);
    }

    // Every method of the table is on the setup page by its Japanese name; staircases, which run
    // until they stop, take no repeats, and start a forced-choice trial page of their method.
    void SetupPageOffersEveryMethodOfTheTable() {
        TempFolder folder;
        const auto window = StartSetup(folder);
        SetupPage* setup = window->Setup();
        QCOMPARE(setup->MethodChoice->count(), static_cast<int>(kMethodSpecs.size()));
        for (const MethodSpec& spec : kMethodSpecs) {
            // The item at each Method's index carries that method's Japanese name from the table.
            QCOMPARE(setup->MethodChoice->itemText(static_cast<int>(spec.method)),
                     QString::fromUtf8(spec.japaneseName.data(),
                                       static_cast<qsizetype>(spec.japaneseName.size())));
        }
        QVERIFY(setup->Repeats->isEnabled());
        setup->MethodChoice->setCurrentIndex(static_cast<int>(Method::Constant));
        QVERIFY(setup->Repeats->isEnabled());
        QCOMPARE(window->windowTitle(), QStringLiteral("Kestrin6 セッション・恒常法"));
        setup->MethodChoice->setCurrentIndex(static_cast<int>(Method::Staircase));
        // The staircase method takes no repeats, so that field is disabled.
        QVERIFY(!setup->Repeats->isEnabled());
        QCOMPARE(window->windowTitle(), QStringLiteral("Kestrin6 セッション・階段法"));
        QTest::keyClicks(setup->Participant, QStringLiteral("P01"));
        QTest::keyClick(setup->Participant, Qt::Key_Return);
        QVERIFY(window->Trials() != nullptr);
        QVERIFY(window->Trials()->ForcedChoice() != nullptr);
        // The built-in design's 16 rows, two staircases each of at most 60 trials.
        QCOMPARE(window->Trials()->Count->text(), QStringLiteral("1 / 1920"));
        // A single Left press answers "shorter", recorded as "0".
        QTest::keyClick(window->Trials()->ForcedChoice()->Keys, Qt::Key_Left);
        const std::vector<TrialRecord> written = Written(folder);
        QCOMPARE(written.size(), std::size_t{1});
        QCOMPARE(written[0].method, Method::Staircase);
        QCOMPARE(written[0].response, std::string("0"));
    }

    void EnterInAnyFieldStartsTheSession_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("keypad");
        // Each field is run with Return and with keypad Enter, 14 rows in all.
        for (const char* field :
             {"Participant", "Method", "Plan", "Repeats", "Seed", "Results", "Interval"}) {
            QTest::newRow(field) << QString::fromLatin1(field) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, keypad").arg(QLatin1String(field))))
                << QString::fromLatin1(field) << true;
        }
    }

    void EnterInAnyFieldStartsTheSession() {
        QFETCH(QString, field);
        QFETCH(bool, keypad);
        TempFolder folder;
        const auto window = StartSetup(folder);
        SetupPage* setup = window->Setup();
        const std::map<QString, QWidget*> fields{
            {QStringLiteral("Participant"), setup->Participant},
            {QStringLiteral("Method"), setup->MethodChoice},
            {QStringLiteral("Plan"), setup->Plan},
            {QStringLiteral("Repeats"), setup->Repeats},
            {QStringLiteral("Seed"), setup->Seed},
            {QStringLiteral("Results"), setup->Results},
            {QStringLiteral("Interval"), setup->Interval}};
        QWidget* edit = fields.at(field);
        edit->setFocus(Qt::TabFocusReason);
        // A spin box or combo may pass the focus to an inner editor, so a child of the field
        // holding the focus also counts.
        QCOMPARE(
            QApplication::focusWidget() == edit || edit->isAncestorOf(QApplication::focusWidget()),
            true);
        const auto enter = [&] {
            QTest::keyClick(QApplication::focusWidget(), keypad ? Qt::Key_Enter : Qt::Key_Return,
                            keypad ? Qt::KeypadModifier : Qt::NoModifier);
        };
        enter();
        // The first Enter, with no participant yet, shows a message and starts nothing.
        QVERIFY(!setup->Message->text().isEmpty());  // no participant yet
        QCOMPARE(window->Setup(), setup);
        TypeOver(*setup->Participant, QStringLiteral("P01"));
        edit->setFocus(Qt::TabFocusReason);
        // Enter is pressed again from the same field once the participant is filled in.
        enter();
        QVERIFY(window->Trials() != nullptr);
        QCOMPARE(window->Trials()->Count->text(), QStringLiteral("1 / 32"));
    }

    void TheSeedsErrorClearsWithTheSeed() {
        TempFolder folder;
        const auto window = StartSetup(folder);
        SetupPage* setup = window->Setup();
        QTest::keyClicks(setup->Participant, QStringLiteral("P01"));
        QTest::keyClicks(setup->Seed, QStringLiteral("x"));
        QTest::mouseClick(setup->Start, Qt::LeftButton);
        QVERIFY(!setup->Message->text().isEmpty());
        // Editing the seed clears its error at once, before any new Start.
        QTest::keyClick(setup->Seed, Qt::Key_Backspace);
        QVERIFY(setup->Message->text().isEmpty());
        QVERIFY(folder.Entries().empty());
    }

    // The plan reader's refusal in the page's language, and no session begun.
    void APlanErrorIsShownInTheSessionsLanguage() {
        TempFolder folder;
        TempFolder plans;
        const std::string plan = plans.File("plan.csv");
        WriteText(plan, "FinAngle,Foo\n1,2\n");
        const auto window = StartSetup(folder);
        SetupPage* setup = window->Setup();
        QTest::keyClicks(setup->Participant, QStringLiteral("P01"));
        TypeOver(*setup->Plan, QString::fromStdString(plan));
        QTest::mouseClick(setup->Start, Qt::LeftButton);
        // The plan reader's message, prefixed with the plan's path, appears in Japanese on the
        // page.
        QCOMPARE(setup->Message->text(),
                 QString::fromStdString(plan) +
                     QStringLiteral(": 1 行目 2 列目: 知らないフィールド 'Foo'"));
        QCOMPARE(window->Setup(), setup);
        // The refused plan leaves the results folder empty.
        QVERIFY(folder.Entries().empty());
    }

    // A long results folder shows its start and its end, the whole path as the tooltip.
    void TheResultsFolderIsElidedInTheMiddle() {
        TempFolder folder;
        const auto window = StartSetup(folder);
        SetupPage* setup = window->Setup();
        const QString path = QStringLiteral("/home/observer/") +
                             QStringLiteral("very-long-folder-name/").repeated(12) +
                             QStringLiteral("Kestrin6");
        TypeOver(*setup->Results, path);
        // Moving the focus away makes the field show its elided form. text() and the tooltip still
        // give the whole path.
        setup->Participant->setFocus(Qt::OtherFocusReason);
        QCOMPARE(setup->Results->text(), path);
        QCOMPARE(setup->Results->toolTip(), path);
        const QString shown = setup->Results->ShownText();
        // U+2026 is the single-character ellipsis; the path is elided in the middle.
        QVERIFY(shown.contains(QChar(0x2026)));
        QVERIFY(shown.startsWith(QStringLiteral("/home/")));
        QVERIFY(shown.endsWith(QStringLiteral("Kestrin6")));
    }

    // Every kind of the table is named in both languages: the window's caption in Japanese.
    void FigureKindsAreNamedInTheSessionsLanguage() {
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("ja")}) {
            InstallSessionLanguage(language);
            for (const FigureKindSpec& spec : kFigureKindSpecs) {
                // In Japanese a kind is named by its caption, in English by its name. The loop
                // ends with Japanese installed.
                const std::string_view name =
                    language == QStringLiteral("ja") ? spec.caption : std::string_view(spec.name);
                QCOMPARE(FigureKindName(spec.kind),
                         QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
            }
        }
        QCOMPARE(FigureKindName(1), QStringLiteral("外向図形のみ"));
    }

    // Qt's own texts (standard buttons, file dialogs) come in Japanese with the session's.
    void QtsOwnTextsFollowTheLanguage() {
        QMessageBox box;
        // Qt's own standard button texts appear in Japanese because main installed the Japanese
        // session language.
        QCOMPARE(box.addButton(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
    }

    void AnUnfinishedSessionIsOfferedAndGoesOnAtTheNextTrial() {
        TempFolder folder;
        {
            // An earlier run with seed 11 writes three answers and is destroyed at the end of the
            // block, leaving an unfinished file behind.
            SessionRun earlier =
                SessionRun::Begin(BuiltinPlan(), {"P01", 2, 11}, folder.Path().string(), kStart);
            for (int i = 0; i < 3; ++i) {
                earlier.Record({"100", 100}, 900, kStart);
            }
        }
        const auto window = StartSetup(folder);
        SetupPage* setup = window->Setup();
        QTest::keyClicks(setup->Participant, QStringLiteral("P01"));
        QString question;
        // Queued before Start: the lambda runs inside the resume question's event loop, saves its
        // text and clicks "resume".
        QTimer::singleShot(0, [&question] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            question = box->text();
            QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("resume")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(setup->Start, Qt::LeftButton);
        // The question names the unfinished file, whose name comes from the participant and
        // kStart.
        QVERIFY(question.contains(QStringLiteral("P01_20261216-120405.csv")));
        QVERIFY(window->Trials() != nullptr);
        // The session goes on at trial 4 of 32, after the three trials already written.
        QCOMPARE(window->Trials()->Count->text(), QStringLiteral("4 / 32"));
        TypeAnswer(*window->Trials(), QStringLiteral("104"));
        const std::vector<TrialRecord> written = Written(folder);
        QCOMPARE(written.size(), std::size_t{4});
        // The order is the earlier run's seed-11 order, not one drawn anew.
        QCOMPARE(written[3].condition, TrialOrder(16, 2, 11)[3] + 1);
        // Still a single file: the new answer was added to the resumed file.
        QCOMPARE(folder.Entries().size(), std::size_t{1});
    }

    // Escape on the resume question decides nothing: the setup page stays, no file is made.
    void EscapeOnTheResumeQuestionCreatesNothing() {
        TempFolder folder;
        {
            SessionRun earlier =
                SessionRun::Begin(BuiltinPlan(), {"P01", 2, 11}, folder.Path().string(), kStart);
            earlier.Record({"100", 100}, 900, kStart);
        }
        const auto window = StartSetup(folder);
        SetupPage* setup = window->Setup();
        QTest::keyClicks(setup->Participant, QStringLiteral("P01"));
        bool asked = false;
        QTimer::singleShot(0, [&asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            asked = true;
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QTest::mouseClick(setup->Start, Qt::LeftButton);
        QVERIFY(asked);
        QCOMPARE(window->Setup(), setup);
        // The only file is the earlier run's; Escape added none.
        QCOMPARE(folder.Entries().size(), std::size_t{1});
    }

    // --resume with nothing to resume begins a new session and says so on the trial page.
    void ResumeWithNothingToResumeSaysSo() {
        TempFolder folder;
        SessionArguments values;
        values.participant = "P01";
        values.results = folder.Path().string();
        values.resume = true;
        values.intervalMs = 0;
        SessionWindow window;
        // With resume set and no unfinished file, StartSession still returns a new run, and its
        // notice names the participant.
        StartOutcome outcome = StartSession(values, &window);
        QVERIFY(outcome.run != nullptr);
        QVERIFY(outcome.notice.contains(QStringLiteral("P01")));
        // The notice is passed to ShowTrials and shows as the trial page's message.
        window.ShowTrials(std::move(outcome.run), 0, outcome.notice);
        QCOMPARE(window.Trials()->Message->text(), outcome.notice);
        QCOMPARE(window.Trials()->Count->text(), QStringLiteral("1 / 32"));
    }

    void LastAnswerShowsTheSummaryAndWritesItsFiles() {
        TempFolder folder;
        SessionPlan plan = BuiltinPlan();
        // Two conditions × two repeats gives four trials, the last of which brings the summary.
        plan.conditions.resize(2);
        const auto window = StartTrials(folder, 0, plan, 2);
        for (int trial = 1; trial <= 4; ++trial) {
            // Each answer waits for the next figure; an answer given during the blank would be
            // dropped.
            QTRY_VERIFY(window->Trials() != nullptr && !window->Trials()->IsBlank());
            TypeAnswer(*window->Trials(), QString::number(100 + trial));
        }
        QTRY_VERIFY(window->Summary() != nullptr);
        SummaryPage* summary = window->Summary();
        // One table row per condition. Columns 1 to 3 are the figure kind's caption, the fin angle
        // and n.
        QCOMPARE(summary->Table->rowCount(), 2);
        QCOMPARE(summary->Table->item(0, 1)->text(), QStringLiteral("内向図形のみ"));
        QCOMPARE(summary->Table->item(0, 2)->text(), QStringLiteral("15"));
        QCOMPARE(summary->Table->item(0, 3)->text(), QStringLiteral("2"));
        // The summary's files share the results file's stem, which is built from the participant
        // and kStart.
        const std::string stem = folder.File("P01_20261216-120405");
        QVERIFY(ReadText(stem + ".summary.csv").starts_with("condition,FigureKind,FinAngle,n"));
        QVERIFY(ReadText(stem + ".svg").find("<svg") != std::string::npos);
        // The bytes a PNG file begins with.
        QVERIFY(ReadText(stem + ".png").starts_with("\x89PNG"));
        // The session is over: closing asks nothing.
        window->close();
        QVERIFY(!window->isVisible());
    }

    // An adjustment session of one condition shown twice, each confirmed at its start: the page's
    // table has the PSE, SD, SE, the t interval and the illusion, as computed by hand, and the
    // plot the illusion in percent with the interval as its bar.
    void AdjustmentSummaryShowsThePseAndTheIllusion() {
        TempFolder folder;
        SessionPlan plan = BuiltinPlan();
        plan.conditions.resize(1);
        const FieldTexts row = plan.conditions[0];
        const auto window = StartTrials(folder, 0, plan, 2, Method::Adjustment);
        // With each trial confirmed at its start, the two answers are the two start lengths of the
        // one condition.
        const std::vector<std::int32_t> starts =
            AdjustmentStarts(plan.conditions, TrialOrder(1, 2, 7), 7);
        for (int trial = 1; trial <= 2; ++trial) {
            QTRY_VERIFY(window->Trials() != nullptr && !window->Trials()->IsBlank());
            QTest::keyClick(window->Trials()->Adjustment()->Keys, Qt::Key_Return);
        }
        QTRY_VERIFY(window->Summary() != nullptr);
        QTableWidget* table = window->Summary()->Table;
        QStringList titles;
        for (int column = 0; column < table->columnCount(); ++column) {
            titles << table->horizontalHeaderItem(column)->text();
        }
        QCOMPARE(titles.mid(3),
                 (QStringList{QStringLiteral("n"), QStringLiteral("PSE"), QStringLiteral("SD"),
                              QStringLiteral("SE"), QStringLiteral("95 % CI 下限"),
                              QStringLiteral("95 % CI 上限"), QStringLiteral("錯視量 %")}));
        // For starts of, say, 140 and 160: the PSE is 150 and the SE is 10 (for two values, |a −
        // b| / 2). The SD is the SE × √2, about 14.14, and the interval is 150 ± 12.706 × 10.
        const double pse = (starts[0] + starts[1]) / 2.0;
        const double se = std::abs(starts[0] - starts[1]) / 2.0;
        const double shaft = DrawnParams(row).ShaftLength;
        const double t = 12.706204736174705;  // t(0.975) with one degree of freedom
        const double expected[] = {2,
                                   pse,
                                   se * std::sqrt(2.0),
                                   se,
                                   pse - t * se,
                                   pse + t * se,
                                   (pse - shaft) / shaft * 100};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(table->item(0, 3 + i)->text(),
                     QString::fromStdString(SummaryNumber(expected[i])));
        }
        const std::unique_ptr<QChart> chart(NewSummaryChart(SummarizeFile(folder)));
        const ChartSeries series = SeriesOf(*chart);
        QCOMPARE(series.named.front()->points().size(), 1);
        QCOMPARE(series.named.front()->points().front().y(), expected[6]);
        QCOMPARE(series.unnamed.size(), std::size_t{1});
        const QList<QPointF> bar = series.unnamed.front()->points();
        // The bar's ends are the interval's bounds, converted to percent the same way as the
        // point.
        QCOMPARE(bar.front().y(), (expected[4] - shaft) / shaft * 100);
        QCOMPARE(bar.back().y(), (expected[5] - shaft) / shaft * 100);
    }

    // Constant stimuli and staircases: the table's instruction and title in the window's
    // language, the focus on the keys, the comparison at the trial's length; → records "longer",
    // ← "shorter", one key a trial; Enter, other keys, a held key's repeats and keys during the
    // blank record nothing.
    void ForcedChoiceTrialAnswersWithOneArrow_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("title");
        QTest::newRow("constant") << static_cast<int>(Method::Constant)
                                  << QStringLiteral("Kestrin6 セッション・恒常法");
        QTest::newRow("staircase")
            << static_cast<int>(Method::Staircase) << QStringLiteral("Kestrin6 セッション・階段法");
    }

    void ForcedChoiceTrialAnswersWithOneArrow() {
        QFETCH(int, method);
        QFETCH(QString, title);
        const auto chosen = static_cast<Method>(method);
        TempFolder folder;
        // The twin gets its own folder, so its file does not mix with the window's when Written
        // reads the first .csv it finds.
        TempFolder twinFolder;
        const SessionPlan plan = LevelsPlan({130, 150, 170});
        const SessionSettings settings{"P01", 2, 7, chosen};
        // The twin run has the same plan and settings, and the test answers it as the window is
        // answered. Its current trial then predicts what the window shows, even for staircases
        // that depend on the answers.
        SessionRun twin = SessionRun::Begin(plan, settings, twinFolder.Path().string(), kStart);
        auto run = std::make_unique<SessionRun>(
            SessionRun::Begin(plan, settings, folder.Path().string(), kStart));
        auto window = std::make_unique<SessionWindow>();
        window->ShowTrials(std::move(run), 300);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        TrialPage* trials = window->Trials();
        ForcedChoicePart* part = trials->ForcedChoice();
        QVERIFY(part != nullptr);
        QVERIFY(trials->Magnitude() == nullptr && trials->Adjustment() == nullptr);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(
            trials->Instruction->text(),
            QString::fromUtf8(SpecOf(chosen).japaneseInstruction.data(),
                              static_cast<qsizetype>(SpecOf(chosen).japaneseInstruction.size())));
        QCOMPARE(QApplication::focusWidget(), part->Keys);
        for (const bool longer : {true, false, true}) {
            QTRY_VERIFY(!trials->IsBlank());
            const TrialSetup next = twin.CurrentTrial();
            QVERIFY(
                SamePixels(Shown(*trials->ComparisonPanel),
                           ExpectedComparisonPanel(AtLength(next.fields, next.comparisonLength))));
            QVERIFY(SamePixels(Shown(*trials->TestPanel), ExpectedTestPanel(next.fields)));
            const std::size_t before = Written(folder).size();
            // Return, keypad Enter, Up and Space answer nothing in a forced-choice trial.
            for (const Qt::Key other : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Up, Qt::Key_Space}) {
                QTest::keyClick(part->Keys, other);
            }
            // Only the repeats of a held arrow are sent here, and they record nothing.
            PressRepeated(*part->Keys, longer ? Qt::Key_Right : Qt::Key_Left);
            QCOMPARE(Written(folder).size(), before);
            // A real arrow press answers the trial once and brings the blank, since the interval
            // is 300 ms.
            QTest::keyClick(part->Keys, longer ? Qt::Key_Right : Qt::Key_Left);
            QVERIFY(trials->IsBlank());
            // During the blank an arrow answers nothing.
            QTest::keyClick(part->Keys, Qt::Key_Right);
            // The twin records the same answer so its next trial stays in step with the window's.
            twin.Record(ForcedChoiceResponse(longer), 0, kStart);
            const std::vector<TrialRecord> written = Written(folder);
            QCOMPARE(written.size(), before + 1);
            const TrialRecord expected = ReadResultsFile(twin.ResultsPath()).trials.back();
            QCOMPARE(written.back().response, std::string(longer ? "1" : "0"));
            // The field values and method cells written must match the twin's; response time is
            // not compared.
            QCOMPARE(written.back().values, expected.values);
            QCOMPARE(written.back().methodCells, expected.methodCells);
            QCOMPARE(written.back().values[FieldIndex(Field::ComparisonLength)],
                     next.comparisonLength);
        }
    }

    // The instruction of the forced-choice methods is whole in either language.
    void ForcedChoiceInstructionFitsTheWindow() {
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("ja")}) {
            InstallSessionLanguage(language);
            TempFolder folder;
            const auto window =
                StartRun(folder, LevelsPlan({140, 160}), {"P01", 1, 7, Method::Constant});
            const QLabel* instruction = window->Trials()->Instruction;
            QVERIFY2(instruction->text().contains(QStringLiteral("→")),
                     qPrintable(instruction->text()));
            QVERIFY2(instruction->text().contains(QStringLiteral("←")),
                     qPrintable(instruction->text()));
            const QRect needed = instruction->fontMetrics().boundingRect(
                instruction->rect(), Qt::AlignHCenter | Qt::TextWordWrap, instruction->text());
            QVERIFY2(instruction->rect().contains(needed), qPrintable(language));
        }
        // Japanese is installed again for the tests that follow, though the loop also ends with
        // it.
        InstallSessionLanguage(QStringLiteral("ja"));
    }

    // Constant stimuli at 130, 150 and 170 px, four trials each, answered "longer" 1, 2 and 3
    // times: the proportions 0.25, 0.5, 0.75 lie on the cumulative normal of PSE 150 and SD
    // 20 / Phi^-1(0.75), so the fit is exact: the table has PSE 150, that SD, JND 20, illusion 0
    // (the shaft is 150), n 12; the plot has the three proportions, the curve through them and the
    // PSE's drop at 150.
    void ConstantSummaryShowsTheFitTheCurveAndThePse() {
        TempFolder folder;
        TempFolder twinFolder;
        const SessionPlan plan = LevelsPlan({130, 150, 170});
        const SessionSettings settings{"P01", 4, 7, Method::Constant};
        // The twin predicts each trial's comparison length, so that the answers can depend on it.
        SessionRun twin = SessionRun::Begin(plan, settings, twinFolder.Path().string(), kStart);
        const auto window = StartRun(folder, plan, settings);
        std::map<std::int32_t, int> longerLeft{{130, 1}, {150, 2}, {170, 3}};
        for (int trial = 1; trial <= 12; ++trial) {
            QTRY_VERIFY(window->Trials() != nullptr && !window->Trials()->IsBlank());
            const std::int32_t length = twin.CurrentTrial().comparisonLength;
            // A post-decrement: the first n trials at a length are answered longer and the rest
            // shorter, giving 1, 2 and 3 longer out of 4.
            const bool longer = longerLeft[length]-- > 0;
            twin.Record(ForcedChoiceResponse(longer), 0, kStart);
            QTest::keyClick(window->Trials()->ForcedChoice()->Keys,
                            longer ? Qt::Key_Right : Qt::Key_Left);
        }
        QTRY_VERIFY(window->Summary() != nullptr);
        QTableWidget* table = window->Summary()->Table;
        QStringList titles;
        for (int column = 0; column < table->columnCount(); ++column) {
            titles << table->horizontalHeaderItem(column)->text();
        }
        // 0.6744897501960817 is Φ⁻¹(0.75). The proportion 0.75 at 170 lies 20 above the PSE of
        // 150, so SD = 20 / 0.6745 ≈ 29.65.
        const double sd = 20 / 0.6744897501960817;
        const std::map<QString, double> expected{{QStringLiteral("n"), 12},
                                                 {QStringLiteral("PSE"), 150},
                                                 {QStringLiteral("SD"), sd},
                                                 {QStringLiteral("JND"), 20},
                                                 {QStringLiteral("錯視量 %"), 0}};
        for (const auto& [title, value] : expected) {
            const int column = static_cast<int>(titles.indexOf(title));
            QVERIFY2(column >= 0, qPrintable(titles.join(u'|')));
            // The table shows numbers to four decimals, so the expected values are rounded the
            // same way.
            QCOMPARE(table->item(0, column)->text().toDouble(), std::round(value * 1e4) / 1e4);
        }
        QVERIFY(titles.contains(QStringLiteral("PSE 95 % CI 下限")));
        QVERIFY(titles.contains(QStringLiteral("PSE 95 % CI 上限")));

        const std::unique_ptr<QChart> chart(NewSummaryChart(SummarizeFile(folder)));
        const std::vector<QScatterSeries*> points = SeriesOfKind<QScatterSeries>(*chart);
        QCOMPARE(points.size(), std::size_t{1});
        // 1, 2 and 3 longer out of 4 give the proportions 0.25, 0.5 and 0.75.
        QCOMPARE(points.front()->points(), (QList<QPointF>{{130, 0.25}, {150, 0.5}, {170, 0.75}}));
        const std::vector<QLineSeries*> lines = SeriesOfKind<QLineSeries>(*chart);
        // The curve, the PSE's drop, the 50 % line.
        QCOMPARE(lines.size(), std::size_t{3});
        const QList<QPointF> curve = lines[0]->points();
        // The curve spans exactly the levels tested, from 130 to 170, and each point lies on the
        // fitted cumulative normal.
        QCOMPARE(curve.size(), kCurvePoints);
        QVERIFY(!lines[0]->name().isEmpty());
        for (const QPointF& at : curve) {
            QVERIFY(std::abs(at.y() - PsychometricProbability(at.x(), 150, sd, 0)) < 1e-6);
        }
        QCOMPARE(curve.front().x(), 130.0);
        QCOMPARE(curve.back().x(), 170.0);
        // The PSE's drop runs from (150, 0.5) down to 0 and is left out of the legend.
        QVERIFY(std::abs(lines[1]->points().front().x() - 150) < 1e-6);
        QCOMPARE(lines[1]->points().front().y(), 0.5);
        QCOMPARE(lines[1]->points().back().y(), 0.0);
        QVERIFY(lines[1]->name().isEmpty());
        QCOMPARE(lines[2]->points().front().y(), 0.5);
    }

    // A staircase session of one condition, three trials per staircase: the page shows the
    // table with the mean of the last reversals and a second plot with each staircase's track,
    // its lengths those the file records in trial order and its rings on the reversal trials.
    void StaircaseSummaryShowsEachTrackWithItsReversals() {
        TempFolder folder;
        SessionSettings settings{"P01", 1, 7, Method::Staircase};
        // One level and one repeat: two staircases of three trials each, six trials in all.
        settings.staircase.maxTrials = 3;
        const auto window = StartRun(folder, LevelsPlan({150}), settings);
        bool longer = true;
        for (int trial = 1; trial <= 6; ++trial) {
            QTRY_VERIFY(window->Trials() != nullptr && !window->Trials()->IsBlank());
            QTest::keyClick(window->Trials()->ForcedChoice()->Keys,
                            longer ? Qt::Key_Right : Qt::Key_Left);
            // The answers run longer, longer, longer, shorter, longer, longer, so that at least
            // one staircase turns.
            longer = trial % 3 != 0;
        }
        QTRY_VERIFY(window->Summary() != nullptr);
        SummaryPage* page = window->Summary();
        QVERIFY(page->Tracks != nullptr);
        QStringList titles;
        for (int column = 0; column < page->Table->columnCount(); ++column) {
            titles << page->Table->horizontalHeaderItem(column)->text();
        }
        QCOMPARE(titles.back(), QStringLiteral("最後の反転点の平均"));
        std::map<std::int64_t, QList<QPointF>> lengths;
        std::map<std::int64_t, QList<QPointF>> reversals;
        // The expected tracks are rebuilt from the file: x is the trial's position within its
        // staircase, counting from 1, and y is its comparison length. The rings go on the rows
        // marked as reversals.
        for (const TrialRecord& row : Written(folder)) {
            const std::int64_t staircase = MethodInteger(row, "staircase");
            const QPointF at(static_cast<double>(lengths[staircase].size() + 1),
                             row.values[FieldIndex(Field::ComparisonLength)]);
            lengths[staircase].push_back(at);
            if (MethodInteger(row, "reversal") == 1) {
                reversals[staircase].push_back(at);
            }
        }
        QChart* tracks = qobject_cast<QChartView*>(page->Tracks)->chart();
        const std::vector<QLineSeries*> lines = SeriesOfKind<QLineSeries>(*tracks);
        const std::vector<QScatterSeries*> rings = SeriesOfKind<QScatterSeries>(*tracks);
        QCOMPARE(lines.size(), std::size_t{2});
        QCOMPARE(rings.size(), std::size_t{2});
        for (std::size_t i = 0; i < 2; ++i) {
            QCOMPARE(lines[i]->points(), lengths[static_cast<std::int64_t>(i + 1)]);
            QCOMPARE(rings[i]->points(), reversals[static_cast<std::int64_t>(i + 1)]);
        }
        // At least one reversal exists, so the ring comparison above is not between two empty
        // lists.
        QVERIFY(!reversals[1].isEmpty() || !reversals[2].isEmpty());
    }

    void SummaryCloseButtonEndsTheProgram() {
        TempFolder folder;
        SessionPlan plan = BuiltinPlan();
        plan.conditions.resize(1);
        const auto window = StartTrials(folder, 0, plan, 1);
        QTRY_VERIFY(window->Trials() != nullptr && !window->Trials()->IsBlank());
        TypeAnswer(*window->Trials(), QStringLiteral("100"));
        QTRY_VERIFY(window->Summary() != nullptr);
        QPushButton* close = window->Summary()->Close;
        QCOMPARE(close->text(), QStringLiteral("閉じる"));
        QTest::mouseClick(close, Qt::LeftButton);
        // The last window closed without a question ends the program's event loop with 0.
        QVERIFY(!window->isVisible());
        // No question is asked: the summary's Close ends the window straight away.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(QApplication::quitOnLastWindowClosed());
    }

    // A plan that varies more fields: all columns and every legend entry whole at the window's
    // size.
    void SummaryPageShowsEveryColumnAndLegendEntryWhole() {
        // 4 kinds × 2 angles × 2 shafts, so the legend has 4 × 2 kind-and-shaft entries, plus one
        // veridical line per shaft.
        const SessionSummary summary = SummaryOf({0, 1, 2, 3}, {15, 30}, {150, 200});
        // The window is used only for its size; the page is shown on its own at that size.
        const SessionWindow host;
        SummaryPage* page = new SummaryPage(summary, QStringLiteral("Results: x"), nullptr);
        page->resize(host.size());
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QTableWidget* table = page->Table;
        QCOMPARE(table->columnCount(), 9);
        // A scroll bar maximum of 0 means nothing overflows sideways, and each column's right edge
        // lies within the viewport.
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        for (int column = 0; column < table->columnCount(); ++column) {
            const int right = table->columnViewportPosition(column) + table->columnWidth(column);
            QVERIFY2(right <= table->viewport()->width(),
                     qPrintable(table->horizontalHeaderItem(column)->text()));
        }
        QCOMPARE(page->LegendEntries.size(), 4 * 2 + 2);  // kinds x shafts, two veridical lines
        for (QLabel* entry : page->LegendEntries) {
            QVERIFY2(!entry->text().contains(QStringLiteral("...")) &&
                         !entry->text().contains(QChar(0x2026)),
                     qPrintable(entry->text()));
            // A wrapped label must be tall enough for the height its text needs at its width.
            QVERIFY2(entry->height() >= entry->heightForWidth(entry->width()),
                     qPrintable(entry->text()));
            QVERIFY2(entry->width() >= entry->minimumSizeHint().width(), qPrintable(entry->text()));
        }
        // The last legend entry is the veridical line of the 200 shaft, 133.3333 by the formula
        // the legend states.
        QVERIFY(page->LegendEntries.back()->text().contains(QStringLiteral("133.3333")));
        // The page was made without a parent, so it is deleted here.
        delete page;
    }

    // Angles far apart (0, 1 and a million; the 32-bit extremes) still make an axis of a few
    // ticks, so that the plot is drawn at once.
    void SummaryAxisHasFewTicksForAnyAngles() {
        for (const std::vector<std::int32_t>& angles : {std::vector<std::int32_t>{0, 1, 1000000},
                                                        {0, 1, 100000000},
                                                        {-2147483647 - 1, 0, 1, 2147483647}}) {
            // The extremes of a 32-bit int are included: the axis must still have at most 15 ticks
            // and cover every angle.
            const SessionSummary summary = SummaryOf({0}, angles, {150});
            std::unique_ptr<QChart> chart(NewSummaryChart(summary));
            auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).front());
            QVERIFY2(axis->tickCount() <= 15, qPrintable(QString::number(axis->tickCount())));
            QVERIFY(axis->min() <= angles.front() && axis->max() >= angles.back());
            // A PNG over 1000 bytes shows the plot was actually drawn for these angles.
            QVERIFY(SummaryPng(summary).size() > 1000);
        }
    }

    // Equal answers (every one 100 drew 99 100 100 101 101), answers a hair apart, at the ends of
    // the range: each label of both axes is a distinct number equal to its tick's value, in the
    // chart and in the SVG it writes.
    void SummaryAxisLabelsAreDistinctAndExactForAnyData_data() {
        QTest::addColumn<AnswerPairs>("answers");
        using Answers = AnswerPairs;
        QTest::newRow("every answer 100") << Answers{{100, 100}, {100, 100}, {100, 100}};
        QTest::newRow("every answer 0") << Answers{{0, 0}, {0, 0}};
        QTest::newRow("every answer 10^9") << Answers{{1e9, 1e9}, {1e9, 1e9}};
        QTest::newRow("a hair apart") << Answers{{100, 100.0001}, {100.0001, 100.0002}};
        QTest::newRow("one condition") << Answers{{37.5, 37.5}};
        QTest::newRow("0 to 10^9") << Answers{{0, 0}, {1e9, 1e9}};
        QTest::newRow("wide spread") << Answers{{0, 1e9}, {3, 5}};
        QTest::newRow("ordinary") << Answers{{95, 120}, {110, 130}, {100, 104.5}};
    }

    void SummaryAxisLabelsAreDistinctAndExactForAnyData() {
        QFETCH(AnswerPairs, answers);
        const SessionSummary summary = SummaryOfAnswers(answers);
        std::unique_ptr<QChart> chart(NewSummaryChart(summary));
        const QStringList svgTexts = SvgTexts(SummarySvg(summary));
        for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
            const auto* axis = qobject_cast<QValueAxis*>(chart->axes(orientation).front());
            // The labels are rebuilt from the axis's range, tick count and format, as the chart
            // shows them.
            const std::vector<std::pair<double, QString>> labels = AxisLabels(*axis);
            QVERIFY(labels.size() >= 3);
            QSet<QString> seen;
            for (const auto& [value, label] : labels) {
                // Each label must appear only once on its axis, parse back to its tick's value,
                // and appear among the SVG's texts.
                QVERIFY2(!seen.contains(label), qPrintable(label));
                seen.insert(label);
                bool ok = false;
                QCOMPARE(label.toDouble(&ok), value);
                QVERIFY(svgTexts.contains(label));
            }
        }
        // The answers lie on the axis.
        const auto* answerAxis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
        for (const auto& [first, second] : answers) {
            QVERIFY(answerAxis->min() <= std::min(first, second));
            QVERIFY(answerAxis->max() >= std::max(first, second));
        }
    }

    // Lines of different figure kinds at one angle stand apart, each bar with caps at both ends.
    void ErrorBarsOfLinesAtOneAngleStandApartWithCaps() {
        const SessionSummary summary = SummaryOf({0, 1, 2}, {15, 30}, {150});
        std::unique_ptr<QChart> chart(NewSummaryChart(summary));
        const ChartSeries series = SeriesOf(*chart);
        // Three kinds plus one veridical line are named; the six unnamed series are the bars, 3
        // kinds × 2 angles.
        QCOMPARE(series.named.size(), 3U + 1);  // the kinds and the veridical line
        std::set<double> firstAngleXs;
        for (std::size_t kind = 0; kind < 3; ++kind) {
            firstAngleXs.insert(series.named[kind]->at(0).x());
            // The kinds are offset sideways at each angle but stay within a third of the 15-degree
            // spacing, so a point stays nearer its own angle.
            QVERIFY(std::abs(series.named[kind]->at(0).x() - 15) < 15.0 / 3);
        }
        QCOMPARE(firstAngleXs.size(), 3U);
        QCOMPARE(series.unnamed.size(), 6U);
        for (QLineSeries* bar : series.unnamed) {
            const QList<QPointF> points = bar->points();
            const double low = std::min_element(points.begin(), points.end(), [](auto a, auto b) {
                                   return a.y() < b.y();
                               })->y();
            const double high = std::max_element(points.begin(), points.end(), [](auto a, auto b) {
                                    return a.y() < b.y();
                                })->y();
            std::set<double> lowXs;
            std::set<double> highXs;
            for (const QPointF& point : points) {
                (point.y() == low ? lowXs : highXs).insert(point.x());
            }
            QVERIFY(high > low);
            QVERIFY2(lowXs.size() >= 2 && highXs.size() >= 2, "a bar without caps");
        }
    }

    // Each text of the SVG whole, with fonts other programs have: Qt draws "ブレンターノ型" in
    // pieces.
    void SvgTextsAreWholeWithFontsOtherProgramsHave() {
        const QByteArray svg = SummarySvg(SummaryOf({0, 1, 2, 3}, {15, 30}, {150}));
        QXmlStreamReader reader(svg);
        QStringList texts;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QStringLiteral("text")) {
                // Each text carries kSvgFontFamilies as its font-family, so that other programs
                // can find a font to show it.
                QCOMPARE(reader.attributes().value(QStringLiteral("font-family")).toString(),
                         QString::fromUtf8(kSvgFontFamilies));
                texts << reader.readElementText();
            }
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        for (const QString& whole :
             {QStringLiteral("ブレンターノ型"), QStringLiteral("平均回答（± 標準誤差）"),
              QStringLiteral("矢羽の角度（度）"), QStringLiteral("内向図形のみ")}) {
            // The texts must match whole; a text written in pieces would not match any of these.
            QVERIFY2(texts.contains(whole), qPrintable(texts.join(u'|')));
        }
    }

    // Staircases of one condition, of three, and of two participants pooled: the summary's PNG
    // is the psychometric picture of the same answers as constant stimuli would draw it, pixel for
    // pixel, and under it the tracks in each condition's colour; its SVG has every track's
    // segments in its condition's colour and the track chart's titles and key line whole.
    void StaircasePicturesShowEachTrackUnderThePlot_data() {
        QTest::addColumn<int>("conditions");
        QTest::addColumn<int>("participants");
        QTest::newRow("one condition") << 1 << 1;
        QTest::newRow("three conditions") << 3 << 1;
        QTest::newRow("two participants pooled") << 2 << 2;
    }

    void StaircasePicturesShowEachTrackUnderThePlot() {
        QFETCH(int, conditions);
        QFETCH(int, participants);
        const SessionSummary staircases = SimulatedStaircases(conditions, participants);
        QCOMPARE(staircases.conditions.size(), static_cast<std::size_t>(conditions));
        // The same summary marked as constant stimuli draws the plot without the tracks, the
        // reference the staircase picture must match.
        SessionSummary plotOnly = staircases;
        plotOnly.method = Method::Constant;

        const QImage picture = PngImage(SummaryPng(staircases));
        const QImage plot = PngImage(SummaryPng(plotOnly));
        QCOMPARE(picture.width(), plot.width());
        // The tracks add at least 400 pixels of height under the plot.
        QVERIFY2(picture.height() >= plot.height() + 400,
                 qPrintable(QString::number(picture.height())));
        // The top of the staircase picture equals the constant-stimuli picture pixel for pixel.
        QVERIFY(picture.copy(0, 0, plot.width(), plot.height()) == plot);
        const QImage tracks =
            picture.copy(0, plot.height(), picture.width(), picture.height() - plot.height());
        // Colours 0 to conditions − 1 must each show over 100 pixels in the tracks. The next
        // colour, belonging to no condition, must show none.
        for (int i = 0; i <= conditions; ++i) {
            const int pixels = PixelsOf(tracks, SummaryLineColour(static_cast<std::size_t>(i)));
            QVERIFY2(i < conditions ? pixels > 100 : pixels == 0,
                     qPrintable(QStringLiteral("colour %1: %2 pixels").arg(i).arg(pixels)));
        }

        const QByteArray svg = SummarySvg(staircases);
        const QByteArray plotSvg = SummarySvg(plotOnly);
        const LinePieces pieces = LinePiecesOf(svg);
        const LinePieces plotPieces = LinePiecesOf(plotSvg);
        for (std::size_t i = 0; i < staircases.conditions.size(); ++i) {
            // The staircase from above solid, the one from below dotted.
            int solidSegments = 0;
            int dottedLines = 0;
            for (const StaircaseTrack& track : staircases.conditions[i].forcedChoice.tracks) {
                if (track.staircase == 1) {
                    // The solid staircase is drawn one polyline per segment, so n lengths give n −
                    // 1 pieces. A dotted track is a single path, counted as one.
                    solidSegments += static_cast<int>(track.lengths.size()) - 1;
                } else {
                    ++dottedLines;
                }
            }
            // One dotted track per participant in each condition.
            QCOMPARE(dottedLines, participants);
            const QString colour = SummaryLineColour(i).name();
            const auto added = [&colour](const std::map<QString, int>& in,
                                         const std::map<QString, int>& plotIn) {
                const auto count = [&colour](const std::map<QString, int>& of) {
                    const auto found = of.find(colour);
                    return found == of.end() ? 0 : found->second;
                };
                // The plot also draws lines in the condition's colour, so its own pieces are
                // subtracted to leave those the tracks add.
                return count(in) - count(plotIn);
            };
            QCOMPARE(added(pieces.solid, plotPieces.solid), solidSegments);
            QCOMPARE(added(pieces.dashed, plotPieces.dashed), dottedLines);
        }
        const QStringList texts = SvgTexts(svg);
        const QStringList plotTexts = SvgTexts(plotSvg);
        const std::unique_ptr<QChart> trackChart(NewStaircaseTrackChart(staircases));
        const QString trialAxis = trackChart->axes(Qt::Horizontal).front()->titleText();
        for (const QString& whole : {trackChart->title(), trialAxis, StaircaseTrackKey()}) {
            // The track chart's title, trial axis title and key line appear whole in the staircase
            // SVG, and none of them appears in the plot's SVG.
            QVERIFY2(texts.contains(whole) && !plotTexts.contains(whole),
                     qPrintable(whole + u'|' + texts.join(u'|')));
        }
        for (const QString& text : texts) {
            QVERIFY2(!text.endsWith(QStringLiteral("...")) && !text.endsWith(QChar(0x2026)),
                     qPrintable(text));
        }
    }

    // A plan that varies more fields: every name of the picture's legend whole, none elided.
    void PictureLegendShowsEveryNameWhole() {
        const QByteArray svg = SummarySvg(SummaryOf({0, 1, 2, 3}, {15, 30}, {150, 200}));
        QXmlStreamReader reader(svg);
        QStringList texts;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement &&
                reader.name() == QStringLiteral("text")) {
                texts << reader.readElementText();
            }
        }
        for (const QString& whole :
             {QStringLiteral("ブレンターノ型, ShaftLength 200, FinLength 66"),
              QStringLiteral("内向図形のみ, ShaftLength 150, FinLength 50"),
              QStringLiteral("物理的に正しい値 133.3333（100 × 主線の長さ / 比較刺激の長さ）")}) {
            QVERIFY2(texts.contains(whole), qPrintable(texts.join(u'|')));
        }
        for (const QString& text : texts) {
            QVERIFY2(!text.endsWith(QStringLiteral("...")) && !text.endsWith(QChar(0x2026)),
                     qPrintable(text));
        }
    }
};

int main(int argc, char** argv) {
    // Set before anything reads the local time, so that kStart gives the same file names the tests
    // check on every machine.
    setenv("TZ", "Asia/Tokyo", 1);
    // Called before the QApplication is built, since Qt settles its display scaling when the
    // application starts.
    ConfigureUnscaledDisplay();
    QApplication application(argc, argv);
    InstallWindowFont();
    // Japanese, which most tests expect in their texts. Tests that switch language end on Japanese
    // again.
    InstallSessionLanguage(QStringLiteral("ja"));
    SessionWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "session_window_test.moc"
