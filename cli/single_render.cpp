#include "single_render.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <span>

#include "file_save.h"
#include "render_job.h"
#include "render_report.h"
#include "stimulus_file.h"
#include "text_to_int.h"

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
    return command.format.value_or(byName.value_or(ImageFormat::Bmp));
}

// BMP through the window's save, in its three writes; PNG through the same save of any bytes.
// Unlike the window, the command waits for a FIFO's reader, as Unix tools do.
void SaveImage(const std::string& path, const Raster& raster, ImageFormat format) {
    const SaveOptions options{.waitForReader = true};
    if (format == ImageFormat::Bmp) {
        SaveStimulusFile(path, raster, WriteAllBytes, options);
        return;
    }
    const std::vector<std::uint8_t> image = EncodeImage(raster, format);
    const std::array<std::span<const std::uint8_t>, 1> parts{image};
    SaveFile(path, parts, options);
}

}  // namespace

int RenderSingle(const RenderCommand& command, int outputFd, std::ostream& errors) {
    ImageFormat format = ImageFormat::Bmp;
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
        SaveImage(command.outputPath, *raster, format);
    } catch (const std::runtime_error& error) {
        ReportError(errors, WithSystemReason(SaveFailureMessage(command.outputPath, error), errno));
        return kExitWriteFailed;
    }
    return kExitSuccess;
}

}  // namespace kestrin
