#pragma once
// Pieces of the French messages the user reads: the system's reason for a
// failed call, said in French whatever the locale, what kind of thing a
// path names, and a text from a file cut to a length a message can show;
// and the sentence a file's failure (Result.h) is told in, made where the
// user reads it.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "core/Result.h"

namespace valembra {

// The system's reason for `error` (an errno value), in French: this
// program's own words for the reasons a file operation meets, the C
// library's French text for the others where the system has it, or a
// French text naming the number. Starts with a capital, has no final stop.
std::string systemReason(int error);

// "un dossier", "un tube nommé", "un socket", "un périphérique" or "un
// fichier spécial": what `mode` says a path names that is no regular file.
std::string_view fileKindName(mode_t mode);

// The longest text, in characters, that a message quotes whole.
constexpr std::size_t longestQuotedCharacters = 80;

// `text` as a message shows it: when it is longer than `characters`
// characters, its first `characters - 1` characters followed by "…". The cut
// never falls inside a UTF-8 character; bytes that are no UTF-8 count as one
// character each.
std::string shortenedText(std::string_view text, std::size_t characters = longestQuotedCharacters);

// `text` shortened and in French quotes: "« text »".
std::string quotedText(std::string_view text);

// The sentence that tells `failure`: "Le fichier <path> n'a pas pu être lu :
// <the system's reason>.", "... n'a pas pu être enregistré : ...", "... n'a
// pas pu être importé : <detail>." and the like, each naming the file.
std::string failureMessage(const Failure& failure);

}  // namespace valembra
