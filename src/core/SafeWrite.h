#pragma once
// The one way the program writes a file: the bytes go to a temporary file in
// the same folder, are flushed to the disk and closed, and only then renamed
// over the target, so a file that was there stays whole until the new one is
// complete. Every step's failure is reported, also one that only shows when
// the bytes are flushed or the file is closed. What the bytes are is the
// caller's business.

#include <string>
#include <string_view>

#include "core/Result.h"

namespace valembra {

// The system calls a write goes through; tests put failing ones in their place.
struct FileCalls {
    long (*write)(int descriptor, const void* bytes, unsigned long count);
    int (*flush)(int descriptor);
    int (*close)(int descriptor);
    int (*rename)(const char* from, const char* to);
};

// The system's own calls.
const FileCalls& systemFileCalls();

// Writes `bytes` to `path` whole or not at all. A symbolic link keeps
// pointing where it did and the file it points to is written, also when that
// file does not exist yet. A file that is there read-only is refused (EACCES)
// and left as it is; so is anything there that is no regular file, also at
// the end of a link: a folder (EISDIR), a pipe, a socket or a device (EPERM),
// its mode kept in the failure. The replaced file's owner, group (where the system
// allows) and permissions carry over; a file with other names (hard links)
// is written over in place, so every name sees the new bytes. Before writing,
// temporary files that killed saves left in the folder are removed (only this
// program's own, and only those no running program is still writing). A
// failure is Unwritable with the errno of the step that failed, or
// WriteOverSpecialFile.
Result<void> writeFileSafely(const std::string& path, std::string_view bytes,
                             const FileCalls& calls = systemFileCalls());

// Whether `name` is the name of one of this program's temporary files.
bool isTemporaryFileName(std::string_view name);

}  // namespace valembra
