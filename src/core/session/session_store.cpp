/*
 * Keeps the session values in a map in memory and mirrors the non-credential ones to a
 * SessionStorage. open() fills the map from the stored JSON, and the typed readers look values up
 * by key. Every write posts at most one save, which later serializes the whole map and hands it to
 * storage. A shared alive flag, cleared by the destructor, keeps a save posted earlier from
 * touching the store once it is gone. The destructor itself flushes any pending save.
 */
#include "core/session/session_store.h"

#include "core/api/answer_reading.h"
#include "core/log.h"
#include "core/models/conversion_error.h"
#include "core/session/session_keys.h"

namespace pdv::core {

SessionStore::SessionStore(Scheduler& scheduler, SessionStorage& storage)
    : scheduler_(scheduler), storage_(storage) {}

SessionStore::~SessionStore() {
    *alive_ = false;
    if (saveScheduled_) {
        saveNow();
    }
}

namespace {

bool isStoredKey(const std::string& key) {
    for (const char* stored : session_keys::storedKeys) {
        if (key == stored) {
            return true;
        }
    }
    return false;
}

} // namespace

void SessionStore::open() {
    // The map is emptied first, so a second open drops every value written since, memory-only ones
    // included, and a missing or unreadable store leaves it empty.
    values_.clear();
    std::optional<std::string> text = storage_.load();
    if (!text) {
        return;
    }
    auto stored = readJsonText(*text);
    if (!stored || !stored->is_object()) {
        const auto aside = storage_.setAside();
        logLine("kavrin.session", "the session file is unreadable (" +
                                      (stored ? std::string("not a map") : stored.error()) +
                                      "); kept aside as " +
                                      aside.value_or(std::string("(could not move it)")) +
                                      ", starting with an empty store");
        return;
    }
    // Only what the store writes is read back: known keys, each a plain value (the professionals
    // a list of their records). Anything else is left out and logged; nothing of it is kept to be
    // written again.
    for (auto& [key, value] : stored->items()) {
        // Keys dropped here stay in the file until a later write schedules a save, because open
        // itself saves nothing.
        if (!isStoredKey(key)) {
            logLine("kavrin.session", "unknown key in the session file left out: " + key);
            continue;
        }
        if (key == session_keys::professionals) {
            if (value.is_array()) {
                try {
                    values_[key] = professionalsFromJsonArray(value);
                    continue;
                } catch (const ConversionError&) {
                }
            }
            // Sign-in writes the records again before anything reads them.
            logLine("kavrin.session", "the professionals of the session file are unreadable");
            continue;
        }
        // A list or map under any other key is dropped, so {"cashierID": [1]} loses cashierID.
        if (value.is_structured()) {
            logLine("kavrin.session", "a list or map under " + key + " left out");
            continue;
        }
        values_[key] = std::move(value);
    }
}

const SessionValue* SessionStore::read(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SessionStore::write(const std::string& key, SessionValue value) {
    values_[key] = std::move(value);
    scheduleSave();
}

const Json* SessionStore::readJson(const std::string& key) const {
    const SessionValue* v = read(key);
    return v ? std::get_if<Json>(v) : nullptr;
}

std::optional<std::int64_t> SessionStore::readInt(const std::string& key) const {
    const Json* v = readJson(key);
    if (v && v->is_number_integer()) {
        return v->get<std::int64_t>();
    }
    return std::nullopt;
}

std::optional<std::string> SessionStore::readText(const std::string& key) const {
    const Json* v = readJson(key);
    if (v && v->is_string()) {
        return v->get<std::string>();
    }
    return std::nullopt;
}

std::optional<Company> SessionStore::readCompany() const {
    const SessionValue* v = read(session_keys::company);
    if (const Company* c = v ? std::get_if<Company>(v) : nullptr) {
        return *c;
    }
    return std::nullopt;
}

std::optional<std::vector<Professional>> SessionStore::readProfessionals() const {
    const SessionValue* v = read(session_keys::professionals);
    if (const auto* list = v ? std::get_if<std::vector<Professional>>(v) : nullptr) {
        return *list;
    }
    return std::nullopt;
}

// Examples: the text "abc" gives abc without quotes, 42 gives 42, true gives true, and a key
// holding a record gives "null" because readJson does not see records.
std::string SessionStore::headerText(const std::string& key) const {
    const Json* v = readJson(key);
    if (!v || v->is_null()) {
        return "null";
    }
    if (v->is_string()) {
        return v->get<std::string>();
    }
    return v->dump();
}

std::string SessionStore::serialize() const {
    Json file = Json::object();
    for (const auto& [key, value] : values_) {
        // A Company value matches neither branch below, so a Company under any key is never
        // written.
        if (session_keys::isMemoryOnly(key.c_str())) {
            continue;
        }
        if (const Json* j = std::get_if<Json>(&value)) {
            file[key] = *j;
        } else if (const auto* list = std::get_if<std::vector<Professional>>(&value)) {
            Json out = Json::array();
            for (const Professional& p : *list) {
                out.push_back(p.toJson());
            }
            file[key] = std::move(out);
        }
    }
    // Indented by two spaces, with non-ASCII left unescaped and invalid UTF-8 replaced by U+FFFD
    // instead of throwing.
    return file.dump(2, ' ', false, Json::error_handler_t::replace);
}

void SessionStore::scheduleSave() {
    // Writes in one turn share the single posted save; the flag stays set until saveNow runs.
    if (saveScheduled_) {
        return;
    }
    saveScheduled_ = true;
    // The task captures this but uses it only while the weak pointer locks and holds true, which
    // stops once the destructor clears the flag or the flag is freed.
    scheduler_.post([this, alive = std::weak_ptr<bool>(alive_)] {
        if (auto token = alive.lock(); token && *token) {
            saveNow();
        }
    });
}

void SessionStore::saveNow() {
    // The flag is cleared even when the save fails, so a failed save waits for the next write;
    // savesDone counts successes only.
    saveScheduled_ = false;
    if (storage_.save(serialize())) {
        ++savesDone_;
    }
}

} // namespace pdv::core
