// kestrin6_session_driver PLAN METHOD SEED REPEATS REVERSALS TRIALS PSE SD OBSERVER_SEED FOLDER:
// runs a session of the plan file through SessionRun, each trial answered by a SimulatedObserver
// (PSE, SD, no lapse, OBSERVER_SEED) at the comparison length the trial shows, with a reaction
// time of 700 ms and the time 2026-12-17 09:00 local; prints the results file's path.
#include <cstdint>
#include <ctime>
#include <exception>
#include <iostream>
#include <string>

#include "experiment/forced_choice.h"
#include "experiment/session_plan.h"
#include "experiment/session_run.h"
#include "experiment/simulated_observer.h"

namespace {

constexpr std::time_t kStart = 1797411600;

}  // namespace

int main(int argc, char** argv) {
    using namespace kestrin;
    if (argc != 11) {
        std::cerr << "usage: kestrin6_session_driver PLAN METHOD SEED REPEATS REVERSALS TRIALS PSE "
                     "SD OBSERVER_SEED FOLDER\n";
        return 2;
    }
    try {
        const MethodSpec* const spec = FindMethod(argv[2]);
        if (spec == nullptr) {
            std::cerr << argv[2] << ": no method\n";
            return 2;
        }
        SessionSettings settings{"P01", std::stoul(argv[4]), std::stoull(argv[3]), spec->method};
        settings.staircase.maxReversals = std::stoul(argv[5]);
        settings.staircase.maxTrials = std::stoul(argv[6]);
        SessionRun run = SessionRun::Begin(ReadSessionPlan(argv[1]), settings, argv[10], kStart);
        SimulatedObserver observer(std::stod(argv[7]), std::stod(argv[8]), 0, std::stoull(argv[9]));
        while (!run.Finished()) {
            const bool longer = observer.AnswersLonger(run.CurrentTrial().comparisonLength);
            run.Record(ForcedChoiceResponse(longer), 700, kStart);
        }
        std::cout << run.ResultsPath() << '\n';
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
