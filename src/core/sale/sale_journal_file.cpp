/*
 * Loads and saves one sale journal file per operator and unit inside a folder, named from the two
 * ids by pathOf. load always returns a journal. A file that cannot be read, cannot be parsed or
 * belongs to another operator or unit is renamed aside and logged, and an empty journal with the
 * asked ids takes its place. save rewrites the whole file, durably or only atomically as the
 * caller chooses.
 */
#include "core/sale/sale_journal_file.h"

#include "core/files/whole_file.h"
#include "core/log.h"

#include <chrono>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace pdv::core {

namespace {

// The seconds stamp keeps earlier set-aside files from being overwritten. The rename is tried only
// once; if it fails, the failure is logged and the caller still starts empty.
void setJournalAside(const fs::path& path, const std::string& why) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    fs::path aside = path;
    aside += ".corrupt-" + std::to_string(stamp);
    std::error_code error;
    fs::rename(path, aside, error);
    logLine("kavrin.journal", "the sale journal " + path.string() + " is unreadable (" + why +
                                  "); " +
                                  (error ? "it could not be moved: " + error.message()
                                         : "kept aside as " + aside.string()) +
                                  ", starting with an empty journal");
}

} // namespace

SaleJournalFolder::SaleJournalFolder(fs::path folder) : folder_(std::move(folder)) {}

// For example, operator 3 in unit 7 gives "sale_journal_3_7.json" inside folder_.
fs::path SaleJournalFolder::pathOf(std::int64_t operatorId, std::int64_t companyId) const {
    return folder_ / ("sale_journal_" + std::to_string(operatorId) + "_" +
                      std::to_string(companyId) + ".json");
}

SaleJournal SaleJournalFolder::load(std::int64_t operatorId, std::int64_t companyId) const {
    const SaleJournal empty{.operatorId = operatorId, .companyId = companyId};
    const fs::path path = pathOf(operatorId, companyId);
    auto text = readWholeFile(path, maximumJournalFileSize);
    if (!text) {
        setJournalAside(path, text.error());
        return empty;
    }
    // The read gave no text (no journal yet), so there is nothing to set aside.
    if (!*text) {
        return empty;
    }
    auto journal = journalFromText(**text);
    if (!journal) {
        setJournalAside(path, journal.error());
        return empty;
    }
    // A file under this name whose ids differ is not used: its sales are not this operator's in
    // this unit.
    if (journal->operatorId != operatorId || journal->companyId != companyId) {
        setJournalAside(path, "it names another operator or unit");
        return empty;
    }
    return std::move(*journal);
}

bool SaleJournalFolder::save(const SaleJournal& journal, JournalWrite write) const {
    std::error_code error;
    // A failure here is ignored; if the folder is missing, the write below fails and that failure
    // is logged.
    fs::create_directories(folder_, error);
    const fs::path path = pathOf(journal.operatorId, journal.companyId);
    const std::string text = journalText(journal);
    const auto saved = write == JournalWrite::Durable ? replaceFileDurably(path, text)
                                                      : replaceFileAtomically(path, text);
    if (!saved) {
        logLine("kavrin.journal", "cannot save the sale journal: " + saved.error());
        return false;
    }
    return true;
}

} // namespace pdv::core
