#include "stimulus/figure_kinds.h"

namespace kestrin {

std::string FigureKindList() {
    std::string text;
    for (const FigureKindSpec& spec : kFigureKindSpecs) {
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(spec.kind) + " " + std::string(spec.shortName);
    }
    return text;
}

}  // namespace kestrin
