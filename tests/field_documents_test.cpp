// The field tables of the README and of the renderer's manual page are the ones made from the
// field table, which say what the table says, row by row in its order; their lists of image
// formats are the table of formats', their lists of methods the table of methods', and their
// rules name no range of figure kinds by hand, so that none can drift from the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/render_help.h"
#include "experiment/method_table.h"
#include "export/image_format.h"
#include "stimulus/count_word.h"
#include "stimulus/field_table.h"
#include "stimulus/figure_kinds.h"
#include "table_texts/table_texts.h"

namespace kestrin {
namespace {

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(KESTRIN_SOURCE_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, separator);) {
        cells.push_back(cell);
    }
    return cells;
}

std::string Trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

std::string Unquoted(const std::string& cell) {
    return cell.size() >= 2 && cell.front() == '`' && cell.back() == '`'
               ? cell.substr(1, cell.size() - 2)
               : cell;
}

// The README writes "no unit" as a dash of its own.
std::string ReadmeUnit(FieldUnit unit) {
    return unit == FieldUnit::None ? "—" : std::string(UnitWord(unit));
}

// The cells of each row of the README's field table, its header and rule left out.
std::vector<std::vector<std::string>> ReadmeFieldRows() {
    std::istringstream readme(ReadmeFieldTable());
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("| `")) {
            std::vector<std::string> cells = Split(line.substr(1), '|');
            for (std::string& cell : cells) {
                cell = Trimmed(cell);
            }
            rows.push_back(cells);
        }
    }
    return rows;
}

// The rows of the manual's field table after its "Name<TAB>Default<TAB>Meaning" header.
std::vector<std::vector<std::string>> ManualFieldRows() {
    std::istringstream manual(ManualFieldTable());
    std::vector<std::vector<std::string>> rows;
    bool inTable = false;
    for (std::string line; std::getline(manual, line);) {
        if (line == "Name\tDefault\tMeaning") {
            inTable = true;
        } else if (line == ".TE") {
            inTable = false;
        } else if (inTable) {
            std::vector<std::string> cells = Split(line, '\t');
            // A row whose name and default are empty goes on with the meaning above it, wrapped
            // to fit 80 columns.
            if (!rows.empty() && cells.size() == 3 && cells[0].empty() && cells[1].empty()) {
                rows.back().back() += " " + cells[2];
            } else {
                rows.push_back(std::move(cells));
            }
        }
    }
    return rows;
}

TEST(FieldDocuments, TheReadmesTableIsTheFieldTable) {
    const auto rows = ReadmeFieldRows();
    ASSERT_EQ(rows.size(), kFieldSpecs.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldSpec& spec = kFieldSpecs[i];
        const std::vector<std::string>& row = rows[i];
        SCOPED_TRACE(spec.name);
        ASSERT_EQ(row.size(), 7U);
        EXPECT_EQ(Unquoted(row[0]), spec.name);
        EXPECT_EQ(Unquoted(row[1]), spec.control);
        EXPECT_EQ(row[2], spec.label);
        EXPECT_EQ(row[3], std::to_string(spec.defaultValue));
        EXPECT_EQ(row[4], ReadmeUnit(spec.unit));
        EXPECT_EQ(row[6], PanelWord(spec.panels));
    }
}

TEST(FieldDocuments, TheReadmeNamesEveryFigureKindByItsNumber) {
    const auto rows = ReadmeFieldRows();
    const auto kind = std::find_if(rows.begin(), rows.end(), [](const auto& row) {
        return Unquoted(row.at(0)) == "FigureKind";
    });
    ASSERT_NE(kind, rows.end());
    const std::vector<std::string> items = Split(kind->at(5), ',');
    ASSERT_EQ(items.size(), kFigureKindSpecs.size()) << kind->at(5);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(Trimmed(items[i]).starts_with(std::to_string(kFigureKindSpecs[i].kind) + " "))
            << items[i];
    }
}

TEST(FieldDocuments, TheRenderersManualPageListsTheFieldTable) {
    const auto rows = ManualFieldRows();
    ASSERT_EQ(rows.size(), kFieldSpecs.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldSpec& spec = kFieldSpecs[i];
        SCOPED_TRACE(spec.name);
        ASSERT_EQ(rows[i].size(), 3U);
        EXPECT_EQ(rows[i][0], spec.name);
        EXPECT_EQ(rows[i][1], std::to_string(spec.defaultValue));
        if (spec.reading == FieldControl::RadioGroup) {
            EXPECT_EQ(rows[i][2], FigureKindList());
        }
    }
}

TEST(FieldDocuments, EachDocumentHoldsTheFieldTableMadeFromTheTable) {
    for (const FieldDocument& document : FieldDocuments()) {
        const std::string path(document.path);
        EXPECT_EQ(TextBetweenMarkers(document, ReadSource(path)), document.generate())
            << path << " differs from the field table: cmake --build build --target "
            << "field_documents rewrites it";
    }
}

