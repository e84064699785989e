#include "render/render_job.h"

#include "stimulus/stimulus_drawings.h"

namespace kestrin {

const Raster& StimulusRenderer::Draw(const StimulusFieldSource& fields, bool comparisonPanel) {
    DrawTestStimulus(test_, fields);
    DrawComparisonStimulus(comparison_, fields);
    return comparisonPanel ? comparison_.Pixels() : test_.Pixels();
}

}  // namespace kestrin
