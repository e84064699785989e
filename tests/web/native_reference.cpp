// What the native engine gives, for the web engine's tests to compare with: one request per line
// on standard input, one answer line on standard output. Texts go both ways as the hex of their
// UTF-8 bytes, so that blanks, tabs and any character pass through a line unchanged; a request's
// texts start with "x", so that an empty one is still a word.
//
//   draw HEX(Name=VALUE)...         test SHA-256 of kestrin-render's test BMP, or "error HEX(msg)",
//                                   then the same for the comparison BMP
//   order COUNT REPEATS SEED        the trial order, conditions separated by blanks
//   integer HEX(text)               "value N" or "error HEX(message)"
//   answer HEX(text)                "answer HEX(text) BITS" (the double's bits in hex) or "refused"
//   participant HEX(id)             "PROBLEM CODEPOINT" (IdProblem's number, the character's)
//   plan HEX(csv) HEX(source)       "rows" and each row's 13 values joined by ",", or
//                                   "error HEX(message)", by the rules of --plan
//   builtin                         "rows" and the built-in design's rows, as for plan
//   identity                        HEX(the built-in design's plan cell)
//   header [METHOD]                 HEX(the results header line of a new file of the method,
//                                   magnitude when none is named)
//   results HEX(cell)...            HEX(the results line) for the 22 cells as ResultsLine takes
//                                   them: participant, trial, condition, 13 values, response,
//                                   rt_ms, time, seed, plan, planned_trials; then the method and
//                                   its cells, when given
//   methods                         each method as NAME:COLUMN=TYPE:..., separated by blanks
//   starts HEX(csv)|builtin REPEATS SEED
//                                   the adjustment's start lengths of the plan's session, in trial
//                                   order, separated by blanks
//   step LENGTH HEX(steps) STEP     "applied" or "refused", then the length and HEX(steps) after
//                                   the step
//   session METHOD HEX(csv)|builtin REPEATS SEED REVERSALS TRIALS ANSWERS
//                                   HEX(the results file) of a constant or staircase session run
//                                   by SessionRun with participant "p": ANSWERS "1" (longer) and
//                                   "0" (shorter) in trial order ("-" none), until they or the
//                                   session end;
//                                   REVERSALS and TRIALS the staircases' stop
//   fit SEED START:TRIALS,... LEVEL:LONGER:TOTAL,...
//                                   the PSE, its interval's ends and the SD (shortest round-trip
//                                   decimals) of the fit of the points with 1000 resamples of
//                                   the staircases run again

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/adjustment.h"
#include "experiment/answer_text.h"
#include "experiment/forced_choice.h"
#include "experiment/method_table.h"
#include "experiment/participant_id.h"
#include "experiment/psychometric_fit.h"
#include "experiment/results_format.h"
#include "experiment/session_plan.h"
#include "experiment/session_run.h"
#include "experiment/staircase.h"
#include "experiment/trial_order.h"
#include "export/bmp_image.h"
#include "export/sha256.h"
#include "export/stimulus_plan.h"
#include "render/render_job.h"
#include "stimulus/error_text.h"
#include "stimulus/field_names.h"
#include "stimulus/field_texts.h"
#include "stimulus/text_to_int.h"

namespace {

using namespace kestrin;

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

std::string Unhex(std::string_view hex) {
    if (hex.starts_with('x')) {
        hex.remove_prefix(1);
    }
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        unsigned value = 0;
        std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        bytes += static_cast<char>(value);
    }
    return bytes;
}

