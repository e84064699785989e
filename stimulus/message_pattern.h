#pragma once

// A message kept as an English pattern and the parts that fill it, so that a program that speaks
// more than one language can translate the pattern before filling it in. The readers of field
// texts, plans and results files word their errors so for every program: what() stays the
// English text (or the window's own wording) that the renderer, the web engine and the Python
// module show, and the session says the same in its user's language. A part is text shown as it
// is (a file name, a number, a cell) or a message of its own: a plan's error about a cell holds
// the cell's problem.

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// An English pattern with %1 ... %9 and the context its translation is filed under.
struct TranslatableText {
    const char* context = nullptr;
    const char* text = "";
};

// Marks a pattern for translation. The session's lupdate takes Translatable for
// QT_TRANSLATE_NOOP (session/CMakeLists.txt), so that every pattern written with it reaches the
// translation files from the one place that throws it.
constexpr TranslatableText Translatable(const char* context, const char* text) {
    return {context, text};
}

class MessagePattern;

// Text shown as it is, or a message of its own; both convert implicitly, so that a list of
// parts reads as the texts it holds.
class MessagePart {
  public:
    MessagePart(std::string text);
    MessagePart(const MessagePattern& message);

    const std::string& Text() const { return text_; }
    // Nothing for a text part.
    const MessagePattern* Message() const { return message_.get(); }

  private:
    std::string text_;
    std::shared_ptr<const MessagePattern> message_;
};

class MessagePattern {
  public:
    // Gives each pattern in the language wanted, as UTF-8.
    using Translator = std::function<std::string(const TranslatableText&)>;

    explicit MessagePattern(TranslatableText pattern, std::vector<MessagePart> parts = {});

    // A text with nothing to translate.
    static MessagePattern Verbatim(std::string text);

    // Each pattern through translator, filled with its parts.
    std::string Text(const Translator& translator) const;
    std::string English() const;

  private:
    TranslatableText pattern_;
    std::vector<MessagePart> parts_;
};

// An error whose message can be said in another language; what() is the message in English
// unless the error gives its own wording.
class ETranslatableError : public std::runtime_error {
  public:
    explicit ETranslatableError(const MessagePattern& message);
    // what() is shown: the wording that programs have always given this error.
    ETranslatableError(const std::string& shown, MessagePattern message);
    // A message worded elsewhere, with nothing to translate.
    explicit ETranslatableError(const std::string& message);

    const MessagePattern& Message() const { return message_; }

  private:
    MessagePattern message_;
};

// pattern with each %1 ... %9 replaced by parts[0] ... parts[8], in one pass, so that a part
// holding "%2" stays as typed.
std::string FillPattern(std::string_view pattern, std::span<const std::string> parts);

}  // namespace kestrin
