#pragma once

// A scratch file that collects a set's manifest rows as they are finished, so that the manifest
// of a large set is never held in memory; it vanishes when closed.

#include <cstdio>
#include <string>

namespace kestrin {

class ManifestScratch {
  public:
    // Throws EWriteFailure when the system gives no scratch file.
    ManifestScratch();
    ~ManifestScratch();
    ManifestScratch(const ManifestScratch&) = delete;
    ManifestScratch& operator=(const ManifestScratch&) = delete;

    void Append(const std::string& text);

    // Saves everything appended at path, through the one file save. The rows are read from the
    // scratch file in parts, each let go once written, so that even a large manifest never
    // sits in memory whole. Throws EWriteFailure for the scratch file, and what the save throws.
    void SaveAs(const std::string& path);

  private:
    std::FILE* file_;
};

}  // namespace kestrin
