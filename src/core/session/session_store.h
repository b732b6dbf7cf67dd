#pragma once

#include "core/json.h"
#include "core/models/company.h"
#include "core/models/professional.h"
#include "core/session/scheduler.h"
#include "core/session/session_storage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pdv::core {

// One value of the store: JSON (null, integers, texts, lists, maps) or one of the two records the
// store keeps as records in memory.
using SessionValue = std::variant<Json, Company, std::vector<Professional>>;

// The program's only local data: a flat key-value store loaded once at start and kept in memory.
// A write updates memory at once and schedules a save of the whole store; writes made in the same
// turn of the event loop are saved together. The credential keys never reach the storage.
class SessionStore {
public:
    SessionStore(Scheduler& scheduler, SessionStorage& storage);
    // A save still pending is made before the store goes away.
    ~SessionStore();
    SessionStore(const SessionStore&) = delete;
    SessionStore& operator=(const SessionStore&) = delete;

    // Loads the stored text. A missing store starts empty; an unreadable one (not a JSON map, or
    // nested deeper than maxJsonNesting) is set aside, logged, and the store starts empty. Only
    // the keys the store writes are read, as plain values (the professionals as their records);
    // anything else in the file is left out.
    void open();

    // The value held in memory, or nullptr when the key was never written.
    const SessionValue* read(const std::string& key) const;
    void write(const std::string& key, SessionValue value);

    // Typed readers: nullopt when the key is missing, null or of another type.
    std::optional<std::int64_t> readInt(const std::string& key) const;
    std::optional<std::string> readText(const std::string& key) const;
    std::optional<Company> readCompany() const;
    std::optional<std::vector<Professional>> readProfessionals() const;
    // The raw JSON value, or nullptr when missing or a record.
    const Json* readJson(const std::string& key) const;

    // The text form of a value as a request header carries it: a text as stored, an integer's
    // digits, "null" when missing or null.
    std::string headerText(const std::string& key) const;

    // The file form: one JSON object of every key but the credential ones.
    std::string serialize() const;

    // The scheduler the store saves through: the event loop's, shared with whoever must act on a
    // later turn.
    Scheduler& scheduler() const { return scheduler_; }

    bool savePending() const { return saveScheduled_; }
    int savesDone() const { return savesDone_; }

private:
    void scheduleSave();
    void saveNow();

    Scheduler& scheduler_;
    SessionStorage& storage_;
    std::map<std::string, SessionValue> values_;
    bool saveScheduled_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int savesDone_ = 0;
};

} // namespace pdv::core
