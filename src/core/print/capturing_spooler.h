#pragma once

#include "core/print/bytes.h"
#include "core/print/spooler.h"

#include <memory>
#include <optional>

namespace pdv::core::print {

// A spooler that passes every document on to another one and keeps the bytes of the last
// document the queue took, so a receipt can be shown on screen exactly as it was sent.
class CapturingSpooler final : public Spooler {
public:
    explicit CapturingSpooler(Spooler& inner) : inner_(inner) {}

    std::expected<std::unique_ptr<SpoolerDocument>, std::string>
    startDocument(std::string_view printerName, std::string_view documentName) override;

    // The bytes of the last document that ended well; nothing before one did.
    const std::optional<Bytes>& lastDocument() const { return *last_; }

private:
    Spooler& inner_;
    std::shared_ptr<std::optional<Bytes>> last_ = std::make_shared<std::optional<Bytes>>();
};

} // namespace pdv::core::print
