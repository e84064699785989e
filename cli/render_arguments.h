#pragma once

// The command line of kestrin-render, read with getopt_long: options anywhere among the
// Name=VALUE arguments, --output=F and -oF forms, "--" ending the options. Every option is
// given at most once and every field at most once. Values are kept as typed: the single mode
// converts them when it draws, the set mode when it reads the set.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/image_format.h"
#include "stimulus/field_names.h"
#include "stimulus/field_texts.h"
#include "stimulus/usage_error.h"

namespace kestrin {

// One Name=VALUE argument.
struct FieldArgument {
    Field field;
    std::string value;     // everything after the first "="
    std::string argument;  // the argument as typed, for messages
};

enum class RenderMode { Single, Set, Verify, Help, Version };

struct RenderCommand {
    RenderMode mode = RenderMode::Single;
    bool comparisonPanel = false;
    std::optional<ImageFormat> format;  // --format; otherwise chosen by the output's name
    std::vector<FieldArgument> fields;  // in the order given

    // Single mode.
    std::string outputPath;  // "-" for standard output
    FieldTexts
        singleFields;  // the window's defaults with the fields set as a command line sets them

    // Set mode, and --verify.
    std::string setFolder;
    std::string planPath;                    // empty without --plan
    std::optional<std::string> namePattern;  // --name
    unsigned jobs = 0;                       // 0: one per core
    std::optional<double> pixelsPerDegree;   // --ppd
    bool quiet = false;
    bool strict = false;  // a file other than the plan's sha256 is an error, not a warning
};

// Throws EUsageError.
RenderCommand ParseRenderArguments(const std::vector<std::string>& args);

}  // namespace kestrin