TEST(FieldDocuments, TheMarkersMustBeThereInOrder) {
    const FieldDocument& document = FieldDocuments().front();
    const std::string begin(document.begin);
    const std::string end(document.end);
    EXPECT_EQ(TextBetweenMarkers(document, "a\n" + begin + "old\n" + end + "b\n"), "old\n");
    EXPECT_EQ(WithGeneratedText(document, "a\n" + begin + "old\n" + end + "b\n"),
              "a\n" + begin + document.generate() + end + "b\n");
    for (const std::string& text : {begin + "old\n", "old\n" + end, end + begin}) {
        EXPECT_THROW(
            {
                try {
                    TextBetweenMarkers(document, text);
                } catch (const std::runtime_error& error) {
                    EXPECT_EQ(std::string(error.what()),
                              std::string(document.path) +
                                  ": the field table's markers are missing or out of order");
                    throw;
                }
            },
            std::runtime_error)
            << text;
    }
}

TEST(FieldDocuments, TemplatesGetTheFieldsInTheTablesOrder) {
    std::string keywords;
    for (const FieldSpec& spec : kFieldSpecs) {
        keywords += "    " + std::string(spec.name) + ": _Value = ...,\n";
    }
    EXPECT_EQ(FilledTemplate("def f(\n    *,\n@PYTHON_FIELD_KEYWORDS@\n) -> None: ...\n"),
              "def f(\n    *,\n" + keywords + ") -> None: ...\n");
    EXPECT_EQ(FilledTemplate("no line of its own: @PYTHON_FIELD_KEYWORDS@"),
              "no line of its own: @PYTHON_FIELD_KEYWORDS@");
    const std::string names = FilledTemplate("@TYPESCRIPT_FIELD_NAME@\n");
    EXPECT_TRUE(
        names.starts_with("/** One of the " + CountWord(kFieldSpecs.size()) + " field names"))
        << names;
    std::size_t at = 0;
    for (const FieldSpec& spec : kFieldSpecs) {
        at = names.find("\"" + std::string(spec.name) + "\"", at);
        EXPECT_NE(at, std::string::npos) << spec.name;
    }
    try {
        FilledTemplate("a\n@NO_SUCH_TEXT@\n");
        ADD_FAILURE() << "an unknown name was filled in";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "no text is named @NO_SUCH_TEXT@");
    }
}

// Every "--format a|b" of the documents, whatever the markup around it.
std::vector<std::string> FormatLists(const std::string& text, const std::string& option) {
    std::vector<std::string> lists;
    for (std::size_t at = text.find(option); at != std::string::npos;
         at = text.find(option, at + 1)) {
        std::size_t from = at + option.size();
        from = text.find_first_not_of(" \"", from);
        const std::size_t to = text.find_first_of(" `]\"\n", from);
        const std::string word = text.substr(from, to - from);
        if (word.find('|') != std::string::npos) {
            lists.push_back(word);
        }
    }
    return lists;
}

TEST(FieldDocuments, TheFormatListsAreTheTableOfFormats) {
    for (const auto& [path, option] : {std::pair<std::string, std::string>{"README.md", "--format"},
                                       {"cli/kestrin-render.1", "\\-\\-format"}}) {
        const std::vector<std::string> lists = FormatLists(ReadSource(path), option);
        EXPECT_FALSE(lists.empty()) << path;
        for (const std::string& list : lists) {
            EXPECT_EQ(list, FormatWords("|")) << path;
        }
    }
}

// Every list of image formats the text gives in words: two or more format words (in any case,
// with their dots and markup) as "a or b", "a, b and c" or "a|b", each as the words it names,
// lower case, joined by "|".
std::vector<std::string> FormatWordLists(const std::string& text) {
    const std::string flat = std::regex_replace(
        std::regex_replace(text, std::regex(R"([`\\]|fB|fR|fI)"), ""), std::regex(R"(\s+)"), " ");
    const std::string word = "\\.?(" + FormatWords("|") + ")\\b";
    const std::regex list(
        "\\b" + word + "((, " + word + ")*,? (or|and) " + word + "|(\\|" + word + ")+)",
        std::regex::icase);
    const std::regex one(word, std::regex::icase);
    std::vector<std::string> lists;
    for (auto match = std::sregex_iterator(flat.begin(), flat.end(), list);
         match != std::sregex_iterator(); ++match) {
        const std::string found = match->str();
        std::string words;
        for (auto item = std::sregex_iterator(found.begin(), found.end(), one);
             item != std::sregex_iterator(); ++item) {
            std::string name = (*item)[1].str();
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            words += (words.empty() ? "" : "|") + name;
        }
        lists.push_back(words);
    }
    return lists;
}

