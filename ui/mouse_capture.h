#pragma once

// Who holds the mouse capture, so that the error box can take it from a held spin arrow.

namespace kestrin {

// A control that keeps following the mouse after a press (a held spin arrow) holds the capture;
// the program has at most one holder, and it is told when someone else takes the capture away.
class MouseCaptureHolder {
  public:
    virtual void MouseCaptureLost() = 0;

  protected:
    ~MouseCaptureHolder() = default;
};

void TakeMouseCapture(MouseCaptureHolder& holder);
// Gives up the capture if holder has it; tells nobody.
void ReleaseMouseCapture(const MouseCaptureHolder& holder);
// Takes the capture from whoever holds it, telling them.
void CancelMouseCapture();

}  // namespace kestrin
