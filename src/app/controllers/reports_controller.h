#pragma once

#include "core/api/api_service.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pdv::app {

struct AppContext;

// What the report screens read: the sales of a day (of one seller or all), the finance entries of
// a day, the sales per professional over a range, the payment methods, one sale's details, the
// professionals, and the register open on this station. Reports only read; answers come back as
// they are, for the screen's LoadedList to apply.
class ReportsController {
public:
    explicit ReportsController(AppContext& context) : context_(context) {}

    void sales(const core::DateTime& day, std::optional<std::int64_t> sellerId,
               core::ApiCallback<std::vector<core::Sale>> done) const;
    void entries(const core::DateTime& day,
                 core::ApiCallback<std::vector<core::FinanceEntry>> done) const;
    void salesPerProfessional(const core::DateTime& start, const core::DateTime& end,
                              core::ApiCallback<std::vector<core::SalePerProfessional>> done) const;
    void paymentMethods(core::ApiCallback<std::vector<core::PaymentMethod>> done) const;
    void sale(std::int64_t id, core::ApiCallback<core::Sale> done) const;
    void professionals(core::ApiCallback<std::vector<core::Professional>> done) const;

    // The register open on this station, as the session keeps it; nullopt when none is.
    std::optional<std::int64_t> openRegisterId() const;

private:
    AppContext& context_;
};

} // namespace pdv::app
