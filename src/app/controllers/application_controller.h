#pragma once

#include "core/models/company.h"
#include "core/models/professional.h"

#include <QObject>
#include <cstdint>
#include <optional>
#include <vector>

namespace pdv::app {

struct AppContext;

// The program's view of the session's company and people. Each reader takes the session value the
// first time it is asked and keeps it for the controller's life, so every screen (which makes its
// own controller) sees the store as it was when it first asked.
class ApplicationController : public QObject {
    Q_OBJECT
public:
    explicit ApplicationController(AppContext& context, QObject* parent = nullptr);

    // The session's "companies" as records; empty when missing or unreadable.
    const std::vector<core::Company>& getCompanies();
    std::optional<std::int64_t> getCompanyId();
    std::optional<std::int64_t> getOperatorId();
    // The session's "professionals"; empty when missing.
    const std::vector<core::Professional>& getOperators();

    // Writes "companyId" and then "company" (the listed company with that id) and remembers it.
    void setCompanyId(std::int64_t id);
    // Whether a switch may start now: not while another switch or a sign-in is running.
    bool canChangeCompany() const;
    // Switches the company on the backend; on success the home shell opens afresh at position 0,
    // on failure the "Erro" dialog says so. Either way the outcome is shown even when the screen
    // that asked is gone. Refused (logged, nothing sent) while another switch or a sign-in runs.
    // A switch asked for from the shell names the unit it leaves: a failure writes that unit back,
    // so the shell, which stays, goes on speaking for the unit its token belongs to.
    void changeCompany(std::int64_t id, std::optional<std::int64_t> leaving = std::nullopt);

    bool isLoading() const { return loading_; }

signals:
    // Listeners are notified when a switch starts and when it ends.
    void changed();

private:
    AppContext& context_;
    std::optional<std::vector<core::Company>> companies_;
    std::optional<std::optional<std::int64_t>> companyId_;
    std::optional<std::optional<std::int64_t>> operatorId_;
    std::optional<std::vector<core::Professional>> operators_;
    bool loading_ = false;
};

} // namespace pdv::app
