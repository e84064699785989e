#include "stimulus/field_table.h"

#include "stimulus/figure_kinds.h"

namespace kestrin {

std::string_view UnitWord(FieldUnit unit) {
    switch (unit) {
        case FieldUnit::Pixels:
            return "pixels";
        case FieldUnit::GreyLevel:
            return "grey level";
        case FieldUnit::Degrees:
            return "degrees";
        case FieldUnit::None:
            return "-";
    }
    return "-";
}

std::string_view UnitCaption(FieldUnit unit) {
    switch (unit) {
        case FieldUnit::Pixels:
            return "pixels";
        case FieldUnit::GreyLevel:
            return "（0黒～255白）";
        case FieldUnit::Degrees:
            return "度";
        case FieldUnit::None:
            return "";
    }
    return "";
}

std::string FieldMeaning(const FieldSpec& spec) {
    if (spec.reading == FieldControl::RadioGroup) {
        return FigureKindList();
    }
    return std::string(spec.meaning);
}

}  // namespace kestrin
