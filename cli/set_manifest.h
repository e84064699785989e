#pragma once

// The lines of a set's manifest.csv: one row per file with its name, the thirteen fields as
// drawn (integers), its SHA-256 and, given the screen's pixels per degree, three sizes as
// visual angles. Its header names the fields as plans do, so the manifest is itself a plan.

#include <optional>
#include <string>

#include "stimulus_params.h"

namespace kestrin {

std::string ManifestHeader(bool withDegrees);

// A size in degrees of visual angle is its pixels divided by the pixels per degree, written
// with 4 decimals.
std::string ManifestRow(const std::string& file, const TStimulusParams& drawn,
                        const std::string& sha256, std::optional<double> pixelsPerDegree);

}  // namespace kestrin
