#pragma once
// The message a result tells the user, or nothing for a success: a table of
// cases then holds each case's expected message, and "" where the operation
// succeeds.

#include <string>

#include "core/MessageText.h"
#include "core/Result.h"

using namespace valembra;

template <class T>
std::string messageOf(const Result<T>& result) {
    return result ? std::string() : failureMessage(result.reason());
}

// What a reader's refusal says of where and why, or nothing for a success.
template <class T>
std::string refusalOf(const Result<T>& result) {
    return result ? std::string() : result.reason().detail;
}
