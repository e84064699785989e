#include "cli/set_plan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <new>
#include <unordered_map>
#include <vector>

#include "cli/argument_values.h"
#include "cli/set_manifest.h"

namespace kestrin {
namespace {

StimulusPlan ReadPlanInMemory(const std::string& path, const FieldTexts& base) {
    try {
        return ReadStimulusPlanFile(path, base);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw ESetTooLarge(path + ": the plan is too large for the memory available");
}

// An option that a plan's own column contradicts, for any row, stops the run.
void CheckRowsAgainstOptions(const StimulusPlan& plan, const RenderCommand& command) {
    const auto where = [&](const PlanRow& row) {
        return " (" + command.planPath + ": line " + std::to_string(row.line) + ")";
    };
    for (const PlanRow& row : plan.rows) {
        if (!row.format.empty() && command.format && row.format != FormatWord(*command.format)) {
            throw ESetError("the plan's format is " + row.format + " but --format is " +
                            std::string(FormatWord(*command.format)) + where(row));
        }
        if (row.comparison && !*row.comparison && command.comparisonPanel) {
            throw ESetError("the plan's panel is test but --comparison is given" + where(row));
        }
        if (row.pixelsPerDegree && command.pixelsPerDegree &&
            *row.pixelsPerDegree != *command.pixelsPerDegree) {
            throw ESetError("the plan's ppd differs from --ppd" + where(row));
        }
    }
}

StimulusSet ReadPlanSet(const RenderCommand& command) {
    FieldTexts base;
    for (const FieldArgument& argument : command.fields) {
        if (IsListOrRange(argument.value)) {
            throw EUsageError("with --plan, '" + argument.argument +
                              "' must give one value, not a list or a range");
        }
        // Checked by the plan's rules: the one value must convert.
        ArgumentValues(argument.field, argument.value, argument.argument);
        SetFieldFromText(base, argument.field, argument.value);
    }
    StimulusPlan plan = ReadPlanInMemory(command.planPath, base);
    for (const FieldArgument& argument : command.fields) {
        if (std::find(plan.namedFields.begin(), plan.namedFields.end(), argument.field) !=
            plan.namedFields.end()) {
            throw EUsageError("'" + argument.argument + "' sets a field that " + command.planPath +
                              " has a column for");
        }
    }
    if (plan.hasFileColumn && command.namePattern) {
        throw EUsageError("--name cannot be used with " + command.planPath +
                          ", whose file column names the files");
    }
    if (plan.rows.empty()) {
        throw ESetError(command.planPath + ": the plan has no data rows");
    }
    CheckRowsAgainstOptions(plan, command);
    return StimulusSet(std::move(plan), command.planPath);
}

// The longest name the file system of folder takes, asked of folder or, before it is made, of
// the nearest folder above it that there is.
std::size_t NameMax(const std::string& folder) {
    std::filesystem::path path = folder;
    for (;;) {
        const long max = ::pathconf(path.empty() ? "." : path.c_str(), _PC_NAME_MAX);
        if (max > 0) {
            return static_cast<std::size_t>(max);
        }
        if (path.empty() || path == path.parent_path()) {
            return NAME_MAX;
        }
        path = path.parent_path();
    }
}

std::uint64_t PhysicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0
               ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize)
               : UINT64_MAX;
}

// The file at path, when there is one: its device and inode.
std::optional<std::pair<dev_t, ino_t>> FileIdentity(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return std::pair{status.st_dev, status.st_ino};
}

}  // namespace

StimulusSet ReadSet(const RenderCommand& command) {
    if (!command.planPath.empty()) {
        return ReadPlanSet(command);
    }
    std::vector<FieldValues> fields;
    for (const FieldArgument& argument : command.fields) {
        fields.push_back(ArgumentValues(argument.field, argument.value, argument.argument));
    }
    return StimulusSet(std::move(fields), FieldTexts{});
}

SetFiles::SetFiles(const RenderCommand& command, const StimulusSet& set)
    : set_(set),
      format_(command.format),
      comparison_(command.comparisonPanel),
      pixelsPerDegree_(command.pixelsPerDegree),
      withDegrees_(command.pixelsPerDegree.has_value() || set.HasPpdColumn()) {
    if (command.namePattern) {
        pattern_ = NamePattern::Parse(*command.namePattern);
        patternText_ = *command.namePattern;
    }
}

SetFile SetFiles::File(std::uint64_t index, const SetStimulus& stimulus,
                       const TStimulusParams& drawn) const {
    const PlanRow* const row = stimulus.planRow;
    SetFile file;
    if (set_.HasFileColumn()) {
        file.name = stimulus.file;
    } else if (pattern_) {
        file.name = pattern_->Expand(index + 1, set_.Size(), drawn);
    } else {
        const std::string word = row != nullptr && !row->format.empty()
                                     ? row->format
                                     : std::string(FormatWord(format_.value_or(kDefaultFormat)));
        file.name = PaddedIndex(index + 1, set_.Size()) + "." + word;
    }
    file.format = FormatFor(index, stimulus, file.name);
    if (!AskedFormat(stimulus) && HasForeignExtension(file.name)) {
        file.formatProblem = "the name '" + file.name + "': ." +
                             std::string(NameExtension(file.name)) +
                             " is not an image format kestrin-render writes (" + FormatWords(", ") +
                             "); give --format to write one under this name";
    }
    file.comparison = row != nullptr && row->comparison ? *row->comparison : comparison_;
    file.pixelsPerDegree =
        row != nullptr && row->pixelsPerDegree ? row->pixelsPerDegree : pixelsPerDegree_;
    return file;
}

std::string SetFiles::Origin(std::uint64_t index) const {
    if (pattern_) {
        return set_.Where(index) + ", --name '" + patternText_ + "'";
    }
    return set_.Where(index);
}

