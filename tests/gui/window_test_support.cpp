/*
 * Closes and records message boxes, counts beeps, starts the window and types into fields, for the
 * window tests. ErrorBoxWatcher polls every 10 ms for an active modal QMessageBox. It records what
 * the box shows, runs the action queued with WhileOpen once, then closes the box. BeepCounter
 * installs a beep sound that bumps a shared counter and puts the previous sound back when it is
 * destroyed. The expected panels come from the engine's own draw routines on a fresh
 * StimulusPanel.
 */
#include "tests/gui/window_test_support.h"

#include <QAbstractButton>
#include <utility>

#include "stimulus/stimulus_drawings.h"

namespace kestrin::testing {

ErrorBoxWatcher::ErrorBoxWatcher() {
    // The connection has no context object, so Qt drops it when timer_ is destroyed; timer_ is a
    // member, so the lambda's this never outlives the watcher.
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
}

void ErrorBoxWatcher::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A box is seen once it is shown and has taken the focus, as the user meets it: on a loaded
    // machine the window system may activate it a few ticks after it appears.
    if (box == nullptr || !box->isVisible() || QApplication::activeWindow() != box) {
        return;
    }
    SeenBox seen;
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttonCount = static_cast<int>(box->buttons().size());
    seen.hasOkButton = box->button(QMessageBox::Ok) != nullptr;
    seen.plainText = box->textFormat() == Qt::PlainText;
    // Records the widget that holds focus while the box is up, so a test can check where the box
    // left the focus.
    seen.focusWhileOpen = QApplication::focusWidget();
    boxes_.push_back(seen);
    if (whileOpen_) {
        // std::exchange empties whileOpen_ before the call, so the action runs for this box only
        // and a later Poll never runs it again.
        std::exchange(whileOpen_, nullptr)();
    }
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        QTest::mouseClick(ok, Qt::LeftButton);
    } else {
        box->done(0);
    }
}

// count_ is declared before previous_, so it already exists when this initializer copies it. The
// installed lambda holds its own shared_ptr copy of count_.
BeepCounter::BeepCounter() : previous_(InstallBeepSound([count = count_] { ++*count; })) {}

BeepCounter::~BeepCounter() {
    InstallBeepSound(previous_);
}

std::unique_ptr<TForm1> StartWindow(ChunkWriter writeChunk) {
    auto form = std::make_unique<TForm1>(std::move(writeChunk));
    form->show();
    form->activateWindow();
    // Waits with Qt Test's default timeout; a window that never activates only gives a warning,
    // and the test goes on.
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the window did not become active");
    }
    return form;
}

void TypeOver(QLineEdit& edit, const QString& text) {
    QTest::mouseClick(&edit, Qt::LeftButton);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty string would leave the old text selected and unchanged, so Backspace deletes
    // the selection instead.
    if (text.isEmpty()) {
        QTest::keyClick(&edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(&edit, text);
    }
}

Raster ExpectedTestPanel(const FieldTexts& fields) {
    StimulusPanel panel;
    DrawTestStimulus(panel, fields);
    return panel.Pixels();
}

Raster ExpectedComparisonPanel(const FieldTexts& fields) {
    StimulusPanel panel;
    DrawComparisonStimulus(panel, fields);
    return panel.Pixels();
}

}  // namespace kestrin::testing
