#pragma once

// What a set will write, worked out before anything is written: its stimuli (every
// combination of some values, or the rows of a plan) and, for each, the file's name, format,
// panel and pixels per degree. A plan's own columns (those a manifest has) decide for its rows;
// an option that disagrees with one stops the run, as does a name the set cannot use.

#include <cstdint>
#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "cli/output_names.h"
#include "cli/render_arguments.h"
#include "cli/render_report.h"
#include "cli/stimulus_set.h"
#include "export/image_format.h"
#include "stimulus/usage_error.h"

namespace kestrin {

// A set too large for the machine's memory; nothing has been written.
class ESetTooLarge : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The set that the command describes. Throws EUsageError, ESetError, ESetTooLarge or, for the
// plan, EPlanError and EPlanCellError.
StimulusSet ReadSet(const RenderCommand& command);

struct SetFile {
    std::string name;
    ImageFormat format = kDefaultFormat;
    bool comparison = false;
    std::optional<double> pixelsPerDegree;
    // Why the name cannot be written as it is, when its extension is no format's and no format
    // is asked for; checked with the name's other problems, after them.
    std::optional<std::string> formatProblem;
};

// Names each stimulus's file and picks its format: a name's extension decides its own format,
// as does a plan's format cell; a name without an extension takes --format, BMP by default, and
// one whose extension is no format's needs one of them. Every one of them that is given must
// agree.
class SetFiles {
  public:
    SetFiles(const RenderCommand& command, const StimulusSet& set);

    SetFile File(std::uint64_t index, const SetStimulus& stimulus,
                 const TStimulusParams& drawn) const;

    // Whether the names come from the plan or a pattern rather than from the index alone.
    bool NamesFromOutside() const { return set_.HasFileColumn() || pattern_.has_value(); }
    // Whether the manifest has the ppd and the sizes in degrees.
    bool WithDegrees() const { return withDegrees_; }
    // The --ppd given, which every row without a ppd of its own takes.
    std::optional<double> PixelsPerDegree() const { return pixelsPerDegree_; }

    // Where a name comes from, for messages.
    std::string Origin(std::uint64_t index) const;

  private:
    // The format the plan's format cell or else --format asks for, if any.
    std::optional<ImageFormat> AskedFormat(const SetStimulus& stimulus) const;
    ImageFormat FormatFor(std::uint64_t index, const SetStimulus& stimulus,
                          const std::string& name) const;

    const StimulusSet& set_;
    std::optional<ImageFormat> format_;
    bool comparison_;
    std::optional<double> pixelsPerDegree_;
    bool withDegrees_;
    std::optional<NamePattern> pattern_;
    std::string patternText_;
};

// Every name checked before anything is written: each must stay in the folder, be no longer
// than its file system takes, be the name of one stimulus only and not be the plan's own file.
// Throws ESetError, or ESetTooLarge when the names are too many to compare in memory.
void CheckNames(const StimulusSet& set, const SetFiles& files, const std::string& folder,
                const std::string& planPath);

// Every size in degrees checked before anything is written, where a ppd is so small (below
// about 10^-299) that a size might not fit a number. Throws ESetError naming the column.
void CheckDegrees(const StimulusSet& set, const SetFiles& files);

// Runs read, which reads a set and names its files before anything is written, and reports its
// failure with the exit code that stands for it; kExitSuccess when it ends normally.
template <typename Read>
int ReadSetReported(std::ostream& errors, Read&& read) {
    try {
        read();
    } catch (const EUsageError& error) {
        ReportError(errors, error.what());
        return kExitUsage;
    } catch (const ESetTooLarge& error) {
        ReportError(errors, error.what());
        return kExitTooLarge;
    } catch (const std::runtime_error& error) {  // a value, the plan, a name
        ReportError(errors, error.what());
        return kExitNotDrawn;
    } catch (const std::bad_alloc&) {
        ReportError(errors, "the set is too large for the memory available");
        return kExitTooLarge;
    }
    return kExitSuccess;
}

}  // namespace kestrin
