#pragma once
// Reading a file the user named: only a regular file is read, whole and up
// to a limit, so a pipe, a device or a folder is refused before a byte is
// read and nothing fills the memory. A failure names the path and why
// (Result.h); what the bytes mean is the caller's business.

#include <cstdint>
#include <string>

#include "core/Result.h"

namespace valembra {

// The bytes of the regular file at `path`. A failure is Unreadable with the
// system's errno, NotRegularFile, or `tooLarge` for a file of more than
// `limit` bytes.
Result<std::string> readRegularFile(const std::string& path, std::int64_t limit,
                                    FailureKind tooLarge);

}  // namespace valembra
