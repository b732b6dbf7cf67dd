#pragma once

#include "core/fiscal/sat_environment.h"
#include "core/models/company.h"
#include "core/sat/io_service.h"
#include "core/sat/sat_service.h"
#include "core/text/date_time.h"

#include <expected>
#include <functional>
#include <string>

namespace pdv::core {

struct Sale;
class ApiService;
class SessionStore;

// Opens the SAT bridge for a company's device (its sat_model).
using SatBridgeOpener = std::function<std::expected<SatService, std::string>(const Company&)>;

// The backend step of Sale.cancel: ApiService.cancelSale, not waited for and its outcome not
// looked at. The service must outlive the cancellation object.
std::function<void(const Sale&, const std::string&)> backendCancelThrough(const ApiService& api);

// The standard opener: the company's model, the installation's library folder rule.
SatBridgeOpener standardSatBridgeOpener(SatEnvironment environment, RandomSource& random,
                                        SatLibraryLocation location);

// The device cancellation of a sale (Sale.cancel): cancels the last sale on the SAT device of the
// company currently in the session, keeps the cancel CF-e on the sale and in the file
// "cancel_sale_<id>_cfe.xml", and tells the backend without waiting for it.
class SaleCancellation {
public:
    using BackendCancel = std::function<void(const Sale& sale, const std::string& reason)>;
    using LocalClock = std::function<DateTime()>;

    SaleCancellation(const SessionStore& session, SatBridgeOpener openBridge, const IoService& io,
                     BackendCancel tellBackend, LocalClock now);

    // Sets the sale's reasonForCancel, canceledAt and cancelXml. The company is read from the
    // session at every call, so a company switch takes effect at once. Fails with
    // "Erro no cancelamento da ultima venda", a line break, the cause, a line break and the steps
    // that ran.
    std::expected<void, std::string> cancel(Sale& sale, const std::string& reason) const;

    // The same for a company the caller read from the session itself: the device step of a
    // cancellation run off the user-interface thread, where the session is not read. Neither the
    // session nor the backend callback is touched when `tellBackend` is empty.
    std::expected<void, std::string> cancelFor(const Company& company, Sale& sale,
                                               const std::string& reason) const;

private:
    std::expected<void, std::string> cancelOnDevice(const Company& company, Sale& sale,
                                                    const std::string& reason,
                                                    std::string trace) const;

    const SessionStore& session_;
    SatBridgeOpener openBridge_;
    const IoService& io_;
    BackendCancel tellBackend_;
    LocalClock now_;
};

} // namespace pdv::core
