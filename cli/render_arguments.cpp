/*
 * Parses kestrin-render's arguments into a RenderCommand. getopt_long walks the options and
 * refuses any given twice; the remaining arguments then become Name=VALUE field arguments. Help or
 * version returns before the fields and modes are checked. Otherwise each field must appear once,
 * CheckModes decides which option combinations are allowed, and single mode converts the field
 * texts at once. Each failure is thrown as an EUsageError naming the offending argument.
 */
#include "cli/render_arguments.h"

#include <getopt.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace kestrin {
namespace {

// Long-only options get codes from 256 up, so they never collide with short letters or with
// getopt_long's '?' and ':' returns. RefusedOption relies on this to tell a long option's code
// from a short letter.
enum LongOnly : int {
    kComparison = 256,
    kVersion,
    kFormat,
    kSet,
    kPlan,
    kName,
    kJobs,
    kPpd,
    kQuiet,
    kStrict,
    kVerify,
};

constexpr unsigned kMostJobs = 1024;

const option kOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"comparison", no_argument, nullptr, kComparison},
    {"format", required_argument, nullptr, kFormat},
    {"set", required_argument, nullptr, kSet},
    {"plan", required_argument, nullptr, kPlan},
    {"name", required_argument, nullptr, kName},
    {"jobs", required_argument, nullptr, kJobs},
    {"ppd", required_argument, nullptr, kPpd},
    {"quiet", no_argument, nullptr, kQuiet},
    {"strict", no_argument, nullptr, kStrict},
    {"verify", required_argument, nullptr, kVerify},
    {nullptr, 0, nullptr, 0},
};

// Maps an option code back to a name for messages. 'o' and 'h' are reported in their short form
// even when --output or --help was typed, and a code found in no entry gives "?".
std::string OptionName(int code) {
    if (code == 'o') {
        return "-o";
    }
    if (code == 'h') {
        return "-h";
    }
    for (const option& entry : kOptions) {
        if (entry.name != nullptr && entry.val == code) {
            return std::string("--") + entry.name;
        }
    }
    return "?";
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Why getopt_long refused an option, from optopt: 0 for a long option it does not know (or
// cannot tell from a longer one), the code of a long option given a value it does not take,
// or the letter of a short option it does not know. --help is the one long option without a
// value whose code is a letter. last is the argument getopt_long read last.
std::string RefusedOption(const char* last) {
    if (optopt == 0) {
        return "unknown or ambiguous option " + Quoted(last);
    }
    if (optopt >= 256 || optopt == 'h') {
        return Quoted(last) + " takes no value";
    }
    return "unknown option " + Quoted(std::string("-") + static_cast<char>(optopt));
}

// Allowing at most four digits keeps stoul from overflowing or throwing. Text such as "", "+3",
// "0" or "2000" ends up as 0 or above kMostJobs and gets the same message.
unsigned ParseJobs(const std::string& text) {
    const bool digits = !text.empty() && text.size() <= 4 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    const unsigned jobs = digits ? static_cast<unsigned>(std::stoul(text)) : 0;
    if (jobs < 1 || jobs > kMostJobs) {
        throw EUsageError("--jobs takes a whole number from 1 to " + std::to_string(kMostJobs) +
                          ", not " + Quoted(text));
    }
    return jobs;
}

double ParsePixelsPerDegree(const std::string& text) {
    char* end = nullptr;
    // strtod's ERANGE is not looked at: an overflow comes back infinite and an underflow as 0,
    // both refused, while a subnormal number, which it also marks, is a number above 0.
    const double value = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
    // Checking *end refuses trailing text such as "40px", and isfinite refuses the "inf" and "nan"
    // forms that strtod accepts. Leading blanks are skipped by strtod and so are accepted.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0.0) {
        throw EUsageError("--ppd takes a number of pixels per degree above 0, not " + Quoted(text));
    }
    return value;
}

// Splits at the first '=' only, so "A=b=c" gives the name "A" and the value "b=c". An empty value
// is kept and left for later conversion.
FieldArgument ParseFieldArgument(const std::string& argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) {
        throw EUsageError(Quoted(argument) + " is neither an option nor Name=VALUE");
    }
    const std::string name = argument.substr(0, equals);
    const std::optional<Field> field = FieldByName(name);
    if (!field) {
        throw EUsageError("unknown field " + Quoted(name));
    }
    return {*field, argument.substr(equals + 1), argument};
}

