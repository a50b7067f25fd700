#pragma once
// The message a result tells the user, or nothing for a success: a table of
// cases then holds each case's expected message, and "" where the operation
// succeeds.

#include <string>

#include "core/MessageText.h"
#include "core/Result.h"

template <class T>
std::string messageOf(const Result<T>& result) {
    return result ? std::string() : failureMessage(result.reason());
}
