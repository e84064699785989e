// Keyboard use of the window: focus moves, Enter and Space on buttons, Escape, the accelerator C
// and the selection made on entering a field.
#include "tests/gui/window_test_support.h"

using namespace kestrin;
using namespace kestrin::testing;

namespace {

// The test panel as it is drawn with a shaft length of 100, which Edit1 holds undrawn.
Raster ShorterShaftPanel() {
    FieldTexts fields;
    fields.SetText(TextField::ShaftLength, "100");
    return ExpectedTestPanel(fields);
}

// Sends to whichever widget holds the focus when the call is made, so a test follows focus moves
// instead of aiming at a fixed widget.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void TabFollowsTheSequenceNotTheScreen() {
        const auto form = StartWindow();
        // Only the checked radio item takes part in the tab chain, so checking item 2 puts Item(2)
        // into the sequence in place of Item(0).
        form->RadioGroup1->Item(2).click();
        // Starting on BitBtn1, the last entry, means the first Tab must wrap around to Button1.
        form->BitBtn1->setFocus(Qt::TabFocusReason);
        const std::vector<QWidget*> sequence = {
            form->Button1,
            form->Edit1,
            form->Edit2,
            form->Edit5,
            form->Edit6,
            form->Edit7,
            form->Edit8,
            form->Edit9,
            form->Edit10,
            form->Edit11,
            &form->RadioGroup1->Item(2),
            form->Edit12,
            form->SpinEdit1,
            form->SpinEdit2,
            form->Button3,
            form->Edit3,
            form->BitBtn1,
        };
        for (QWidget* expected : sequence) {
            PressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        // After the forward loop the focus is on BitBtn1, so the backward walk starts at the
        // second-to-last entry and ends at Button1.
        for (auto expected = sequence.rbegin() + 1; expected != sequence.rend(); ++expected) {
            // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent
            // together.
            PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), *expected);
        }
    }

    void EnteringAFieldByKeySelectsItsTextAndByMouseDoesNot() {
        const auto form = StartWindow();
        form->Edit11->setFocus(Qt::OtherFocusReason);
        // Entering Edit10 by key selects its whole default text, 50.
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form->Edit10);
        QCOMPARE(form->Edit10->selectedText(), QStringLiteral("50"));
        // Three Tabs from Edit10 pass Edit11 and the checked radio item, then land on Edit12.
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Edit12);
        QCOMPARE(form->Edit12->selectedText(), QStringLiteral("150"));
        PressKey(Qt::Key_Tab);
        // A spin box selects its text on keyboard entry just as a text field does.
        QCOMPARE(form->SpinEdit1->selectedText(), QStringLiteral("150"));

        // A mouse click places the cursor instead, so nothing is selected.
        QTest::mouseClick(form->Edit5, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form->Edit5);
        QVERIFY(!form->Edit5->hasSelectedText());
        QTest::mouseClick(form->SpinEdit2, Qt::LeftButton);
        QVERIFY(!form->SpinEdit2->hasSelectedText());
    }

    void EnterAndSpaceClickTheFocusedButton_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Enter") << Qt::Key_Return;
        QTest::newRow("keypad Enter") << Qt::Key_Enter;
        QTest::newRow("Space") << Qt::Key_Space;
    }

    void EnterAndSpaceClickTheFocusedButton() {
        QFETCH(Qt::Key, key);
        const auto form = StartWindow();
        TypeOver(*form->Edit1, "100");
        form->Button1->setFocus(Qt::TabFocusReason);
        // While Button1 has the focus, it is the default button in place of BitBtn1, so Return
        // goes to Button1 and not to the close button.
        QVERIFY(form->Button1->isDefault());
        QVERIFY(!form->BitBtn1->isDefault());
        PressKey(key);
        // Only a Button1 click draws Edit1's undrawn 100, so this panel shows that the key reached
        // Button1.
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), ShorterShaftPanel()));
    }

    void AMouseClickOnTheWindowReachesButton1() {
        const auto form = StartWindow();
        TypeOver(*form->Edit1, "100");
        // The click is sent to the window handle at the centre of Button1's geometry, so it must
        // pass the window's own hit testing to reach the button.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          form->Button1->geometry().center());
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), ShorterShaftPanel()));
    }

    void EnterAndEscapeRunNothingInFieldsAndOnRadioItems() {
        const auto form = StartWindow();
        // Edit1 holds an undrawn 100, so any stray Button1 click would change the panel.
        TypeOver(*form->Edit1, "100");
        const Raster before = form->Image1->Panel().Pixels();
        const BeepCounter beeps;
        QWidget* const places[] = {form->Edit1, form->Edit6, form->Edit3,
                                   &form->RadioGroup1->Item(0)};
        // In fields and on radio items, Return and Escape must not move the focus, draw, beep or
        // close the window.
        for (QWidget* place : places) {
            place->setFocus(Qt::TabFocusReason);
            PressKey(Qt::Key_Return);
            PressKey(Qt::Key_Escape);
            QCOMPARE(QApplication::focusWidget(), place);
        }
        // Escape while Button1 has the focus must not close the window either.
        form->Button1->setFocus(Qt::TabFocusReason);
        PressKey(Qt::Key_Escape);
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), before));
        QVERIFY(form->isVisible());
        QCOMPARE(beeps.Count(), 0);
        // Escape must not undo or clear the field's text.
        QCOMPARE(form->Edit1->text(), QStringLiteral("100"));
    }

    void LetterCIsTypedInATextField() {
        const auto form = StartWindow();
        TypeOver(*form->Edit3, "");
        // In a text field, both lower and upper case c are typed as text; the close button's
        // accelerator does not fire.
        QTest::keyClicks(form->Edit3, "cC");
        QCOMPARE(form->Edit3->text(), QStringLiteral("cC"));
        // The wait lets any queued close take effect before visibility is checked.
        QTest::qWait(200);
        QVERIFY(form->isVisible());
    }

    void LetterCIsRefusedByASpinBox() {
        const auto form = StartWindow();
        const BeepCounter beeps;
        form->SpinEdit2->setFocus(Qt::TabFocusReason);
        // The spin box refuses a letter with exactly one beep and keeps its text, 1.
        PressKey(Qt::Key_C);
        QCOMPARE(beeps.Count(), 1);
        QCOMPARE(form->SpinEdit2->text(), QStringLiteral("1"));
        QTest::qWait(200);
        QVERIFY(form->isVisible());
    }
};

