#include "table_texts/table_texts.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "experiment/method_table.h"
#include "stimulus/count_word.h"
#include "stimulus/field_table.h"
#include "stimulus/figure_kinds.h"

namespace kestrin {
namespace {

// A clause longer than width in pieces that fit where they can: before a parenthesis, else at
// the space that halves it most evenly, so that neither line is left with a lone word.
void AddClause(std::vector<std::string>& clauses, const std::string& clause, std::size_t width) {
    if (clause.size() <= width) {
        clauses.push_back(clause);
        return;
    }
    std::size_t split = clause.find(" (");
    if (split == std::string::npos) {
        for (std::size_t at = clause.find(' '); at != std::string::npos;
             at = clause.find(' ', at + 1)) {
            const auto longer = [&](std::size_t space) {
                return std::max(space, clause.size() - space - 1);
            };
            if (split == std::string::npos || longer(at) < longer(split)) {
                split = at;
            }
        }
    }
    if (split == std::string::npos) {
        clauses.push_back(clause);
        return;
    }
    AddClause(clauses, clause.substr(0, split), width);
    AddClause(clauses, clause.substr(split + 1), width);
}

// The text in lines of at most width characters where it can be, broken after a clause (a ","
// or ";" before a space): a clause that no longer fits on its line starts the next.
std::vector<std::string> WrappedClauses(std::string_view text, std::size_t width) {
    std::vector<std::string> clauses;
    std::string clause;
    for (std::size_t at = 0; at < text.size(); ++at) {
        clause += text[at];
        if ((text[at] == ',' || text[at] == ';') && at + 1 < text.size() && text[at + 1] == ' ') {
            AddClause(clauses, clause, width);
            clause.clear();
            ++at;
        }
    }
    AddClause(clauses, clause, width);
    std::vector<std::string> lines;
    for (const std::string& next : clauses) {
        if (!lines.empty() && lines.back().size() + 1 + next.size() <= width) {
            lines.back() += " " + next;
        } else {
            lines.push_back(next);
        }
    }
    return lines;
}

// The manual's meanings are wrapped so that the table fits the 78 columns man uses on a terminal
// of 80: 7 of indent, 16 and 7 for the name and default and 3 between the columns.
constexpr std::size_t kManualMeaningWidth = 42;

// The TypeScript union's lines stay within the declarations' 100 columns.
constexpr std::size_t kTypeScriptWidth = 100;

const std::array<FieldDocument, 2> kFieldDocuments = {{
    {"README.md", "<!-- fields begin: made from stimulus/fields.def (target field_documents) -->\n",
     "<!-- fields end -->\n", ReadmeFieldTable},
    {"cli/kestrin-render.1",
     ".\\\" fields begin: made from stimulus/fields.def (target field_documents)\n",
     ".\\\" fields end\n", ManualFieldTable},
}};

}  // namespace

std::string_view PanelWord(FieldPanels panels) {
    switch (panels) {
        case FieldPanels::Test:
            return "test";
        case FieldPanels::Comparison:
            return "comparison";
        case FieldPanels::Both:
            return "both";
    }
    return "";
}

std::string PythonFieldKeywords() {
    std::string text;
    for (const FieldSpec& spec : kFieldSpecs) {
        text += "    " + std::string(spec.name) + ": _Value = ...,\n";
    }
    return text;
}

std::string TypeScriptFieldName() {
    std::string text = "/** One of the " + CountWord(kFieldSpecs.size()) +
                       " field names, in the order of `fieldNames`. */\nexport type FieldName =\n";
    std::string line = "   ";
    for (const FieldSpec& spec : kFieldSpecs) {
        const std::string item = " | \"" + std::string(spec.name) + "\"";
        if (line.size() > 3 && line.size() + item.size() > kTypeScriptWidth) {
            text += line + "\n";
            line = "   ";
        }
        line += item;
    }
    return text + line + ";\n";
}

std::string TypeScriptMethodName() {
    std::string text = "/** One of the " + CountWord(kMethodSpecs.size()) +
                       " methods' names, in the order of `methods`. */\nexport type MethodName = ";
    for (const MethodSpec& spec : kMethodSpecs) {
        if (&spec != kMethodSpecs.data()) {
            text += " | ";
        }
        text += '"';
        text += spec.name;
        text += '"';
    }
    return text + ";\n";
}

// Each method's cells of a results record by column, as resultsLine takes them: an Integer
// column's a number or its text, a Text column's a text.
std::string TypeScriptMethodCells() {
    std::string text =
        "/** The cells each method adds to a results record, by column, in the table's order. "
        "*/\nexport interface MethodCells {\n";
    for (const MethodSpec& spec : kMethodSpecs) {
        std::string cells;
        for (const MethodColumn& column : spec.columns) {
            cells += cells.empty() ? " " : "; ";
            cells += std::string(column.name) + ": " +
                     (column.type == ColumnType::Integer ? "number | string" : "string");
        }
        text +=
            "    " + std::string(spec.name) + ": {" + cells + (cells.empty() ? "" : " ") + "};\n";
    }
    return text + "}\n";
}

// The stub's type of a method's name: _Method = Literal["magnitude", ...].
std::string PythonMethodNames() {
    std::string names;
    for (const MethodSpec& spec : kMethodSpecs) {
        names += names.empty() ? "\"" : ", \"";
        names += spec.name;
        names += '"';
    }
    return "_Method = Literal[" + names + "]\n";
}

std::string ReadmeFieldTable() {
    std::string text =
        "| Name | Control | Window label | Default | Unit | Meaning | Panel |\n"
        "|---|---|---|---|---|---|---|\n";
    for (const FieldSpec& spec : kFieldSpecs) {
        // The README writes "no unit" as a dash of its own.
        const std::string unit =
            spec.unit == FieldUnit::None ? "—" : std::string(UnitWord(spec.unit));
        text += "| `" + std::string(spec.name) + "` | `" + std::string(spec.control) + "` | " +
                std::string(spec.label) + " | " + std::to_string(spec.defaultValue) + " | " + unit +
                " | " + FieldMeaning(spec) + " | " + std::string(PanelWord(spec.panels)) + " |\n";
    }
    return text;
}

std::string ManualFieldTable() {
    std::string text = ".TS\nl l l.\nName\tDefault\tMeaning\n";
    for (const FieldSpec& spec : kFieldSpecs) {
        const std::vector<std::string> lines =
            WrappedClauses(FieldMeaning(spec), kManualMeaningWidth);
        text += std::string(spec.name) + "\t" + std::to_string(spec.defaultValue) + "\t" +
                lines.front() + "\n";
        for (std::size_t i = 1; i < lines.size(); ++i) {
            text += "\t\t" + lines[i] + "\n";
        }
    }
    return text + ".TE\n";
}

std::string FilledTemplate(std::string_view text) {
    struct Named {
        std::string_view name;
        std::string (*generate)();
    };
    constexpr std::array<Named, 5> kTexts = {{
        {"@PYTHON_FIELD_KEYWORDS@", PythonFieldKeywords},
        {"@PYTHON_METHOD_NAMES@", PythonMethodNames},
        {"@TYPESCRIPT_FIELD_NAME@", TypeScriptFieldName},
        {"@TYPESCRIPT_METHOD_NAME@", TypeScriptMethodName},
        {"@TYPESCRIPT_METHOD_CELLS@", TypeScriptMethodCells},
    }};
    std::string filled;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const std::string_view rest = end == std::string_view::npos ? "" : text.substr(end + 1);
        if (line.size() > 2 && line.front() == '@' && line.back() == '@') {
            const Named* found = nullptr;
            for (const Named& named : kTexts) {
                if (named.name == line) {
                    found = &named;
                }
            }
            if (found == nullptr) {
                throw std::runtime_error("no text is named " + std::string(line));
            }
            filled += found->generate();
        } else {
            filled += line;
            if (end != std::string_view::npos) {
                filled += '\n';
            }
        }
        text = rest;
    }
    return filled;
}

std::span<const FieldDocument> FieldDocuments() {
    return kFieldDocuments;
}

std::string_view TextBetweenMarkers(const FieldDocument& document, std::string_view text) {
    const std::size_t begin = text.find(document.begin);
    const std::size_t end = text.find(document.end);
    if (begin == std::string_view::npos || end == std::string_view::npos ||
        end < begin + document.begin.size()) {
        throw std::runtime_error(std::string(document.path) +
                                 ": the field table's markers are missing or out of order");
    }
    const std::size_t from = begin + document.begin.size();
    return text.substr(from, end - from);
}

std::string WithGeneratedText(const FieldDocument& document, std::string_view text) {
    const std::string_view old = TextBetweenMarkers(document, text);
    const std::size_t from = static_cast<std::size_t>(old.data() - text.data());
    return std::string(text.substr(0, from)) + document.generate() +
           std::string(text.substr(from + old.size()));
}

}  // namespace kestrin
