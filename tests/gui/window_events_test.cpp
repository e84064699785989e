// Which user actions redraw which panel, and what a bad number does to the panels.
#include "tests/gui/window_test_support.h"

using namespace kestrin;
using namespace kestrin::testing;

namespace {

// The defaults with a shaft wide enough to show its inner grey.
FieldTexts WideShaft(const char* innerGrey) {
    // Every other field keeps its default text, so panels built from these texts differ from the
    // default panels only in shaft width and inner grey.
    FieldTexts fields;
    fields.SetText(TextField::ShaftWidth, "5");
    fields.SetText(TextField::InnerGrey, innerGrey);
    return fields;
}

}  // namespace

class WindowEventsTest : public QObject {
    Q_OBJECT

  private slots:
    void EveryKeystrokeInTheInnerGreyFieldDrawsAtOnce() {
        const auto form = StartWindow();
        // Edit2 is set to 5 first so that the drawn panels match the WideShaft expectations below,
        // which fix ShaftWidth at 5.
        TypeOver(*form->Edit2, "5");
        // Connected after the window's own handler, so it sees each drawing's result.
        std::vector<Raster> drawn;
        QObject::connect(form->Edit6, &QLineEdit::textChanged,
                         [&] { drawn.push_back(form->Image1->Panel().Pixels()); });
        // Tab from Edit2 past Edit5 into Edit6, which selects its whole text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Edit6);
        // Entering the field by Tab selects its whole text, so the first typed digit replaces 255
        // instead of being appended to it.
        QCOMPARE(form->Edit6->selectedText(), QStringLiteral("255"));

        // Each key changes the text once: 255 selected becomes 1, then 12, then 128, and each
        // change fires one textChanged signal.
        QTest::keyClicks(form->Edit6, "128");

        // Exactly three captured panels means one drawing per keystroke. More would mean a doubled
        // drawing, and fewer a skipped one.
        QCOMPARE(drawn.size(), std::size_t{3});
        QVERIFY(SamePixels(drawn[0], ExpectedTestPanel(WideShaft("1"))));
        QVERIFY(SamePixels(drawn[1], ExpectedTestPanel(WideShaft("12"))));
        QVERIFY(SamePixels(drawn[2], ExpectedTestPanel(WideShaft("128"))));
        // Image2 must also end up matching the comparison panel for the final texts.
        QVERIFY(
            SamePixels(form->Image2->Panel().Pixels(), ExpectedComparisonPanel(WideShaft("128"))));
    }

