#pragma once
// Reading a file the user named: only a regular file is read, whole and up
// to a limit, so a pipe, a device or a folder is refused before a byte is
// read and nothing fills the memory. Failures come back as French messages
// naming the path; what the bytes mean is the caller's business.

#include <sys/types.h>

#include <cstdint>
#include <string>

// "Le fichier <path> n'a pas pu être lu : <the system's reason>."
std::string readFailureMessage(const std::string& path, int error);

// "Le fichier <path> n'a pas pu être lu : c'est un dossier, pas un document."
// (a named pipe, a socket, a device...), for what `mode` says is no regular file.
std::string notRegularFileMessage(const std::string& path, mode_t mode);

struct FileBytes {
    std::string bytes;
    std::string errorMessage;  // empty when read
};

// The bytes of the regular file at `path`; a file of more than `limit`
// bytes is refused with `tooLargeMessage`.
FileBytes readRegularFile(const std::string& path, std::int64_t limit,
                          const std::string& tooLargeMessage);
