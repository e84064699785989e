#pragma once

// The values one Name=VALUES argument gives its field in a set: a single text, a list "A,B,C",
// or a range "A..B" or "A..B:S" (every S-th integer from A to B, both included; S at least 1,
// 1 when left out). Every value is checked when the argument is read, by the rules plans use,
// so that nothing is drawn from a set with a bad value. A range is never spelled out, so that
// a long one costs no memory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stimulus/field_names.h"

namespace kestrin {

class FieldValues {
  public:
    // Throws EConvertError: the window's message for a text that is no integer, or says why a
    // figure kind or a range (empty, or a step below 1) does not do; every message ends with
    // " (argument 'ARGUMENT')".
    static FieldValues Parse(Field field, std::string_view values, std::string_view argument);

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
