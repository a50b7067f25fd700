#include "core/Table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace valembra {

namespace {

// Below this many bytes of gaps a table is never closed up: small tables
// that are edited a lot would otherwise be rebuilt at every few keys.
constexpr std::size_t smallestGapWorthClosing = 4096;

// Texts shorter than this are stored again rather than looked up: numbers
// and marks cost less to store than to find.
constexpr std::size_t shortestSharedText = 8;
constexpr std::size_t smallestIndex = 1024;

// Where a text of at least 8 bytes is looked for among the stored ones: a
// quick hash of its words, the last read where it ends.
std::uint64_t lookupHash(std::string_view text) {
    constexpr std::uint64_t factor = 0x9E3779B97F4A7C15u;
    const auto word = [&text](std::size_t at) {
        std::uint64_t value = 0;
        std::memcpy(&value, text.data() + at, sizeof value);
        return value;
    };
    std::uint64_t hash = text.size() * factor;
    for (std::size_t at = 0; at + 8 < text.size(); at += 8) {
        hash = (std::rotl(hash, 23) ^ word(at)) * factor;
    }
    hash = (std::rotl(hash, 23) ^ word(text.size() - 8)) * factor;
    // A product's low bits see only the low bits of what was multiplied:
    // fold the high ones down, as the slot is taken from the low ones.
    hash = (hash ^ (hash >> 29)) * 0xBF58476D1CE4E5B9u;
    return hash ^ (hash >> 32);
}

constexpr std::size_t longestText = (std::size_t{1} << 31) - 1;  // a Span's length

void blankBreaks(char* begin, char* end) {
    std::replace_if(begin, end, isCellBreak, ' ');
}

}  // namespace

Table::Table(int columnCount, int rowCount) : columnCount_(columnCount), rowCount_(rowCount) {}

void Table::setRowCount(int rowCount) {
    rowCount_ = std::max(rowCount, 0);
}

std::string_view Table::cell(int column, int row) const {
    if (column < 0 || column >= columnCount_ || row < 0) {
        return {};
    }
    const std::size_t at = static_cast<std::size_t>(row) * columnCount_ + column;
    return at < cells_.size() ? textOf(cells_[at]) : std::string_view();
}

void Table::setCell(int column, int row, std::string_view text) {
    if (column < 0 || column >= columnCount_ || row < 0) {
        return;
    }
    const std::size_t at = static_cast<std::size_t>(row) * columnCount_ + column;
    if (at >= cells_.size()) {
        if (text.empty()) {
            return;  // already reads as empty
        }
        cells_.resize((static_cast<std::size_t>(row) + 1) * columnCount_);
    }
    Span& span = cells_[at];
    if (!span.shared && text.size() <= span.length) {
        // The new text fits where the old one was (it may even be part of it).
        if (!text.empty()) {  // an empty view may have no address at all
            char* start = text_.data() + span.offset;
            std::memmove(start, text.data(), text.size());
            blankBreaks(start, start + text.size());
        }
        gapBytes_ += span.length - text.size();
        textBytes_ -= span.length - text.size();
        span.length = static_cast<std::uint32_t>(text.size());
        return;
    }
    if (holds(text)) {
        // Growing or closing up the block would move the text being written.
        const std::string copy(text);
        setCell(column, row, copy);
        return;
    }
    release(span);
    if (text.empty()) {
        return;
    }
    const bool worthSharing = text.size() >= shortestSharedText;
    const std::uint64_t hash = worthSharing ? lookupHash(text) : 0;
    if (worthSharing && shareStoredText(at, text, hash)) {
        return;
    }
    if (gapBytes_ >= smallestGapWorthClosing && gapBytes_ > text_.size() - gapBytes_) {
        closeGaps();
    }
    if (text.size() > longestText ||
        text_.size() + text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("Table: more text than one table can hold");
    }
    Span& written = cells_[at];
    written.offset = static_cast<std::uint32_t>(text_.size());
    written.length = static_cast<std::uint32_t>(text.size());
    textBytes_ += text.size();
    text_.append(text);
    blankBreaks(text_.data() + written.offset, text_.data() + text_.size());
    if (worthSharing) {
        addToIndex(at, hash);
    }
}

