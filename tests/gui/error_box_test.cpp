// The error box: its caption, text, "." rule, icon and button, and where the focus goes after.
#include "ui/error_box.h"
#include "tests/gui/window_test_support.h"
#include "ui/application_title.h"

using namespace kestrin;
using namespace kestrin::testing;

class ErrorBoxTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row checks the rule on the message's last character: a full stop is appended only when
    // its character code is above that of '.' itself. So '/', just above, gets one, while '.', '-'
    // just below, and a blank do not, and an empty message stays empty.
    void TextGetsOneFullStopAfterCharactersCodedAboveIt_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Japanese") << "ファイル x を作成できません"
                                  << "ファイル x を作成できません.";
        QTest::newRow("letter") << "abc"
                                << "abc.";
        QTest::newRow("digit") << "error 7"
                               << "error 7.";
        QTest::newRow("slash, just above") << "a/"
                                           << "a/.";
        QTest::newRow("full stop") << "done."
                                   << "done.";
        QTest::newRow("minus, just below") << "a-"
                                           << "a-";
        QTest::newRow("blank") << "a "
                               << "a ";
        QTest::newRow("empty") << ""
                               << "";
    }

    void TextGetsOneFullStopAfterCharactersCodedAboveIt() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        ErrorBoxWatcher boxes;
        // The box is shown directly, with no window started, so only the text rule is exercised.
        ShowErrorBox(message.toStdString());
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        QCOMPARE(boxes.Boxes()[0].text, shown);
    }

    void BoxHasTheStopIconTheTitleAndOneOkButton() {
        const auto form = StartWindow();
        // This text looks like markup and is not an integer, so the box must quote it verbatim as
        // plain text rather than render the tags.
        TypeOver(*form->Edit8, "<b>1e3</b>");
        ErrorBoxWatcher boxes;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        const SeenBox& box = boxes.Boxes()[0];
        QCOMPARE(box.caption, ApplicationTitle());
        // Under this test the application title is this literal, so the caption is checked against
        // both.
        QCOMPARE(box.caption, QStringLiteral("error_box_test"));
        QCOMPARE(box.text, QStringLiteral("'<b>1e3</b>' は整数ではありません."));
        QVERIFY(box.plainText);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttonCount, 1);
        QVERIFY(box.hasOkButton);
        // Showing the box must leave the window's own title as it was.
        QCOMPARE(
            form->windowTitle(),
            QStringLiteral("基礎実験・Kestrin錯視の測定（マグニチュード推定法（量的見積り））"));
    }

    void WindowTakesNoInputWhileTheBoxIsOpen() {
        const auto form = StartWindow();
        ErrorBoxWatcher boxes;
        // A click of Button1 that got through would draw again and fail again. It goes to the
        // window as the window system delivers it, where modality applies.
        const QPoint button1 = form->Button1->geometry().center();
        boxes.WhileOpen(
            [&] { QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, button1); });
        // The emptied field fails to convert and opens the box, and the click above is delivered
        // while it is open.
        TypeOver(*form->Edit6, "");
        // This lets any click that leaked through be processed before the count is read; a second
        // box would show that it got through.
        QTest::qWait(100);
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        QVERIFY(boxes.Boxes()[0].focusWhileOpen != form->Edit6);
    }

    void FocusReturnsToTheControlThatHadIt() {
        const auto form = StartWindow();
        ErrorBoxWatcher boxes;
        TypeOver(*form->Edit6, "");
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        // Activation and focus come back asynchronously once the box closes, so both are polled
        // rather than read at once.
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        QTRY_COMPARE(QApplication::focusWidget(), form->Edit6);
        // Typing afterwards must land in the field and open no further box.
        QTest::keyClicks(form->Edit6, "9");
        QCOMPARE(form->Edit6->text(), QStringLiteral("9"));
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
    }
};

KESTRIN_GUI_TEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