// Options that only a set takes, and their names for the message when one comes without --set.
struct SetOnlyOption {
    bool given;
    const char* name;
};

// Verify accepts only the folder plus --comparison and --format, since the manifest supplies the
// rest. Set needs a non-empty folder and no -o. Any other mode is single, which needs a non-empty
// -o and no set option. haveSet is passed separately because, once --verify has replaced the mode,
// the mode no longer shows that --set was given.
void CheckModes(const RenderCommand& command, bool haveOutput, bool haveSet) {
    if (command.mode == RenderMode::Verify) {
        if (haveOutput || haveSet) {
            throw EUsageError(std::string(haveOutput ? "-o" : "--set") +
                              " and --verify cannot be given together");
        }
        if (command.setFolder.empty()) {
            throw EUsageError("--verify needs the name of a set's folder");
        }
        // jobs != 0 shows that --jobs was given, because ParseJobs never returns 0.
        for (const SetOnlyOption& option :
             {SetOnlyOption{!command.planPath.empty(), "--plan"},
              SetOnlyOption{command.namePattern.has_value(), "--name"},
              SetOnlyOption{command.jobs != 0, "--jobs"},
              SetOnlyOption{command.pixelsPerDegree.has_value(), "--ppd"},
              SetOnlyOption{command.quiet, "--quiet"}, SetOnlyOption{command.strict, "--strict"},
              SetOnlyOption{!command.fields.empty(), "Name=VALUE"}}) {
            if (option.given) {
                throw EUsageError(std::string(option.name) +
                                  " cannot be used with --verify, which reads the manifest");
            }
        }
        return;
    }
    if (command.mode == RenderMode::Set) {
        if (haveOutput) {
            throw EUsageError("-o and --set cannot be given together");
        }
        if (command.setFolder.empty()) {
            throw EUsageError("--set needs the name of a folder");
        }
        return;
    }
    // Unlike the verify list, Name=VALUE is absent here, since single mode takes fields too.
    for (const SetOnlyOption& option :
         {SetOnlyOption{!command.planPath.empty(), "--plan"},
          SetOnlyOption{command.namePattern.has_value(), "--name"},
          SetOnlyOption{command.jobs != 0, "--jobs"},
          SetOnlyOption{command.pixelsPerDegree.has_value(), "--ppd"},
          SetOnlyOption{command.quiet, "--quiet"}, SetOnlyOption{command.strict, "--strict"}}) {
        if (option.given) {
            throw EUsageError(std::string(option.name) + " works only with --set");
        }
    }
    if (!haveOutput) {
        throw EUsageError("give -o FILE for one image, or --set DIR for a set");
    }
    if (command.outputPath.empty()) {
        throw EUsageError("-o needs the name of a file, or - for standard output");
    }
}

// Compares each field with every earlier one, so the message quotes the first argument and the
// repeat as they were typed.
void CheckFieldsOnce(const std::vector<FieldArgument>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (fields[j].field == fields[i].field) {
                throw EUsageError("the field " + std::string(FieldName(fields[i].field)) +
                                  " is given twice: " + Quoted(fields[j].argument) + " and " +
                                  Quoted(fields[i].argument));
            }
        }
    }
}

}  // namespace

