#include "core/Table.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Below this many bytes of gaps a table is never closed up: small tables
// that are edited a lot would otherwise be rebuilt at every few keys.
constexpr std::size_t smallestGapWorthClosing = 4096;

// A cell never holds a tab or a line break: the file format could not store them.
void blankBreaks(char* begin, char* end) {
    std::replace_if(
        begin, end, [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
}

// Asks the system to back the whole 2 MiB stretches of a large block with
// huge pages. A table of a large document fills megabytes of fresh memory at
// once, and each 4 KiB page of it would otherwise cost a fault of its own:
// a third of what a load costs here. Only advice: nothing changes when
// the system declines it.
void preferHugePages(const void* block, std::size_t bytes) {
    constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(hugePage - 1);
    if (end > first) {
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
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
    if (at >= cells_.size()) {
        return {};
    }
    const Span span = cells_[at];
    return std::string_view(text_.data() + span.offset, span.length);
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
    if (text.size() <= span.length) {
        // The new text fits where the old one was (it may even be part of it).
        if (!text.empty()) {  // an empty view may have no address at all
            char* start = text_.data() + span.offset;
            std::memmove(start, text.data(), text.size());
            blankBreaks(start, start + text.size());
        }
        gapBytes_ += span.length - text.size();
        span.length = static_cast<std::uint32_t>(text.size());
        return;
    }
    if (holds(text)) {
        // Growing or closing up the block would move the text being written.
        const std::string copy(text);
        setCell(column, row, copy);
        return;
    }
    gapBytes_ += span.length;
    span = {};
    if (gapBytes_ >= smallestGapWorthClosing && gapBytes_ > text_.size() - gapBytes_) {
        closeGaps();
    }
    if (text_.size() + text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("Table: more text than one table can hold");
    }
    Span& written = cells_[at];
    written.offset = static_cast<std::uint32_t>(text_.size());
    written.length = static_cast<std::uint32_t>(text.size());
    text_.append(text);
    blankBreaks(text_.data() + written.offset, text_.data() + text_.size());
}

bool Table::holds(std::string_view text) const {
    // Compared as addresses: only a view into text_ lies within its bounds.
    const auto begin = reinterpret_cast<std::uintptr_t>(text_.data());
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    return !text.empty() && at >= begin && at < begin + text_.size();
}

void Table::closeGaps() {
    std::string closed;
    closed.reserve(text_.size() - gapBytes_);
    for (Span& span : cells_) {
        const std::uint32_t offset = static_cast<std::uint32_t>(closed.size());
        closed.append(text_, span.offset, span.length);
        span.offset = span.length == 0 ? 0 : offset;
    }
    text_ = std::move(closed);
    gapBytes_ = 0;
}

void Table::reserveRows(int rows) {
    cells_.reserve(static_cast<std::size_t>(std::max(rows, 0)) * columnCount_);
    preferHugePages(cells_.data(), cells_.capacity() * sizeof(Span));
}

void Table::reserveText(std::size_t bytes) {
    text_.reserve(text_.size() + bytes);
    preferHugePages(text_.data(), text_.capacity());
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
