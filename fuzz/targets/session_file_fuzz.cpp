// The session file reader: any file content opens a store (set aside when unreadable); what the
// store writes of it reads back to the same store.
#include "core/session/session_keys.h"
#include "core/session/session_store.h"
#include "fuzz_support.h"

namespace {

// Storage held in memory. Load hands back the current text, or none once it is set aside. Save
// keeps what the store writes, and setAside drops the text and names a fixed place.
class TextStorage : public pdv::core::SessionStorage {
public:
    explicit TextStorage(std::string text) : text_(std::move(text)) {}
    std::optional<std::string> load() override { return text_; }
    bool save(const std::string& text) override {
        text_ = text;
        return true;
    }
    std::optional<std::string> setAside() override {
        text_.reset();
        return std::string("aside");
    }

private:
    std::optional<std::string> text_;
};

// Every posted task is dropped, so the store's later work never runs and each pass stays within
// this call.
class NoScheduler : public pdv::core::Scheduler {
public:
    void post(std::function<void()>) override {}
};

std::string reopened(const std::string& text) {
    NoScheduler scheduler;
    TextStorage storage(text);
    pdv::core::SessionStore store(scheduler, storage);
    store.open();
    // The readers run on whatever the file held, and their results are discarded.
    for (const char* key : {pdv::core::session_keys::companyId, pdv::core::session_keys::cashierID,
                            pdv::core::session_keys::operatorName}) {
        (void)store.headerText(key);
        (void)store.readInt(key);
    }
    (void)store.readProfessionals();
    return store.serialize();
}

} // namespace

// The first pass turns any input into the store's own form. Feeding that form back must give the
// same text, so one round of writing already settles it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string first = reopened(std::string(kavrin::fuzz::textOf(data, size)));
    KAVRIN_FUZZ_CHECK(reopened(first) == first);
    return 0;
}
