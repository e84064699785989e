#pragma once

// One panel drawn as kestrin-render draws it: both drawings run, in the window's order, so that a
// text either of them cannot convert fails both. The panel asked for is handed over whole, so
// that an array can own its pixels without a copy; when the array is gone the panel goes back to
// a few kept for the next drawings, as the window keeps its two panels from one drawing to the
// next (the other panel of a drawing is kept by the thread). Python's lock is held while panels
// are taken or given back and released while drawing. A text that does not convert raises
// ValueError with the field's name and the window's message: "FinLength: 'abc'
// は整数ではありません.".

#include <memory>

#include "raster/stimulus_panel.h"
#include "stimulus/field_texts.h"

namespace kestrin::python {

struct DrawnPanel {
    StimulusPanel panel;
    bool comparison = false;
};

// Returns the panel to the kept ones; for the owner of a panel from DrawPanel when it is done.
void GiveBack(DrawnPanel* drawn);

std::unique_ptr<DrawnPanel, void (*)(DrawnPanel*)> DrawPanel(const FieldTexts& fields,
                                                             bool comparisonPanel);

}  // namespace kestrin::python
