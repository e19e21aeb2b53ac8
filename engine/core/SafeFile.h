#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Files a program keeps beside its saves. Only regular files are opened: a FIFO, a device or a
// folder in a file's place is refused at once, never opened in a way that could block or read
// without end. A replaced file never ends half written.

// The whole file; nothing when it is missing (`error` left empty), or not a regular file, larger
// than `maxBytes` or unreadable (`error` says which).
std::optional<std::string> ReadRegularFile(const std::string& path, std::string& error,
                                           std::size_t maxBytes = std::size_t(64) << 20);

// Replaces the file at `path` with `bytes`: written to a temporary file beside it, flushed to the
// disk, closed with its result checked, and only then renamed over it. On any failure (a full
// disk, no write permission, `path` not a regular file) the old file stays as it was, the
// temporary file is removed, and `error` says what failed.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error);

// Opens `path` to append to, creating it; null (`error` set) when it cannot be opened or is not a
// regular file.
std::FILE* OpenToAppend(const std::string& path, std::string& error);

// Opens `path` to write from the start (truncated, created when missing); null (`error` set) as
// OpenToAppend.
std::FILE* OpenToWrite(const std::string& path, std::string& error);

} // namespace engine
