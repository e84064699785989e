/*
 * Builds the help and version texts. The help is the usage block, then two lines for each field in
 * kFieldSpecs, then the remaining notes. Afterwards the @…@ tokens are replaced with lists taken
 * from the format and field tables, so the text follows those tables. The version line uses
 * KESTRIN_VERSION, which the build must define or compilation stops.
 */
#include "cli/render_help.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "export/image_format.h"
#include "stimulus/count_word.h"
#include "stimulus/field_table.h"

#ifndef KESTRIN_VERSION
#error "KESTRIN_VERSION is defined by the build from the project's version"
#endif

namespace kestrin {
namespace {

// Tokens such as @words|@, @default@ and @extensions@ are filled in by WithTableLists. Any text
// here that matches a token is replaced, wherever it appears.
constexpr const char* kUsage =
    "Usage: kestrin-render [--comparison] [--format @words|@] -o FILE [Name=VALUE ...]\n"
    "       kestrin-render --set DIR [--plan FILE.csv] [--format @words|@] [--name PATTERN]\n"
    "                      [--jobs N] [--comparison] [--ppd N] [--quiet] [--strict]\n"
    "                      [Name=VALUES ...]\n"
    "       kestrin-render --verify DIR [--comparison] [--format @words|@]\n"
    "       kestrin-render --help | --version\n"
    "\n"
    "Draws the stimuli as the Kestrin6 window does after a click of its draw button and writes\n"
    "the test panel (or, with --comparison, the comparison panel) as a 400 x 400 picture: a\n"
    "24-bit BMP, byte for byte the window's save, or a lossless 8-bit RGB PNG.\n"
    "\n"
    "Options:\n"
    "  -o, --output=FILE   write one picture to FILE; - writes it to standard output (never\n"
    "                      to a terminal); FILE's extension (@extensions@) chooses the\n"
    "                      format, and any other extension needs --format\n"
    "      --comparison    write the comparison panel instead of the test panel\n"
    "      --format=F      @words or@ (default: @default@, or what the file's name ends in)\n"
    "      --set=DIR       write a set of pictures and DIR/manifest.csv; DIR is created\n"
    "      --plan=FILE     with --set: one stimulus per data row of a CSV file\n"
    "      --name=PATTERN  with --set: file names from {index} and {FieldName} placeholders\n"
    "      --jobs=N        with --set: render on N threads (default: one per core)\n"
    "      --ppd=N         with --set: screen pixels per degree of visual angle, for the\n"
    "                      manifest's *_deg columns\n"
    "      --quiet         with --set: no progress bar\n"
    "      --strict        with --set: a file that comes out other than its plan's sha256\n"
    "                      stops the run (exit 2) instead of a warning\n"
    "      --verify=DIR    check every file of DIR against DIR/manifest.csv, writing\n"
    "                      nothing (--comparison, --format stand in for an old manifest)\n"
    "  -h, --help          show this help and exit\n"
    "      --version       show the version and exit\n"
    "  --                  end of the options\n";

// Printed after the field table; uses the same tokens, including @count@ for the number of fields.
constexpr const char* kRest =
    "\n"
    "A field not named keeps the window's default. Single mode takes each VALUE as the window\n"
    "takes typed text: leading blanks, then a decimal integer or a hexadecimal one ($FF, 0xFF).\n"
    "\n"
    "Set values (--set, without --plan):\n"
    "  Name=A          one value\n"
    "  Name=A,B,C      a list of values\n"
    "  Name=A..B       every integer from A to B, both included\n"
    "  Name=A..B:S     every S-th integer from A to B (S at least 1)\n"
    "  The set is every combination, the first field named varying slowest, like nested loops.\n"
    "  Every value is checked before anything is written.\n"
    "\n"
    "Plans (--plan FILE.csv): a CSV file (RFC 4180, a header row of field names, CRLF or LF,\n"
    "UTF-8); each data row is one stimulus. An optional `file` column names its file. A\n"
    "manifest's columns format (@words, @), panel (test, comparison), ppd and sha256 are read\n"
    "too, so a manifest is a plan; *_deg is passed over. An option that disagrees with such a\n"
    "cell is an error; a file other than its row's sha256 gets a warning naming the row.\n"
    "Name=VALUE arguments set the fields the plan has no column for. A plan needs a row.\n"
    "\n"
    "Names: the plan's file cell, else --name PATTERN ({index} is the 1-based number, zero-\n"
    "padded to the width of the set's size; {FieldName} the value drawn, e.g.\n"
    "'k{FigureKind}_a{FinAngle}.png'), else {index} and the format's extension. A name's\n"
    "extension (@extensions@) chooses its format (--format or the plan's format, if given,\n"
    "must agree); any other extension needs one of them. A name with a '/', '.' or '..', one\n"
    "longer than the file system takes, the plan's own file, or a name used twice stops the\n"
    "run before anything is written.\n"
    "\n"
    "DIR/manifest.csv, written last: file, the @count@ fields as drawn, sha256 of the file,\n"
    "format, panel, and with --ppd N also ppd, ShaftLength_deg, FinLength_deg and\n"
    "ComparisonLength_deg: the size in pixels divided by N, with 4 decimals.\n"
    "`--plan DIR/manifest.csv --set DIR2` writes the same files and manifest again. A run\n"
    "locks DIR; each file is replaced by a new one, never written through other hard links.\n"
    "\n"
    "Exit status:\n"
    "  0   success\n"
    "  1   a file or folder could not be written (the message gives the system's reason)\n"
    "  2   a value that does not convert, a plan that cannot be read, or a bad or repeated\n"
    "      name, a plan with no rows; nothing is written (--strict: a sha256 that differs)\n"
    "  3   a set or plan too large for the machine's memory; nothing is written\n"
    "  4   --verify: a file differs from its manifest\n"
    "  64  a command line that forms no request (unknown option or field, a missing or\n"
    "      repeated option, -o - to a terminal, -o FILE of no image format's extension)\n";

// The lists of formats and the count of fields in the texts above, from the tables.
std::string WithTableLists(std::string text) {
    // Each extension gets a leading dot, and the extensions are joined with ", ".
    std::string extensions;
    for (const FormatSpec& spec : kFormatSpecs) {
        extensions += (extensions.empty() ? "." : ", .") + std::string(spec.extension);
    }
    // Each token is paired with its replacement text, taken from the format table, the default
    // format and the size of the field table. The three @words…@ tokens differ only in separator.
    const std::pair<std::string_view, std::string> lists[] = {
        {"@words|@", FormatWords("|")},   {"@words or@", FormatChoice()},
        {"@words, @", FormatWords(", ")}, {"@default@", std::string(FormatWord(kDefaultFormat))},
        {"@extensions@", extensions},     {"@count@", CountWord(kFieldSpecs.size())},
    };
    for (const auto& [token, list] : lists) {
        for (std::size_t at = text.find(token); at != std::string::npos;
             at = text.find(token, at + list.size())) {
            text.replace(at, token.size(), list);
        }
    }
    return text;
}

}  // namespace

std::string HelpText() {
    std::string text = kUsage;
    text += "\nFields (Name: window label; default, unit; meaning):\n";
    // Each field takes two lines. The first is the name padded to 17 columns and then the label.
    // The second is indented by 17 blanks, so "default" starts in the same column as the label
    // above. snprintf never writes past the 512-byte buffer, so a longer entry is cut short.
    for (const FieldSpec& spec : kFieldSpecs) {
        char line[512];
        std::snprintf(line, sizeof line, "  %-17s %s\n  %17s default %d, %s; %s\n",
                      std::string(spec.name).c_str(), std::string(spec.label).c_str(), "",
                      spec.defaultValue, std::string(UnitWord(spec.unit)).c_str(),
                      FieldMeaning(spec).c_str());
        text += line;
    }
    text += "  Grey levels run from 0 (black) to 255 (white).\n";
    text += kRest;
    // The tokens are replaced only after all parts are joined, so the field lines are scanned as
    // well.
    return WithTableLists(text);
}

std::string VersionText() {
    // The version string is spliced in as a string literal at compile time.
    return std::string("kestrin-render (Kestrin6) ") + KESTRIN_VERSION + "\n";
}

}  // namespace kestrin
