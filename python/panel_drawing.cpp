#include "panel_drawing.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

#include "error_text.h"
#include "field_names.h"
#include "render_job.h"
#include "text_to_int.h"

namespace py = pybind11;

namespace kestrin::python {
namespace {

// The field whose text stopped the drawing: the drawings convert the text fields in the test
// drawing's order (the comparison drawing a part of them), so it is the first that fails.
std::string FailedFieldName(const FieldTexts& fields) {
    for (std::size_t i = 0; i < kTextFieldCount; ++i) {
        std::int32_t ignored = 0;
        if (!TryTextToInt(fields.FieldText(static_cast<TextField>(i)), ignored)) {
            return std::string(FieldName(static_cast<Field>(i)));
        }
    }
    return {};
}

}  // namespace

const Raster& DrawPanel(const FieldTexts& fields, bool comparisonPanel) {
    thread_local StimulusRenderer renderer;
    try {
        const py::gil_scoped_release unlocked;
        return renderer.Draw(fields, comparisonPanel);
    } catch (const EConvertError& error) {
        // A drawing stopped part-way leaves its pens as it found them half-set; the next call
        // starts from fresh panels, as a new kestrin-render process would.
        renderer = StimulusRenderer();
        throw py::value_error(FailedFieldName(fields) + ": " + ErrorReportText(error.what()));
    }
}

}  // namespace kestrin::python
