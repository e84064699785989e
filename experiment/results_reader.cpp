/*
 * Reads a results file back into TrialRecords and refuses anything that is not one. The text is
 * first checked for CR-only line ends and cut after its last LF, which drops a torn final line.
 * The CSV is then parsed once for syntax alone and parsed again row by row. The first record is
 * matched against the known header forms to give a ResultsLayout of column positions. Each later
 * row is read by RowReader, checked for trial order and for being the same session as the first
 * row, checked by a PlanAgreement, and then handed to the visitor. Every refusal throws
 * ENotResultsFile naming the source and line.
 */
#include "experiment/results_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "experiment/answer_text.h"
#include "experiment/plan_agreement.h"
#include "experiment/session_plan.h"
#include "export/csv_table.h"
#include "export/stimulus_plan.h"
#include "stimulus/quoted_text.h"

namespace kestrin {
namespace {

template <typename Number>
bool ReadNumber(std::string_view text, Number& value) {
    // Fails on an empty text, on trailing characters and on a value out of the type's range; a '-'
    // is refused for the unsigned fields.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Where a file's columns are, found by name in its header once, and which methods its header
// fits.
struct ResultsLayout {
    std::vector<std::string> names;
    bool plannedTrials = false;
    bool method = false;
    // More than one method can fit when their column lists coincide. The front entry serves as the
    // file's method until the first row names its own.
    std::vector<Method> methods;  // the methods whose columns the header ends with
    std::size_t participant = 0, trial = 0, condition = 0, response = 0, rtMs = 0, time = 0,
                seed = 0, plan = 0, plannedTrialsColumn = 0, methodColumn = 0;
    std::array<std::size_t, kFieldCount> fields{};
    // By method: where each of its columns is, for the methods the header fits.
    std::array<std::vector<std::size_t>, kMethodSpecs.size()> methodColumns;

    // A missing name gives names.size(). FindColumns stores that value for columns an older header
    // lacks, which Read only uses when the layout's flags say the column is present.
    std::size_t Index(std::string_view name) const {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) -
                                        names.begin());
    }

    // Must run after methods is filled, because methodColumns is only built for the methods the
    // header fits.
    void FindColumns() {
        participant = Index("participant");
        trial = Index("trial");
        condition = Index("condition");
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            fields[i] = Index(kFieldNames[i]);
        }
        response = Index("response");
        rtMs = Index("rt_ms");
        time = Index("time");
        seed = Index("seed");
        plan = Index("plan");
        plannedTrialsColumn = Index("planned_trials");
        methodColumn = Index("method");
        for (const Method fitting : methods) {
            for (const MethodColumn& column : SpecOf(fitting).columns) {
                methodColumns[static_cast<std::size_t>(fitting)].push_back(Index(column.name));
            }
        }
    }
};

// Holds references to the record and the layout, so it is built and used within one row's
// callback.
class RowReader {
  public:
    // firstMethod: the method of the file's first row, once it has been read.
    RowReader(const CsvRecord& record, const ResultsLayout& layout,
              std::optional<Method> firstMethod, std::string_view source)
        : record_(record), layout_(layout), firstMethod_(firstMethod), source_(source) {}

