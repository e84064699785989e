#include "session/display_note.h"

#include <unistd.h>

#include <cstdio>

#include "experiment/results_format.h"

namespace kestrin {

std::string NotesPath(const std::string& resultsPath) {
    return ResultsStem(resultsPath) + ".notes.txt";
}

bool NoteInexactDisplay(const std::string& resultsPath, std::size_t fromTrial, int depth,
                        std::time_t now) {
    const std::string line = IsoLocalTime(now) + " from trial " + std::to_string(fromTrial) +
                             ": the display shows " + std::to_string(depth) +
                             "-bit colour; greys other than 0 and 255 are not shown exactly\n";
    std::FILE* file = std::fopen(NotesPath(resultsPath).c_str(), "a");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fputs(line.c_str(), file) >= 0 && std::fflush(file) == 0 &&
                         ::fsync(::fileno(file)) == 0;
    return std::fclose(file) == 0 && written;
}

}  // namespace kestrin
