// kestrin-render: draws the stimuli as the window does after a click of its draw button and
// writes one panel as a BMP file, for scripts that build stimulus sets.

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "error_text.h"
#include "interrupt_cleanup.h"
#include "render_arguments.h"
#include "stimulus_drawings.h"
#include "stimulus_file.h"
#include "text_to_int.h"

namespace {

constexpr int kExitDrawingFailed = 2;
constexpr int kExitWriteFailed = 1;
constexpr int kExitUsage = 64;

bool WriteToStandardOutput(const kestrin::Raster& raster) {
    try {
        kestrin::WriteStimulusToDescriptor(STDOUT_FILENO, raster);
    } catch (const kestrin::EWriteError&) {
        return false;
    }
    return true;
}

void Report(const std::exception& error) {
    std::fprintf(stderr, "%s\n", kestrin::ErrorReportText(error.what()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    kestrin::RemoveTemporariesOnInterrupt();
    const auto request =
        kestrin::ParseRenderArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!request) {
        std::fprintf(stderr, "%s\n", kestrin::kRenderUsage);
        return kExitUsage;
    }
    kestrin::StimulusPanel testPanel;
    kestrin::StimulusPanel comparisonPanel;
    try {
        kestrin::DrawTestStimulus(testPanel, request->fields);
        kestrin::DrawComparisonStimulus(comparisonPanel, request->fields);
    } catch (const kestrin::EConvertError& error) {
        Report(error);
        return kExitDrawingFailed;
    }
    const kestrin::Raster& raster =
        request->comparisonPanel ? comparisonPanel.Pixels() : testPanel.Pixels();
    if (request->outputPath == "-") {
        if (!WriteToStandardOutput(raster)) {
            Report(kestrin::EWriteError());
            return kExitWriteFailed;
        }
        return 0;
    }
    try {
        kestrin::SaveStimulusFile(request->outputPath, raster, kestrin::WriteAllBytes,
                                  {.waitForReader = true});
    } catch (const std::runtime_error& error) {
        Report(error);
        return kExitWriteFailed;
    }
    return 0;
}
