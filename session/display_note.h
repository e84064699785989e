#pragma once

// The note a session keeps beside its results file when its figures were shown on a display that
// cannot show them exactly (fewer than 24 bits of colour): STEM.notes.txt, one line each time
// the session starts or goes on there, so that the results file keeps its format and every
// reader of it works as before.

#include <cstddef>
#include <ctime>
#include <string>

namespace kestrin {

// The note's path for a results file: its stem and ".notes.txt".
std::string NotesPath(const std::string& resultsPath);

// Appends "TIME from trial N: the display shows D-bit colour; ..." to the note, synced to disk.
// False, with errno set, when it cannot be written.
bool NoteInexactDisplay(const std::string& resultsPath, std::size_t fromTrial, int depth,
                        std::time_t now);

}  // namespace kestrin
