/*
 * Lays out one button per company in a grid of up to three columns and switches the session's
 * company when one is clicked. Clicks go through confirmSelection, which records the choice, gives
 * ApplicationController the new id, asks it to switch away from `current_`, then accepts.
 * setCurrentCompany, called after construction, disables the unit in use and moves the initial
 * focus to the first other enabled button.
 */
#include "app/views/shell/company_selection_dialog.h"

#include "app/controllers/application_controller.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

namespace {
constexpr int kColumns = 3;
}

CompanySelectionDialog::CompanySelectionDialog(AppContext& context,
                                               std::vector<core::Company> companies,
                                               QWidget* parent)
    : Dialog(parent), companies_(std::move(companies)),
      controller_(new ApplicationController(context, this)) {
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(18);
    auto* title = new QLabel(QStringLiteral("SELECIONE A EMPRESA"), this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    // Columns are clamped to 1..3: two companies give two columns, five give three, and none still
    // gives one, so the division below never divides by zero.
    const int columns = qMin<int>(kColumns, qMax<int>(1, static_cast<int>(companies_.size())));
    for (std::size_t i = 0; i < companies_.size(); ++i) {
        const auto& company = companies_[i];
        auto* button = new QPushButton(QString::fromStdString(company.name.value_or("")), this);
        button->setProperty("role", "outlined");
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumSize(160, 56);
        if (!company.id) {
            // Without an id the program cannot name the unit to the backend.
            button->setEnabled(false);
            button->setToolTip(QStringLiteral("Unidade sem identificação"));
        }
        connect(button, &QPushButton::clicked, this,
                [this, i] { confirmSelection(companies_[i]); });
        // Row-major placement: with three columns, company 4 lands at row 1, column 1.
        grid->addWidget(button, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
        buttons_.push_back(button);
    }
    layout->addLayout(grid);
    if (!buttons_.empty())
        setFocusProxy(buttons_.front());
}

void CompanySelectionDialog::confirmSelection(const core::Company& company) {
    // The id check keeps the dereferences below valid; the controller can also refuse the change.
    if (!company.id || isFinished() || !controller_->canChangeCompany())
        return;
    chosen_ = company;
    controller_->setCompanyId(*company.id);
    // `current_` stays empty when setCurrentCompany was never called.
    controller_->changeCompany(*company.id, current_);
    accept();
}

void CompanySelectionDialog::setCurrentCompany(std::int64_t id) {
    current_ = id;
    QPushButton* firstOther = nullptr;
    for (std::size_t i = 0; i < companies_.size(); ++i) {
        // Companies without an id never equal `id`, so their buttons stay as the constructor left
        // them.
        if (companies_[i].id == id) {
            buttons_[i]->setEnabled(false);
            buttons_[i]->setToolTip(QStringLiteral("Unidade atual"));
        } else if (!firstOther && buttons_[i]->isEnabled()) {
            firstOther = buttons_[i];
        }
    }
    // When no other button is enabled, the focus proxy set by the constructor stays.
    if (firstOther)
        setFocusProxy(firstOther);
}

} // namespace pdv::app
