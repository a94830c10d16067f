// Files that appear whole or not at all: written under a temporary name in
// the same folder, then renamed over the final name (a rename within one
// file system is atomic), so that an interrupted run never leaves half a file.
#pragma once
#include <string>

/// Writes `bytes` to `path` through a temporary sibling; 0 or -1. On failure
/// the temporary is removed and an existing file at `path` is left as it was.
int writeFileAtomically(const std::string& path, const std::string& bytes);

/// Renames `from` to `to`, replacing `to`; 0 or -1.
int moveFileIntoPlace(const std::string& from, const std::string& to);
