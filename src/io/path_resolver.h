// Finding the simulator's files by the names the program gives them.
//
// The program names files Windows-style: folders joined with "\", often
// lower-cased (the scenery folders and the airspace-file list are stored in
// lower case), while the simulator's own folders and files are mixed case
// (Scenery, SCENERY, magdec.bgl, MAGDEC.BGL). On Windows the file system ignores
// case, so a path is used as given. Elsewhere a path is looked up component by
// component, ignoring case:
// - "\" and "/" both separate components; empty and "." components are
//   skipped, ".." goes up one folder.
// - A component is taken as written when an entry of exactly that name exists;
//   otherwise the entry whose name matches it ignoring case. When several do
//   (Scenery and SCENERY side by side), the one first in byte order wins, so the
//   choice does not depend on the order the file system lists them in.
// - A leading drive ("c:", "C:\...") stands for the root folder "/", the one
//   drive such a system has: "c:\addon\scenery" is looked up as
//   "/addon/scenery". A path beginning with a separator starts at the root; any
//   other path is relative to the current folder.
// - Only the letters A-Z fold, as the program lower-cases paths (To_Lower);
//   other bytes, such as the UTF-8 of accented names, must match as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarmaq {

// The path of the existing file or folder that path names, as it is spelt on
// disk, or nothing when there is none.
std::optional<std::string> Resolve_Path(const std::string& path);

// An existing file or folder / an existing folder.
bool Path_Exists(const std::string& path);
bool Folder_Exists(const std::string& path);

// Reads the whole file that path names (see Resolve_Path); nothing when it is
// missing or cannot be read.
std::optional<std::vector<uint8_t>> Read_Resolved_File(const std::string& path);

// Names of the files matching "*.bgl" in folder (the extension in any case),
// as spelt on disk; folders are left out. The names are sorted by their
// upper-case form (a-z as A-Z), then by their bytes: the order NTFS lists a
// folder in, which keeps a build reproducible on any file system. Empty when
// folder does not exist.
std::vector<std::string> List_Bgl_Files(const std::string& folder);

}  // namespace tarmaq
