#pragma once

// What the window tests share: a started window, an error box watcher, a beep counter, typing.

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/KestrinIllusion6.h"
#include "app/display_scaling.h"
#include "raster/raster.h"
#include "stimulus/field_texts.h"
#include "tests/pixel_set.h"
#include "ui/system_beep.h"
#include "ui/window_font.h"

namespace kestrin::testing {

// What one error box showed before the watcher closed it with its OK button.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    bool hasOkButton = false;
    bool plainText = false;
    QWidget* focusWhileOpen = nullptr;
};

// Closes every modal message box that opens while it lives, remembering what each showed once
// it was active.
class ErrorBoxWatcher {
  public:
    ErrorBoxWatcher();

    const std::vector<SeenBox>& Boxes() const { return boxes_; }
    // Runs action while the next box is open, before closing it.
    void WhileOpen(std::function<void()> action) { whileOpen_ = std::move(action); }

  private:
    void Poll();

    QTimer timer_;
    std::function<void()> whileOpen_;
    std::vector<SeenBox> boxes_;
};

// Counts the beeps made while it lives.
class BeepCounter {
  public:
    BeepCounter();
    ~BeepCounter();
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    int Count() const { return *count_; }

  private:
    std::shared_ptr<int> count_ = std::make_shared<int>(0);
    BeepSound previous_;
};

// A new window, shown and active with its first drawing done, as at program start.
std::unique_ptr<TForm1> StartWindow(ChunkWriter writeChunk = WriteAllBytes);

// Replaces a field's text as a user does: click into it, select all, type (or delete).
void TypeOver(QLineEdit& edit, const QString& text);

// The panels the engine draws from these inputs.
Raster ExpectedTestPanel(const FieldTexts& fields);
Raster ExpectedComparisonPanel(const FieldTexts& fields);

}  // namespace kestrin::testing

// A Qt Test main with the program's own set-up: display scaling, then the window font.
#define KESTRIN_GUI_TEST_MAIN(TestClass)        \
    int main(int argc, char** argv) {           \
        kestrin::ConfigureDisplayScaling();     \
        QApplication application(argc, argv);   \
        kestrin::InstallWindowFont();           \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
