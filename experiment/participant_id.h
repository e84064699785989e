#pragma once

// Which participant IDs a session accepts. The ID becomes the start of a file name, so it holds
// only letters (of any script, Japanese included), digits, '-' and '_': no path separator, no
// dot, no blank, no control character can reach the file system through it; and at most
// kMaxParticipantIdBytes of UTF-8, so that "ID_YYYYMMDD-HHMMSS.summary.csv" stays within the 255
// bytes a file name may have. Nor may it begin with '=', '+', '-' or '@': a spreadsheet opening
// the results file would read the participant cell as a formula ("-2-3" as -5).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrin {

inline constexpr std::size_t kMaxParticipantIdBytes = 200;

enum class IdProblem {
    None,
    Empty,
    NotUtf8,
    PathSeparator,  // '/' or '\'
    Blank,          // any space character, the ideographic space included
    Control,        // C0, DEL and C1 controls
    NotAllowed,     // any other character that is neither a letter nor a digit, '.' included
    TooLong,        // more than kMaxParticipantIdBytes
    FormulaStart,   // '=', '+', '-' or '@' as the first character
};

struct IdCheck {
    IdProblem problem = IdProblem::None;
    char32_t character = 0;  // the first character refused, for the message
};

IdCheck CheckParticipantId(std::string_view utf8Id);

}  // namespace kestrin
