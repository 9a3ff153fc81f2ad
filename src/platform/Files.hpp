// Files and paths.
//
// The game builds file names with backslash separators, as its data
// describes them; every function here turns each backslash into a slash at
// the moment the file is opened, and nowhere else.
//
// Offers: whole-file reads, writes through a temporary file renamed over the
// target (a crash or a full disk never leaves half a file), removing the
// temporary files of writes that never finished, existence tests, what is at
// a path, renaming a file out of the way, the current directory.
// Does not offer: directory listings, file locking.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The game's path with every backslash replaced by a slash.
std::string NativePath(std::string_view gamePath);

// The bytes of a regular file. False for anything else at the path (a
// folder, a pipe, a device, a socket), which is never waited on.
bool ReadWholeFile(std::string_view gamePath, std::string& bytes);

// Writes the bytes to a temporary file beside the target, flushes it to disk
// and renames it over the target. On any failure the target is left as it
// was and the temporary file is removed; returns false. A symbolic link is
// written through: its target gets the bytes and the link stays. A target
// that is read-only is left alone and the write fails.
bool WriteFileAtomic(std::string_view gamePath, std::string_view bytes);

// Removes the temporary files that writes of WriteFileAtomic to this path
// left behind when the process ended before their rename: the plain files
// named exactly as the writer names them, beside the path and, for a link,
// beside the file it leads to. Nothing else is touched, and no link of such
// a name is followed. Call it while no write to the path is under way.
void RemoveStaleTemporaries(std::string_view gamePath);

bool FileExists(std::string_view gamePath);

// What is at the path itself; a symbolic link is not followed. Special: a
// pipe, a device or a socket. Other: the path cannot be looked at.
enum class PathKind { None, File, Folder, Link, Special, Other };
PathKind KindOf(std::string_view gamePath);
// True when something is there that WriteFileAtomic refuses to replace
// because it is read-only.
bool IsReadOnly(std::string_view gamePath);

// Renames the file to the first of gamePath + suffix, then + ".1", ".2",
// ... that does not exist yet, so no file is replaced. The new name (as the
// game writes it), or empty when the file could not be renamed.
std::string RenameAside(std::string_view gamePath, std::string_view suffix);

// The current working directory, whole, without a trailing separator
// (except for the root itself); empty when it cannot be read.
std::string CurrentDirectory();

} // namespace platform
