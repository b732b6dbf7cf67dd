#pragma once

#include "core/sale/sale_journal.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace pdv::core {

// The largest journal file read; a journal of a busy cart is a few kilobytes.
inline constexpr std::size_t maximumJournalFileSize = 1024 * 1024;

// How a journal is written. Both replace the file whole (a reader, and a program killed, see the
// old journal or the new one). Durable also flushes it to the disk, so a power cut keeps it: for
// the write before a post, the trace of a sale that may be stored. The cart's changes are written
// Atomic: a flush to a busy disk takes tens of milliseconds, at every scanned item.
enum class JournalWrite { Atomic, Durable };

// The sale journals kept in a folder of the application-data folder, one file per operator and
// unit: "sale_journal_<operator>_<unit>.json", written whole (a temporary file renamed over the
// old one; see JournalWrite).
class SaleJournalFolder {
public:
    explicit SaleJournalFolder(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path pathOf(std::int64_t operatorId, std::int64_t companyId) const;

    // The journal of the operator in the unit; an empty one (of theirs) when there is none. A file
    // that is not a regular file of at most maximumJournalFileSize, not a journal, or another
    // operator's or unit's is renamed to "<file>.corrupt-<seconds>", logged, and an empty journal
    // is given: an unreadable journal never stops the start.
    SaleJournal load(std::int64_t operatorId, std::int64_t companyId) const;
    // Writes the journal whole; false (logged) when it could not be written.
    bool save(const SaleJournal& journal, JournalWrite write = JournalWrite::Atomic) const;

private:
    std::filesystem::path folder_;
};

} // namespace pdv::core
