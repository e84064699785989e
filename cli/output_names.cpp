/*
 * Parses a --name pattern into pieces, each holding literal text followed by an optional
 * placeholder. It expands those pieces for each stimulus and checks whether a finished name can be
 * one of the set's files. Parse always ends with one more piece that holds only the trailing
 * literal, so Expand only concatenates each piece's literal and value in order.
 */
#include "cli/output_names.h"

#include "cli/render_arguments.h"

namespace kestrin {

NamePattern NamePattern::Parse(std::string_view pattern) {
    NamePattern parsed;
    Piece piece;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            throw EUsageError("--name '" + std::string(pattern) + "': a '}' closes no placeholder");
        }
        if (c != '{') {
            piece.literal += c;
            continue;
        }
        // Searching from i finds the first '}' after this '{'. A '{' that comes before it means
        // nesting, as in "{a{b}", which is refused as never closed.
        const std::size_t close = pattern.find('}', i);
        const std::size_t nextOpen = pattern.find('{', i + 1);
        if (close == std::string_view::npos || nextOpen < close) {
            throw EUsageError("--name '" + std::string(pattern) + "': a '{' is never closed");
        }
        const std::string_view name = pattern.substr(i + 1, close - i - 1);
        piece.isPlaceholder = true;
        // {index} keeps field empty while isPlaceholder is set; that is how Expand tells it apart
        // from the final, literal-only piece.
        if (name != "index") {
            piece.field = FieldByName(name);
            if (!piece.field) {
                throw EUsageError("--name '" + std::string(pattern) + "': unknown placeholder '{" +
                                  std::string(name) + "}'");
            }
        }
        parsed.pieces_.push_back(piece);
        piece = Piece{};
        // The loop's ++i then resumes just past the '}'.
        i = close;
    }
    parsed.pieces_.push_back(piece);
    return parsed;
}

std::string NamePattern::Expand(std::uint64_t number, std::uint64_t setSize,
                                const TStimulusParams& drawn) const {
    std::string name;
    for (const Piece& piece : pieces_) {
        name += piece.literal;
        if (piece.field) {
            name += std::to_string(FieldValue(drawn, *piece.field));
        } else if (piece.isPlaceholder) {
            name += PaddedIndex(number, setSize);
        }
    }
    return name;
}

// The width is the digit count of setSize: number 7 in a set of 120 gives "007". A number already
// that wide or wider is left unpadded.
std::string PaddedIndex(std::uint64_t number, std::uint64_t setSize) {
    std::string digits = std::to_string(number);
    const std::size_t width = std::to_string(setSize).size();
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return digits;
}

std::optional<std::string> NameProblem(std::string_view name) {
    if (name.empty()) {
        return "an empty name";
    }
    if (name.find('/') != std::string_view::npos) {
        return "the name '" + std::string(name) + "' leaves the folder (it holds a '/')";
    }
    if (name == "." || name == "..") {
        return "the name '" + std::string(name) + "' leaves the folder (it names a folder)";
    }
    if (name.find('\0') != std::string_view::npos) {
        return "a name holding a zero byte";
    }
    if (name == kManifestName) {
        return "the name '" + std::string(name) + "' is the set's manifest";
    }
    return std::nullopt;
}

}  // namespace kestrin
