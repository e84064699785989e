#include "ui/mouse_capture.h"

#include <utility>

namespace kestrin {
namespace {

MouseCaptureHolder* captureHolder = nullptr;

}  // namespace

void TakeMouseCapture(MouseCaptureHolder& holder) {
    if (captureHolder != &holder) {
        CancelMouseCapture();
        captureHolder = &holder;
    }
}

void ReleaseMouseCapture(const MouseCaptureHolder& holder) {
    if (captureHolder == &holder) {
        captureHolder = nullptr;
    }
}

void CancelMouseCapture() {
    if (MouseCaptureHolder* holder = std::exchange(captureHolder, nullptr)) {
        holder->MouseCaptureLost();
    }
}

}  // namespace kestrin
