#include "forced_choice_bindings.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine_errors.h"
#include "experiment/constant_stimuli.h"
#include "experiment/psychometric_fit.h"
#include "experiment/session_arguments.h"
#include "experiment/session_run.h"
#include "experiment/staircase.h"
#include "method_bindings.h"
#include "seed_digits.h"

namespace kestrin::web {
namespace {

using emscripten::val;

// The runs JavaScript holds, by handle; each lives until StaircaseEnd.
std::map<std::uint32_t, StaircaseRun> runs;
std::uint32_t nextHandle = 1;

bool WholeWithin(double value, double least, double most) {
    return value >= least && value <= most &&
           value == static_cast<double>(static_cast<std::uint64_t>(value));
}

StaircaseRun* RunOf(std::uint32_t handle) {
    const auto found = runs.find(handle);
    if (found == runs.end()) {
        Fail(kOutOfRange, "no staircase run has the handle " + std::to_string(handle));
        return nullptr;
    }
    return &found->second;
}

val IntervalOf(const Interval& interval) {
    val pair = val::array();
    pair.call<void>("push", interval.low);
    pair.call<void>("push", interval.high);
    return pair;
}

}  // namespace

val ConstantOrderOf(const val& conditions, double repeats, const std::string& seed) {
    if (!WholeWithin(repeats, 1, static_cast<double>(kMaxRepeats))) {
        Fail(kOutOfRange, "the number of repeats must be a whole number from 1 to " +
                              std::to_string(kMaxRepeats) + ", not " + NumberText(repeats));
        return val::null();
    }
    const std::optional<std::vector<FieldTexts>> rows = ConditionTexts(conditions);
    if (!rows) {
        return val::null();
    }
    if (rows->empty() ||
        static_cast<double>(rows->size()) > static_cast<double>(kMaxTrials) / repeats) {
        Fail(kOutOfRange, std::to_string(rows->size()) + " plan rows × " + NumberText(repeats) +
                              " repeats make " +
                              NumberText(static_cast<double>(rows->size()) * repeats) +
                              " trials; a session has 1 to " + std::to_string(kMaxTrials));
        return val::null();
    }
    const std::optional<std::uint64_t> seedValue = ReadSeed(seed);
    if (!seedValue) {
        SeedFailure(seed);
        return val::null();
    }
    val trials = val::array();
    for (const ConstantTrial& trial : ConstantStimuliOrder(
             GroupConditions(*rows), static_cast<std::size_t>(repeats), *seedValue)) {
        val entry = val::object();
        entry.set("row", static_cast<std::uint32_t>(trial.row));
        entry.set("condition", static_cast<std::uint32_t>(trial.condition));
        entry.set("level", static_cast<std::uint32_t>(trial.level));
        trials.call<void>("push", entry);
    }
    return trials;
}

val StaircaseDefaults() {
    const StaircaseSettings settings;
    val defaults = val::object();
    defaults.set("reversals", static_cast<std::uint32_t>(settings.maxReversals));
    defaults.set("staircaseTrials", static_cast<std::uint32_t>(settings.maxTrials));
    defaults.set("startPercent", settings.startPercent);
    defaults.set("firstStep", settings.firstStep);
    defaults.set("smallestStep", settings.smallestStep);
    defaults.set("maxReversals", static_cast<std::uint32_t>(kMaxStaircaseReversals));
    defaults.set("maxStaircaseTrials", static_cast<std::uint32_t>(kMaxStaircaseTrials));
    return defaults;
}

val StaircaseStart(const val& shaftLengths, const std::string& seed, double maxReversals,
                   double maxTrials, const val& rows) {
    if (!WholeWithin(maxReversals, 1, static_cast<double>(kMaxStaircaseReversals))) {
        Fail(kOutOfRange, "reversals must be a whole number from 1 to " +
                              std::to_string(kMaxStaircaseReversals) + ", not " +
                              NumberText(maxReversals));
        return val::null();
    }
    if (!WholeWithin(maxTrials, 1, static_cast<double>(kMaxStaircaseTrials))) {
        Fail(kOutOfRange, "staircaseTrials must be a whole number from 1 to " +
                              std::to_string(kMaxStaircaseTrials) + ", not " +
                              NumberText(maxTrials));
        return val::null();
    }
    const std::optional<std::uint64_t> seedValue = ReadSeed(seed);
    if (!seedValue) {
        SeedFailure(seed);
        return val::null();
    }
    std::vector<std::int32_t> lengths(shaftLengths["length"].as<std::size_t>());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        lengths[i] = shaftLengths[i].as<std::int32_t>();
    }
    std::vector<StaircaseRow> answered(rows["length"].as<std::size_t>());
    for (std::size_t i = 0; i < answered.size(); ++i) {
        const val row = rows[i];
        answered[i].trial.condition = row["condition"].as<std::size_t>();
        answered[i].trial.staircase = row["staircase"].as<std::size_t>();
        answered[i].trial.length = row["length"].as<std::int32_t>();
        answered[i].longer = row["longer"].as<bool>();
        answered[i].mark.reversal = row["reversal"].as<bool>();
        answered[i].mark.step = row["step"].as<std::int32_t>();
    }
    StaircaseSettings settings;
    settings.maxReversals = static_cast<std::size_t>(maxReversals);
    settings.maxTrials = static_cast<std::size_t>(maxTrials);
    try {
        StaircaseRun run = ResumeStaircases(lengths, *seedValue, settings, answered);
        const std::uint32_t handle = nextHandle++;
        runs.emplace(handle, std::move(run));
        return val(handle);
    } catch (const EStaircaseSettings& error) {
        Fail(kOutOfRange, error.what());
    } catch (const EStaircaseRows& error) {
        Fail(kBadInput, error.what());
    }
    return val::null();
}

