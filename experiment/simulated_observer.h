#pragma once

// A simulated observer of a forced-choice PSE task: answers "comparison longer" with the
// probability of a cumulative normal psychometric function of known PSE, SD and lapse rate
// (psychometric_fit.h's curve), drawn from its own seeded generator, so that the same seed gives
// the same answers on every platform. What the tests of every front end run their designs with.

#include <cstdint>
#include <random>

namespace kestrin {

class SimulatedObserver {
  public:
    SimulatedObserver(double pse, double sd, double lapse, std::uint64_t seed);

    // One answer to a comparison of this length: true for "longer". One raw output of the
    // generator per answer (UnitDraw of trial_order.h).
    bool AnswersLonger(double length);

  private:
    double pse_;
    double sd_;
    double lapse_;
    std::mt19937_64 generator_;
};

}  // namespace kestrin