    // Cells are read in file order, so the first bad cell in that order is the one reported.
    TrialRecord Read() {
        TrialRecord trial;
        trial.participant = Text(layout_.participant);
        Number(layout_.trial, trial.trial);
        Number(layout_.condition, trial.condition);
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            Number(layout_.fields[i], trial.values[i]);
        }
        const std::optional<Answer> answer = ParseAnswerText(Text(layout_.response));
        // The cell must be exactly the parsed answer's own text, so a value that parses but is
        // written in another form is refused.
        if (!answer || answer->text != Text(layout_.response)) {
            Fail(layout_.response, Translatable("ResultsReader", "no answer"));
        }
        trial.response = answer->text;
        trial.responseValue = answer->value;
        Number(layout_.rtMs, trial.rtMs);
        trial.time = Text(layout_.time);
        Number(layout_.seed, trial.seed);
        trial.plan = Text(layout_.plan);
        if (!IsPlanCell(trial.plan)) {
            Fail(layout_.plan, Translatable("ResultsReader", "no plan digest"));
        }
        if (layout_.plannedTrials) {
            Number(layout_.plannedTrialsColumn, trial.plannedTrials);
            // Zero is what TrialRecord uses for a file without the column, so a written zero would
            // be indistinguishable from an absent one.
            if (trial.plannedTrials == 0) {
                Fail(layout_.plannedTrialsColumn,
                     Translatable("ResultsReader", "no planned number of trials"));
            }
        }
        trial.methodRecorded = layout_.method;
        if (layout_.method) {
            ReadMethod(trial);
        }
        return trial;
    }

  private:
    // Refuses a row whose method name is unknown, differs from the first row's, or is not among
    // the methods whose columns the header has. The cells are checked against their column types
    // and kept as written, and then the method's rowProblem check, if any, is applied; it names
    // the offending column, which is mapped back to its position through Index.
    void ReadMethod(TrialRecord& trial) const {
        const std::size_t at = layout_.methodColumn;
        const MethodSpec* spec = FindMethod(Text(at));
        if (spec == nullptr) {
            Fail(at,
                 MessagePattern(Translatable("ResultsReader", "no method (%1)"), {MethodList()}));
        }
        // firstMethod_ is empty while the first row is read, so that row sets the method for all
        // later rows.
        if (firstMethod_ && spec->method != *firstMethod_) {
            Fail(at, MessagePattern(
                         Translatable("ResultsReader", "method %1 after %2 in the first row"),
                         {std::string(spec->name), std::string(SpecOf(*firstMethod_).name)}));
        }
        if (std::find(layout_.methods.begin(), layout_.methods.end(), spec->method) ==
            layout_.methods.end()) {
            Fail(at, MessagePattern(
                         Translatable("ResultsReader", "the header's columns are those of %1"),
                         {std::string(SpecOf(layout_.methods.front()).name)}));
        }
        trial.method = spec->method;
        const std::vector<std::size_t>& places =
            layout_.methodColumns[static_cast<std::size_t>(spec->method)];
        for (std::size_t i = 0; i < spec->columns.size(); ++i) {
            const MethodColumn& column = spec->columns[i];
            const std::string& cell = Text(places[i]);
            if (!CellFits(column, cell)) {
                Fail(places[i],
                     column.type == ColumnType::Integer
                         ? MessagePattern(Translatable("ResultsReader", "not a whole number"))
                         : MessagePattern(Translatable("ResultsReader", "not a value of column %1"),
                                          {std::string(column.name)}));
            }
            trial.methodCells.push_back(cell);
        }
        if (spec->rowProblem != nullptr) {
            if (const std::optional<RowProblem> problem =
                    spec->rowProblem(trial.response, trial.methodCells)) {
                Fail(layout_.Index(problem->column), problem->problem);
            }
        }
    }

    const std::string& Text(std::size_t column) const { return record_[column].text; }

    template <typename Value>
    void Number(std::size_t column, Value& value) const {
        if (!ReadNumber(Text(column), value)) {
            Fail(column, Translatable("ResultsReader", "not a number"));
        }
    }

    // Both overloads report the line and column of the offending cell as the CSV parser recorded
    // them, with its text quoted.
    [[noreturn]] void Fail(std::size_t column, TranslatableText problem) const {
        Fail(column, MessagePattern(problem));
    }

    [[noreturn]] void Fail(std::size_t column, const MessagePattern& problem) const {
        const CsvCell& cell = record_[column];
        throw ENotResultsFile(
            MessagePattern(Translatable("ResultsReader", "%1: line %2, column %3: %4 ('%5')"),
                           {std::string(source_), std::to_string(cell.line),
                            std::to_string(cell.column), problem, QuotedPart(cell.text)}));
    }

    const CsvRecord& record_;
    const ResultsLayout& layout_;
    std::optional<Method> firstMethod_;
    std::string_view source_;
};

