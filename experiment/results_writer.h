#pragma once

// Writes a results file so that no given answer is lost: the file is created new (never over an
// existing one), its header is on the disk before the first figure, and each answer is one
// write of one whole line followed by fsync before the session goes on. A process killed at any
// moment leaves at most a torn last line, which the reader drops.

#include <string>

#include "experiment/results_format.h"

namespace kestrin {

class ResultsWriter {
  public:
    // Creates folder (and its parents) if needed and a new ID_YYYYMMDD-HHMMSS.csv in it, with
    // the header of method, for a session starting at start. If that name is taken, the stamp moves
    // on by a second until a free name is found, so an existing file is never opened. Throws
    // EFCreateError naming the path, or EWriteError.
    static ResultsWriter Create(const std::string& folder, const std::string& participant,
                                std::time_t start, Method method);

    // Opens an existing results file to append to, first cutting it back to keptBytes (the end
    // of its last whole line, as the reader found it), so that a torn line is never continued.
    static ResultsWriter Reopen(const std::string& path, std::size_t keptBytes);

    ResultsWriter(ResultsWriter&& other) noexcept;
    ResultsWriter& operator=(ResultsWriter&& other) noexcept;
    ResultsWriter(const ResultsWriter&) = delete;
    ResultsWriter& operator=(const ResultsWriter&) = delete;
    ~ResultsWriter();

    // One line, written whole and synced to the disk before returning; throws EWriteError.
    void Append(const TrialRecord& record);

    const std::string& Path() const { return path_; }

  private:
    ResultsWriter(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    void WriteLine(const std::string& line);

    int fd_ = -1;
    std::string path_;
};

}  // namespace kestrin
