/*
 * Keeps the chosen language in a function-local static so that SessionLanguage can report it. It
 * installs two translators for that language: the program's own from resources and Qt's from its
 * installed translations.
 */
#include "session/session_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kestrin {
namespace {

QString& InstalledLanguage() {
    static QString language = QStringLiteral("ja");
    return language;
}

}  // namespace

QString ChooseSessionLanguage(const std::optional<std::string>& requested) {
    // A requested language is returned unchanged. Without one, a German locale gives "en" and the
    // C locale gives "ja".
    if (requested) {
        return QString::fromStdString(*requested);
    }
    const QLocale::Language system = QLocale::system().language();
    const bool japaneseOrNone =
        system == QLocale::Japanese || system == QLocale::C || system == QLocale::AnyLanguage;
    return japaneseOrNone ? QStringLiteral("ja") : QStringLiteral("en");
}

void InstallSessionLanguage(const QString& language) {
    InstalledLanguage() = language;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // A translator that fails to load is not installed, but it stays owned by the application
    // object.
    if (translator->load(QStringLiteral(":/i18n/kestrin-session_%1.qm").arg(language))) {
        QCoreApplication::installTranslator(translator);
    }
    // Qt's own texts: standard buttons, file dialogs, the line edit's menu.
    auto* qtTexts = new QTranslator(QCoreApplication::instance());
    if (qtTexts->load(QStringLiteral("qtbase_") + language,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTexts);
    }
}

QString SessionLanguage() {
    return InstalledLanguage();
}

}  // namespace kestrin