// A new format is named wherever the documents and the help list the formats ("BMP or PNG
// files", "`.bmp` or `.png`", "(`bmp` or `png`)"), or this says where it is not.
TEST(FieldDocuments, EveryListOfFormatsInWordsIsTheTableOfFormats) {
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"README.md", ReadSource("README.md")},
        {"cli/kestrin-render.1", ReadSource("cli/kestrin-render.1")},
        {"kestrin-render --help", HelpText()}};
    for (const auto& [name, text] : texts) {
        const std::vector<std::string> lists = FormatWordLists(text);
        EXPECT_FALSE(lists.empty()) << name;
        for (const std::string& list : lists) {
            EXPECT_EQ(list, FormatWords("|")) << name;
        }
    }
}

// The opening description of the help and of the manual says what each format's file is ("a
// 24-bit BMP, byte for byte the window's save, or a lossless 8-bit RGB PNG"): a new format needs
// its own words there.
TEST(FieldDocuments, TheHelpAndTheManualDescribeEveryFormat) {
    const std::string help = HelpText();
    const std::string manual = ReadSource("cli/kestrin-render.1");
    const std::size_t description = manual.find(".SH DESCRIPTION");
    ASSERT_NE(description, std::string::npos);
    const std::vector<std::pair<std::string, std::string>> openings = {
        {"kestrin-render --help", help.substr(0, help.find("\nOptions:"))},
        {"cli/kestrin-render.1",
         manual.substr(description, manual.find(".SH", description + 1) - description)}};
    for (const auto& [name, opening] : openings) {
        for (const FormatSpec& spec : kFormatSpecs) {
            std::string upper(spec.word);
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            EXPECT_TRUE(std::regex_search(opening, std::regex("\\b" + upper + "\\b")))
                << name << " does not describe " << upper << " files:\n"
                << opening;
        }
    }
}

// The methods' names joined by separator, in the table's order.
std::string MethodNames(std::string_view separator) {
    std::string names;
    for (const MethodSpec& spec : kMethodSpecs) {
        if (!names.empty()) {
            names += separator;
        }
        names += spec.name;
    }
    return names;
}

// Every list of methods' names the text gives, whatever the markup: "a|b", "a | b", "a, b" or
// "a or b", each as the names it holds joined by "|".
std::vector<std::string> MethodNameLists(const std::string& text) {
    const std::string flat = std::regex_replace(
        std::regex_replace(text, std::regex(R"([`\\]|fB|fR|fI)"), ""), std::regex(R"(\s+)"), " ");
    const std::string word = "(" + MethodNames("|") + ")\\b";
    const std::regex list("\\b" + word + "((, " + word + ")*,? (or|and) " + word + "|( ?\\| ?" +
                          word + ")+|(, " + word + ")+)");
    const std::regex one(word);
    std::vector<std::string> lists;
    for (auto match = std::sregex_iterator(flat.begin(), flat.end(), list);
         match != std::sregex_iterator(); ++match) {
        const std::string found = match->str();
        std::string names;
        for (auto item = std::sregex_iterator(found.begin(), found.end(), one);
             item != std::sregex_iterator(); ++item) {
            if (!names.empty()) {
                names += '|';
            }
            names += (*item)[1].str();
        }
        lists.push_back(names);
    }
    return lists;
}

// A new method is named wherever the documents list the methods ("--method magnitude|adjustment",
// "the methods' names (`magnitude`, `adjustment`)"), or this says where it is not.
TEST(FieldDocuments, EveryListOfMethodsIsTheTableOfMethods) {
    for (const std::string path : {"README.md", "session/kestrin-session.1"}) {
        const std::vector<std::string> lists = MethodNameLists(ReadSource(path));
        EXPECT_FALSE(lists.empty()) << path;
        for (const std::string& list : lists) {
            EXPECT_EQ(list, MethodNames("|")) << path;
        }
    }
}

// Every range of figure kinds the text gives in its rules ("`FigureKind` outside 0..3", "must
// be 0 to 3"), whatever the line breaks and the markup. A command's FigureKind=0..3 is an
// example, not a rule.
std::vector<std::string> FigureKindRanges(const std::string& text) {
    const std::string flat = std::regex_replace(
        std::regex_replace(text, std::regex(R"([`\\]|fB|fR)"), ""), std::regex(R"(\s+)"), " ");
    const std::regex range(R"((FigureKind|figure kind)[^.;|=]{0,30}? 0(\.\.| to )([0-9]+))");
    std::vector<std::string> ranges;
    for (auto match = std::sregex_iterator(flat.begin(), flat.end(), range);
         match != std::sregex_iterator(); ++match) {
        ranges.push_back(match->str());
    }
    return ranges;
}

// A rule says "a figure kind's number" and lets the field table list them: a range written by
// hand would go stale with the next kind.
TEST(FieldDocuments, NoRuleWritesTheRangeOfFigureKindsByHand) {
    for (const std::string path :
         {"README.md", "cli/kestrin-render.1", "session/kestrin-session.1"}) {
        EXPECT_EQ(FigureKindRanges(ReadSource(path)), std::vector<std::string>{}) << path;
    }
}

}  // namespace
}  // namespace kestrin
