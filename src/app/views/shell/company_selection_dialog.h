#pragma once

#include "app/navigation/dialog.h"
#include "core/models/company.h"

#include <cstdint>
#include <optional>
#include <vector>

class QPushButton;

namespace pdv::app {

struct AppContext;
class ApplicationController;

// "SELECIONE A EMPRESA": one button per company, in list order. A click chooses and confirms at
// once (the session names the company, the backend switches, the dialog closes); a click outside
// closes it without a choice.
class CompanySelectionDialog : public Dialog {
    Q_OBJECT
public:
    CompanySelectionDialog(AppContext& context, std::vector<core::Company> companies,
                           QWidget* parent = nullptr);

    const std::vector<QPushButton*>& companyButtons() const { return buttons_; }
    const std::optional<core::Company>& chosen() const { return chosen_; }
    // Opened from the shell: the unit in use cannot be chosen again, and a failed switch gives
    // the session back to it.
    void setCurrentCompany(std::int64_t id);

private:
    void confirmSelection(const core::Company& company);

    std::vector<core::Company> companies_;
    std::vector<QPushButton*> buttons_;
    std::optional<core::Company> chosen_;
    std::optional<std::int64_t> current_;
    ApplicationController* controller_;
};

} // namespace pdv::app
