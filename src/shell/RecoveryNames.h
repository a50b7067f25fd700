#pragma once
// What a recovery copy keeps beside its document: the window's caption and
// the document's file name, as bytes that any name survives; and which
// program a copy belongs to. Writing, finding and offering the copies is
// Recovery's business.

#include <string>
#include <string_view>

namespace valembra {

struct RecoveryNames {
    std::string caption;   // UTF-8, the window's title
    std::string fileName;  // the system's bytes, empty for a document never saved

    bool operator==(const RecoveryNames&) const = default;
};

// One line per name, caption first. A byte below 32, 127 and "%" are written
// as "%" and two upper-case hex digits, so no name can end its line early.
std::string writeRecoveryNames(const RecoveryNames& names);

// The names written by writeRecoveryNames. A "%" not followed by two hex
// digits stands for itself; a missing line is an empty name.
RecoveryNames readRecoveryNames(std::string_view bytes);

// The names as copies kept them before: two plain lines, so a name holding a
// line break comes back cut there.
RecoveryNames readPlainRecoveryNames(std::string_view bytes);

// The process number a copy owner's name starts with ("<pid>x<random>"), or 0.
int processOfOwner(std::string_view owner);

// Whether a process with this number runs the same program as this one (by
// the command name the system gives it): the owner of copies may still be
// at work. Where the system does not tell the program, any process counts,
// so that a live program's copies are never taken. A process that has ended
// and waits for its parent to reap it runs no more.
bool sameProgramRuns(int pid);

}  // namespace valembra
