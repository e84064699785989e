// Fields take text of any length: a long number still converts, a long path reaches the save.
#include <QClipboard>
#include <QTemporaryDir>

#include "stimulus/field_names.h"
#include "tests/gui/window_test_support.h"

using namespace kestrin;
using namespace kestrin::testing;

namespace {

// Longer than the toolkit's default limit of 32767 characters; reads as 7.
const QString kLongSeven = QString(40000, u'0') + u'7';

// The click gives the field focus, then Ctrl+A and Ctrl+V replace all of its text at once with the
// clipboard text.
void PasteOver(QLineEdit& edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::mouseClick(&edit, Qt::LeftButton);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
}

// The stacked figures read every text field.
FieldTexts Stacked() {
    FieldTexts fields;
    fields.SetFigureKind(fkStacked);
    return fields;
}

}  // namespace

class WindowLongTextTest : public QObject {
    Q_OBJECT

  private slots:
    void APastedLongNumberConvertsWhole_data() {
        QTest::addColumn<int>("field");
        // The same index names the row through Field and picks the edit through TextField.
        for (std::size_t f = 0; f < kTextFieldCount; ++f) {
            QTest::newRow(std::string(FieldName(static_cast<Field>(f))).c_str())
                << static_cast<int>(f);
        }
    }

    void APastedLongNumberConvertsWhole() {
        QFETCH(int, field);
        const auto textField = static_cast<TextField>(field);
        const auto form = StartWindow();
        // The stacked kind is selected so that the drawing reads every text field, whichever one
        // holds the long number.
        QTest::mouseClick(&form->RadioGroup1->Item(fkStacked), Qt::LeftButton);
        QLineEdit& edit = *FieldEdit(*form, textField);
        PasteOver(edit, kLongSeven);
        // The field keeps all 40001 characters, so its length limit does not cut the pasted text.
        QCOMPARE(edit.text(), kLongSeven);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        FieldTexts seven = Stacked();
        seven.SetText(textField, "7");
        // The expected panels use a plain 7 in the pasted field: the 40000 leading zeros do not
        // change the converted value.
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), ExpectedTestPanel(seven)));
        QVERIFY(SamePixels(form->Image2->Panel().Pixels(), ExpectedComparisonPanel(seven)));
    }

    void APastedLongNumberSetsASpinBox() {
        const auto form = StartWindow();
        // The spin box keeps the whole long text, yet its Value is 7, and the comparison panel is
        // drawn with that length.
        PasteOver(*form->SpinEdit1, kLongSeven);
        QCOMPARE(form->SpinEdit1->text(), kLongSeven);
        QCOMPARE(form->SpinEdit1->Value(), 7);
        FieldTexts seven;
        seven.SetComparisonLength(7);
        QVERIFY(SamePixels(form->Image2->Panel().Pixels(), ExpectedComparisonPanel(seven)));
    }

    // Typed at the end of a long text, past where the toolkit would stop taking keys.
    void ADigitTypedAfterALongTextCounts() {
        const auto form = StartWindow();
        // chopped(1) leaves 40000 zeros. End followed by typing 7 restores the full
        // 40001-character text one key at a time.
        PasteOver(*form->Edit1, kLongSeven.chopped(1));
        QTest::keyClick(form->Edit1, Qt::Key_End);
        QTest::keyClicks(form->Edit1, "7");
        QCOMPARE(form->Edit1->text(), kLongSeven);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        FieldTexts seven;
        seven.SetText(TextField::ShaftLength, "7");
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), ExpectedTestPanel(seven)));
    }

    void ALongPathReachesTheSaveWhole() {
        const QTemporaryDir folder;
        QString path = folder.path();
        // Appending /missing until the length passes 40000 gives a path through folders that do
        // not exist, so the file cannot be created.
        while (path.size() <= 40000) {
            path += QStringLiteral("/missing");
        }
        path += QStringLiteral("/x.bmp");
        const auto form = StartWindow();
        PasteOver(*form->Edit3, path);
        QCOMPARE(form->Edit3->text(), path);
        ErrorBoxWatcher boxes;
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        // The message carries the full path, so nothing shortened it on its way to the save.
        QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("ファイル %1 を作成できません.").arg(path));
    }
};

KESTRIN_GUI_TEST_MAIN(WindowLongTextTest)
#include "window_long_text_test.moc"
