/*
 * Turns forced-choice results files into one summary per condition. GroupTrials first collects
 * every file's trials by condition and participant. For staircases it also rebuilds, per file,
 * each staircase's track and reversal lengths. ForcedChoiceConditions then hands each condition
 * either to OneParticipant, which fits with a bootstrap, or to Pooled, which fits each participant
 * and averages their PSEs. Conditions come out in increasing number because a std::map holds them.
 */
#include "experiment/forced_choice_summary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "experiment/constant_stimuli.h"
#include "experiment/staircase.h"

namespace kestrin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kConfidence = 0.975;

// A condition's trials, by participant, and its staircases' reversals and tracks.
struct ConditionTrials {
    std::size_t number = 0;
    FieldValues values{};
    std::map<std::string, std::vector<LevelAnswer>> answers;
    // participant -> each of their staircases' reversal lengths, in trial order
    std::map<std::string, std::vector<std::vector<std::int32_t>>> reversals;
    std::vector<StaircaseTrack> tracks;
};

// The fields of a condition: the record's, without the comparison length, which is its level.
FieldValues ConditionValues(const TrialRecord& trial) {
    FieldValues values = trial.values;
    values[FieldIndex(Field::ComparisonLength)] = 0;
    return values;
}

// The conditions of constant stimuli: rows equal but for ComparisonLength, numbered in the order
// of their first plan row; of staircases: the plan rows.
std::map<std::size_t, ConditionTrials> GroupTrials(std::span<const ResultsFile* const> files) {
    // files must hold at least one file, since front() is read for the method.
    const bool staircase = files.front()->method == Method::Staircase;
    std::map<FieldValues, std::size_t> firstRow;  // constant: condition values -> first plan row
    for (const ResultsFile* file : files) {
        for (const TrialRecord& trial : file->trials) {
            // try_emplace keeps an existing entry, and std::min then lowers it to the smallest
            // plan row seen in any file, whatever order the trials come in.
            const auto [at, added] = firstRow.try_emplace(ConditionValues(trial), trial.condition);
            at->second = std::min(at->second, trial.condition);
        }
    }
    std::vector<std::size_t> firstRows;
    for (const auto& [values, row] : firstRow) {
        firstRows.push_back(row);
    }
    // The sorted first rows rank the conditions. With first rows 0, 4 and 8, a trial whose
    // condition first appears at row 4 gets number 2 after the +1 below.
    std::sort(firstRows.begin(), firstRows.end());
    std::map<std::size_t, ConditionTrials> conditions;
    for (const ResultsFile* file : files) {
        // staircase id -> its track in this file, by condition
        std::map<std::pair<std::size_t, std::size_t>, StaircaseTrack> tracks;
        for (const TrialRecord& trial : file->trials) {
            const FieldValues values = ConditionValues(trial);
            // Staircase conditions are the plan rows themselves, so the trial's recorded condition
            // is used as it stands.
            const std::size_t number =
                staircase
                    ? trial.condition
                    : static_cast<std::size_t>(std::lower_bound(firstRows.begin(), firstRows.end(),
                                                                firstRow.at(values)) -
                                               firstRows.begin()) +
                          1;
            ConditionTrials& condition = conditions[number];
            condition.number = number;
            condition.values = values;
            const std::int32_t length = trial.values[FieldIndex(Field::ComparisonLength)];
            // Only a response of exactly "1" counts as longer; any other text counts as shorter.
            condition.answers[trial.participant].push_back({length, trial.response == "1"});
            if (staircase) {
                const auto id = static_cast<std::size_t>(MethodInteger(trial, "staircase"));
                StaircaseTrack& track = tracks[{number, id}];
                track.participant = trial.participant;
                track.path = file->path;
                track.staircase = id;
                track.lengths.push_back(length);
                track.reversals.push_back(MethodInteger(trial, "reversal") == 1);
            }
        }
        // After a file is read, each track's reversal flags pick out its reversal lengths: lengths
        // 120, 110, 115 with flags 0, 1, 0 give [110]. The track then moves into its condition.
        for (auto& [key, track] : tracks) {
            ConditionTrials& condition = conditions[key.first];
            std::vector<std::int32_t> reversalLengths;
            for (std::size_t i = 0; i < track.lengths.size(); ++i) {
                if (track.reversals[i]) {
                    reversalLengths.push_back(track.lengths[i]);
                }
            }
            condition.reversals[track.participant].push_back(std::move(reversalLengths));
            condition.tracks.push_back(std::move(track));
        }
    }
    return conditions;
}

double Illusion(double pse, const FieldValues& values) {
    const std::int32_t shaft = values[FieldIndex(Field::ShaftLength)];
    // A PSE of 110 on a 100 px shaft gives 10 (percent). A zero shaft gives NaN.
    return shaft == 0 ? kNaN : (pse - shaft) / shaft * 100;
}

double ReversalPse(const ConditionTrials& condition, const std::string& participant) {
    const auto found = condition.reversals.find(participant);
    // A participant with no staircases in this condition has no reversals, which gives NaN.
    if (found == condition.reversals.end()) {
        return kNaN;
    }
    // The number of final reversals averaged is the default StaircaseSettings value.
    return MeanOfLastReversals(found->second, StaircaseSettings{}.lastReversals);
}

