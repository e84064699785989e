// The comparison spin boxes: value, steps, wrap-around, the keystroke filter and the arrows.
#include <QClipboard>
#include <QElapsedTimer>

#include "tests/gui/window_test_support.h"

using namespace kestrin;
using namespace kestrin::testing;

namespace {

// Counts the comparison drawings a spin box starts, after the window's own handler has run.
class ChangeCounter {
  public:
    // Every textChanged emission counts once, so a step, each accepted keystroke and a whole paste
    // each add one.
    explicit ChangeCounter(TSpinEdit& spinEdit) {
        QObject::connect(&spinEdit, &QLineEdit::textChanged, [this] { ++count_; });
    }
    int Count() const { return count_; }

  private:
    int count_ = 0;
};

QPoint Centre(const QWidget& widget) {
    return widget.rect().center();
}

// The move is sent straight to the arrow with the left button reported held, so the arrow sees the
// pointer dragged over it or off it. The position is in the arrow's own coordinates and is mapped
// to global for the event.
void MovePointer(QWidget& arrow, QPoint position) {
    QMouseEvent move(QEvent::MouseMove, position, arrow.mapToGlobal(position), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&arrow, &move);
}

}  // namespace

class SpinEditTest : public QObject {
    Q_OBJECT

  private slots:
    void KeysAndArrowsStepByOneAndRedraw_data() {
        QTest::addColumn<bool>("useArrows");
        QTest::newRow("keys") << false;
        QTest::newRow("arrows") << true;
    }

    void KeysAndArrowsStepByOneAndRedraw() {
        QFETCH(bool, useArrows);
        const auto form = StartWindow();
        TSpinEdit& length = *form->SpinEdit1;
        // Tab focus puts the keyboard focus in the box so that the Up and Down keys reach it.
        length.setFocus(Qt::TabFocusReason);
        const ChangeCounter changes(length);
        const auto step = [&](bool up) {
            if (useArrows) {
                QTest::mouseClick(up ? &length.UpArrow() : &length.DownArrow(), Qt::LeftButton);
            } else {
                QTest::keyClick(&length, up ? Qt::Key_Up : Qt::Key_Down);
            }
        };
        step(true);
        step(true);
        // The length starts at 150: two steps up make 152 and one down makes 151. Each step is one
        // text change, three in all.
        QCOMPARE(length.text(), QStringLiteral("152"));
        step(false);
        QCOMPARE(length.text(), QStringLiteral("151"));
        QCOMPARE(changes.Count(), 3);
        FieldTexts expected;
        expected.SetComparisonLength(151);
        QVERIFY(SamePixels(form->Image2->Panel().Pixels(), ExpectedComparisonPanel(expected)));
    }

