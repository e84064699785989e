// The window as the experimenter first sees it: layout, texts, colours, font, icon, title, the
// default figures and the first focus.
#include <QFontInfo>
#include <QIcon>

#include "tests/gui/window_test_support.h"
#include "ui/application_icon.h"
#include "ui/application_title.h"

using namespace kestrin;
using namespace kestrin::testing;

class WindowStartTest : public QObject {
    Q_OBJECT

  private slots:
    void BothPanelsHoldTheDefaultFiguresWhenShown() {
        const auto form = StartWindow();
        const FieldTexts defaults;
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), ExpectedTestPanel(defaults)));
        QVERIFY(SamePixels(form->Image2->Panel().Pixels(), ExpectedComparisonPanel(defaults)));
        // Both matches alone would pass if the expected panels were blank too; these checks show
        // the defaults really draw something.
        QVERIFY(!AllWhite(form->Image1->Panel().Pixels()));
        QVERIFY(!AllWhite(form->Image2->Panel().Pixels()));
    }

    void PanelsAreShownUnscaledAtTheirCorner() {
        const auto form = StartWindow();
        const QImage shown = form->Image1->grab().toImage();
        // The grab is exactly 400 by 400, so the panel is shown neither scaled nor padded.
        QCOMPARE(shown.size(), QSize(400, 400));
        const Raster& raster = form->Image1->Panel().Pixels();
        // The samples include both corners, (0, 0) and (399, 399). Each shown colour must equal
        // the raster's RGB at that point.
        for (const QPoint point : {QPoint(0, 0), QPoint(125, 200), QPoint(200, 200),
                                   QPoint(140, 185), QPoint(399, 399)}) {
            const Rgb pixel = raster.At(point.x(), point.y());
            QCOMPARE(shown.pixelColor(point), QColor(pixel.r, pixel.g, pixel.b));
        }
    }

    void FocusStartsOnTheCloseButtonDrawnAsDefault() {
        const auto form = StartWindow();
        QCOMPARE(QApplication::focusWidget(), form->BitBtn1);
        QVERIFY(form->BitBtn1->isDefault());
        QVERIFY(!form->Button1->isDefault());
    }

    void WindowHasItsCaptionSizeAndPosition() {
        const auto form = StartWindow();
        QCOMPARE(
            form->windowTitle(),
            QStringLiteral("基礎実験・Kestrin錯視の測定（マグニチュード推定法（量的見積り））"));
        QCOMPARE(form->size(), QSize(1008, 698));
        // frameGeometry is checked, so the title bar and border count towards this position.
        QCOMPARE(form->frameGeometry().topLeft(), QPoint(4, 13));
        QVERIFY(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The window background takes its colour from the application palette's button colour.
        QCOMPARE(form->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Button));
    }

    void ControlsSitAtTheirLayoutPositions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        // The name is both the row name and the lookup key that ControlNamed resolves to a widget.
        const auto row = [](const char* name, int left, int top, int width, int height) {
            QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, width, height);
        };
        row("Image1", 88, 8, 400, 400);
        row("Image2", 512, 8, 400, 400);
        row("Edit9", 280, 420, 57, 27);
        row("Edit8", 280, 452, 57, 27);
        row("Edit10", 280, 480, 57, 27);
        row("Edit11", 280, 512, 57, 27);
        row("Edit2", 280, 544, 57, 27);
        row("Edit1", 280, 572, 57, 27);
        row("Edit7", 280, 604, 57, 27);
        row("Edit5", 280, 636, 57, 27);
        row("Edit6", 280, 664, 57, 27);
        row("Edit12", 4, 468, 57, 27);
        row("SpinEdit2", 656, 420, 73, 29);
        row("SpinEdit1", 656, 460, 73, 29);
        row("Button1", 488, 512, 117, 45);
        row("RadioGroup1", 468, 572, 161, 125);
        row("Button3", 680, 584, 157, 37);
        row("Edit3", 680, 644, 193, 27);
        row("BitBtn1", 896, 620, 109, 53);
    }

    void ControlsSitAtTheirLayoutPositions() {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        const auto form = StartWindow();
        const QWidget* widget = ControlNamed(*form, control);
        // A null here means the name is missing from ControlNamed's table.
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->geometry(), geometry);
    }

    void LabelsShowTheirCaptionsAtTheirCorners_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<QString>("caption");
        const auto row = [](const char* name, int left, int top, const char* caption) {
            QTest::newRow(name) << QString::fromLatin1(name) << QPoint(left, top)
                                << QString::fromUtf8(caption);
        };
        row("Label26", 0, 20, "テスト刺激");
        row("Label27", 916, 20, "比較刺激");
        row("Label16", 168, 424, "矢羽の明るさ");
        row("Label17", 344, 424, "（0黒～255白）");
        row("Label14", 180, 456, "矢羽の太さ");
        row("Label15", 344, 456, "pixels");
        row("Label18", 180, 484, "矢羽の長さ");
        row("Label19", 344, 484, "pixels");
        row("Label20", 180, 516, "矢羽の角度");
        row("Label21", 344, 516, "度");
        row("Label3", 12, 548, "被誘導領域（主線）の幅（縦）");
        row("Label2", 344, 548, "pixels");
        row("Label1", 12, 576, "被誘導領域（主線）の長さ（横）");
        row("Label4", 344, 576, "pixels");
        row("Label12", 12, 608, "被誘導領域（主線）の枠の太さ");
        row("Label13", 344, 608, "pixels");
        row("Label8", 12, 640, "被誘導領域（主線）の枠の明るさ");
        row("Label10", 344, 640, "（0黒～255白）");
        row("Label9", 12, 668, "被誘導領域（主線）の中の明るさ");
        row("Label11", 344, 668, "（0黒～255白）");
        row("Label22", 0, 444, "2つ上下の場合のgap");
        row("Label23", 64, 472, "pixels");
        row("Label6", 484, 428, "比較刺激の縦の長さ");
        row("Label24", 736, 428, "pixels");
        row("Label5", 484, 464, "比較刺激の横の長さ");
        row("Label25", 736, 464, "pixels");
        row("Label7", 624, 508, "比較刺激の長さを100とした時のテスト刺激の");
        row("Label29", 624, 536, "長さを量的に見積もる。");
        row("Label28", 680, 624, "保存先とファイル名");
        row("Label32", 680, 676, "データの保存機能はありません");
    }

    void LabelsShowTheirCaptionsAtTheirCorners() {
        QFETCH(QString, label);
        QFETCH(QPoint, corner);
        QFETCH(QString, caption);
        const auto form = StartWindow();
        const auto* control = qobject_cast<QLabel*>(ControlNamed(*form, label));
        QVERIFY(control != nullptr);
        QCOMPARE(control->text(), caption);
        QCOMPARE(control->pos(), corner);
        // The label's width equals its caption's advance in its own font, so labels are sized to
        // their text with no padding.
        QCOMPARE(control->width(), control->fontMetrics().horizontalAdvance(caption));
    }

    void FieldsHoldTheirDefaultTexts() {
        const auto form = StartWindow();
        // The spin boxes appear in the same list as QLineEdit pointers, so their shown text is
        // checked the same way as the fields'.
        const std::pair<QLineEdit*, const char*> defaults[] = {
            {form->Edit1, "150"},
            {form->Edit2, "1"},
            {form->Edit5, "0"},
            {form->Edit6, "255"},
            {form->Edit7, "1"},
            {form->Edit8, "1"},
            {form->Edit9, "0"},
            {form->Edit10, "50"},
            {form->Edit11, "30"},
            {form->Edit12, "150"},
            {form->SpinEdit1, "150"},
            {form->SpinEdit2, "1"},
            {form->Edit3, "c:\\stimulus.bmp"},
        };
        for (const auto& [edit, text] : defaults) {
            QCOMPARE(edit->text(), QString::fromUtf8(text));
        }
        // The spin boxes' Value must agree with their shown text at start.
        QCOMPARE(form->SpinEdit1->Value(), 150);
        QCOMPARE(form->SpinEdit2->Value(), 1);
        QCOMPARE(form->Button1->text(), QStringLiteral("図形描画"));
        QCOMPARE(form->Button3->text(), QStringLiteral("テスト刺激を保存"));
        // The & marks C as the button's accelerator; Qt underlines the C and does not show the &
        // itself.
        QCOMPARE(form->BitBtn1->text(), QStringLiteral("閉じる(&C)"));
        QVERIFY(!form->BitBtn1->icon().isNull());
    }

    void RadioGroupHasFourItemsWithTheFirstSelected() {
        const auto form = StartWindow();
        QCOMPARE(form->RadioGroup1->title(), QStringLiteral("テスト図形の種類"));
        const QString captions[] = {QStringLiteral("内向図形のみ"), QStringLiteral("外向図形のみ"),
                                    QStringLiteral("2つ上下に"), QStringLiteral("ブレンターノ型")};
        QCOMPARE(form->RadioGroup1->ItemCount(), 4);
        for (int index = 0; index < 4; ++index) {
            QRadioButton& item = form->RadioGroup1->Item(index);
            QCOMPARE(item.text(), captions[index]);
            // Items stack 25 pixels apart starting at y 20, so item 3 sits at y 95.
            QCOMPARE(item.geometry(), QRect(8, 20 + 25 * index, 151, 25));
            QCOMPARE(item.isChecked(), index == 0);
        }
        QCOMPARE(form->RadioGroup1->ItemIndex(), 0);
    }

    void ControlsHaveTheirFontColours() {
        const auto form = StartWindow();
        const QColor red(255, 0, 0);
        QCOMPARE(form->Label7->palette().color(QPalette::WindowText), red);
        QCOMPARE(form->Label29->palette().color(QPalette::WindowText), red);
        QCOMPARE(form->SpinEdit1->palette().color(QPalette::Text), red);
        QCOMPARE(form->Edit1->palette().color(QPalette::Text), QColor(0, 0, 255));
        QCOMPARE(form->Label32->palette().color(QPalette::WindowText), QColor(0, 128, 128));
        QCOMPARE(form->Button1->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
        QCOMPARE(form->Edit2->palette().color(QPalette::Text), QColor(0, 0, 0));
        QCOMPARE(form->SpinEdit2->palette().color(QPalette::Text), QColor(0, 0, 0));
    }

    void WindowFontIsTheGothicFaceAtNineteenPixels() {
        const auto form = StartWindow();
        const QFont font = form->Label1->font();
        // The requested family differs from the one QFontInfo resolves, so the requested face is
        // served by an installed substitute.
        QCOMPARE(font.family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(font.pixelSize(), 19);
        // Label1's width of 245 follows from the 19-pixel face and its caption.
        QCOMPARE(form->Label1->width(), 245);
        // The application font has the same family, so widgets without a font of their own get the
        // same face.
        QCOMPARE(QApplication::font().family(), font.family());
    }

    void ApplicationTitleFollowsTheExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // Traced through the rows: everything from the first dot is dropped, either slash
        // separates folders, the first character keeps its case and the rest is lower-cased. So
        // KESTRIN6.EXE gives Kestrin6 and kESTRIN gives kestrin.
        QTest::newRow("upper case with extension") << "KESTRIN6.EXE"
                                                   << "Kestrin6";
        QTest::newRow("folders and two dots") << "a/b/Foo.Bar.exe"
                                              << "Foo";
        QTest::newRow("backslash folders") << "C:\\Program Files\\KESTRIN6.EXE"
                                           << "Kestrin6";
        QTest::newRow("installed program") << "/usr/local/bin/Kestrin6"
                                           << "Kestrin6";
        QTest::newRow("first character kept") << "/opt/kESTRIN"
                                              << "kestrin";
    }

    void ApplicationTitleFollowsTheExecutableName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitleFromPath(path), title);
    }

    void ProgramIconIsOurThirtyTwoPixelFigure() {
        const QIcon icon = ApplicationIcon();
        QVERIFY(!icon.isNull());
        // Exactly one size is offered, 32 by 32.
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    }

  private:
    // Linear lookup in a fixed table. A name absent from it gives nullptr, which the callers'
    // QVERIFY catches, so data rows can only name the controls listed here.
    static QWidget* ControlNamed(TForm1& form, const QString& name) {
        const std::pair<const char*, QWidget*> controls[] = {
            {"Image1", form.Image1},
            {"Image2", form.Image2},
            {"Edit1", form.Edit1},
            {"Edit2", form.Edit2},
            {"Edit3", form.Edit3},
            {"Edit5", form.Edit5},
            {"Edit6", form.Edit6},
            {"Edit7", form.Edit7},
            {"Edit8", form.Edit8},
            {"Edit9", form.Edit9},
            {"Edit10", form.Edit10},
            {"Edit11", form.Edit11},
            {"Edit12", form.Edit12},
            {"SpinEdit1", form.SpinEdit1},
            {"SpinEdit2", form.SpinEdit2},
            {"Button1", form.Button1},
            {"Button3", form.Button3},
            {"BitBtn1", form.BitBtn1},
            {"RadioGroup1", form.RadioGroup1},
            {"Label1", form.Label1},
            {"Label2", form.Label2},
            {"Label3", form.Label3},
            {"Label4", form.Label4},
            {"Label5", form.Label5},
            {"Label6", form.Label6},
            {"Label7", form.Label7},
            {"Label8", form.Label8},
            {"Label9", form.Label9},
            {"Label10", form.Label10},
            {"Label11", form.Label11},
            {"Label12", form.Label12},
            {"Label13", form.Label13},
            {"Label14", form.Label14},
            {"Label15", form.Label15},
            {"Label16", form.Label16},
            {"Label17", form.Label17},
            {"Label18", form.Label18},
            {"Label19", form.Label19},
            {"Label20", form.Label20},
            {"Label21", form.Label21},
            {"Label22", form.Label22},
            {"Label23", form.Label23},
            {"Label24", form.Label24},
            {"Label25", form.Label25},
            {"Label26", form.Label26},
            {"Label27", form.Label27},
            {"Label28", form.Label28},
            {"Label29", form.Label29},
            {"Label32", form.Label32},
        };
        for (const auto& [controlName, control] : controls) {
            if (name == QLatin1String(controlName)) {
                return control;
            }
        }
        return nullptr;
    }
};

KESTRIN_GUI_TEST_MAIN(WindowStartTest)
#include "window_start_test.moc"
