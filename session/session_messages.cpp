/*
 * Builds the session's user-facing texts in the installed language. Fixed phrases go through
 * QCoreApplication::translate, while figure-kind names, method names and instructions are picked
 * from their tables by comparing SessionLanguage() with "ja". ID refusals name the character
 * through Shown, file errors append the system's reason through WithReason, and reader messages
 * fill their patterns through a callback. The language is read at each call, so the table columns
 * are the Japanese ones until another language is installed.
 */
#include "session/session_messages.h"

#include <QCoreApplication>
#include <cstring>

#include "experiment/session_plan.h"
#include "save/file_save.h"
#include "session/session_language.h"

namespace kestrin {
namespace {

QString WithReason(const QString& message, int errorNumber) {
    // An error number of 0 means there is no system reason, so the message stays bare. Otherwise,
    // for example with ENOENT, it gains ": " and strerror's text in the local encoding.
    if (errorNumber == 0) {
        return message;
    }
    return message + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errorNumber));
}

QString Shown(char32_t character) {
    // C0 controls, DEL and the C1 range are written as code points, because quoting them would
    // show nothing readable. For example, 0x1B becomes "U+001b": four digits, zero-padded,
    // lower-case hex. Any other character is quoted, so '/' becomes "'/'".
    if (character < 0x20 || (character >= 0x7F && character <= 0x9F)) {
        return QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0'));
    }
    const char32_t text[] = {character};
    return QStringLiteral("'%1'").arg(QString::fromUcs4(text, 1));
}

}  // namespace

QString ParticipantIdMessage(const IdCheck& check) {
    // None yields an empty string, which callers take as acceptance. Each other problem gets its
    // own sentence, and those about a particular character pass check.character through Shown.
    switch (check.problem) {
        case IdProblem::None:
            return {};
        case IdProblem::Empty:
            return QCoreApplication::translate("SessionMessages", "The participant ID is empty.");
        case IdProblem::NotUtf8:
            return QCoreApplication::translate("SessionMessages",
                                               "The participant ID is not valid UTF-8 text.");
        case IdProblem::PathSeparator:
            return QCoreApplication::translate(
                       "SessionMessages",
                       "The participant ID may not contain %1 (a path separator).")
                .arg(Shown(check.character));
        case IdProblem::Blank:
            return QCoreApplication::translate("SessionMessages",
                                               "The participant ID may not contain blanks.");
        case IdProblem::Control:
            return QCoreApplication::translate(
                       "SessionMessages",
                       "The participant ID may not contain control characters (%1).")
                .arg(Shown(check.character));
        // The limit is kMaxParticipantIdBytes, counted in UTF-8 bytes rather than characters.
        case IdProblem::TooLong:
            return QCoreApplication::translate(
                       "SessionMessages",
                       "The participant ID is too long for a file name: at most %1 bytes of "
                       "UTF-8.")
                .arg(kMaxParticipantIdBytes);
        case IdProblem::FormulaStart:
            return QCoreApplication::translate(
                       "SessionMessages",
                       "The participant ID may not begin with %1: a spreadsheet would read it as "
                       "a formula.")
                .arg(Shown(check.character));
        case IdProblem::NotAllowed:
            // NotAllowed leaves the switch and shares the closing return with any value the switch
            // has no case for, so every path yields a sentence.
            break;
    }
    return QCoreApplication::translate(
               "SessionMessages",
               "The participant ID may contain only letters, digits, - and _, not %1.")
        .arg(Shown(check.character));
}

// Both names are the kinds' table's: the window's caption is the Japanese name, so a kind
// added to the table is named in both languages with no translation to forget.
QString FigureKindName(int kind) {
    // An unknown kind is shown as its number: a kind 7 with no table entry gives "7".
    if (const FigureKindSpec* spec = FindFigureKind(kind)) {
        // Only "ja" selects the caption; "en" or any other installed language gets the table's
        // name. The caption is converted by data and size, so nothing past its end is read.
        if (SessionLanguage() == QStringLiteral("ja")) {
            return QString::fromUtf8(spec->caption.data(),
                                     static_cast<qsizetype>(spec->caption.size()));
        }
        return QString::fromUtf8(spec->name);
    }
    return QString::number(kind);
}

