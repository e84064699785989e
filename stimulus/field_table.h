#pragma once

// The one table of fields: for each of the thirteen, the name scripts and files use, the value
// of TStimulusParams it sets, the window's control and label, its default, unit and meaning,
// the panels it changes and the kind of control the window reads it from. The order of the
// rows is the order of everything else: the Field and TextField enumerations, the test
// drawing's reading order, the columns of manifests and results files, the help's list. The
// edit-box rows come first, so that the text fields are the table's first rows.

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
    {"ShaftLength", MemberOf<&TStimulusParams::ShaftLength>(), "Edit1",
     "被誘導領域（主線）の長さ（横）", 150, FieldUnit::Pixels,
     "horizontal length of the test shaft", FieldPanels::Test, FieldControl::EditBox},
    {"ShaftWidth", MemberOf<&TStimulusParams::ShaftWidth>(), "Edit2",
     "被誘導領域（主線）の幅（縦）", 1, FieldUnit::Pixels, "vertical thickness of the test shaft",
     FieldPanels::Test, FieldControl::EditBox},
    {"FrameGrey", MemberOf<&TStimulusParams::FrameGrey>(), "Edit5",
     "被誘導領域（主線）の枠の明るさ", 0, FieldUnit::GreyLevel,
     "grey of the shaft's outline (and the bar's)", FieldPanels::Both, FieldControl::EditBox},
    {"InnerGrey", MemberOf<&TStimulusParams::InnerGrey>(), "Edit6",
     "被誘導領域（主線）の中の明るさ", 255, FieldUnit::GreyLevel,
     "grey of the shaft's interior (and the bar's)", FieldPanels::Both, FieldControl::EditBox},
    {"FinGrey", MemberOf<&TStimulusParams::FinGrey>(), "Edit9", "矢羽の明るさ", 0,
     FieldUnit::GreyLevel, "grey of the fins", FieldPanels::Test, FieldControl::EditBox},
    {"FrameThickness", MemberOf<&TStimulusParams::FrameThickness>(), "Edit7",
     "被誘導領域（主線）の枠の太さ", 1, FieldUnit::Pixels,
     "pen width of the outline; 0 or less: none", FieldPanels::Both, FieldControl::EditBox},
    {"FinThickness", MemberOf<&TStimulusParams::FinThickness>(), "Edit8", "矢羽の太さ", 1,
     FieldUnit::Pixels, "pen width of the fins; 0 or less: invisible fins", FieldPanels::Test,
     FieldControl::EditBox},
    {"FinLength", MemberOf<&TStimulusParams::FinLength>(), "Edit10", "矢羽の長さ", 50,
     FieldUnit::Pixels, "length of each fin", FieldPanels::Test, FieldControl::EditBox},
    {"FinAngle", MemberOf<&TStimulusParams::FinAngle>(), "Edit11", "矢羽の角度", 30,
     FieldUnit::Degrees, "angle between each fin and the shaft", FieldPanels::Test,
     FieldControl::EditBox},
    {"PairGap", MemberOf<&TStimulusParams::PairGap>(), "Edit12", "2つ上下の場合のgap", 150,
     FieldUnit::Pixels, "vertical distance between the stacked shafts", FieldPanels::Test,
     FieldControl::EditBox},
    {"FigureKind", MemberOf<&TStimulusParams::FigureKind>(), "RadioGroup1", "テスト図形の種類", 0,
     FieldUnit::None, "", FieldPanels::Test, FieldControl::RadioGroup},
    {"ComparisonLength", MemberOf<&TStimulusParams::ComparisonLength>(), "SpinEdit1",
     "比較刺激の横の長さ", 150, FieldUnit::Pixels, "horizontal length of the comparison bar",
     FieldPanels::Comparison, FieldControl::SpinBox},
    {"ComparisonHeight", MemberOf<&TStimulusParams::ComparisonHeight>(), "SpinEdit2",
     "比較刺激の縦の長さ", 1, FieldUnit::Pixels, "vertical thickness of the comparison bar",
     FieldPanels::Comparison, FieldControl::SpinBox},
});

// The row of the field of that name; the enumerations are built from it, so a name that is no
// row stops the build.
consteval std::size_t FieldRow(std::string_view name) {
    for (std::size_t i = 0; i < kFieldSpecs.size(); ++i) {
        if (kFieldSpecs[i].name == name) {
            return i;
        }
    }
    throw "no field of that name";
}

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

static_assert(
    [] {
        const TStimulusParams defaults;
        for (const FieldSpec& spec : kFieldSpecs) {
            if (spec.member.read(defaults) != spec.defaultValue) {
                return false;
            }
        }
        return true;
    }(),
    "each field's default is the one TStimulusParams starts with");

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
