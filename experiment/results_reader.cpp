#include "experiment/results_reader.h"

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
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

class RowReader {
  public:
    RowReader(const CsvRecord& record, std::string_view source)
        : record_(record), source_(source) {}

    TrialRecord Read() {
        TrialRecord trial;
        trial.participant = Text(0);
        Number(1, trial.trial);
        Number(2, trial.condition);
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            Number(3 + i, trial.values[i]);
        }
        constexpr std::size_t kResponse = 3 + kFieldCount;
        const std::optional<Answer> answer = ParseAnswerText(Text(kResponse));
        if (!answer || answer->text != Text(kResponse)) {
            Fail(kResponse, Translatable("ResultsReader", "no answer"));
        }
        trial.response = answer->text;
        trial.responseValue = answer->value;
        Number(kResponse + 1, trial.rtMs);
        trial.time = Text(kResponse + 2);
        Number(kResponse + 3, trial.seed);
        trial.plan = Text(kResponse + 4);
        if (!IsPlanCell(trial.plan)) {
            Fail(kResponse + 4, Translatable("ResultsReader", "no plan digest"));
        }
        if (record_.size() == kResultsColumnCount) {
            Number(kResponse + 5, trial.plannedTrials);
            if (trial.plannedTrials == 0) {
                Fail(kResponse + 5, Translatable("ResultsReader", "no planned number of trials"));
            }
        }
        return trial;
    }

  private:
    const std::string& Text(std::size_t column) const { return record_[column].text; }

    template <typename Value>
    void Number(std::size_t column, Value& value) const {
        if (!ReadNumber(Text(column), value)) {
            Fail(column, Translatable("ResultsReader", "not a number"));
        }
    }

    [[noreturn]] void Fail(std::size_t column, TranslatableText problem) const {
        const CsvCell& cell = record_[column];
        throw ENotResultsFile(MessagePattern(
            Translatable("ResultsReader", "%1: line %2, column %3: %4 ('%5')"),
            {std::string(source_), std::to_string(cell.line), std::to_string(cell.column),
             MessagePattern(problem), QuotedPart(cell.text)}));
    }

    const CsvRecord& record_;
    std::string_view source_;
};

[[noreturn]] void FailLine(std::string_view source, std::size_t line,
                           const MessagePattern& problem) {
    throw ENotResultsFile(MessagePattern(Translatable("ResultsReader", "%1: line %2: %3"),
                                         {std::string(source), std::to_string(line), problem}));
}

// The header's number of columns: that of today's files or of those before planned_trials.
std::size_t CheckHeader(const CsvRecord* first, std::string_view source) {
    const std::vector<std::string> expected = ResultsHeader();
    if (first == nullptr) {
        throw ENotResultsFile(MessagePattern(
            Translatable("ResultsReader", "%1: empty, no results header"), {std::string(source)}));
    }
    const CsvRecord& header = *first;
    bool same = header.size() == expected.size() || header.size() == kUnplannedResultsColumnCount;
    for (std::size_t i = 0; same && i < header.size(); ++i) {
        same = header[i].text == expected[i];
    }
    if (!same) {
        FailLine(source, header.front().line,
                 MessagePattern(Translatable("ResultsReader", "not the header of a results file")));
    }
    return header.size();
}

// Every row after the first must belong to the same session, in trial order.
void CheckSequence(const TrialRecord& trial, const TrialRecord& first, std::size_t expectedTrial,
                   std::string_view source, std::size_t line) {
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
    const std::size_t lastFeed = text.rfind('\n');
    file.keptBytes = lastFeed == std::string_view::npos ? 0 : lastFeed + 1;
    file.tornLineDropped = file.keptBytes < text.size();
    const std::string_view kept = text.substr(0, file.keptBytes);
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
            file.columnCount = CheckHeader(&record, source);
            haveHeader = true;
            return;
        }
        ++index;
        if (record.size() != file.columnCount) {
            FailLine(
                source, record.front().line,
                MessagePattern(Translatable("ResultsReader", "%1 cells where a results row has %2"),
                               {std::to_string(record.size()), std::to_string(file.columnCount)}));
        }
        TrialRecord trial = RowReader(record, source).Read();
        CheckSequence(trial, first ? *first : trial, index, source, record.front().line);
        if (const auto problem = agreement.Check(trial, record.front().line)) {
            FailLine(source, record.front().line, *problem);
        }
        if (!first) {
            first = trial;
        }
        visit(std::move(trial), record);
    });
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
