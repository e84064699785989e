#pragma once

// The names of a set's files. A --name pattern holds literal text and placeholders: {index},
// the stimulus's 1-based number zero-padded to the width of the set's size, and {FieldName},
// the value that field is drawn with. Braces appear only around placeholders.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stimulus/field_names.h"
#include "stimulus/stimulus_params.h"

namespace kestrin {

inline constexpr std::string_view kManifestName = "manifest.csv";

class NamePattern {
  public:
    // Throws EUsageError for an unknown placeholder or a brace that opens or closes none.
    static NamePattern Parse(std::string_view pattern);

    // The name of stimulus number (1-based) in a set of setSize.
    std::string Expand(std::uint64_t number, std::uint64_t setSize,
                       const TStimulusParams& drawn) const;

  private:
    struct Piece {
        std::string literal;         // text before the placeholder
        std::optional<Field> field;  // the placeholder's field; none for {index}
        bool isPlaceholder = false;
    };
    std::vector<Piece> pieces_;
};

// number zero-padded to the number of digits of setSize.
std::string PaddedIndex(std::uint64_t number, std::uint64_t setSize);

// Why name cannot be the name of one of a set's files (empty, holding a "/", a dot folder, the
// manifest's name), or nothing when it can.
std::optional<std::string> NameProblem(std::string_view name);

}  // namespace kestrin
