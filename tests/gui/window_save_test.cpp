// Saving the test stimulus from the window: the file's bytes, the focus move, and each failure
// reported through the error box with the former file left as it was.
#include <sys/stat.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "export/bmp_image.h"
#include "tests/gui/window_test_support.h"

using namespace kestrin;
using namespace kestrin::testing;

namespace {

// Returns an empty array when the file can't be opened, so a missing file compares unequal to any
// written picture.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing QVERIFY here returns from this helper only, not from the calling test.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Copies EncodeBmp's byte vector into a QByteArray so it can be compared directly with file
// contents.
QByteArray Encoded(const Raster& raster) {
    const std::vector<std::uint8_t> bytes = EncodeBmp(raster);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Saves with the mouse, as the experimenter does: the click gives Button3 the focus.
void ClickSave(TForm1& form, const QString& path) {
    TypeOver(*form.Edit3, path);
    QTest::mouseClick(form.Button3, Qt::LeftButton);
}

// Hidden entries are listed too, so a leftover side file from a save would show up in the
// comparisons.
QStringList FolderEntries(const QTemporaryDir& folder) {
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class WindowSaveTest : public QObject {
    Q_OBJECT

  private slots:
    void DefaultFigureIsSavedPixelForPixel() {
        const QTemporaryDir folder;
        const QString path = folder.filePath("stimulus.bmp");
        const auto form = StartWindow();
        ClickSave(*form, path);
        const QByteArray bytes = FileBytes(path);
        // 480054 is 54 header bytes plus 400 rows of 1200 bytes, each row holding 400 pixels of 3
        // bytes.
        QCOMPARE(bytes.size(), 480054);
        QCOMPARE(bytes.first(54).toHex(' '),
                 QByteArray("42 4d 36 53 07 00 00 00 00 00 36 00 00 00 28 00 00 00 90 01 00 00 "
                            "90 01 00 00 01 00 18 00 00 00 00 00 00 53 07 00 00 00 00 00 00 00 "
                            "00 00 00 00 00 00 00 00 00 00"));
        const Raster& panel = form->Image1->Panel().Pixels();
        QVERIFY(SamePixels(panel, ExpectedTestPanel(FieldTexts())));
        // The file must equal EncodeBmp's output for the panel byte for byte.
        QCOMPARE(bytes, Encoded(panel));
        // Bottom row first, each pixel blue, green, red: check the first pixel of the figure.
        QPoint figure(-1, -1);
        // Scans the raster row by row from the top for the first pixel that is not white. Both
        // loops stop as soon as one is found.
        for (int y = 0; y < 400 && figure.x() < 0; ++y) {
            for (int x = 0; x < 400 && figure.x() < 0; ++x) {
                if (!(panel.At(x, y) == kWhite)) {
                    figure = QPoint(x, y);
                }
            }
        }
        QVERIFY(figure.x() >= 0);
        const Rgb ink = panel.At(figure.x(), figure.y());
        // Raster row y is stored as file row 399 - y. For example, a pixel at (10, 0) starts at 54
        // + 399 * 1200 + 30 = 478884.
        const qsizetype inkOffset = 54 + (399 - figure.y()) * 1200 + 3 * figure.x();
        const char blueGreenRed[] = {static_cast<char>(ink.b), static_cast<char>(ink.g),
                                     static_cast<char>(ink.r)};
        QCOMPARE(bytes.mid(inkOffset, 3), QByteArray(blueGreenRed, 3));
        // Both ends of the pixel data are white: the first three bytes are the bottom-left pixel
        // and the last three the top-right one.
        QCOMPARE(bytes.mid(54, 3), QByteArray(3, '\xff'));
        QCOMPARE(bytes.last(3), QByteArray(3, '\xff'));
    }

    void ASuccessfulSaveMovesTheFocusToButton1() {
        const QTemporaryDir folder;
        const auto form = StartWindow();
        ClickSave(*form, folder.filePath("focus.bmp"));
        // A save that succeeds moves the focus to Button1; a failed save leaves it on Button3, as
        // the tests below check.
        QCOMPARE(QApplication::focusWidget(), form->Button1);
        // Enter now draws, since Button1 has the focus.
        TypeOver(*form->Edit1, "90");
        form->Button1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form->Button1, Qt::Key_Return);
        FieldTexts shorter;
        shorter.SetText(TextField::ShaftLength, "90");
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), ExpectedTestPanel(shorter)));
    }

    void SavingTwiceGivesTheSameFileAndChangesNoPanel() {
        const QTemporaryDir folder;
        const QString path = folder.filePath("twice.bmp");
        const auto form = StartWindow();
        // Item 3 is chosen so that the saved file holds a figure other than the default one.
        QTest::mouseClick(&form->RadioGroup1->Item(3), Qt::LeftButton);
        const Raster test = form->Image1->Panel().Pixels();
        const Raster comparison = form->Image2->Panel().Pixels();
        ClickSave(*form, path);
        const QByteArray first = FileBytes(path);
        // The second save only clicks Button3; Edit3 still holds the path from the first.
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QCOMPARE(FileBytes(path), first);
        QCOMPARE(first, Encoded(test));
        QVERIFY(SamePixels(form->Image1->Panel().Pixels(), test));
        QVERIFY(SamePixels(form->Image2->Panel().Pixels(), comparison));
        // Only the one file remains, so overwriting it left no side files behind.
        QCOMPARE(FolderEntries(folder), QStringList{"twice.bmp"});
    }

    void ABareNameIsSavedInTheWorkingFolder() {
        const QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        const auto form = StartWindow();
        ClickSave(*form, "bare.bmp");
        // The working folder is restored before any check, so a failing check cannot leave later
        // tests running in the temporary folder.
        QDir::setCurrent(previous);
        QCOMPARE(FileBytes(folder.filePath("bare.bmp")).size(), 480054);
    }

    void AfterAFailedDrawingTheWhitePanelIsSaved() {
        const QTemporaryDir folder;
        const QString path = folder.filePath("white.bmp");
        const auto form = StartWindow();
        // 1,5 is not an integer, so Button1's drawing fails and leaves the test panel white.
        TypeOver(*form->Edit12, "1,5");
        ErrorBoxWatcher boxes;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        ClickSave(*form, path);
        // Saving the white panel raises no further box.
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        const QByteArray bytes = FileBytes(path);
        QCOMPARE(bytes.size(), 480054);
        // Every pixel byte is 0xff, so the white panel is what was saved.
        QCOMPARE(bytes.mid(54), QByteArray(480000, '\xff'));
    }

    void FailuresReportThePathAndKeepTheFormerFile_data() {
        QTest::addColumn<QString>("typedPath");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("message");
        // Each %1 is replaced with the temporary folder's path. An empty existing column means no
        // former file is created.
        QTest::newRow("missing folder") << "%1/missing/x.bmp"
                                        << ""
                                        << "ファイル %1/missing/x.bmp を作成できません.";
        QTest::newRow("a folder") << "%1"
                                  << ""
                                  << "ファイル %1 を作成できません.";
        QTest::newRow("read-only file") << "%1/old.bmp"
                                        << "%1/old.bmp"
                                        << "ファイル %1/old.bmp を作成できません.";
        // With an empty path, the message still appears, with nothing in the path's place between
        // the two spaces.
        QTest::newRow("empty path") << ""
                                    << ""
                                    << "ファイル  を作成できません.";
    }

    void FailuresReportThePathAndKeepTheFormerFile() {
        QFETCH(QString, typedPath);
        QFETCH(QString, existing);
        QFETCH(QString, message);
        const QTemporaryDir folder;
        const QString path = typedPath.arg(folder.path());
        const QByteArray former("former picture");
        if (!existing.isEmpty()) {
            WriteFile(existing.arg(folder.path()), former);
            // Mode 0444 makes the former file read-only, so opening it for writing fails.
            QVERIFY(::chmod(QFile::encodeName(existing.arg(folder.path())).constData(), 0444) == 0);
        }
        const QString previous = QDir::currentPath();
        // Switching the working folder keeps any relative resolution, such as that of the empty
        // path, inside the temporary folder.
        QVERIFY(QDir::setCurrent(folder.path()));
        const QStringList entriesBefore = FolderEntries(folder);
        const auto form = StartWindow();
        ErrorBoxWatcher boxes;
        ClickSave(*form, path);
        QDir::setCurrent(previous);
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        QCOMPARE(boxes.Boxes()[0].text, message.arg(folder.path()));
        // Polls until the focus settles on Button3, unlike a successful save, which moves it to
        // Button1.
        QTRY_COMPARE(QApplication::focusWidget(), form->Button3);
        // Equal entry lists show that a failed save created nothing in the folder.
        QCOMPARE(FolderEntries(folder), entriesBefore);
        if (!existing.isEmpty()) {
            QCOMPARE(FileBytes(existing.arg(folder.path())), former);
        }
    }

    // A FIFO that nobody reads must not hang the window: the save reports it at once.
    void AFifoWithoutAReaderIsReportedAtOnce() {
        const QTemporaryDir folder;
        const QString path = folder.filePath("fifo");
        // mkfifo makes a named pipe with no reader, on which a blocking open for writing would
        // wait.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        const auto form = StartWindow();
        ErrorBoxWatcher boxes;
        ClickSave(*form, path);
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        QCOMPARE(boxes.Boxes()[0].text, QString("ファイル %1 を作成できません.").arg(path));
        QTRY_COMPARE(QApplication::focusWidget(), form->Button3);
    }

    void AWriteThatFailsPartWayKeepsTheFormerFile() {
        const QTemporaryDir folder;
        const QString path = folder.filePath("stimulus.bmp");
        const QByteArray former("former picture");
        WriteFile(path, former);
        // The pixel array, the third write, stops half-way as on a full disk.
        int writes = 0;
        // The first two writes pass through WriteAllBytes. The third writes half its bytes and
        // returns false, which the save must treat as a failure even though some bytes were
        // written.
        const auto form = StartWindow([&writes](int fd, std::span<const std::uint8_t> bytes) {
            return ++writes < 3 ? WriteAllBytes(fd, bytes)
                                : (WriteAllBytes(fd, bytes.first(bytes.size() / 2)), false);
        });
        ErrorBoxWatcher boxes;
        ClickSave(*form, path);
        // Exactly three writes: the save stops at the first failure.
        QCOMPARE(writes, 3);
        QCOMPARE(boxes.Boxes().size(), std::size_t{1});
        QCOMPARE(boxes.Boxes()[0].text, QStringLiteral("ストリームへの書き込みエラー."));
        QTRY_COMPARE(QApplication::focusWidget(), form->Button3);
        // The former bytes are still there and no other entry appeared, so the half-written data
        // never replaced the target.
        QCOMPARE(FileBytes(path), former);
        QCOMPARE(FolderEntries(folder), QStringList{"stimulus.bmp"});
    }
};

KESTRIN_GUI_TEST_MAIN(WindowSaveTest)
#include "window_save_test.moc"
