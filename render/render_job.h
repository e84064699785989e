#pragma once

// One stimulus from its fields to the bytes of its file, shared by the single and the set mode:
// both drawings run as the window runs them after a click of its draw button (so a text the
// comparison drawing cannot convert fails here too), then the chosen panel is encoded.

#include <cstdint>
#include <vector>

#include "export/image_format.h"
#include "raster/stimulus_panel.h"
#include "stimulus/stimulus_params.h"

namespace kestrin {

// Keeps its two panels from one stimulus to the next, as the window does; one per thread.
class StimulusRenderer {
  public:
    // Draws both panels and returns the one asked for. A text that does not convert throws
    // EConvertError, as the drawings do.
    const Raster& Draw(const StimulusFieldSource& fields, bool comparisonPanel);

    std::vector<std::uint8_t> Render(const StimulusFieldSource& fields, bool comparisonPanel,
                                     ImageFormat format) {
        return EncodeImage(Draw(fields, comparisonPanel), format);
    }

  private:
    StimulusPanel test_;
    StimulusPanel comparison_;
};

}  // namespace kestrin
