#pragma once

// The text of an error report as both programs show it, shared so that the window's box and
// the renderer's message end alike.

#include <string>

namespace kestrin {

// An error report's text: the message with one "." appended when its last character is coded
// above "." (every letter, digit and Japanese character is; in UTF-8 so is every byte that ends
// a multi-byte character).
inline std::string ErrorReportText(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message.push_back('.');
    }
    return message;
}

}  // namespace kestrin