bool Table::holds(std::string_view text) const {
    // Compared as addresses: only a view into text_ lies within its bounds.
    const auto begin = reinterpret_cast<std::uintptr_t>(text_.data());
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    return !text.empty() && at >= begin && at < begin + text_.size();
}

// The cell lets go of its text. Shared bytes may still be read by another
// cell, so they are not counted as a gap; closing up finds them if not.
void Table::release(Span& span) {
    textBytes_ -= span.length;
    if (!span.shared) {
        gapBytes_ += span.length;
    }
    span = {};
}

bool Table::shareStoredText(std::size_t at, std::string_view text, std::uint64_t hash) {
    if (index_.empty()) {
        return false;
    }
    const std::size_t mask = index_.size() - 1;
    for (std::size_t slot = hash & mask; index_[slot] != 0; slot = (slot + 1) & mask) {
        Span& stored = cells_[index_[slot] - 1];
        if (textOf(stored) == text) {
            stored.shared = 1;
            cells_[at] = stored;
            textBytes_ += text.size();
            return true;
        }
    }
    return false;
}

void Table::addToIndex(std::size_t at, std::uint64_t hash) {
    if (2 * (indexed_ + 1) > index_.size()) {
        rebuildIndex(std::max(smallestIndex, 2 * index_.size()));
        if (8 * indexed_ < index_.size()) {
            // Most entries were stale (cells typed into again and again).
            rebuildIndex(std::max(smallestIndex, std::bit_ceil(4 * indexed_)));
        }
    }
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = hash & mask;
    while (index_[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    index_[slot] = static_cast<std::uint32_t>(at + 1);
    ++indexed_;
}

// Moves the entries into `slots` slots, each under the text its cell holds
// now: cells since emptied or shortened drop out, and so does every entry
// but the first for one text.
void Table::rebuildIndex(std::size_t slots) {
    std::vector<std::uint32_t> entries = std::exchange(index_, std::vector<std::uint32_t>(slots));
    indexed_ = 0;
    const std::size_t mask = slots - 1;
    for (const std::uint32_t entry : entries) {
        const std::string_view text = entry == 0 ? std::string_view() : textOf(cells_[entry - 1]);
        if (text.size() < shortestSharedText) {
            continue;
        }
        std::size_t slot = lookupHash(text) & mask;
        while (index_[slot] != 0 && textOf(cells_[index_[slot] - 1]) != text) {
            slot = (slot + 1) & mask;
        }
        if (index_[slot] == 0) {
            index_[slot] = entry;
            ++indexed_;
        }
    }
}

// Writes the texts still read back to back, a shared text once for all the
// cells that read it; a text left shared by one cell only is its own again.
void Table::closeGaps() {
    Text closed;
    closed.reserve(text_.size() - gapBytes_);
    std::unordered_map<std::uint64_t, std::size_t> firstReader;  // by old (offset, length)
    for (std::size_t at = 0; at < cells_.size(); ++at) {
        Span& span = cells_[at];
        if (span.length == 0) {
            span = {};
            continue;
        }
        if (span.shared) {
            const std::uint64_t key = std::uint64_t{span.offset} << 32 | span.length;
            const auto [first, isFirst] = firstReader.try_emplace(key, at);
            if (!isFirst) {
                Span& firstSpan = cells_[first->second];
                firstSpan.shared = 1;
                span = firstSpan;
                continue;
            }
            span.shared = 0;
        }
        const auto offset = static_cast<std::uint32_t>(closed.size());
        closed.append(textOf(span));
        span.offset = offset;
    }
    text_ = std::move(closed);
    gapBytes_ = 0;
}

void Table::reserveRows(int rows) {
    cells_.reserve(static_cast<std::size_t>(std::max(rows, 0)) * columnCount_);
}

void Table::reserveText(std::size_t bytes) {
    text_.reserve(text_.size() + bytes);
}

int Table::storedRowCount() const {
    return static_cast<int>(cells_.size() / columnCount_);
}

int Table::lastStoredRow(int last) const {
    return std::min(last, storedRowCount() - 1);
}

void Table::setCurrentCell(int column, int row) {
    currentColumn_ = column;
    currentRow_ = row;
}

}  // namespace valembra
