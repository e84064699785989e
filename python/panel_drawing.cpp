#include "python/panel_drawing.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>
#include <vector>

#include "python/field_arguments.h"
#include "stimulus/stimulus_drawings.h"
#include "stimulus/text_to_int.h"

namespace py = pybind11;

namespace kestrin::python {
namespace {

// Enough for a script that keeps a few arrays alive at once; more given back are freed.
constexpr std::size_t kKeptPanels = 4;

// By kind: [0] test panels, [1] comparison panels. Only touched with Python's lock held.
std::vector<std::unique_ptr<DrawnPanel>>& KeptPanels(bool comparison) {
    static std::vector<std::unique_ptr<DrawnPanel>> kept[2];
    return kept[comparison ? 1 : 0];
}

}  // namespace

void GiveBack(DrawnPanel* drawn) {
    std::unique_ptr<DrawnPanel> owned(drawn);
    std::vector<std::unique_ptr<DrawnPanel>>& kept = KeptPanels(drawn->comparison);
    if (kept.size() >= kKeptPanels) {
        return;
    }
    // The array may have written to the pixels behind the raster's back, and a raster it still
    // believes white would skip the next drawing's clearing: one pixel drawn with a plain pen
    // makes the clearing whiten every pixel. The panel's own pen is kept, as the window's is.
    const TPen pen = drawn->panel.Pen;
    drawn->panel.Pen = TPen();
    drawn->panel.BeginDrawing();
    drawn->panel.LineTo(1, 0);
    drawn->panel.Pen = pen;
    kept.push_back(std::move(owned));
}

std::unique_ptr<DrawnPanel, void (*)(DrawnPanel*)> DrawPanel(const FieldTexts& fields,
                                                             bool comparisonPanel) {
    thread_local StimulusPanel otherTest;
    thread_local StimulusPanel otherComparison;
    std::vector<std::unique_ptr<DrawnPanel>>& kept = KeptPanels(comparisonPanel);
    std::unique_ptr<DrawnPanel> drawn;
    if (kept.empty()) {
        drawn = std::make_unique<DrawnPanel>();
        drawn->comparison = comparisonPanel;
    } else {
        drawn = std::move(kept.back());
        kept.pop_back();
    }
    try {
        const py::gil_scoped_release unlocked;
        DrawTestStimulus(comparisonPanel ? otherTest : drawn->panel, fields);
        DrawComparisonStimulus(comparisonPanel ? drawn->panel : otherComparison, fields);
    } catch (const EConvertError& error) {
        // A drawing stopped part-way may leave its pens half-set: the next ones start from
        // fresh panels, as a new kestrin-render process would.
        otherTest = StimulusPanel();
        otherComparison = StimulusPanel();
        RaiseConversionError(fields, error);
    }
    return {drawn.release(), GiveBack};
}

}  // namespace kestrin::python
