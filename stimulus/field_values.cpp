#include "stimulus/field_values.h"

#include "stimulus/field_texts.h"
#include "stimulus/text_to_int.h"

namespace kestrin {
namespace {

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

bool IsListOrRange(std::string_view text) {
    return text.find(',') != std::string_view::npos || text.find("..") != std::string_view::npos;
}

FieldValues FieldValues::Parse(Field field, std::string_view values) {
    FieldValues parsed(field);
    const std::size_t dots = values.find("..");
    if (dots == std::string_view::npos) {
        for (const std::string_view item : SplitList(values)) {
            parsed.texts_.emplace_back(item);
        }
        return parsed;
    }
    const std::string_view rest = values.substr(dots + 2);
    const std::size_t colon = rest.find(':');
    const std::int64_t first = TextToInt(values.substr(0, dots));
    const std::int64_t last = TextToInt(rest.substr(0, colon));
    const std::int64_t step =
        colon == std::string_view::npos ? 1 : TextToInt(rest.substr(colon + 1));
    if (step < 1) {
        throw EConvertError(
            MessagePattern(Translatable("FieldValues", "the step of a range must be 1 or more")));
    }
    if (last < first) {
        throw EConvertError(MessagePattern(
            Translatable("FieldValues", "the range %1 is empty: its end is below its start"),
            {std::string(values)}));
    }
    parsed.isRange_ = true;
    parsed.rangeFirst_ = first;
    parsed.rangeStep_ = step;
    parsed.rangeCount_ = static_cast<std::uint64_t>((last - first) / step) + 1;
    return parsed;
}

void FieldValues::Check() const {
    FieldTexts scratch;
    if (!isRange_) {
        for (const std::string& text : texts_) {
            AssignCheckedFieldText(scratch, field_, text);
        }
        return;
    }
    AssignCheckedFieldText(scratch, field_, TextAt(0));
    AssignCheckedFieldText(scratch, field_, TextAt(rangeCount_ - 1));
}

std::string FieldValues::TextAt(std::uint64_t index) const {
    if (!isRange_) {
        return texts_[static_cast<std::size_t>(index)];
    }
    return std::to_string(rangeFirst_ + static_cast<std::int64_t>(index) * rangeStep_);
}

}  // namespace kestrin