// Where each staircase started and how long it ran: what its bootstrap runs again.
std::vector<StaircaseCourse> Courses(std::span<const StaircaseTrack> tracks) {
    std::vector<StaircaseCourse> courses;
    for (const StaircaseTrack& track : tracks) {
        courses.push_back({track.lengths.front(), track.lengths.size()});
    }
    return courses;
}

// The mean of the finite values; NaN without one.
double FiniteMean(const std::vector<double>& values) {
    double sum = 0;
    std::size_t count = 0;
    for (const double value : values) {
        if (std::isfinite(value)) {
            sum += value;
            ++count;
        }
    }
    return count == 0 ? kNaN : sum / static_cast<double>(count);
}

ConditionSummary OneParticipant(const ConditionTrials& condition, bool staircase) {
    // Only the first participant in name order is used; the unpooled mode is for one participant.
    const auto& [participant, answers] = *condition.answers.begin();
    ConditionSummary summary;
    summary.condition = condition.number;
    summary.values = condition.values;
    summary.veridical = kNaN;
    summary.forcedChoice.tally = TallyAnswers(answers);
    // Seeding the bootstrap with the condition number makes repeated summaries of the same files
    // give the same interval.
    PsychometricOptions options{.bootstrap = kDefaultBootstrap, .seed = condition.number};
    if (staircase) {
        // For staircases the bootstrap is given each track's start and trial count, which it runs
        // again.
        options.design = StaircaseDesign(Courses(condition.tracks));
    }
    summary.forcedChoice.fit = FitPsychometric(summary.forcedChoice.tally, options);
    const PsychometricFit& fit = summary.forcedChoice.fit;
    summary.forcedChoice.participants.push_back({participant, fit});
    // The moments hold the trial count and the PSE as the mean; SD and SE stay NaN.
    summary.moments = {answers.size(), fit.pse, kNaN, kNaN};
    summary.statistics = {fit.pse, fit.pseCi.low, fit.pseCi.high,
                          fit.sd,  fit.jnd,       Illusion(fit.pse, condition.values)};
    if (staircase) {
        summary.statistics.push_back(ReversalPse(condition, participant));
    }
    summary.forcedChoice.tracks = condition.tracks;
    return summary;
}

ConditionSummary Pooled(const ConditionTrials& condition, bool staircase) {
    ConditionSummary summary;
    summary.condition = condition.number;
    summary.values = condition.values;
    summary.veridical = kNaN;
    std::vector<double> pses, sds, jnds, reversalPses;
    std::vector<LevelAnswer> all;
    for (const auto& [participant, answers] : condition.answers) {
        all.insert(all.end(), answers.begin(), answers.end());
        // Each participant is fitted without a bootstrap; the interval comes instead from the
        // spread of their PSEs.
        const PsychometricFit fit = FitPsychometric(TallyAnswers(answers), {.bootstrap = 0});
        summary.forcedChoice.participants.push_back({participant, fit});
        // A participant whose fit has no finite PSE stays in the participant list but adds nothing
        // to the averaged statistics.
        if (!std::isfinite(fit.pse)) {
            continue;
        }
        pses.push_back(fit.pse);
        sds.push_back(fit.sd);
        jnds.push_back(fit.jnd);
        reversalPses.push_back(staircase ? ReversalPse(condition, participant) : kNaN);
    }
    summary.moments = Describe(pses);
    double low = kNaN;
    double high = kNaN;
    // Two or more finite PSEs give a t interval. With 5 participants, mean 105 and SE 2, the half
    // width is about 2.776 × 2 ≈ 5.55, so the interval is 99.45 to 110.55.
    if (summary.moments.n > 1) {
        const double half =
            StudentTQuantile(kConfidence, static_cast<double>(summary.moments.n - 1)) *
            summary.moments.se;
        low = summary.moments.mean - half;
        high = summary.moments.mean + half;
    }
    const double pse = summary.moments.n == 0 ? kNaN : summary.moments.mean;
    summary.statistics = {
        pse, low, high, FiniteMean(sds), FiniteMean(jnds), Illusion(pse, condition.values)};
    if (staircase) {
        summary.statistics.push_back(FiniteMean(reversalPses));
    }
    // The pooled tally and its fit are for the plots; the pse statistic above stays the mean of
    // the participants' PSEs.
    summary.forcedChoice.tally = TallyAnswers(all);
    summary.forcedChoice.fit = FitPsychometric(summary.forcedChoice.tally, {.bootstrap = 0});
    summary.forcedChoice.tracks = condition.tracks;
    return summary;
}

}  // namespace

std::vector<ConditionSummary> ForcedChoiceConditions(std::span<const ResultsFile* const> files,
                                                     bool pooled) {
    const bool staircase = files.front()->method == Method::Staircase;
    std::vector<ConditionSummary> conditions;
    for (const auto& [number, condition] : GroupTrials(files)) {
        conditions.push_back(pooled ? Pooled(condition, staircase)
                                    : OneParticipant(condition, staircase));
    }
    return conditions;
}

}  // namespace kestrin
