/*
 * Draws one progress line on a stream and rewrites it in place after a carriage return. Show
 * limits redraws to one per interval, while Finish always draws the final state and then ends the
 * line. Rate and time left are measured on a steady clock from construction.
 */
#include "cli/progress_bar.h"

#include <cmath>
#include <cstdio>

namespace kestrin {
namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

// Rounds to whole seconds and prints minutes:seconds, e.g. 125.4 gives "2:05"; minutes are never
// folded into hours.
std::string Duration(double seconds) {
    const auto whole = static_cast<long long>(std::llround(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

}  // namespace

ProgressBar::ProgressBar(std::ostream& out, std::uint64_t total)
    : out_(out), total_(total), start_(Clock::now()) {}

std::string ProgressBar::Line(std::uint64_t done, std::uint64_t total, double seconds) {
    const double fraction =
        total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    // Truncation fills the bar only at done == total: 15 of 40 gives 0.375 × 30 = 11 '#'. A total
    // of 0 counts as complete.
    const auto filled = static_cast<int>(fraction * kBarWidth);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    const std::string left =
        rate > 0 ? Duration(static_cast<double>(total - done) / rate) : std::string("?:??");
    char text[160];
    std::snprintf(text, sizeof text, "[%s] %llu/%llu  %.0f stimuli/s  %s left", bar.c_str(),
                  static_cast<unsigned long long>(done), static_cast<unsigned long long>(total),
                  rate, left.c_str());
    return text;
}

void ProgressBar::Draw(std::uint64_t done, Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - start_).count();
    // Clears what a longer line left behind.
    out_ << '\r' << Line(done, total_, seconds) << "\x1b[K" << std::flush;
    lastDrawn_ = now;
    drawn_ = true;
}

void ProgressBar::Show(std::uint64_t done) {
    const Clock::time_point now = Clock::now();
    // The first call always draws, because lastDrawn_ has no meaningful value until drawn_ is set.
    if (!drawn_ || now - lastDrawn_ >= kRedrawInterval) {
        Draw(done, now);
    }
}

void ProgressBar::Finish(std::uint64_t done) {
    Draw(done, Clock::now());
    out_ << '\n' << std::flush;
}

}  // namespace kestrin
