/*
 * Parses the command line into SessionArguments in one pass. ArgumentCursor yields each argument
 * as a name, and as an option's value either the text after "=" in a "--" option or the following
 * argument. Each option may be given once. Numbers are checked for range by ReadWhole. Arguments
 * that are not options are collected as results files. After the pass, unless help or version was
 * asked for, the mix of summary and session options and the method-specific options are checked.
 * RequestedLanguage reads --lang on its own, without the rest of the parsing.
 */
#include "experiment/session_arguments.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "stimulus/quoted_text.h"

namespace kestrin {
namespace {

template <typename Number>
Number ReadWhole(const std::string& option, const std::string& text, Number least, Number most) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < least ||
        value > most) {
        throw EUsageError(MessagePattern(
            Translatable("SessionArguments", "%1: '%2' is not a whole number from %3 to %4"),
            {option, QuotedPart(text), std::to_string(least), std::to_string(most)}));
    }
    return value;
}

// Walks the arguments once: Next moves to the following argument as a name, and Value consumes the
// value, so a value is never seen again as a name.
class ArgumentCursor {
  public:
    explicit ArgumentCursor(std::span<const std::string> arguments) : arguments_(arguments) {}

    bool Next() {
        if (index_ >= arguments_.size()) {
            return false;
        }
        const std::string& argument = arguments_[index_++];
        const std::size_t equals = argument.find('=');
        // Only "--" options split at "=": "-o=x" stays a whole name and is refused as unknown, and
        // a file name like "a=b.csv" stays whole.
        if (argument.starts_with("--") && equals != std::string::npos) {
            name_ = argument.substr(0, equals);
            // "--plan=" gives an empty inline value instead of taking the next argument.
            inlineValue_ = argument.substr(equals + 1);
        } else {
            name_ = argument;
            inlineValue_.reset();
        }
        return true;
    }

    const std::string& Name() const { return name_; }

    std::string Value() {
        if (inlineValue_) {
            // The inline value is taken out on use, so a second Value call would read the next
            // argument.
            return *std::exchange(inlineValue_, std::nullopt);
        }
        // An option that needs a value but comes last, such as a trailing "--seed", ends here.
        if (index_ >= arguments_.size()) {
            throw EUsageError(
                MessagePattern(Translatable("SessionArguments", "%1 needs a value"), {name_}));
        }
        return arguments_[index_++];
    }

    // Only an inline value is refused; a following argument is left to be read as a name of its
    // own.
    void NoValue() const {
        if (inlineValue_) {
            throw EUsageError(
                MessagePattern(Translatable("SessionArguments", "%1 takes no value"), {name_}));
        }
    }

  private:
    std::span<const std::string> arguments_;
    std::size_t index_ = 0;
    std::string name_;
    std::optional<std::string> inlineValue_;
};

// Decided by the ending alone and case-sensitively, so "x.SVG" is refused.
void CheckSummaryOutput(const std::string& path) {
    if (!path.ends_with(".svg") && !path.ends_with(".png")) {
        throw EUsageError(MessagePattern(
            Translatable("SessionArguments", "-o: '%1' must end in .svg or .png"), {path}));
    }
}

// The staircase's options with --method staircase only, and --repeats never with it.
void CheckMethodOptions(const SessionArguments& parsed, const std::vector<std::string>& given) {
    // Names in given have any "=value" already split off, so "--repeats=3" is found as
    // "--repeats".
    const auto wasGiven = [&](const char* name) {
        return std::find(given.begin(), given.end(), name) != given.end();
    };
    if (parsed.method == Method::Staircase && wasGiven("--repeats")) {
        throw EUsageError(MessagePattern(
            Translatable("SessionArguments",
                         "--repeats does not go with --method staircase: its staircases run "
                         "until --reversals or --staircase-trials stop them"),
            {}));
    }
    for (const char* option : {"--reversals", "--staircase-trials"}) {
        if (parsed.method != Method::Staircase && wasGiven(option)) {
            throw EUsageError(
                MessagePattern(Translatable("SessionArguments", "%1 belongs to --method staircase"),
                               {std::string(option)}));
        }
    }
}

// The order of the checks decides which message is shown: "--summary --seed 1" with no files
// reports the missing files first.
void CheckCombination(const SessionArguments& parsed, bool sessionOptionGiven) {
    if (parsed.summary && parsed.summaryFiles.empty()) {
        throw EUsageError(MessagePattern(
            Translatable("SessionArguments", "--summary needs at least one results file"), {}));
    }
    if (parsed.summary && sessionOptionGiven) {
        throw EUsageError(MessagePattern(
            Translatable("SessionArguments", "--summary takes only results files and -o"), {}));
    }
    // Plain arguments, which the pass takes as results files, are refused without --summary.
    if (!parsed.summary && (!parsed.summaryFiles.empty() || parsed.summaryOutput)) {
        throw EUsageError(MessagePattern(
            Translatable("SessionArguments", "results files and -o belong to --summary"), {}));
    }
    if (!parsed.summary && parsed.poolSessions) {
        throw EUsageError(MessagePattern(
            Translatable("SessionArguments", "--pool-sessions belongs to --summary"), {}));
    }
}

}  // namespace

