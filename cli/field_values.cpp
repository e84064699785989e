/*
 * Turns a Name=VALUES argument into a FieldValues. A list is split at commas, and each item is
 * checked and kept as text. A range is stored only as its first value, step and count. Every check
 * runs inside AtArgument, so any runtime_error comes back as EConvertError naming the argument.
 * TextAt then gives the index-th text, computing range values when asked.
 */
#include "cli/field_values.h"

#include "stimulus/text_to_int.h"

namespace kestrin {
namespace {

// Runs check, adding where the text came from to any message it throws.
template <typename Check>
void AtArgument(std::string_view argument, Check check) {
    const std::string where = " (argument '" + std::string(argument) + "')";
    try {
        check();
    } catch (const std::runtime_error& error) {
        throw EConvertError(error.what() + where);
    }
}

// Empty items are kept: "a,,b" gives three items, so an empty one is still checked and can fail.
std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> items;
    for (;;) {
        const std::size_t comma = text.find(',');
        items.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return items;
        }
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

FieldValues FieldValues::Parse(Field field, std::string_view values, std::string_view argument) {
    FieldValues parsed(field);
    // Any ".." makes the text a range; otherwise it is a list, possibly of one item.
    const std::size_t dots = values.find("..");
    if (dots == std::string_view::npos) {
        AtArgument(argument, [&] {
            // The scratch texts only absorb the assignments; they serve solely to run the field's
            // checks.
            FieldTexts scratch;
            for (const std::string_view item : SplitList(values)) {
                AssignCheckedFieldText(scratch, field, item);
                parsed.texts_.emplace_back(item);
            }
        });
        return parsed;
    }
    AtArgument(argument, [&] {
        const std::string_view rest = values.substr(dots + 2);
        const std::size_t colon = rest.find(':');
        const std::int64_t first = TextToInt(values.substr(0, dots));
        const std::int64_t last = TextToInt(rest.substr(0, colon));
        const std::int64_t step =
            colon == std::string_view::npos ? 1 : TextToInt(rest.substr(colon + 1));
        if (step < 1) {
            throw EConvertError("the step of a range must be 1 or more");
        }
        if (last < first) {
            throw EConvertError("the range " + std::string(values) +
                                " is empty: its end is below its start");
        }
        parsed.isRange_ = true;
        parsed.rangeFirst_ = first;
        parsed.rangeStep_ = step;
        // For "5..20:4" this is (20-5)/4+1 = 4 values: 5, 9, 13, 17. The end is included only when
        // the step lands on it.
        parsed.rangeCount_ = static_cast<std::uint64_t>((last - first) / step) + 1;
        // The least and the greatest value decide whether every value suits the field.
        FieldTexts scratch;
        // Only the two ends are checked, since the least and the greatest value decide for the
        // whole range.
        AssignCheckedFieldText(scratch, field, parsed.TextAt(0));
        AssignCheckedFieldText(scratch, field, parsed.TextAt(parsed.rangeCount_ - 1));
    });
    return parsed;
}

std::string FieldValues::TextAt(std::uint64_t index) const {
    if (!isRange_) {
        return texts_[index];
    }
    // Range values are computed on demand, so a long range never stores its texts.
    return std::to_string(rangeFirst_ + static_cast<std::int64_t>(index) * rangeStep_);
}

}  // namespace kestrin
