#pragma once

// The command line of kestrin-session, read without Qt so that none of Qt's own options are
// taken:
//   kestrin-session [--participant ID] [--plan FILE] [--repeats N] [--seed N] [--results DIR]
//                   [--method magnitude|adjustment|constant|staircase] [--reversals N]
//                   [--staircase-trials N] [--interval MS] [--resume] [--lang ja|en]
//   kestrin-session --summary [--pool-sessions] FILE.csv [FILE.csv ...] [-o OUT.svg|OUT.png]
//   kestrin-session --help | --version
// An option's value follows it as the next argument or after "=" (--repeats=3); each option may
// be given once. --reversals and --staircase-trials (each staircase's stop, staircase.h) belong
// to --method staircase, and --repeats does not: its staircases run until they stop.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/method_table.h"
#include "experiment/staircase.h"
#include "stimulus/usage_error.h"

namespace kestrin {

// The value of --lang among the arguments, even of a command line that forms no request, so that
// its refusal is said in the language asked for; empty when none is given as ja or en.
std::optional<std::string> RequestedLanguage(std::span<const std::string> arguments);

inline constexpr std::size_t kMaxRepeats = 1000;
inline constexpr int kMaxIntervalMs = 600000;
inline constexpr std::size_t kMaxStaircaseReversals = 1000;
inline constexpr std::size_t kMaxStaircaseTrials = 10000;

struct SessionArguments {
    bool help = false;
    bool version = false;
    std::optional<std::string> participant;
    std::optional<std::string> plan;
    std::size_t repeats = 2;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> results;
    Method method = Method::Magnitude;
    StaircaseSettings staircase{};  // the defaults, but --reversals and --staircase-trials
    int intervalMs = 500;
    bool resume = false;
    std::optional<std::string> lang;  // "ja" or "en"
    bool summary = false;
    std::vector<std::string> summaryFiles;
    std::optional<std::string> summaryOutput;  // ends in .svg or .png
    bool poolSessions = false;                 // a participant's sessions summarised together
};

// arguments without the program name. Throws EUsageError.
SessionArguments ParseSessionArguments(std::span<const std::string> arguments);

}  // namespace kestrin
