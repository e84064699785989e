#pragma once

// The numbers a drawing is made from, once every field has been converted: the figure kind's
// numbering and the values of the fields. The field and figure-kind tables point into these;
// nothing here knows where a value came from.

#include <cstdint>

namespace kestrin {

// The kinds' numbers, as the radio group's item indexes and every file give them. The table of
// kinds (figure_kinds.h) lists them in this order with their captions and drawings.
enum TFigureKind { fkInward = 0, fkOutward = 1, fkStacked = 2, fkBrentano = 3 };

// One drawing's converted values, in pixels, degrees and grey levels: a member for each row of
// the field table (fields.def), with the row's default.
struct TStimulusParams {
#define KESTRIN_FIELD(name, type, defaultValue, ...) type name = defaultValue;
#include "stimulus/fields.def"
#undef KESTRIN_FIELD
};

}  // namespace kestrin
