#pragma once

// A set's progress on a terminal: one line redrawn in place, at most ten times a second,
// showing done / total, stimuli per second and the time left.

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace kestrin {

class ProgressBar {
  public:
    using Clock = std::chrono::steady_clock;

    ProgressBar(std::ostream& out, std::uint64_t total);

    // Redraws unless the last drawing is less than a tenth of a second old.
    void Show(std::uint64_t done);
    // The last drawing, then the end of the line.
    void Finish(std::uint64_t done);

    // The line for done of total after seconds, without the return that starts it.
    static std::string Line(std::uint64_t done, std::uint64_t total, double seconds);

  private:
    void Draw(std::uint64_t done, Clock::time_point now);

    std::ostream& out_;
    std::uint64_t total_;
    Clock::time_point start_;
    Clock::time_point lastDrawn_;
    bool drawn_ = false;
};

}  // namespace kestrin
