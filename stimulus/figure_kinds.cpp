#include "stimulus/figure_kinds.h"

namespace kestrin {

std::string FigureKindNumbers() {
    std::string text;
    for (std::size_t i = 0; i < kFigureKindSpecs.size(); ++i) {
        if (i > 0) {
            text += i + 1 == kFigureKindSpecs.size() ? " or " : ", ";
        }
        text += std::to_string(kFigureKindSpecs[i].kind);
    }
    return text;
}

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