template <typename Number>
Number Read(const std::string& text) {
    Number value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Panel(const FieldTexts& fields, bool comparison) {
    try {
        StimulusRenderer renderer;
        return Sha256Hex(EncodeBmp(renderer.Draw(fields, comparison)));
    } catch (const EConvertError& error) {
        return "error " + Hex(ErrorReportText(error.what()));
    }
}

std::string Draw(const std::vector<std::string>& args) {
    FieldTexts fields;
    for (const std::string& arg : args) {
        const std::string assignment = Unhex(arg);
        const std::size_t equals = assignment.find('=');
        const std::optional<Field> field = FieldByName(assignment.substr(0, equals));
        if (equals == std::string::npos || !field) {
            return "refused " + arg;
        }
        try {
            SetFieldFromText(fields, *field, assignment.substr(equals + 1));
        } catch (const EFigureKindError&) {
            return "refused " + arg;
        }
    }
    return Panel(fields, false) + " " + Panel(fields, true);
}

std::string Order(const std::vector<std::string>& args) {
    std::string line;
    for (const std::size_t condition :
         TrialOrder(Read<std::size_t>(args.at(0)), Read<std::size_t>(args.at(1)),
                    Read<std::uint64_t>(args.at(2)))) {
        if (!line.empty()) {
            line += ' ';
        }
        line += std::to_string(condition);
    }
    return line;
}

std::string Integer(const std::vector<std::string>& args) {
    try {
        return "value " + std::to_string(TextToInt(Unhex(args.at(0))));
    } catch (const EConvertError& error) {
        return "error " + Hex(ErrorReportText(error.what()));
    }
}

std::string AnswerOf(const std::vector<std::string>& args) {
    const std::optional<Answer> answer = ParseAnswer(Unhex(args.at(0)));
    if (!answer) {
        return "refused";
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &answer->value, sizeof bits);
    char bitsHex[17];
    std::snprintf(bitsHex, sizeof bitsHex, "%016llx", static_cast<unsigned long long>(bits));
    return "answer " + Hex(answer->text) + " " + bitsHex;
}

std::string Participant(const std::vector<std::string>& args) {
    const IdCheck check = CheckParticipantId(Unhex(args.at(0)));
    return std::to_string(static_cast<int>(check.problem)) + " " +
           std::to_string(static_cast<std::uint32_t>(check.character));
}

std::string Rows(const std::vector<FieldTexts>& rows) {
    std::string line = "rows";
    for (const FieldTexts& fields : rows) {
        const TStimulusParams params = DrawnParams(fields);
        line += ' ';
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            line += (i == 0 ? "" : ",");
            line += std::to_string(FieldValue(params, static_cast<Field>(i)));
        }
    }
    return line;
}

std::string Plan(const std::vector<std::string>& args) {
    try {
        return Rows(ReadSessionPlanText(Unhex(args.at(0)), Unhex(args.at(1))));
    } catch (const std::runtime_error& error) {
        return "error " + Hex(error.what());
    }
}

std::string Results(const std::vector<std::string>& args) {
    std::vector<std::string> cells;
    for (const std::string& arg : args) {
        cells.push_back(Unhex(arg));
    }
    TrialRecord record;
    record.participant = cells.at(0);
    record.trial = Read<std::size_t>(cells.at(1));
    record.condition = Read<std::size_t>(cells.at(2));
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        record.values[i] = Read<std::int32_t>(cells.at(3 + i));
    }
    record.response = cells.at(3 + kFieldCount);
    record.rtMs = Read<std::int64_t>(cells.at(4 + kFieldCount));
    record.time = cells.at(5 + kFieldCount);
    record.seed = Read<std::uint64_t>(cells.at(6 + kFieldCount));
    record.plan = cells.at(7 + kFieldCount);
    record.plannedTrials = Read<std::size_t>(cells.at(8 + kFieldCount));
    if (cells.size() > 9 + kFieldCount) {
        record.method = FindMethod(cells.at(9 + kFieldCount))->method;
        record.methodCells.assign(cells.begin() + 10 + kFieldCount, cells.end());
    }
    return Hex(ResultsLine(record));
}

std::string Methods() {
    std::string line;
    for (const MethodSpec& spec : kMethodSpecs) {
        if (!line.empty()) {
            line += ' ';
        }
        line += spec.name;
        for (const MethodColumn& column : spec.columns) {
            line += ':';
            line += column.name;
            line += column.type == ColumnType::Integer ? "=integer" : "=text";
        }
    }
    return line;
}

std::string Starts(const std::vector<std::string>& args) {
    const std::vector<FieldTexts> conditions = args.at(0) == "builtin"
                                                   ? BuiltinPlan().conditions
                                                   : ReadSessionPlanText(Unhex(args.at(0)), "plan");
    const std::uint64_t seed = Read<std::uint64_t>(args.at(2));
    const std::vector<std::size_t> order =
        TrialOrder(conditions.size(), Read<std::size_t>(args.at(1)), seed);
    std::string line;
    for (const std::int32_t start : AdjustmentStarts(conditions, order, seed)) {
        if (!line.empty()) {
            line += ' ';
        }
        line += std::to_string(start);
    }
    return line;
}

std::string Step(const std::vector<std::string>& args) {
    AdjustmentState state{Read<std::int32_t>(args.at(0)), Unhex(args.at(1))};
    const bool applied = ApplyStep(state, Read<std::int32_t>(args.at(2)));
    return std::string(applied ? "applied " : "refused ") + std::to_string(state.length) + " x" +
           Hex(state.steps);
}

