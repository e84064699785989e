#include "ui/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "stimulus/error_text.h"
#include "ui/application_title.h"
#include "ui/mouse_capture.h"

namespace kestrin {

void ShowErrorBox(const std::string& message) {
    // A held spin arrow would otherwise keep stepping and open one box after another.
    CancelMouseCapture();

    const QPointer<QWidget> activeWindow = QApplication::activeWindow();
    const QPointer<QWidget> focusedControl = QApplication::focusWidget();

    QMessageBox box(QMessageBox::Critical, ApplicationTitle(),
                    QString::fromStdString(ErrorReportText(message)), QMessageBox::Ok,
                    activeWindow);
    // A typed path or field text is shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    if (activeWindow) {
        activeWindow->activateWindow();
    }
    if (focusedControl) {
        focusedControl->setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace kestrin
