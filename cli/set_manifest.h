#pragma once

// The lines of a set's manifest.csv: one row per file with its name, every field as drawn
// (integers, in the table's order), its SHA-256, its format and panel and, given the screen's
// pixels per degree, that number and three sizes as visual angles. Its header names the columns as
// plans read them, so the manifest is itself a plan that makes the same files, and the same
// manifest, again.

#include <optional>
#include <string>

#include "export/image_format.h"
#include "stimulus/stimulus_params.h"

namespace kestrin {

std::string ManifestHeader(bool withDegrees);

struct ManifestEntry {
    std::string file;
    TStimulusParams drawn;
    std::string sha256;
    ImageFormat format = ImageFormat::Bmp;
    bool comparison = false;
    std::optional<double> pixelsPerDegree;
};

// A size in degrees of visual angle is its pixels divided by the pixels per degree, written
// with 4 decimals (one that they would write as 0.0000, or of 10^15 degrees and more, in the
// shortest form that reads back as the same number); the pixels per degree in the shortest form
// that reads back as the same number.
std::string ManifestRow(const ManifestEntry& entry);

// Whether some field's size could be too many degrees for a double at that ppd.
bool DegreesMayOverflow(double pixelsPerDegree);
// Why the sizes of drawn cannot be written in degrees at that ppd, naming the column: one too
// large for a double (a ppd near the smallest numbers). Nothing when they can.
std::optional<std::string> DegreesProblem(const TStimulusParams& drawn, double pixelsPerDegree);

}  // namespace kestrin