std::string Session(const std::vector<std::string>& args) {
    SessionPlan plan;
    if (args.at(1) == "builtin") {
        plan = BuiltinPlan();
    } else {
        const std::string text = Unhex(args.at(1));
        plan = {ReadSessionPlanText(text, "plan"), Sha256Hex(std::string_view(text))};
    }
    SessionSettings settings;
    settings.participant = "p";
    settings.method = FindMethod(args.at(0))->method;
    settings.repeats = Read<std::size_t>(args.at(2));
    settings.seed = Read<std::uint64_t>(args.at(3));
    settings.staircase.maxReversals = Read<std::size_t>(args.at(4));
    settings.staircase.maxTrials = Read<std::size_t>(args.at(5));
    std::string folder = (std::filesystem::temp_directory_path() / "kestrin-reference-XXXXXX");
    if (mkdtemp(folder.data()) == nullptr) {
        return "error " + Hex("no temporary folder");
    }
    std::string path;
    {
        SessionRun run = SessionRun::Begin(plan, settings, folder, std::time(nullptr));
        path = run.ResultsPath();
        const std::string answers = args.size() > 6 && args[6] != "-" ? args[6] : "";
        for (std::size_t i = 0; i < answers.size() && !run.Finished(); ++i) {
            run.Record(ForcedChoiceResponse(answers[i] == '1'), 0, std::time(nullptr));
        }
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::filesystem::remove_all(folder);
    return Hex(text.str());
}

// The numbers of a "a:b:c,d:e:f" list, each group's in order.
std::vector<std::vector<double>> Groups(const std::string& text) {
    std::vector<std::vector<double>> groups;
    std::istringstream items(text);
    for (std::string item; std::getline(items, item, ',');) {
        std::istringstream numbers(item);
        groups.emplace_back();
        for (std::string number; std::getline(numbers, number, ':');) {
            groups.back().push_back(std::stod(number));
        }
    }
    return groups;
}

std::string Fit(const std::vector<std::string>& args) {
    std::vector<StaircaseCourse> courses;
    for (const std::vector<double>& course : Groups(args.at(1))) {
        courses.push_back(
            {static_cast<std::int32_t>(course.at(0)), static_cast<std::size_t>(course.at(1))});
    }
    std::vector<PsychometricPoint> points;
    for (const std::vector<double>& point : Groups(args.at(2))) {
        points.push_back({point.at(0), static_cast<std::uint64_t>(point.at(1)),
                          static_cast<std::uint64_t>(point.at(2))});
    }
    const PsychometricFit fit = FitPsychometric(
        points,
        {.seed = Read<std::uint64_t>(args.at(0)), .design = StaircaseDesign(std::move(courses))});
    std::string line;
    for (const double value : {fit.pse, fit.pseCi.low, fit.pseCi.high, fit.sd}) {
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        if (!line.empty()) {
            line += ' ';
        }
        line.append(digits, end);
    }
    return line;
}

std::string Respond(const std::string& request) {
    std::istringstream words(request);
    std::string command;
    words >> command;
    std::vector<std::string> args;
    for (std::string arg; words >> arg;) {
        args.push_back(arg);
    }
    if (command == "draw") {
        return Draw(args);
    }
    if (command == "order") {
        return Order(args);
    }
    if (command == "integer") {
        return Integer(args);
    }
    if (command == "answer") {
        return AnswerOf(args);
    }
    if (command == "participant") {
        return Participant(args);
    }
    if (command == "plan") {
        return Plan(args);
    }
    if (command == "builtin") {
        return Rows(BuiltinPlan().conditions);
    }
    if (command == "identity") {
        return Hex(BuiltinPlan().digest);
    }
    if (command == "header") {
        return Hex(
            ResultsHeaderLine(args.empty() ? Method::Magnitude : FindMethod(args[0])->method));
    }
    if (command == "methods") {
        return Methods();
    }
    if (command == "starts") {
        return Starts(args);
    }
    if (command == "step") {
        return Step(args);
    }
    if (command == "results") {
        return Results(args);
    }
    if (command == "session") {
        return Session(args);
    }
    if (command == "fit") {
        return Fit(args);
    }
    return "unknown " + Hex(command);
}

}  // namespace

int main() {
    for (std::string request; std::getline(std::cin, request);) {
        std::cout << Respond(request) << '\n';
    }
    return std::cout.flush() ? 0 : 1;
}
