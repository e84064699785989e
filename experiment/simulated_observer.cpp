/*
 * Answers each call by comparing one uniform draw from the seeded generator with the psychometric
 * curve's probability at that comparison length.
 */
#include "experiment/simulated_observer.h"

#include "experiment/psychometric_fit.h"
#include "experiment/trial_order.h"

namespace kestrin {

SimulatedObserver::SimulatedObserver(double pse, double sd, double lapse, std::uint64_t seed)
    : pse_(pse), sd_(sd), lapse_(lapse), generator_(seed) {}

bool SimulatedObserver::AnswersLonger(double length) {
    return UnitDraw(generator_) < PsychometricProbability(length, pse_, sd_, lapse_);
}

}  // namespace kestrin