// Used for problems of a whole row rather than of a single cell.
[[noreturn]] void FailLine(std::string_view source, std::size_t line,
                           const MessagePattern& problem) {
    throw ENotResultsFile(MessagePattern(Translatable("ResultsReader", "%1: line %2: %3"),
                                         {std::string(source), std::to_string(line), problem}));
}

// Cells must match exactly, in order, case and count; nothing is trimmed.
bool IsHeader(const CsvRecord& header, const std::vector<std::string>& cells) {
    if (header.size() != cells.size()) {
        return false;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (header[i].text != cells[i]) {
            return false;
        }
    }
    return true;
}

// The header must be one of the known forms: today's, with the method column and a method's
// columns after it, or those before method and before planned_trials.
ResultsLayout CheckHeader(const CsvRecord* first, std::string_view source) {
    if (first == nullptr) {
        throw ENotResultsFile(MessagePattern(
            Translatable("ResultsReader", "%1: empty, no results header"), {std::string(source)}));
    }
    const CsvRecord& header = *first;
    ResultsLayout layout;
    for (const CsvCell& cell : header) {
        layout.names.push_back(cell.text);
    }
    // Each method's full header is compared, so a method's columns count only when they appear in
    // exactly its order after the method column.
    for (const MethodSpec& spec : kMethodSpecs) {
        if (IsHeader(header, ResultsHeader(spec.method))) {
            layout.methods.push_back(spec.method);
        }
    }
    // With thirteen fields, the planned form is the first 22 cells of the magnitude header, ending
    // at planned_trials, and the unplanned form is its first 21. These forms are tried only when
    // no method header fits.
    std::vector<std::string> planned = ResultsHeader(Method::Magnitude);
    planned.resize(kResultsColumnCount);
    const std::vector<std::string> unplanned(planned.begin(), planned.end() - 1);
    if (!layout.methods.empty()) {
        layout.plannedTrials = true;
        layout.method = true;
    } else if (IsHeader(header, planned)) {
        layout.plannedTrials = true;
    } else if (!IsHeader(header, unplanned)) {
        FailLine(source, header.front().line,
                 MessagePattern(Translatable("ResultsReader", "not the header of a results file")));
    }
    layout.FindColumns();
    return layout;
}

// Every row after the first must belong to the same session, in trial order.
void CheckSequence(const TrialRecord& trial, const TrialRecord& first, std::size_t expectedTrial,
                   std::string_view source, std::size_t line) {
    // Data rows must be numbered 1, 2, 3, ... in file order. The first row is compared with
    // itself, so for that row only its trial number is checked.
    if (trial.trial != expectedTrial) {
        FailLine(source, line,
                 MessagePattern(Translatable("ResultsReader", "trial %1 where %2 was due"),
                                {std::to_string(trial.trial), std::to_string(expectedTrial)}));
    }
    if (trial.participant != first.participant || trial.seed != first.seed ||
        trial.plan != first.plan || trial.plannedTrials != first.plannedTrials) {
        FailLine(source, line,
                 MessagePattern(Translatable(
                     "ResultsReader",
                     "another participant, seed, plan or planned trials than the first row")));
    }
}

// Lines ended by CR alone would read as one torn line: name the real reason instead.
void CheckLineEnds(std::string_view text, std::string_view source) {
    // Only text without any LF is refused here; with CR alone every line would come from the
    // parser as one torn line.
    if (text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos) {
        throw ENotResultsFile(MessagePattern(
            Translatable("ResultsReader",
                         "%1: its lines end in a carriage return alone (CR, as classic Mac OS "
                         "wrote them); save it with LF or CR LF line ends"),
            {std::string(source)}));
    }
}

}  // namespace

