#include "stimulus/message_pattern.h"

#include <utility>

namespace kestrin {

MessagePart::MessagePart(std::string text) : text_(std::move(text)) {}

MessagePart::MessagePart(const MessagePattern& message)
    : message_(std::make_shared<const MessagePattern>(message)) {}

MessagePattern::MessagePattern(TranslatableText pattern, std::vector<MessagePart> parts)
    : pattern_(pattern), parts_(std::move(parts)) {}

MessagePattern MessagePattern::Verbatim(std::string text) {
    return MessagePattern({nullptr, "%1"}, {MessagePart(std::move(text))});
}

std::string MessagePattern::Text(const Translator& translator) const {
    std::vector<std::string> parts;
    parts.reserve(parts_.size());
    for (const MessagePart& part : parts_) {
        parts.push_back(part.Message() != nullptr ? part.Message()->Text(translator) : part.Text());
    }
    const std::string pattern =
        pattern_.context != nullptr ? translator(pattern_) : std::string(pattern_.text);
    return FillPattern(pattern, parts);
}

std::string MessagePattern::English() const {
    return Text([](const TranslatableText& pattern) { return std::string(pattern.text); });
}

ETranslatableError::ETranslatableError(const MessagePattern& message)
    : std::runtime_error(message.English()), message_(message) {}

ETranslatableError::ETranslatableError(const std::string& shown, MessagePattern message)
    : std::runtime_error(shown), message_(std::move(message)) {}

ETranslatableError::ETranslatableError(const std::string& message)
    : std::runtime_error(message), message_(MessagePattern::Verbatim(message)) {}

std::string FillPattern(std::string_view pattern, std::span<const std::string> parts) {
    std::string filled;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool marker = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
                            pattern[i + 1] <= '9';
        const auto part = marker ? static_cast<std::size_t>(pattern[i + 1] - '1') : parts.size();
        if (part < parts.size()) {
            filled += parts[part];
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}

}  // namespace kestrin