// getopt_long needs a C-style argv with a program name first and may reorder its pointers. The
// arguments are therefore copied into owned strings that outlive the mutable pointer array built
// from them.
RenderCommand ParseRenderArguments(const std::vector<std::string>& args) {
    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    storage.push_back("kestrin-render");
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : storage) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(storage.size());

    RenderCommand command;
    bool haveOutput = false;
    bool haveSet = false;
    bool haveVerify = false;
    std::string verifyFolder;
    bool help = false;
    bool version = false;
    std::vector<int> seen;
    optind = 0;  // a fresh scan, also when called again in one process
    // With opterr at 0, getopt_long prints nothing itself. The leading ':' in ":o:h" makes a
    // missing value come back as ':' rather than '?', so each case gets its own message below.
    opterr = 0;
    for (;;) {
        const int code = getopt_long(argc, argv.data(), ":o:h", kOptions, nullptr);
        if (code == -1) {
            break;
        }
        if (code == '?') {
            // The refused argument is taken as the one just before optind.
            throw EUsageError(RefusedOption(argv[static_cast<std::size_t>(optind) - 1]));
        }
        if (code == ':') {
            throw EUsageError(OptionName(optopt) + " needs a value");
        }
        // Help and version may repeat because they end the parse anyway. Every other option,
        // including flags such as --quiet, is refused on its second appearance.
        if (code != 'h' && code != kVersion) {
            for (const int earlier : seen) {
                if (earlier == code) {
                    throw EUsageError(OptionName(code) + " is given twice");
                }
            }
            seen.push_back(code);
        }
        // optarg is null for options that take no value, which leaves value empty.
        const std::string value = optarg != nullptr ? optarg : "";
        switch (code) {
            case 'o':
                command.outputPath = value;
                haveOutput = true;
                break;
            case 'h':
                help = true;
                break;
            case kVersion:
                version = true;
                break;
            case kComparison:
                command.comparisonPanel = true;
                break;
            case kFormat:
                command.format = FormatByWord(value);
                if (!command.format) {
                    throw EUsageError("--format takes " + FormatChoice() + ", not " +
                                      Quoted(value));
                }
                break;
            case kSet:
                command.mode = RenderMode::Set;
                command.setFolder = value;
                haveSet = true;
                break;
            case kVerify:
                // The verify folder is held apart rather than written to setFolder at once. That
                // way, when --set is also given, haveSet stays true and CheckModes reports the
                // clash instead of one folder silently replacing the other.
                verifyFolder = value;
                haveVerify = true;
                break;
            case kStrict:
                command.strict = true;
                break;
            case kPlan:
                if (value.empty()) {
                    throw EUsageError("--plan needs the name of a CSV file");
                }
                command.planPath = value;
                break;
            case kName:
                command.namePattern = value;
                break;
            case kJobs:
                command.jobs = ParseJobs(value);
                break;
            case kPpd:
                command.pixelsPerDegree = ParsePixelsPerDegree(value);
                break;
            case kQuiet:
                command.quiet = true;
                break;
        }
    }
    // Help wins when both help and version are given. Neither looks at the remaining arguments or
    // at mode conflicts, so "-o x --help" still prints the help.
    if (help || version) {
        command.mode = help ? RenderMode::Help : RenderMode::Version;
        return command;
    }
    // After the scan, every argument from optind on is a non-option, including those after "--".
    // Each must then parse as Name=VALUE.
    for (int i = optind; i < argc; ++i) {
        command.fields.push_back(
            ParseFieldArgument(argv[static_cast<std::size_t>(i)]));  // as permuted
    }
    CheckFieldsOnce(command.fields);
    if (haveVerify) {
        command.mode = RenderMode::Verify;
        command.setFolder = verifyFolder;
    }
    CheckModes(command, haveOutput, haveSet);
    // Only single mode converts field texts here. A figure-kind error from the conversion is
    // rethrown as a usage error, so RunRenderer reports it with the --help hint and the usage exit
    // code.
    if (command.mode == RenderMode::Single) {
        for (const FieldArgument& field : command.fields) {
            try {
                SetFieldFromText(command.singleFields, field.field, field.value);
            } catch (const EFigureKindError& error) {
                throw EUsageError(std::string(error.what()));
            }
        }
    }
    return command;
}

}  // namespace kestrin
