// The program Kestrin6 run as its own process: whatever its command line, it starts, shows the
// same window and keeps running until it is killed.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The minimal platform with QT_DEBUG_BACKINGSTORE saves each shown frame of the window as
// outputNNNN.png in the working folder: the window as the user would see it.
QProcessEnvironment FramesSavedInto() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "minimal:enable_fonts");
    environment.insert("QT_DEBUG_BACKINGSTORE", "1");
    return environment;
}

// Starts the program with these arguments and returns its first complete frame, killing it then.
// A null image when it ended or showed nothing.
QImage FirstFrame(const QStringList& arguments) {
    const QTemporaryDir folder;
    QProcess program;
    program.setProcessEnvironment(FramesSavedInto());
    program.setWorkingDirectory(folder.path());
    program.start(KESTRIN6_PATH, arguments);
    if (!program.waitForStarted()) {
        return {};
    }
    const QString framePath = folder.filePath("output0000.png");
    QImage frame;
    // The frame file may still be being written: read it until it decodes whole.
    for (int attempt = 0; attempt < 600 && program.state() == QProcess::Running; ++attempt) {
        if (frame.load(framePath) && frame.size() == QSize(1008, 698)) {
            break;
        }
        frame = QImage();
        program.waitForFinished(50);
    }
    const bool stillRunning = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();
    return stillRunning ? frame : QImage();
}

}  // namespace

class ProgramArgumentsTest : public QObject {
    Q_OBJECT

  private slots:
    void ArgumentsChangeNothingOnTheScreen_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("reverse") << QStringList{"-reverse"};
        QTest::newRow("platform") << QStringList{"-platform", "nosuch"};
        QTest::newRow("style") << QStringList{"-style", "nosuch"};
        QTest::newRow("geometry") << QStringList{"-qwindowgeometry", "200x100+50+50"};
        QTest::newRow("plain words") << QStringList{"c:\\stimulus.bmp", "--help", ""};
    }

    void ArgumentsChangeNothingOnTheScreen() {
        QFETCH(QStringList, arguments);
        const QImage plain = FirstFrame({});
        QVERIFY(!plain.isNull());
        const QImage withArguments = FirstFrame(arguments);
        QVERIFY(!withArguments.isNull());
        QCOMPARE(withArguments, plain);
    }

    // A platform named on the command line that does not exist must not abort the program.
    void AnUnknownPlatformArgumentRunsOnTheEnvironmentsPlatform() {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(KESTRIN6_PATH, {"-platform", "nosuch"});
        QVERIFY(program.waitForStarted());
        QVERIFY2(!program.waitForFinished(3000),
                 qPrintable(QStringLiteral("ended: status or signal %1").arg(program.exitCode())));
        program.kill();
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    }
};

QTEST_GUILESS_MAIN(ProgramArgumentsTest)
#include "program_arguments_test.moc"
