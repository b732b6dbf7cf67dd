/*
 * Wraps another spooler so its documents can be captured. Each chunk the inner document accepts is
 * copied into a private buffer. That buffer becomes the spooler's last document only when the
 * inner document ends successfully. The spooler and every document it starts hold the same
 * last-document slot through a shared_ptr.
 */
#include "core/print/capturing_spooler.h"

namespace pdv::core::print {

namespace {

class CapturingDocument final : public SpoolerDocument {
public:
    CapturingDocument(std::unique_ptr<SpoolerDocument> inner,
                      std::shared_ptr<std::optional<Bytes>> last)
        : inner_(std::move(inner)), last_(std::move(last)) {}

    bool startPage() override { return inner_->startPage(); }

    std::expected<bool, std::string> write(std::span<const std::uint8_t> chunk) override {
        auto written = inner_->write(chunk);
        // Only chunks the inner document reports as written (a value that is true) are kept, so
        // the capture holds what the queue took.
        if (written && *written) {
            bytes_.insert(bytes_.end(), chunk.begin(), chunk.end());
        }
        return written;
    }

    void endPage() override { inner_->endPage(); }

    std::expected<void, std::string> end() override {
        auto ended = inner_->end();
        // A failed end leaves the previous capture in the slot untouched.
        if (ended) {
            *last_ = std::move(bytes_);
        }
        return ended;
    }

    // An abandoned document never reaches the slot, because only end() moves the buffer there.
    void abandon() override { inner_->abandon(); }

private:
    std::unique_ptr<SpoolerDocument> inner_;
    std::shared_ptr<std::optional<Bytes>> last_;
    Bytes bytes_;
};

} // namespace

std::expected<std::unique_ptr<SpoolerDocument>, std::string>
CapturingSpooler::startDocument(std::string_view printerName, std::string_view documentName) {
    auto document = inner_.startDocument(printerName, documentName);
    if (!document) {
        return std::unexpected(document.error());
    }
    // The new document gets the spooler's own shared slot, so its capture becomes visible through
    // lastDocument().
    return std::make_unique<CapturingDocument>(std::move(*document), last_);
}

} // namespace pdv::core::print
