#include "cli/single_render.h"

#include <unistd.h>

#include <cerrno>

#include "cli/render_report.h"
#include "render/image_file.h"
#include "render/render_job.h"
#include "save/file_save.h"
#include "save/save_failure_text.h"
#include "stimulus/text_to_int.h"

namespace kestrin {
namespace {

// Where the text that stopped the drawing came from. The test drawing converts every text
// field in order and the comparison drawing a subset of them, so the first field in that order
// that does not convert is the one reported; the window's defaults all convert.
std::string Origin(const RenderCommand& command) {
    for (std::size_t i = 0; i < kTextFieldCount; ++i) {
        const auto field = static_cast<TextField>(i);
        std::int32_t ignored = 0;
        if (TryTextToInt(command.singleFields.FieldText(field), ignored)) {
            continue;
        }
        for (const FieldArgument& argument : command.fields) {
            if (static_cast<std::size_t>(argument.field) == i) {
                return " (argument '" + argument.argument + "')";
            }
        }
    }
    return {};
}

// The format the name asks for, unless --format asks for the other one.
ImageFormat OutputFormat(const RenderCommand& command) {
    const std::optional<ImageFormat> byName =
        command.outputPath == "-" ? std::nullopt : FormatOfName(command.outputPath);
    if (command.format && byName && *command.format != *byName) {
        throw EUsageError("-o '" + command.outputPath + "' names a " +
                          std::string(FormatWord(*byName)) + " file but --format is " +
                          std::string(FormatWord(*command.format)));
    }
    if (!command.format && command.outputPath != "-" && HasForeignExtension(command.outputPath)) {
        throw EUsageError("-o '" + command.outputPath + "': ." +
                          std::string(NameExtension(command.outputPath)) +
                          " is not an image format kestrin-render writes (" + FormatWords(", ") +
                          "); give --format to write one under this name");
    }
    return command.format.value_or(byName.value_or(kDefaultFormat));
}

}  // namespace

int RenderSingle(const RenderCommand& command, int outputFd, std::ostream& errors) {
    ImageFormat format = kDefaultFormat;
    try {
        format = OutputFormat(command);
        if (command.outputPath == "-" && ::isatty(outputFd) == 1) {
            throw EUsageError("-o - would write an image to a terminal; redirect it to a file");
        }
    } catch (const EUsageError& error) {
        ReportError(errors, error.what());
        return kExitUsage;
    }
    StimulusRenderer renderer;
    const Raster* raster = nullptr;
    try {
        raster = &renderer.Draw(command.singleFields, command.comparisonPanel);
    } catch (const EConvertError& error) {
        ReportError(errors, error.what() + Origin(command));
        return kExitNotDrawn;
    }
    errno = 0;
    if (command.outputPath == "-") {
        if (!WriteAllBytes(outputFd, EncodeImage(*raster, format))) {
            ReportError(errors, WithSystemReason(EWriteError().what(), errno));
            return kExitWriteFailed;
        }
        return kExitSuccess;
    }
    try {
        // Unlike the window, the command waits for a FIFO's reader, as Unix tools do.
        SaveImageFile(command.outputPath, *raster, format, SaveOptions{.waitForReader = true});
    } catch (const std::runtime_error& error) {
        ReportError(errors, WithSystemReason(SaveFailureMessage(command.outputPath, error), errno));
        return kExitWriteFailed;
    }
    return kExitSuccess;
}

}  // namespace kestrin
