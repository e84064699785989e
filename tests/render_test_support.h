#pragma once

// The renderer run in-process through the same function its main calls, and the pictures a
// run is expected to write.

#include <sstream>
#include <string>
#include <vector>

#include "cli/render_command.h"
#include "export/image_format.h"
#include "render/render_job.h"
#include "stimulus/field_texts.h"

namespace kestrin::testing {

struct InProcessRun {
    int exitCode;
    std::string out;
    std::string errors;
};

// No image goes to standard output in these runs; errorsIsTerminal stands for a terminal on
// standard error.
inline InProcessRun RunInProcess(const std::vector<std::string>& args,
                                 bool errorsIsTerminal = false) {
    std::ostringstream out;
    std::ostringstream errors;
    const int code = RunRenderer(args, RendererStreams{-1, out, errors, errorsIsTerminal});
    return {code, out.str(), errors.str()};
}

inline std::vector<std::uint8_t> ExpectedImage(const FieldTexts& fields, bool comparison,
                                               ImageFormat format) {
    StimulusRenderer renderer;
    return renderer.Render(fields, comparison, format);
}

}  // namespace kestrin::testing