// Looks at the raw arguments without the cursor and returns the first value that is ja or en; a
// bad value is passed over and a later one may still be found.
std::optional<std::string> RequestedLanguage(std::span<const std::string> arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string value;
        if (arguments[i] == "--lang" && i + 1 < arguments.size()) {
            value = arguments[i + 1];
        } else if (arguments[i].starts_with("--lang=")) {
            // 7 is the length of "--lang=".
            value = arguments[i].substr(7);
        }
        if (value == "ja" || value == "en") {
            return value;
        }
    }
    return std::nullopt;
}

SessionArguments ParseSessionArguments(std::span<const std::string> arguments) {
    SessionArguments parsed;
    bool sessionOptionGiven = false;
    std::vector<std::string> given;
    ArgumentCursor cursor(arguments);
    while (cursor.Next()) {
        const std::string& name = cursor.Name();
        // Help and version may come with anything, as often as they like.
        const bool helpOrVersion = name == "--help" || name == "-h" || name == "--version";
        // "-" alone is no option: it is taken as a results file and may repeat, as may the help
        // and version options.
        if (name.starts_with("-") && name != "-" && !helpOrVersion) {
            if (std::find(given.begin(), given.end(), name) != given.end()) {
                throw EUsageError(
                    MessagePattern(Translatable("SessionArguments", "%1 is given twice"), {name}));
            }
            given.push_back(name);
        }
        // Each dash name other than the summary options, help, version and lang counts as a
        // session option, "-h" included; with help set, CheckCombination is skipped and that does
        // not matter.
        const bool isSessionOption = name != "--summary" && name != "-o" && name != "--help" &&
                                     name != "--version" && name != "--lang" &&
                                     name != "--pool-sessions" && name.starts_with("-");
        sessionOptionGiven = sessionOptionGiven || isSessionOption;
        if (name == "--help" || name == "-h") {
            cursor.NoValue();
            parsed.help = true;
        } else if (name == "--version") {
            cursor.NoValue();
            parsed.version = true;
        } else if (name == "--participant") {
            parsed.participant = cursor.Value();
        } else if (name == "--plan") {
            parsed.plan = cursor.Value();
        } else if (name == "--repeats") {
            parsed.repeats = ReadWhole<std::size_t>(name, cursor.Value(), 1, kMaxRepeats);
        } else if (name == "--seed") {
            // The range is the type's whole range, so any text from_chars reads in full is
            // accepted.
            parsed.seed = ReadWhole<std::uint64_t>(name, cursor.Value(), 0, UINT64_MAX);
        } else if (name == "--results") {
            parsed.results = cursor.Value();
        } else if (name == "--method") {
            const std::string value = cursor.Value();
            // A name FindMethod does not know is refused, with the list of methods in the message.
            const MethodSpec* spec = FindMethod(value);
            if (spec == nullptr) {
                throw EUsageError(MessagePattern(
                    Translatable("SessionArguments", "--method: '%1' is no method (%2)"),
                    {QuotedPart(value), MethodList()}));
            }
            parsed.method = spec->method;
        } else if (name == "--reversals") {
            parsed.staircase.maxReversals =
                ReadWhole<std::size_t>(name, cursor.Value(), 1, kMaxStaircaseReversals);
        } else if (name == "--staircase-trials") {
            parsed.staircase.maxTrials =
                ReadWhole<std::size_t>(name, cursor.Value(), 1, kMaxStaircaseTrials);
        } else if (name == "--interval") {
            // 0 is allowed: no interval at all.
            parsed.intervalMs = ReadWhole<int>(name, cursor.Value(), 0, kMaxIntervalMs);
        } else if (name == "--resume") {
            cursor.NoValue();
            parsed.resume = true;
        } else if (name == "--lang") {
            parsed.lang = cursor.Value();
            if (*parsed.lang != "ja" && *parsed.lang != "en") {
                throw EUsageError(MessagePattern(
                    Translatable("SessionArguments", "--lang: '%1' is neither ja nor en"),
                    {QuotedPart(*parsed.lang)}));
            }
        } else if (name == "--summary") {
            cursor.NoValue();
            parsed.summary = true;
        } else if (name == "--pool-sessions") {
            cursor.NoValue();
            parsed.poolSessions = true;
        } else if (name == "-o") {
            parsed.summaryOutput = cursor.Value();
            CheckSummaryOutput(*parsed.summaryOutput);
        } else if (name.starts_with("-") && name != "-") {
            throw EUsageError(
                MessagePattern(Translatable("SessionArguments", "unknown option %1"), {name}));
        } else {
            // Anything not starting with "-", and "-" itself, counts as a results file for
            // --summary.
            parsed.summaryFiles.push_back(name);
        }
    }
    // With help or version only the combination checks are skipped; an unknown option, a repeated
    // option or a bad value has already thrown during the pass.
    if (!parsed.help && !parsed.version) {
        CheckCombination(parsed, sessionOptionGiven);
        CheckMethodOptions(parsed, given);
    }
    return parsed;
}

}  // namespace kestrin