    void StepsWrapAroundAtThirtyTwoBits_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("result");
        // Steps use 32-bit arithmetic that wraps, so the largest int plus one gives the smallest
        // and back. A sign or leading zeros are read, but the stepped value is written back
        // without them: '+7' becomes '8' and '007' becomes '6'.
        QTest::newRow("largest up") << "2147483647" << true << "-2147483648";
        QTest::newRow("smallest down") << "-2147483648" << false << "2147483647";
        QTest::newRow("zero down") << "0" << false << "-1";
        QTest::newRow("plus sign up") << "+7" << true << "8";
        QTest::newRow("leading zeros down") << "007" << false << "6";
    }

    void StepsWrapAroundAtThirtyTwoBits() {
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(QString, result);
        const auto form = StartWindow();
        TypeOver(*form->SpinEdit2, start);
        QTest::keyClick(form->SpinEdit2, up ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(form->SpinEdit2->text(), result);
        FieldTexts expected;
        // The expected height is read back from the box, so the panel check follows whatever the
        // step produced.
        expected.SetComparisonHeight(form->SpinEdit2->Value());
        QVERIFY(SamePixels(form->Image2->Panel().Pixels(), ExpectedComparisonPanel(expected)));
    }

    void PastedLettersReadAsZeroWithoutABox() {
        const auto form = StartWindow();
        TSpinEdit& length = *form->SpinEdit1;
        ErrorBoxWatcher boxes;
        const BeepCounter beeps;
        const ChangeCounter changes(length);
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        QTest::mouseClick(&length, Qt::LeftButton);
        // Select-all then paste replaces '150' in one edit, which is why a single text change is
        // expected.
        QTest::keyClick(&length, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&length, Qt::Key_V, Qt::ControlModifier);
        // Paste bypasses the keystroke filter: the letters stay in the box and read as 0. The
        // panel draws length 0, and no box opens and no beep sounds.
        QCOMPARE(length.text(), QStringLiteral("abc"));
        QCOMPARE(length.Value(), 0);
        QCOMPARE(changes.Count(), 1);
        QVERIFY(boxes.Boxes().empty());
        QCOMPARE(beeps.Count(), 0);
        FieldTexts expected;
        expected.SetComparisonLength(0);
        QVERIFY(SamePixels(form->Image2->Panel().Pixels(), ExpectedComparisonPanel(expected)));

        // Stepping from a text that does not convert starts from 0, so up gives 1. After pasting
        // into an empty box, down gives -1.
        QTest::keyClick(&length, Qt::Key_Up);
        QCOMPARE(length.text(), QStringLiteral("1"));
        TypeOver(length, "");
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        QTest::keyClick(&length, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&length, Qt::Key_Down);
        QCOMPARE(length.text(), QStringLiteral("-1"));
    }

    void RefusedCharactersBeepAndChangeNothing_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter a") << Qt::Key_A << "a";
        QTest::newRow("letter C") << Qt::Key_C << "C";
        QTest::newRow("blank") << Qt::Key_Space << " ";
        QTest::newRow("comma") << Qt::Key_Comma << ",";
        QTest::newRow("dollar") << Qt::Key_Dollar << "$";
        QTest::newRow("Return") << Qt::Key_Return << "\r";
        QTest::newRow("Enter") << Qt::Key_Enter << "\r";
    }

    void RefusedCharactersBeepAndChangeNothing() {
        QFETCH(Qt::Key, key);
        QFETCH(QString, text);
        const auto form = StartWindow();
        TSpinEdit& length = *form->SpinEdit1;
        QTest::mouseClick(&length, Qt::LeftButton);
        const BeepCounter beeps;
        const ChangeCounter changes(length);
        // Press and release are sent with an explicit text so the filter sees the character
        // itself. Each refused key must beep once and leave '150' unchanged.
        QTest::sendKeyEvent(QTest::Press, &length, key, text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, &length, key, text, Qt::NoModifier);
        QCOMPARE(beeps.Count(), 1);
        QCOMPARE(changes.Count(), 0);
        QCOMPARE(length.text(), QStringLiteral("150"));
        // Return and Enter are refused too, and the window must still be shown afterwards.
        QVERIFY(form->isVisible());
    }

    void NumberCharactersAndEditingKeysAreTaken() {
        const auto form = StartWindow();
        TSpinEdit& height = *form->SpinEdit2;
        QTest::mouseClick(&height, Qt::LeftButton);
        // The height starts at '1'; End puts the cursor after it so the typed characters are
        // appended.
        QTest::keyClick(&height, Qt::Key_End);
        const BeepCounter beeps;
        const ChangeCounter changes(height);
        const QString separator = QLocale::system().decimalPoint();
        // Digits, both signs and the locale's decimal separator are all accepted. Seven typed
        // characters plus a Backspace that removes the '4' make eight text changes, with no beep.
        QTest::keyClicks(&height, "1-2+3" + separator + "4");
        QTest::keyClick(&height, Qt::Key_Backspace);
        QCOMPARE(height.text(), "11-2+3" + separator);
        // '11-2+3' followed by the separator does not convert, so the value reads as 0.
        QCOMPARE(height.Value(), 0);
        QCOMPARE(beeps.Count(), 0);
        QCOMPARE(changes.Count(), 8);
    }

    void LeavingTheBoxKeepsATextThatDoesNotConvert() {
        const auto form = StartWindow();
        TypeOver(*form->SpinEdit1, "-");
        QTest::keyClick(form->SpinEdit1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->SpinEdit2);
        // Leaving the box neither resets nor corrects the text: '-' stays as typed while focus
        // moves on to the height box.
        QCOMPARE(form->SpinEdit1->text(), QStringLiteral("-"));
    }

    void PressingAnArrowTakesTheFocusIntoTheBox() {
        const auto form = StartWindow();
        QCOMPARE(QApplication::focusWidget(), form->BitBtn1);
        // Pressing the arrow moves focus into the box but does not step yet: '1' stays until the
        // release brings it to '0'.
        QTest::mousePress(&form->SpinEdit2->DownArrow(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->SpinEdit2);
        QCOMPARE(form->SpinEdit2->text(), QStringLiteral("1"));
        QTest::mouseRelease(&form->SpinEdit2->DownArrow(), Qt::LeftButton);
        QCOMPARE(form->SpinEdit2->text(), QStringLiteral("0"));
    }

    void AQuickClickStepsExactlyOnce() {
        const auto form = StartWindow();
        const ChangeCounter changes(*form->SpinEdit1);
        QTest::mouseClick(&form->SpinEdit1->UpArrow(), Qt::LeftButton);
        // Waiting past the first repeat delay shows that a press and release shorter than that
        // delay starts no repeat.
        QTest::qWait(SpinArrow::kFirstRepeatMs + 200);
        QCOMPARE(changes.Count(), 1);
        QCOMPARE(form->SpinEdit1->text(), QStringLiteral("151"));
    }

    void AHeldArrowRepeatsAfterTheFirstDelay() {
        const auto form = StartWindow();
        SpinArrow& up = form->SpinEdit1->UpArrow();
        const ChangeCounter changes(*form->SpinEdit1);
        // Started before the press, so that elapsed never falls short of the time held.
        QElapsedTimer held;
        held.start();
        QTest::mousePress(&up, Qt::LeftButton, Qt::NoModifier, Centre(up));
        QTest::qWait(SpinArrow::kFirstRepeatMs - 150);
        // Timers never fire early, so no step can have come yet.
        QCOMPARE(changes.Count(), 0);
        // Three or more steps while held means the repeat began and then ran at least twice more.
        QTRY_VERIFY_WITH_TIMEOUT(changes.Count() >= 3, 5000);
        const int repeated = changes.Count();
        const qint64 elapsed = held.elapsed();
        // Steps at kFirstRepeatMs and then every kRepeatMs: at most this many could have been due.
        QVERIFY(repeated <= 1 + (elapsed - SpinArrow::kFirstRepeatMs) / SpinArrow::kRepeatMs);
        // Three steps cannot arrive before kFirstRepeatMs + 2 * kRepeatMs. At exactly that elapsed
        // time the bound above allows 1 + 2 = 3.
        QVERIFY(elapsed >= SpinArrow::kFirstRepeatMs + 2 * SpinArrow::kRepeatMs);
        const int beforeRelease = changes.Count();
        QTest::mouseRelease(&up, Qt::LeftButton, Qt::NoModifier, Centre(up));
        // Releasing over the arrow adds one more step of its own, and the wait after it shows the
        // repeat has stopped.
        QCOMPARE(changes.Count(), beforeRelease + 1);
        QTest::qWait(3 * SpinArrow::kRepeatMs);
        QCOMPARE(changes.Count(), beforeRelease + 1);
        QCOMPARE(form->SpinEdit1->Value(), 150 + beforeRelease + 1);
    }

    void MovingOffTheArrowPausesTheRepeat() {
        const auto form = StartWindow();
        SpinArrow& down = form->SpinEdit2->DownArrow();
        const ChangeCounter changes(*form->SpinEdit2);
        QTest::mousePress(&down, Qt::LeftButton, Qt::NoModifier, Centre(down));
        const QPoint outside(down.width() + 30, down.height() + 30);
        // With the pointer outside, holding through the first delay and four repeat periods must
        // give no step.
        MovePointer(down, outside);
        QTest::qWait(SpinArrow::kFirstRepeatMs + 4 * SpinArrow::kRepeatMs);
        QCOMPARE(changes.Count(), 0);
        MovePointer(down, Centre(down));
        // Back over the arrow, the repeat resumes while the button is still down.
        QTRY_VERIFY_WITH_TIMEOUT(changes.Count() >= 2, 5000);
        MovePointer(down, outside);
        const int paused = changes.Count();
        QTest::qWait(4 * SpinArrow::kRepeatMs);
        QCOMPARE(changes.Count(), paused);
        // Releasing away from the arrow adds no step, unlike a release over it.
        QTest::mouseRelease(&down, Qt::LeftButton, Qt::NoModifier, outside);
        QCOMPARE(changes.Count(), paused);
        // The height started at 1, and each down step takes one off.
        QCOMPARE(form->SpinEdit2->Value(), 1 - paused);
    }

    void AFailingDrawingStopsAHeldArrowWithOneBox() {
        const auto form = StartWindow();
        TypeOver(*form->Edit11, "");
        SpinArrow& up = form->SpinEdit1->UpArrow();
        const ChangeCounter changes(*form->SpinEdit1);
        ErrorBoxWatcher boxes;
        QTest::mousePress(&up, Qt::LeftButton, Qt::NoModifier, Centre(up));
        // The box comes from the first step taken while the arrow is held, so it is polled with a
        // generous timeout.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.Boxes().size(), std::size_t{1}, 5000);
        // Holding on through several more repeat delays must bring neither another step nor a
        // second box.
        QTest::qWait(SpinArrow::kFirstRepeatMs + 4 * SpinArrow::kRepeatMs);
        QTest::mouseRelease(&up, Qt::LeftButton, Qt::NoModifier, Centre(up));
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("'' は整数ではありません."));
        // Only that one step happened: the release adds none after the failure, and the panel is
        // left all white.
        QCOMPARE(changes.Count(), 1);
        QCOMPARE(form->SpinEdit1->text(), QStringLiteral("151"));
        QVERIFY(AllWhite(form->Image2->Panel().Pixels()));
    }
};

KESTRIN_GUI_TEST_MAIN(SpinEditTest)
#include "spin_edit_test.moc"
