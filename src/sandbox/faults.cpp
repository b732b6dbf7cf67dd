/*
 * Parses and serialises test faults and keeps them in a mutex-guarded list that request handling
 * consults. faultFromJson checks each field and fills in defaults, and take picks the first
 * matching fault and uses it up. A held answer waits in waitForRelease until releaseHeld raises
 * the release counter or kHoldLimit passes.
 */
#include "sandbox/faults.h"

#include <algorithm>
#include <cctype>

namespace pdv::sandbox {

// An absent field and a null one both keep the struct's default. Each present field is checked for
// type and range, and the first bad one is returned as the error text.
std::expected<Fault, std::string> faultFromJson(const core::Json& json) {
    if (!json.is_object())
        return std::unexpected("a fault is a JSON object");
    Fault fault;
    if (json.contains("method") && !json["method"].is_null()) {
        if (!json["method"].is_string())
            return std::unexpected("method must be text");
        fault.method = json["method"].get<std::string>();
        // The method is stored upper-cased, so "post" is kept as "POST".
        std::ranges::transform(fault.method, fault.method.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    if (!json.contains("path") || !json["path"].is_string() ||
        !json["path"].get<std::string>().starts_with("/"))
        return std::unexpected("path must be text starting with /");
    fault.path = json["path"].get<std::string>();
    if (json.contains("query") && !json["query"].is_null()) {
        if (!json["query"].is_string())
            return std::unexpected("query must be text");
        fault.query = json["query"].get<std::string>();
    }
    if (json.contains("status") && !json["status"].is_null()) {
        if (!json["status"].is_number_integer())
            return std::unexpected("status must be an integer");
        int status = json["status"].get<int>();
        if (status < 100 || status > 599)
            return std::unexpected("status must lie between 100 and 599");
        fault.status = status;
    }
    // A text body is kept as written, and any other JSON value is stored as its dump, so the
    // object {"a":1} becomes the text {"a":1}.
    if (json.contains("body") && !json["body"].is_null())
        fault.body =
            json["body"].is_string() ? json["body"].get<std::string>() : json["body"].dump();
    if (json.contains("delay_ms") && !json["delay_ms"].is_null()) {
        if (!json["delay_ms"].is_number_integer() || json["delay_ms"].get<int>() < 0 ||
            json["delay_ms"].get<int>() > 60000)
            return std::unexpected("delay_ms must be an integer from 0 to 60000");
        fault.delayMs = json["delay_ms"].get<int>();
    }
    if (json.contains("hold") && !json["hold"].is_null()) {
        if (!json["hold"].is_boolean())
            return std::unexpected("hold must be true or false");
        fault.hold = json["hold"].get<bool>();
    }
    if (json.contains("drop") && !json["drop"].is_null()) {
        if (!json["drop"].is_boolean())
            return std::unexpected("drop must be true or false");
        fault.drop = json["drop"].get<bool>();
    }
    if (json.contains("drop_after_handling") && !json["drop_after_handling"].is_null()) {
        if (!json["drop_after_handling"].is_boolean())
            return std::unexpected("drop_after_handling must be true or false");
        fault.dropAfterHandling = json["drop_after_handling"].get<bool>();
    }
    // drop_after_handling lets the real handler answer, so it is refused together with drop or an
    // explicit status.
    if (fault.dropAfterHandling && (fault.drop || fault.status))
        return std::unexpected("drop_after_handling goes with the real answer: no status or drop");
    if (json.contains("times") && !json["times"].is_null()) {
        if (!json["times"].is_number_integer() || json["times"].get<int>() < 0)
            return std::unexpected("times must be a non-negative integer");
        fault.times = json["times"].get<int>();
    }
    // A body with neither status nor drop answers 200: {"path":"/x","body":"ok"} yields status 200
    // and the default times of 1.
    if (fault.body && !fault.status && !fault.drop)
        fault.status = 200;
    return fault;
}

// Every field is written out. An absent status or body becomes null, and an empty method or query
// stays an empty string.
core::Json faultToJson(const Fault& fault) {
    core::Json json = core::Json::object();
    json["method"] = fault.method;
    json["path"] = fault.path;
    json["query"] = fault.query;
    json["status"] = fault.status ? core::Json(*fault.status) : core::Json(nullptr);
    json["body"] = fault.body ? core::Json(*fault.body) : core::Json(nullptr);
    json["delay_ms"] = fault.delayMs;
    json["hold"] = fault.hold;
    json["drop"] = fault.drop;
    json["drop_after_handling"] = fault.dropAfterHandling;
    json["times"] = fault.times;
    return json;
}

void FaultRegistry::add(Fault fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

void FaultRegistry::clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::vector<Fault> FaultRegistry::list() const {
    std::lock_guard lock(mutex_);
    return faults_;
}

std::optional<Fault> FaultRegistry::take(const std::string& method, const std::string& target,
                                         std::uint64_t& releases) {
    // The target is split at its first '?': "/sales?search=bar&page=2" gives path /sales and query
    // search=bar&page=2. A fault with query search=bar matches that, since the query is a
    // substring test and an empty one matches anything.
    const auto mark = target.find('?');
    const std::string path = target.substr(0, mark);
    const std::string query = mark == std::string::npos ? "" : target.substr(mark + 1);
    std::lock_guard lock(mutex_);
    // The release count is read under the same lock as the match. A releaseHeld that comes after
    // this point therefore still frees a waiter that passes this number.
    releases = releases_;
    auto match = std::ranges::find_if(faults_, [&](const Fault& fault) {
        return fault.path == path && (fault.method.empty() || fault.method == method) &&
               query.find(fault.query) != std::string::npos;
    });
    if (match == faults_.end())
        return std::nullopt;
    // The copy is taken before the count drops. times 1 removes the fault after this use, and
    // times 0 is never decremented, so the fault stays until clear.
    Fault found = *match;
    if (match->times > 0 && --match->times == 0)
        faults_.erase(match);
    return found;
}

void FaultRegistry::waitForRelease(std::uint64_t releases) {
    std::unique_lock lock(mutex_);
    // The predicate guards against spurious wakeups; after kHoldLimit the call returns even
    // without a release.
    released_.wait_for(lock, kHoldLimit, [&] { return releases_ > releases; });
}

void FaultRegistry::releaseHeld() {
    {
        std::lock_guard lock(mutex_);
        // The counter is raised under the lock so that waiters' predicates see it, and they are
        // notified once the lock is released.
        ++releases_;
    }
    released_.notify_all();
}

} // namespace pdv::sandbox
