#include "export/image_format.h"

#include <algorithm>
#include <cctype>

namespace kestrin {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::optional<ImageFormat> FormatByWord(std::string_view word) {
    for (const FormatSpec& spec : kFormatSpecs) {
        if (word == spec.word) {
            return spec.format;
        }
    }
    return std::nullopt;
}

std::string FormatWords(std::string_view separator) {
    std::string words;
    for (const FormatSpec& spec : kFormatSpecs) {
        if (!words.empty()) {
            words += separator;
        }
        words += spec.word;
    }
    return words;
}

std::string FormatChoice() {
    std::string words;
    for (std::size_t i = 0; i < kFormatSpecs.size(); ++i) {
        if (i > 0) {
            words += i + 1 == kFormatSpecs.size() ? " or " : ", ";
        }
        words += kFormatSpecs[i].word;
    }
    return words;
}

std::string_view NameExtension(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = last.find_last_of('.');
    return dot == std::string_view::npos ? std::string_view{} : last.substr(dot + 1);
}

std::optional<ImageFormat> FormatOfName(std::string_view name) {
    const std::string_view extension = NameExtension(name);
    for (const FormatSpec& spec : kFormatSpecs) {
        if (SameIgnoringCase(extension, spec.extension)) {
            return spec.format;
        }
    }
    return std::nullopt;
}

bool HasForeignExtension(std::string_view name) {
    return !NameExtension(name).empty() && !FormatOfName(name);
}

std::vector<std::uint8_t> EncodeImage(const Raster& raster, ImageFormat format) {
    return FormatSpecOf(format).encode(raster);
}

}  // namespace kestrin