    void PasteCutAndUndoInTheInnerGreyFieldDrawToo() {
        const auto form = StartWindow();
        TypeOver(*form->Edit2, "5");
        int drawings = 0;
        QObject::connect(form->Edit6, &QLineEdit::textChanged, [&] { ++drawings; });
        // Trace: the selection (1, 2) covers 55 of 255. Ctrl+X leaves 2, Ctrl+V pastes the cut 55
        // back to give 255, and Ctrl+Z undoes the paste, leaving 2. Each step is one textChanged
        // signal, so one more count.
        form->Edit6->setSelection(1, 2);
        QTest::keyClick(form->Edit6, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(form->Edit6->text(), QStringLiteral("2"));
        QCOMPARE(drawings, 1);
        QTest::keyClick(form->Edit6, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->Edit6->text(), QStringLiteral("255"));
        QCOMPARE(drawings, 2);
        QTest::keyClick(form->Edit6, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->Edit6->text(), QStringLiteral("2"));
        QCOMPARE(drawings, 3);
        // The expected panel is built from whatever Edit6 finally holds, here 2, so it matches
        // only if the undo was drawn too.
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(),
                           ExpectedTestPanel(WideShaft(form->Edit6->text().toUtf8().constData()))));
    }

    void EmptyingTheInnerGreyFieldReportsTheEmptyText() {
        const auto form = StartWindow();
        // Taken before the edit, so the check below can show that the failed drawing left Image2
        // as it was.
        const Raster comparisonBefore = form->Image2->Panel().Pixels();
        ErrorBoxWatcher boxes;
        TypeOver(*form->Edit6, "");
        // The empty text fails conversion once. The message quotes it between single quotes with
        // nothing inside.
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("'' は整数ではありません."));
        // A failed drawing leaves the test panel all white instead of keeping the former figure.
        QVERIFY(AllWhite(form->Image1->Panel().Pixels()));
        QVERIFY(SamePixels(form->Image2->Panel().Pixels(), comparisonBefore));
        // The bad text stays in the field; the failure does not reset it.
        QCOMPARE(form->Edit6->text(), QString());
    }

    void BadShaftLengthStopsTheTestDrawingAtButton1() {
        const auto form = StartWindow();
        // The comparison snapshot is taken after this change, so only the effect of the Button1
        // click is measured against it.
        TypeOver(*form->SpinEdit1, "90");
        const Raster comparisonBefore = form->Image2->Panel().Pixels();
        // The leading space and trailing x both make the text fail conversion. The message quotes
        // it exactly as typed, space included.
        TypeOver(*form->Edit1, " 15x");
        // The watcher starts after the edits, so only boxes raised by the click are counted.
        ErrorBoxWatcher boxes;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("' 15x' は整数ではありません."));
        QVERIFY(AllWhite(form->Image1->Panel().Pixels()));
        QVERIFY(SamePixels(form->Image2->Panel().Pixels(), comparisonBefore));
        QCOMPARE(form->Edit1->text(), QStringLiteral(" 15x"));
    }

    void ChangingShaftLengthAloneRedrawsNothing() {
        const auto form = StartWindow();
        const Raster before = form->Image1->Panel().Pixels();
        // Typing into Edit1 does not redraw; the new length only shows once Button1 is clicked.
        TypeOver(*form->Edit1, "100");
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), before));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        FieldTexts shorter;
        shorter.SetText(TextField::ShaftLength, "100");
        // Shaft length 100, with every other field at its default, is what the click must draw.
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), ExpectedTestPanel(shorter)));
    }

    void BadFinGreyStopsASpinStepsComparisonDrawing() {
        const auto form = StartWindow();
        const Raster testBefore = form->Image1->Panel().Pixels();
        // Edit9 now holds a non-integer, which the comparison drawing started by the spin step
        // below reads and rejects.
        TypeOver(*form->Edit9, "0.5");
        ErrorBoxWatcher boxes;
        form->SpinEdit1->setFocus(Qt::TabFocusReason);
        // One Up step takes SpinEdit1 from 150 to 151. The new value stays even though the drawing
        // it starts fails.
        QTest::keyClick(form->SpinEdit1, Qt::Key_Up);
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("'0.5' は整数ではありません."));
        QCOMPARE(form->SpinEdit1->text(), QStringLiteral("151"));
        // Image2 goes white while Image1 keeps its figure, so a spin step draws only the
        // comparison panel.
        QVERIFY(AllWhite(form->Image2->Panel().Pixels()));
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), testBefore));
    }

    void EachDrawingReportsTheFirstBadFieldItReads() {
        const auto form = StartWindow();
        TypeOver(*form->Edit1, "a");
        TypeOver(*form->Edit5, "b");
        ErrorBoxWatcher boxes;
        // Button1's drawing stops at a, the first bad field it reads. The later SpinEdit2 step
        // starts a separate drawing that reports b.
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QTest::mouseClick(&form->SpinEdit2->UpArrow(), Qt::LeftButton);
        // Two boxes in total: each drawing raises one box for its first failure, not one box per
        // bad field.
        QCOMPARE(boxes.Boxes().size(), std::size_t{2});
        QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("'a' は整数ではありません."));
        QCOMPARE(boxes.Boxes()[1].text, QStringLiteral("'b' は整数ではありません."));
    }

    void ClickingTheSelectedKindRedrawsNothing() {
        const auto form = StartWindow();
        TypeOver(*form->Edit1, "100");
        const Raster before = form->Image1->Panel().Pixels();
        // Item 0 is already selected, so the click changes nothing. Edit1 holds an undrawn 100, so
        // any redraw would differ from the snapshot.
        QTest::mouseClick(&form->RadioGroup1->Item(0), Qt::LeftButton);
        QCOMPARE(form->RadioGroup1->ItemIndex(), 0);
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), before));
    }

    // Item 0 is left out because clicking the kind that is already selected redraws nothing, as
    // the test above shows.
    void SelectingAnotherKindRedrawsBothPanels_data() {
        QTest::addColumn<int>("item");
        QTest::newRow("outward") << 1;
        QTest::newRow("stacked") << 2;
        QTest::newRow("Brentano") << 3;
    }

    void SelectingAnotherKindRedrawsBothPanels() {
        QFETCH(int, item);
        const auto form = StartWindow();
        // These two changes are also made in the expected texts, so matching panels show that the
        // redraw read the current fields.
        TypeOver(*form->SpinEdit2, "3");
        TypeOver(*form->Edit5, "64");
        QTest::mouseClick(&form->RadioGroup1->Item(item), Qt::LeftButton);
        QCOMPARE(form->RadioGroup1->ItemIndex(), item);
        FieldTexts expected;
        // Item indices line up with TFigureKind values, so the cast gives the kind of the clicked
        // item.
        expected.SetFigureKind(static_cast<TFigureKind>(item));
        expected.SetText(TextField::FrameGrey, "64");
        expected.SetComparisonHeight(3);
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), ExpectedTestPanel(expected)));
        QVERIFY(SamePixels(form->Image2->Panel().Pixels(), ExpectedComparisonPanel(expected)));
    }

    void ArrowKeysMoveTheSelectionAroundTheGroup() {
        const auto form = StartWindow();
        int redraws = 0;
        QObject::connect(form->RadioGroup1, &TRadioGroup::Click, [&] { ++redraws; });
        form->RadioGroup1->Item(0).setFocus(Qt::TabFocusReason);
        // Down moves both the selection and the focus to the next item.
        QTest::keyClick(&form->RadioGroup1->Item(0), Qt::Key_Down);
        QCOMPARE(form->RadioGroup1->ItemIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), &form->RadioGroup1->Item(1));
        QTest::keyClick(&form->RadioGroup1->Item(1), Qt::Key_Up);
        // Trace: Down goes 0 to 1, Up goes 1 to 0, and Up from the first item wraps to the last,
        // index 3. That is three selection changes, so three Click signals.
        QTest::keyClick(&form->RadioGroup1->Item(0), Qt::Key_Up);
        QCOMPARE(form->RadioGroup1->ItemIndex(), 3);
        QCOMPARE(redraws, 3);
        FieldTexts brentano;
        brentano.SetFigureKind(fkBrentano);
        // Only the kind differs from the defaults, so the last move redrew with the current
        // fields.
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), ExpectedTestPanel(brentano)));
    }

    void AFailedKindChangeKeepsTheNewSelection() {
        const auto form = StartWindow();
        // Edit12 is emptied so that the drawing started by the kind change fails.
        TypeOver(*form->Edit12, "");
        ErrorBoxWatcher boxes;
        QTest::mouseClick(&form->RadioGroup1->Item(2), Qt::LeftButton);
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("'' は整数ではありません."));
        // The failed drawing does not roll back the selection; item 2 stays both selected and
        // checked.
        QCOMPARE(form->RadioGroup1->ItemIndex(), 2);
        QVERIFY(form->RadioGroup1->Item(2).isChecked());
    }
};

KESTRIN_GUI_TEST_MAIN(WindowEventsTest)
#include "window_events_test.moc"