// Both names are the methods' table's, as the figure kinds' are theirs.
QString MethodName(Method method) {
    // The name is a string_view converted by data and size; any language but "ja" takes the
    // English column.
    const MethodSpec& spec = SpecOf(method);
    const std::string_view name =
        SessionLanguage() == QStringLiteral("ja") ? spec.japaneseName : spec.englishName;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// This uses the same choice of column as MethodName. An empty text in the table yields an empty
// QString.
QString MethodInstruction(Method method) {
    const MethodSpec& spec = SpecOf(method);
    const std::string_view text = SessionLanguage() == QStringLiteral("ja")
                                      ? spec.japaneseInstruction
                                      : spec.englishInstruction;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// QString::arg replaces the lowest-numbered placeholder left, so the three calls fill %1, %2 and
// %3 in that order even though %3 appears first in the text. A translation may therefore move the
// placeholders freely.
QString SessionUsage() {
    return QCoreApplication::translate(
               "SessionMessages",
               "Usage:\n"
               "  kestrin-session [--participant ID] [--method M] [--plan FILE] [--repeats N]\n"
               "                  [--seed N] [--reversals N] [--staircase-trials N]\n"
               "                  [--results DIR] [--interval MS] [--resume] [--lang ja|en]\n"
               "  kestrin-session --summary FILE.csv [FILE.csv ...] [-o OUT.svg|OUT.png]\n"
               "  kestrin-session --help | --version\n"
               "\n"
               "Runs a session: each figure of the plan is shown and the observer responds by\n"
               "the method; every response is written to ID_YYYYMMDD-HHMMSS.csv at once.\n"
               "  magnitude   types the test length as a number (the comparison is 100), Enter\n"
               "  adjustment  sets the comparison's length with Left/Right (1 pixel),\n"
               "              Shift+Left/Right (10) or the mouse wheel (1 a notch), Enter\n"
               "  constant    Right if the comparison looks longer, Left if shorter, for each\n"
               "              plan row's comparison length\n"
               "  staircase   the same keys; two staircases per plan row set the length\n"
               "\n"
               "  --participant ID  the observer (letters, digits, - and _); without it a setup\n"
               "                    page asks for every value\n"
               "  --method M        %3 (default magnitude)\n"
               "  --plan FILE       conditions as a CSV plan (default: %1 figure kinds x fin\n"
               "                    angles %2)\n"
               "  --repeats N       times each condition is shown (default 2; not for staircase)\n"
               "  --seed N          seed of the shuffled order (default: drawn, then recorded)\n"
               "  --reversals N     staircase: each stops after N reversals (default 12)\n"
               "  --staircase-trials N  staircase: each stops after N trials (default 60)\n"
               "  --results DIR     folder of the results files (default: Documents/Kestrin6)\n"
               "  --interval MS     blank panels after each answer (default 500)\n"
               "  --resume          go on with the newest unfinished session without asking\n"
               "  --lang ja|en      language of the texts\n"
               "  --summary         table and plot of results files; several participants'\n"
               "                    files are pooled, each method in a table of its own\n"
               "  -o OUT            with --summary: write the plot as SVG or PNG\n"
               "  --pool-sessions   with --summary: a participant's sessions taken together\n"
               "\n"
               "Exit status: 0 done, 1 a file could not be written, 2 a bad plan,\n"
               "64 a bad command line or participant ID, 65 a file that is no results file\n"
               "or results of different plans, 69 no display for the window.\n")
        .arg(kFigureKinds.size())
        .arg(QString::fromStdString(BuiltinFinAngleList()))
        .arg(QString::fromStdString(MethodList()));
}

QString TryHelpLine() {
    return QCoreApplication::translate("SessionMessages", "Try 'kestrin-session --help'.");
}

QString TranslatedMessage(const MessagePattern& message) {
    // Text asks the callback for each translatable piece of the pattern. Each piece is translated
    // in its own context and returned as UTF-8 for Text to assemble.
    return QString::fromStdString(message.Text([](const TranslatableText& pattern) {
        return QCoreApplication::translate(pattern.context, pattern.text).toStdString();
    }));
}

QString FileErrorMessage(const std::exception& error) {
    // The casts are tried in order and the first match wins. Only the create error names a path;
    // both file errors add their error number through WithReason, so a number of 0 leaves just the
    // sentence.
    if (const auto* create = dynamic_cast<const EFCreateError*>(&error)) {
        return WithReason(
            QCoreApplication::translate("SessionMessages", "cannot create the file %1")
                .arg(QString::fromStdString(create->Path())),
            create->ErrorNumber());
    }
    if (const auto* write = dynamic_cast<const EWriteError*>(&error)) {
        return WithReason(
            QCoreApplication::translate("SessionMessages", "a write to a file failed"),
            write->ErrorNumber());
    }
    if (const auto* translatable = dynamic_cast<const ETranslatableError*>(&error)) {
        return TranslatedMessage(translatable->Message());
    }
    // Any other exception shows its what() text untranslated, read as UTF-8.
    return QString::fromStdString(error.what());
}

QString DisplayNeededMessage() {
    return QCoreApplication::translate(
        "SessionMessages",
        "a display is needed to show the window: set DISPLAY or WAYLAND_DISPLAY (--summary "
        "needs none)");
}

// The depth is inserted as given, so a 16-bit screen reads "this display shows 16-bit colour".
QString InexactColourMessage(int depth) {
    return QCoreApplication::translate(
               "SessionMessages",
               "this display shows %1-bit colour: greys other than 0 and 255 are not shown "
               "exactly, so the figures differ from their numbers; use a 24-bit display. The "
               "session notes it beside its results file.")
        .arg(depth);
}

}  // namespace kestrin
