#pragma once
// What an operation that may fail gives back: its value, or the reason it
// failed, never both. The reason is a value (Failure, or another family's own
// type) that says what went wrong and where; the French sentence the user
// reads is made from it where it is shown (failureMessage, MessageText.h), so
// nothing below the window or the command line composes one. Nothing here
// throws: asking a failure for its value, or a success for its reason, is a
// programming fault that stops the program at once, in every build.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace valembra {

// What failed. Each kind names the fields of Failure that it fills.
enum class FailureKind {
    // Reading a file: `path` and `error`, the errno of the call that failed.
    Unreadable,
    // Reading a file: `path` names no regular file; `fileMode` says what it is.
    NotRegularFile,
    // Reading a file: `path` is larger than any document can be.
    TooLargeForDocument,
    // Importing a file: `path` is larger than an import reads.
    TooLargeToImport,
    // Reading a file: `path` was read but holds no cell and no comment line.
    NoData,
    // Reading a file: `path` was read but is UTF-16 text.
    Utf16Text,
    // Importing a file: its contents are refused; `detail` says where and why.
    ImportRefused,
    // Importing a file: the memory ran out.
    ImportOutOfMemory,
    // Writing a file: `path` and `error`, the errno of the step that failed.
    Unwritable,
    // Writing a file: `path` names no regular file; `fileMode` says what it is.
    WriteOverSpecialFile,
    // Writing a file: the bytes would pass `limit`, what a reading of `path` takes.
    TooLargeToReadBack,
    // Writing a file: what would be written would not read back; `detail` says why.
    WouldNotReadBack,
    // Writing a file: the memory ran out.
    WriteOutOfMemory,
    // Writing a file: its name says a format the program does not write.
    FormatNotWritten,
    // Writing a report's images: their folder `path` is a symbolic link.
    ImageFolderIsLink,
    // Making the folder `path`: `error` is the errno.
    FolderNotMade,
};

struct Failure {
    FailureKind kind = FailureKind::Unreadable;
    std::string path;       // the file, as the user named it
    int error = 0;          // the errno, for the kinds that have one
    unsigned fileMode = 0;  // the file's mode, for what is no regular file
    long long limit = 0;    // in bytes, for what passes one
    std::string detail;     // the deep reader's words on where and why, for refusals
};

// A failure of the file at `path` that says no more than its kind.
inline Failure fileFailure(FailureKind kind, std::string path) {
    Failure failure;
    failure.kind = kind;
    failure.path = std::move(path);
    return failure;
}

// A failure of a system call on the file at `path`, with its errno.
inline Failure systemFailure(FailureKind kind, std::string path, int error) {
    Failure failure = fileFailure(kind, std::move(path));
    failure.error = error;
    return failure;
}

// A failure at the file at `path`, which is no regular file but what `mode` says.
inline Failure specialFileFailure(FailureKind kind, std::string path, unsigned mode) {
    Failure failure = fileFailure(kind, std::move(path));
    failure.fileMode = mode;
    return failure;
}

// A refusal of the file at `path`, `detail` saying where and why.
inline Failure refusalFailure(FailureKind kind, std::string path, std::string detail) {
    Failure failure = fileFailure(kind, std::move(path));
    failure.detail = std::move(detail);
    return failure;
}

namespace result_detail {
inline void expect(bool holds) {
    if (!holds) {
        std::abort();
    }
}
}  // namespace result_detail

template <class T, class Reason = Failure>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Reason reason) : state_(std::in_place_index<1>, std::move(reason)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& {
        result_detail::expect(ok());
        return *std::get_if<0>(&state_);
    }
    T& value() & {
        result_detail::expect(ok());
        return *std::get_if<0>(&state_);
    }
    T&& value() && {
        result_detail::expect(ok());
        return std::move(*std::get_if<0>(&state_));
    }
    const Reason& reason() const {
        result_detail::expect(!ok());
        return *std::get_if<1>(&state_);
    }

private:
    std::variant<T, Reason> state_;
};

// An operation with no value: it succeeded, or here is why not.
template <class Reason>
class Result<void, Reason> {
public:
    Result() = default;
    Result(Reason reason) : reason_(std::move(reason)) {}

    bool ok() const { return !reason_.has_value(); }
    explicit operator bool() const { return ok(); }

    const Reason& reason() const {
        result_detail::expect(!ok());
        return *reason_;
    }

private:
    std::optional<Reason> reason_;
};

}  // namespace valembra
