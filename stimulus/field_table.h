#pragma once

// The field table (fields.def) as values: for each field, the name scripts and files use, the
// member of TStimulusParams it sets, the window's control and label, its default, unit and
// meaning, the panels it changes and the kind of control the window reads it from.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "stimulus/stimulus_values.h"

namespace kestrin {

// How the window holds a field: typed text that a drawing converts (and may refuse), a spin
// box that always reads as a number, or the radio group of figure kinds.
enum class FieldControl { EditBox, SpinBox, RadioGroup };

enum class FieldUnit { Pixels, GreyLevel, Degrees, None };

// The panels whose drawing uses the field's value.
enum class FieldPanels { Test, Comparison, Both };

// The member of TStimulusParams a field sets, read and written as a 32-bit value whatever the
// member's type (FigureKind is an enumeration).
struct ParamsMember {
    std::int32_t (*read)(const TStimulusParams& params);
    void (*write)(TStimulusParams& params, std::int32_t value);
};

template <auto Member>
constexpr ParamsMember MemberOf() {
    using Value = std::remove_cvref_t<decltype(std::declval<TStimulusParams&>().*Member)>;
    return ParamsMember{
        [](const TStimulusParams& params) { return static_cast<std::int32_t>(params.*Member); },
        [](TStimulusParams& params, std::int32_t value) {
            params.*Member = static_cast<Value>(value);
        }};
}

struct FieldSpec {
    std::string_view name;     // in scripts, plans, manifests and results files
    ParamsMember member;       // the value it sets
    std::string_view control;  // the window's control: Edit1, SpinEdit1, RadioGroup1, ...
    std::string_view label;    // the window's Japanese label (the radio group's title)
    std::int32_t defaultValue;
    FieldUnit unit;
    std::string_view meaning;  // in English, for the help; a radio group's meaning is its items
    FieldPanels panels;
    FieldControl reading;
};

inline constexpr auto kFieldSpecs = std::to_array<FieldSpec>({
#define KESTRIN_FIELD(name, type, defaultValue, control, label, unit, meaning, panels, reading) \
    {#name,                                                                                     \
     MemberOf<&TStimulusParams::name>(),                                                        \
     control,                                                                                   \
     label,                                                                                     \
     static_cast<std::int32_t>(defaultValue),                                                   \
     FieldUnit::unit,                                                                           \
     meaning,                                                                                   \
     FieldPanels::panels,                                                                       \
     FieldControl::reading},
#include "stimulus/fields.def"
#undef KESTRIN_FIELD
});

// The rows whose control is an edit box; they lead the table.
inline constexpr std::size_t kTextFieldCount = [] {
    std::size_t count = 0;
    while (count < kFieldSpecs.size() && kFieldSpecs[count].reading == FieldControl::EditBox) {
        ++count;
    }
    return count;
}();

static_assert(
    [] {
        for (std::size_t i = kTextFieldCount; i < kFieldSpecs.size(); ++i) {
            if (kFieldSpecs[i].reading == FieldControl::EditBox) {
                return false;
            }
        }
        return true;
    }(),
    "the edit-box fields come first in kFieldSpecs");

// "pixels", "grey level", "degrees", or "-" for none: the unit as the help gives it.
std::string_view UnitWord(FieldUnit unit);

// The caption beside the field's control in the window: "pixels", "（0黒～255白）", "度";
// empty for none.
std::string_view UnitCaption(FieldUnit unit);

// The field's meaning as the help gives it; a radio group's is the list of its kinds.
std::string FieldMeaning(const FieldSpec& spec);

// The row of the field the window holds in that control; a control that holds no field stops
// the build.
consteval const FieldSpec& FieldInControl(std::string_view control) {
    for (const FieldSpec& spec : kFieldSpecs) {
        if (spec.control == control) {
            return spec;
        }
    }
    throw "no field is held in that control";
}

}  // namespace kestrin