val StaircaseNext(std::uint32_t handle) {
    const StaircaseRun* run = RunOf(handle);
    if (run == nullptr) {
        return val::null();
    }
    val next = val::object();
    next.set("finished", run->Finished());
    next.set("answered", static_cast<std::uint32_t>(run->AnsweredTrials()));
    next.set("maxTrials", static_cast<std::uint32_t>(run->MaxTrialCount()));
    if (!run->Finished()) {
        const StaircaseTrial trial = run->Next();
        next.set("condition", static_cast<std::uint32_t>(trial.condition));
        next.set("staircase", static_cast<std::uint32_t>(trial.staircase));
        next.set("length", trial.length);
    }
    return next;
}

val StaircaseAnswer(std::uint32_t handle, bool longer) {
    StaircaseRun* run = RunOf(handle);
    if (run == nullptr) {
        return val::null();
    }
    if (run->Finished()) {
        Fail(kOutOfRange, "the staircases have all stopped: no trial takes an answer");
        return val::null();
    }
    const StaircaseMark mark = run->Answer(longer);
    val result = val::object();
    result.set("reversal", mark.reversal);
    result.set("step", mark.step);
    return result;
}

double StaircaseReversalPse(std::uint32_t handle, std::uint32_t condition) {
    const StaircaseRun* run = RunOf(handle);
    return run == nullptr ? 0 : run->MeanOfLastReversals(condition);
}

void StaircaseEnd(std::uint32_t handle) {
    runs.erase(handle);
}

val FitPsychometricOf(const val& points, bool fitLapse, double lapse, double bootstrap,
                      const std::string& seed, const val& staircases) {
    const std::optional<std::uint64_t> seedValue = ReadSeed(seed);
    if (!seedValue) {
        SeedFailure(seed);
        return val::null();
    }
    std::vector<PsychometricPoint> data(points["length"].as<std::size_t>());
    for (std::size_t i = 0; i < data.size(); ++i) {
        const val point = points[i];
        data[i].level = point["level"].as<double>();
        data[i].longer = static_cast<std::uint64_t>(point["longer"].as<double>());
        data[i].total = static_cast<std::uint64_t>(point["total"].as<double>());
    }
    PsychometricOptions options;
    options.fitLapse = fitLapse;
    options.lapse = lapse;
    options.bootstrap = static_cast<std::size_t>(bootstrap);
    options.seed = *seedValue;
    if (!staircases.isNull()) {
        std::vector<StaircaseCourse> courses(staircases["length"].as<std::size_t>());
        for (std::size_t i = 0; i < courses.size(); ++i) {
            courses[i].start = staircases[i]["start"].as<std::int32_t>();
            courses[i].trials = static_cast<std::size_t>(staircases[i]["trials"].as<double>());
        }
        options.design = StaircaseDesign(std::move(courses));
    }
    try {
        const PsychometricFit fit = FitPsychometric(data, options);
        val result = val::object();
        result.set("status", std::string(FitStatusName(fit.status)));
        result.set("pse", fit.pse);
        result.set("sd", fit.sd);
        result.set("jnd", fit.jnd);
        result.set("lapse", fit.lapse);
        result.set("logLikelihood", fit.logLikelihood);
        result.set("trials", static_cast<double>(fit.trials));
        result.set("pseCi", IntervalOf(fit.pseCi));
        result.set("sdCi", IntervalOf(fit.sdCi));
        result.set("jndCi", IntervalOf(fit.jndCi));
        result.set("bootstrap", static_cast<double>(fit.bootstrap));
        result.set("bootstrapDegenerate", static_cast<double>(fit.bootstrapDegenerate));
        return result;
    } catch (const EPsychometricInput& error) {
        Fail(kOutOfRange, error.what());
    }
    return val::null();
}

}  // namespace kestrin::web
