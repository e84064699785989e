#pragma once

// The control that shows one stimulus panel pixel for pixel, in both windows.

#include <QWidget>

#include "raster/stimulus_panel.h"

namespace kestrin {

// An image control: owns one stimulus panel and shows its raster unscaled at its top-left corner.
class TImage : public QWidget {
    Q_OBJECT

  public:
    explicit TImage(QWidget* parent);

    StimulusPanel& Panel() { return panel_; }
    const StimulusPanel& Panel() const { return panel_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    StimulusPanel panel_;
};

}  // namespace kestrin
