#pragma once

// One sync for a whole set of files saved without their own: everything written to the
// folder's file system reaches the disk, and so do the folder's entries.

#include <string>

namespace kestrin {

// False, with errno set, when the folder cannot be opened or synced.
bool SyncSetFolder(const std::string& folder);

// Only the folder's entries (a removal or a rename in it); false with errno set on failure.
bool SyncSetFolderNames(const std::string& folder);

}  // namespace kestrin