ResultsFile ForEachResultsTrial(std::string_view text, std::string_view source,
                                const TrialVisitor& visit) {
    CheckLineEnds(text, source);
    ResultsFile file{std::string(source), {}, 0, false, kResultsColumnCount};
    ResultsLayout layout;
    // For "h\nr1\nr2", the last LF is at index 4, so 5 bytes are kept and "r2" is dropped as torn.
    // Text with no LF keeps nothing and ends in the empty-file error.
    const std::size_t lastFeed = text.rfind('\n');
    file.keptBytes = lastFeed == std::string_view::npos ? 0 : lastFeed + 1;
    file.tornLineDropped = file.keptBytes < text.size();
    const std::string_view kept = text.substr(0, file.keptBytes);
    // The visitor therefore sees no row of a file that is later refused for its syntax.
    try {
        // A first pass that keeps nothing: text that is no CSV is named before any row.
        ForEachCsvRecord(kept, [](CsvRecord&&) {});
    } catch (const ECsvSyntaxError& error) {
        throw ENotResultsFile(MessagePattern(Translatable("ResultsReader", "%1: %2"),
                                             {std::string(source), error.Message()}));
    }
    bool haveHeader = false;
    std::size_t index = 0;
    std::optional<TrialRecord> first;
    PlanAgreement agreement;
    ForEachCsvRecord(kept, [&](CsvRecord&& record) {
        if (!haveHeader) {
            layout = CheckHeader(&record, source);
            file.columnCount = layout.names.size();
            file.methodRecorded = layout.method;
            if (layout.method) {
                file.method = layout.methods.front();
            }
            haveHeader = true;
            return;
        }
        // Counts data rows from 1, so that CheckSequence can compare the count with the trial
        // column.
        ++index;
        // Checked before RowReader indexes the record by the layout's positions.
        if (record.size() != file.columnCount) {
            FailLine(
                source, record.front().line,
                MessagePattern(Translatable("ResultsReader", "%1 cells where a results row has %2"),
                               {std::to_string(record.size()), std::to_string(file.columnCount)}));
        }
        TrialRecord trial =
            RowReader(record, layout, first ? std::optional(first->method) : std::nullopt, source)
                .Read();
        CheckSequence(trial, first ? *first : trial, index, source, record.front().line);
        // The agreement object persists across rows and is given each row in order with its line;
        // any problem it returns stops the read.
        if (const auto problem = agreement.Check(trial, record.front().line)) {
            FailLine(source, record.front().line, *problem);
        }
        // Stored only after all of the first row's checks pass; the first row's method then
        // replaces the header's front method as the file's method.
        if (!first) {
            first = trial;
            file.method = trial.method;
        }
        // The visitor gets the record both parsed and raw; anything it throws is passed on to the
        // caller.
        visit(std::move(trial), record);
    });
    // No record at all means the kept text was empty or only a torn line, and CheckHeader then
    // throws its empty-file error.
    if (!haveHeader) {
        CheckHeader(nullptr, source);
    }
    return file;
}

ResultsFile ParseResultsText(std::string_view text, std::string_view source) {
    std::vector<TrialRecord> trials;
    ResultsFile file = ForEachResultsTrial(
        text, source,
        [&](TrialRecord&& trial, const CsvRecord&) { trials.push_back(std::move(trial)); });
    file.trials = std::move(trials);
    return file;
}

ResultsFile ReadResultsFileTrials(const std::string& path, const TrialVisitor& visit) {
    std::string text;
    try {
        // The file is loaded with the plan reader, and its errors are converted so that callers
        // catch one exception type for any unreadable results file.
        text = ReadPlanText(path);
    } catch (const EPlanError& error) {
        throw ENotResultsFile(error.Message());
    }
    return ForEachResultsTrial(text, path, visit);
}

ResultsFile ReadResultsFile(const std::string& path) {
    std::vector<TrialRecord> trials;
    ResultsFile file = ReadResultsFileTrials(
        path, [&](TrialRecord&& trial, const CsvRecord&) { trials.push_back(std::move(trial)); });
    file.trials = std::move(trials);
    return file;
}

}  // namespace kestrin
