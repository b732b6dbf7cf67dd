/*
 * Shows the open register's entries in a sortable table and launches the expense, withdrawal
 * ("Sangria") and top-up ("Complemento") dialogs. columns defines the six columns of the record
 * model. reload fetches the entries for cashierId_ through the gate, and the LoadPanel switches
 * between loading, failure and the table. Withdrawal and top-up share SangriaModal and differ only
 * in the category id read from the session and the name passed in. A recorded expense triggers a
 * reload of the table.
 */
#include "app/views/cashier/entry_page.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/dialog_parts.h"
#include "app/components/load_panel.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/tables/paged_table.h"
#include "app/views/cashier/cost_modal.h"
#include "app/views/cashier/sangria_modal.h"
#include "core/api/api_service.h"
#include "core/cashier/cash_texts.h"
#include "core/log.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"
#include "core/text/date_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace pdv::app {

namespace keys = core::session_keys;
using Entry = core::EntriesCashier;

// The value column is built separately because it is right-aligned and sorts by the raw amount
// through sortKey, not by its formatted text.
std::vector<RecordColumn<Entry>> EntryPage::columns() {
    using kit::fromStd;
    RecordColumn<Entry> value;
    value.title = QStringLiteral("Valor");
    value.text = [](const Entry& e) { return fromStd(core::cashier::entryValueText(e.amount)); };
    value.alignment = Qt::AlignRight | Qt::AlignVCenter;
    value.sortKey = [](const Entry& e) { return QVariant(e.amount); };
    return {
        {QStringLiteral("Horario"),
         [](const Entry& e) { return fromStd(core::timeText(e.createdAt)); }},
        {QStringLiteral("Categoria"),
         [](const Entry& e) { return fromStd(e.category.value_or("")); }},
        value,
        {QStringLiteral("Forma de Pgto."),
         [](const Entry& e) { return fromStd(e.paymentMethod.value_or("")); }},
        {QStringLiteral("Operador"),
         [](const Entry& e) { return fromStd(e.createdBy.value_or("")); }},
        {QStringLiteral("Descrição"), [](const Entry& e) { return fromStd(e.description); }},
    };
}

EntryPage::EntryPage(AppContext& context, std::int64_t cashierId, QWidget* parent)
    : Dialog(parent), context_(context), cashierId_(cashierId), gate_(new RequestGate(this)),
      model_(new Model(columns(), this)), table_(new QTableView),
      panel_(new LoadPanel(table_, this)),
      expense_(kit::button(QStringLiteral("Lançar Despesa"), kit::Tone::Outlined, this)),
      withdrawal_(kit::button(QStringLiteral("Realizar Sangria"), kit::Tone::Outlined, this)),
      topUp_(kit::button(QStringLiteral("Realizar Complemento"), kit::Tone::Outlined, this)),
      close_(kit::button(QStringLiteral("Fechar"), kit::Tone::Text, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(kit::title(QStringLiteral("LANÇAMENTOS DO CAIXA ATUAL"), this));
    table_->setModel(model_);
    kit::styleCashTable(table_);
    auto* header = table_->horizontalHeader();
    // The rows come in the order received; a click on a title sorts them.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Section 5 is "Descrição", the sixth column. It takes the spare width while the other five
    // fit their contents.
    header->setSectionResizeMode(5, QHeaderView::Stretch);
    layout->addWidget(panel_, 1);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(expense_);
    actions->addWidget(withdrawal_);
    actions->addWidget(topUp_);
    actions->addStretch(1);
    actions->addWidget(close_);
    layout->addLayout(actions);
    close_->setToolTip(QStringLiteral("Esc"));
    connect(expense_, &QPushButton::clicked, this, &EntryPage::openExpense);
    connect(withdrawal_, &QPushButton::clicked, this,
            [this] { openMovement(keys::pickupID, QStringLiteral("Sangria")); });
    connect(topUp_, &QPushButton::clicked, this,
            [this] { openMovement(keys::complementID, QStringLiteral("Complemento")); });
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(panel_, &LoadPanel::retryRequested, this, &EntryPage::reload);
    // F2, F3 and F4 run the same actions as the three buttons, in the same order.
    kit::addKey(
        this, Qt::Key_F2, [this] { openExpense(); }, expense_);
    kit::addKey(
        this, Qt::Key_F3, [this] { openMovement(keys::pickupID, QStringLiteral("Sangria")); },
        withdrawal_);
    kit::addKey(
        this, Qt::Key_F4,
        [this] { openMovement(keys::complementID, QStringLiteral("Complemento")); }, topUp_);
    // Focus given to the dialog goes to the table.
    setFocusProxy(table_);
    reload();
}

void EntryPage::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    // The size is fitted each time the dialog is shown.
    kit::fitToWindow(this, QSize(1040, 620));
}

void EntryPage::reload() {
    panel_->showLoading();
    context_.api.getEntries(
        cashierId_,
        gate_->bind(gate_->next(), [this](core::ApiResult<std::vector<core::EntriesCashier>> got) {
            if (!got) {
                core::logLine("cashier", "Error fetching entries: " + got.error().describe());
                panel_->showFailure();
                return;
            }
            // Each successful load replaces every row. A failed load leaves the model as it was
            // and only shows the failure state.
            model_->setRecords(std::move(*got));
            panel_->showContent();
        }));
}

void EntryPage::openExpense() {
    auto* dialog = new CostModal(context_);
    // A recorded expense reloads the table so the new entry appears.
    connect(dialog, &CostModal::recorded, this, &EntryPage::reload);
    context_.navigator.push(dialog);
}

void EntryPage::openMovement(const char* sessionKey, const QString& name) {
    // The category id for the movement comes from the session under the given key. If it is
    // missing, the failure is logged, the user is asked to log in again, and no dialog opens.
    const auto category = context_.session.readInt(sessionKey);
    if (!category) {
        core::logLine("cashier", std::string("no category under ") + sessionKey);
        showWarning(context_.navigator,
                    QStringLiteral("A categoria de %1 desta unidade não foi encontrada. Entre "
                                   "novamente no sistema.")
                        .arg(name));
        return;
    }
    // The same dialog serves both movements; the category id and name select which one.
    context_.navigator.push(new SangriaModal(context_, *category, name));
}

} // namespace pdv::app