// Each way of clicking the close button closes the window, and that ends the program.
class WindowCloseTest : public QObject {
    Q_OBJECT

  private slots:
    void CloseButtonClosesTheWindow_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // Rows name the focus holder as a string because no window exists while data rows are
        // built. The test resolves the name to a widget.
        const auto row = [](const char* name, const char* focus, Qt::Key key,
                            Qt::KeyboardModifiers modifiers) {
            QTest::newRow(name) << QString::fromLatin1(focus) << key << modifiers;
        };
        // While BitBtn1 has the focus, Enter, Space or a bare C all press it.
        row("Enter at start", "BitBtn1", Qt::Key_Return, Qt::NoModifier);
        row("Space at start", "BitBtn1", Qt::Key_Space, Qt::NoModifier);
        row("C at start", "BitBtn1", Qt::Key_C, Qt::NoModifier);
        // On buttons and radio items, a bare or shifted C works as the close button's accelerator.
        row("shifted C on Button1", "Button1", Qt::Key_C, Qt::ShiftModifier);
        row("C on Button3", "Button3", Qt::Key_C, Qt::NoModifier);
        row("C on a radio item", "RadioGroup1", Qt::Key_C, Qt::NoModifier);
        // In editable fields a bare C is typed as text, so Alt is needed there.
        row("Alt+C in a text field", "Edit6", Qt::Key_C, Qt::AltModifier);
        row("Alt+C in a spin box", "SpinEdit1", Qt::Key_C, Qt::AltModifier);
    }

    void CloseButtonClosesTheWindow() {
        QFETCH(QString, focus);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        const auto form = StartWindow();
        QWidget* const focusPlaces[] = {form->BitBtn1, form->Button1,
                                        form->Button3, &form->RadioGroup1->Item(0),
                                        form->Edit6,   form->SpinEdit1};
        const QString names[] = {"BitBtn1",     "Button1", "Button3",
                                 "RadioGroup1", "Edit6",   "SpinEdit1"};
        QWidget* target = nullptr;
        // Linear lookup of the row's focus name. An unknown name leaves target null and fails the
        // QVERIFY below.
        for (std::size_t index = 0; index < std::size(names); ++index) {
            if (names[index] == focus) {
                target = focusPlaces[index];
            }
        }
        QVERIFY(target != nullptr);
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        const BeepCounter beeps;
        // The program's own event loop, as it runs: closing the window must end it with 0.
        QTimer::singleShot(0, [key, modifiers] { PressKey(key, modifiers); });
        // Without this guard, a close that never happened would block exec forever. After 10
        // seconds the guard exits with 1, which fails the comparison.
        QTimer hangGuard;
        hangGuard.setSingleShot(true);
        QObject::connect(&hangGuard, &QTimer::timeout, [] { QApplication::exit(1); });
        hangGuard.start(10000);
        // Qt quits when the last window closes, so closing the window ends exec with 0.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form->isVisible());
        QCOMPARE(beeps.Count(), 0);
    }
};

int main(int argc, char** argv) {
    kestrin::ConfigureDisplayScaling();
    QApplication application(argc, argv);
    kestrin::InstallWindowFont();
    WindowKeysTest keys;
    WindowCloseTest closing;
    // Both classes share one QApplication. The bitwise OR runs both qExec calls and makes the
    // result non-zero if either class fails.
    return QTest::qExec(&keys, argc, argv) | QTest::qExec(&closing, argc, argv);
}
#include "window_keys_test.moc"
