#include "experiment/method_table.h"

namespace kestrin {

std::string MethodList() {
    std::string text;
    for (const MethodSpec& spec : kMethodSpecs) {
        if (!text.empty()) {
            text += ", ";
        }
        text += spec.name;
    }
    return text;
}

}  // namespace kestrin