std::optional<ImageFormat> SetFiles::AskedFormat(const SetStimulus& stimulus) const {
    if (stimulus.planRow != nullptr && !stimulus.planRow->format.empty()) {
        return FormatByWord(stimulus.planRow->format);
    }
    return format_;
}

ImageFormat SetFiles::FormatFor(std::uint64_t index, const SetStimulus& stimulus,
                                const std::string& name) const {
    const std::optional<ImageFormat> byName = FormatOfName(name);
    const std::optional<ImageFormat> asked = AskedFormat(stimulus);
    const std::string askedBy = stimulus.planRow != nullptr && !stimulus.planRow->format.empty()
                                    ? "the plan's format is "
                                    : "--format is ";
    if (byName && asked && *byName != *asked) {
        throw ESetError("the name '" + name + "' is that of a " + std::string(FormatWord(*byName)) +
                        " file but " + askedBy + std::string(FormatWord(*asked)) + " (" +
                        Origin(index) + ")");
    }
    return byName.value_or(asked.value_or(kDefaultFormat));
}

// For the names that neither a plan nor a pattern gives only the plan's file is looked for:
// they are different by their making. For the others only hashes of the names are kept (8
// bytes a stimulus) and the rare equal hash is looked at again by name.
void CheckNames(const StimulusSet& set, const SetFiles& files, const std::string& folder,
                const std::string& planPath) {
    const std::size_t nameMax = NameMax(folder);
    const std::optional<std::pair<dev_t, ino_t>> plan = FileIdentity(planPath);
    const bool folderExists = std::filesystem::is_directory(folder);
    const auto fileAt = [&](std::uint64_t index) {
        const SetStimulus stimulus = set.At(index);
        return files.File(index, stimulus, DrawnParams(stimulus.fields));
    };
    const auto nameAt = [&](std::uint64_t index) { return fileAt(index).name; };
    const auto checkOne = [&](std::uint64_t index, const SetFile& file) {
        const std::string& name = file.name;
        if (const std::optional<std::string> problem = NameProblem(name)) {
            throw ESetError(*problem + " (" + files.Origin(index) + ")");
        }
        if (name.size() > nameMax) {
            throw ESetError("the name '" + name + "' is longer than the file system of '" + folder +
                            "' takes (" + std::to_string(nameMax) + " bytes) (" +
                            files.Origin(index) + ")");
        }
        if (plan && folderExists && FileIdentity(folder + "/" + name) == plan) {
            throw ESetError("the name '" + name + "' is the plan " + planPath + " itself (" +
                            files.Origin(index) + ")");
        }
        if (file.formatProblem) {
            throw ESetError(*file.formatProblem + " (" + files.Origin(index) + ")");
        }
    };
    if (!files.NamesFromOutside()) {
        for (std::uint64_t i = 0; plan && folderExists && i < set.Size(); ++i) {
            checkOne(i, fileAt(i));
        }
        return;
    }
    if (set.Size() > PhysicalMemory() / sizeof(std::size_t)) {
        throw ESetTooLarge("the set has " + std::to_string(set.Size()) +
                           " stimuli: too many to check in memory that no two names are the "
                           "same (8 bytes a stimulus, more than the machine has)");
    }
    const std::hash<std::string> hash;
    std::vector<std::size_t> hashes;
    try {
        hashes.reserve(static_cast<std::size_t>(set.Size()));
    } catch (const std::bad_alloc&) {
        throw ESetTooLarge("the set has " + std::to_string(set.Size()) +
                           " stimuli: too many to check in the memory available that no two "
                           "names are the same (8 bytes a stimulus)");
    }
    for (std::uint64_t i = 0; i < set.Size(); ++i) {
        const SetFile file = fileAt(i);
        checkOne(i, file);
        hashes.push_back(hash(file.name));
    }
    std::sort(hashes.begin(), hashes.end());
    std::vector<std::size_t> repeated;
    for (std::size_t i = 1; i < hashes.size(); ++i) {
        if (hashes[i] == hashes[i - 1] && (repeated.empty() || repeated.back() != hashes[i])) {
            repeated.push_back(hashes[i]);
        }
    }
    if (repeated.empty()) {
        return;
    }
    std::unordered_map<std::string, std::uint64_t> firstWithName;
    for (std::uint64_t i = 0; i < set.Size(); ++i) {
        const std::string name = nameAt(i);
        if (!std::binary_search(repeated.begin(), repeated.end(), hash(name))) {
            continue;
        }
        const auto [earlier, isNew] = firstWithName.emplace(name, i);
        if (!isNew) {
            throw ESetError("two stimuli would both be written to '" + name + "' (" +
                            files.Origin(earlier->second) + "; " + files.Origin(i) + ")");
        }
    }
}

void CheckDegrees(const StimulusSet& set, const SetFiles& files) {
    // A plan's rows carry their own ppd; a set of combinations has only --ppd, and needs no pass
    // over its stimuli (of any number) unless that is extreme.
    const std::optional<double> ppd = files.PixelsPerDegree();
    if (!set.HasPpdColumn() && (!ppd || !DegreesMayOverflow(*ppd))) {
        return;
    }
    for (std::uint64_t i = 0; i < set.Size(); ++i) {
        const SetStimulus stimulus = set.At(i);
        const TStimulusParams drawn = DrawnParams(stimulus.fields);
        const SetFile file = files.File(i, stimulus, drawn);
        if (!file.pixelsPerDegree) {
            continue;
        }
        if (const std::optional<std::string> problem =
                DegreesProblem(drawn, *file.pixelsPerDegree)) {
            throw ESetError(*problem + " (" + set.Where(i) + ")");
        }
    }
}

}  // namespace kestrin
