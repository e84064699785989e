// The fits of a summary: 100 participants x 8 conditions x 150 trials of constant stimuli (10
// comparison lengths x 15 trials), each condition fitted with the default 1000 bootstrap
// resamples. Goal: a few seconds on 2 cores. The argument is the number of threads the
// participants are shared out to (each fit runs on one). StaircaseSummaryFits: the same for
// 100 participants x 8 conditions of the default staircases (about 56 trials each), whose
// resamples run the staircases again.

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "experiment/constant_stimuli.h"
#include "experiment/psychometric_fit.h"
#include "experiment/simulated_observer.h"
#include "experiment/staircase.h"

namespace {

constexpr int kParticipants = 100;
constexpr int kConditions = 8;
constexpr int kLevels = 10;
constexpr int kTrialsPerLevel = 15;

struct Condition {
    std::vector<kestrin::PsychometricPoint> points;
    std::vector<kestrin::StaircaseCourse> courses;  // none for constant stimuli
};

// Each participant's conditions, answered by a simulated observer whose PSE moves with the
// condition as an illusion's would.
std::vector<Condition> ConstantConditions() {
    std::vector<Condition> conditions;
    for (int participant = 0; participant < kParticipants; ++participant) {
        for (int condition = 0; condition < kConditions; ++condition) {
            const double pse = 100 + 2.5 * condition + 0.1 * participant;
            kestrin::SimulatedObserver observer(
                pse, 6, 0, static_cast<std::uint64_t>(participant * kConditions + condition));
            std::vector<kestrin::LevelAnswer> answers;
            for (int level = 0; level < kLevels; ++level) {
                const std::int32_t length = 85 + 5 * level;
                for (int trial = 0; trial < kTrialsPerLevel; ++trial) {
                    answers.push_back({length, observer.AnswersLonger(length)});
                }
            }
            conditions.push_back({kestrin::TallyAnswers(answers), {}});
        }
    }
    return conditions;
}

// The same observers answering the default staircases of a shaft of 100 px.
std::vector<Condition> StaircaseConditions() {
    std::vector<Condition> conditions;
    for (int participant = 0; participant < kParticipants; ++participant) {
        for (int condition = 0; condition < kConditions; ++condition) {
            const double pse = 100 + 2.5 * condition + 0.1 * participant;
            const auto seed = static_cast<std::uint64_t>(participant * kConditions + condition);
            kestrin::SimulatedObserver observer(pse, 6, 0, seed);
            const std::vector<std::int32_t> shafts{100};
            kestrin::StaircaseRun run(shafts, seed);
            std::vector<kestrin::LevelAnswer> answers;
            std::vector<kestrin::StaircaseCourse> courses(kestrin::kStaircasesPerCondition);
            while (!run.Finished()) {
                const kestrin::StaircaseTrial trial = run.Next();
                kestrin::StaircaseCourse& course = courses[trial.staircase - 1];
                course.start = course.trials++ == 0 ? trial.length : course.start;
                const bool longer = observer.AnswersLonger(trial.length);
                run.Answer(longer);
                answers.push_back({trial.length, longer});
            }
            conditions.push_back({kestrin::TallyAnswers(answers), std::move(courses)});
        }
    }
    return conditions;
}

void RunFits(benchmark::State& state, const std::vector<Condition>& conditions) {
    const auto threads = static_cast<std::size_t>(state.range(0));
    std::vector<kestrin::PsychometricFit> fits(conditions.size());
    for (auto _ : state) {
        std::vector<std::thread> workers;
        for (std::size_t worker = 0; worker < threads; ++worker) {
            workers.emplace_back([&, worker] {
                for (std::size_t i = worker; i < conditions.size(); i += threads) {
                    kestrin::PsychometricOptions options{.seed = i};
                    if (!conditions[i].courses.empty()) {
                        options.design = kestrin::StaircaseDesign(conditions[i].courses);
                    }
                    fits[i] = kestrin::FitPsychometric(conditions[i].points, options);
                }
            });
        }
        for (std::thread& thread : workers) {
            thread.join();
        }
        benchmark::DoNotOptimize(fits.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(conditions.size()));
}

void BM_SummaryFits(benchmark::State& state) {
    RunFits(state, ConstantConditions());
}
BENCHMARK(BM_SummaryFits)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StaircaseSummaryFits(benchmark::State& state) {
    RunFits(state, StaircaseConditions());
}
BENCHMARK(BM_StaircaseSummaryFits)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
