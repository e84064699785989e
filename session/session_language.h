#pragma once

// The session's language: Japanese unless --lang en is given or the system's locale names
// another language (the C and POSIX locales name none and keep Japanese). The English and
// Japanese texts are compiled into the program from session/translations/; Qt's own texts (its
// buttons and dialogs) come from the translations installed with Qt (qtbase_ja.qm).

#include <QString>
#include <optional>
#include <string>

namespace kestrin {

// "ja" or "en".
QString ChooseSessionLanguage(const std::optional<std::string>& requested);

// Installs the language's translation in the running application.
void InstallSessionLanguage(const QString& language);

// The language installed last: "ja" before any is.
QString SessionLanguage();

}  // namespace kestrin
