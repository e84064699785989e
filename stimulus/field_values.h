#pragma once

// The values one text gives a field where several may be given: a single text, a list "A,B,C",
// or a range "A..B" or "A..B:S" (every S-th integer from A to B, both included; S at least 1,
// 1 when left out). kestrin-render's set mode reads its Name=VALUES arguments so, and a session
// plan its cells. A range is never spelled out, so that a long one costs no memory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stimulus/field_names.h"

namespace kestrin {

// Whether the text is a list or a range rather than one value.
bool IsListOrRange(std::string_view text);

class FieldValues {
  public:
    // The syntax alone. Throws EConvertError for a range whose start, end or step is no integer
    // (the window's message), whose step is below 1, or whose end is below its start; the values
    // themselves are checked by Check, or by whatever takes each of them.
    static FieldValues Parse(Field field, std::string_view values);

    // Throws, as a plan's cell of the field would (AssignCheckedFieldText), for the first value
    // that does not suit the field: of a list each value, of a range its least and its greatest,
    // which decide for the integers between them.
    void Check() const;

    Field Name() const { return field_; }
    std::uint64_t Count() const { return isRange_ ? rangeCount_ : texts_.size(); }
    // The text of the index-th value (0-based), as the field is given it.
    std::string TextAt(std::uint64_t index) const;

  private:
    explicit FieldValues(Field field) : field_(field) {}

    Field field_;
    std::vector<std::string> texts_;
    bool isRange_ = false;
    std::int64_t rangeFirst_ = 0;
    std::int64_t rangeStep_ = 1;
    std::uint64_t rangeCount_ = 0;
};

}  // namespace kestrin
