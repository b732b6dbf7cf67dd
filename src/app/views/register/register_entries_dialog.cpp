/*
 * Shows one register's entries in a sortable table, loaded through a LoadedList that calls the
 * shared RegisterController, and opens the expense and cash-movement dialogs on the navigator. The
 * buttons and F2 to F4 lead to the same two methods, openExpense and openMovement. Each child
 * dialog's recorded signal first reloads this list and then re-emits entryRecorded, so a view that
 * opened this one can refresh as well. A movement dialog needs a category id read from the
 * session; without one, a warning shows instead. The constructor ends with reload, so loading
 * starts before the dialog is shown.
 */
#include "app/views/register/register_entries_dialog.h"

#include "app/application/app_context.h"
#include "app/async/loaded_list.h"
#include "app/components/dialog_parts.h"
#include "app/components/function_keys.h"
#include "app/components/load_panel.h"
#include "app/controllers/register_controller.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/tables/paged_table.h"
#include "app/views/register/cash_movement_dialog.h"
#include "app/views/register/expense_dialog.h"
#include "core/log.h"
#include "core/register/cash_texts.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"
#include "core/text/date_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace pdv::app {

namespace keys = core::session_keys;
using Entry = core::RegisterEntry;

// There are six columns, in this order: Horário, Categoria, Valor, Forma de Pgto., Operador,
// Descrição. The stretch index in the constructor depends on this order. Optional fields that are
// missing show as empty text.
std::vector<RecordColumn<Entry>> RegisterEntriesDialog::columns() {
    using kit::fromStd;
    // Valor is built apart because it is the only column with its own alignment and sort key.
    RecordColumn<Entry> value;
    value.title = QStringLiteral("Valor");
    value.text = [](const Entry& e) { return fromStd(core::cashier::entryValueText(e.amount)); };
    value.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Sorting uses the raw amount, not the formatted text, so rows order by number.
    value.sortKey = [](const Entry& e) { return QVariant(e.amount); };
    return {
        {QStringLiteral("Horário"),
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

RegisterEntriesDialog::RegisterEntriesDialog(AppContext& context, std::int64_t cashierId,
                                             QWidget* parent)
    : Dialog(parent), context_(context), cashierId_(cashierId), model_(new Model(columns(), this)),
      table_(new QTableView), panel_(new LoadPanel(table_, this)),
      expense_(kit::button(QStringLiteral("Lançar Despesa"), kit::Tone::Outlined, this)),
      withdrawal_(kit::button(QStringLiteral("Realizar Sangria"), kit::Tone::Outlined, this)),
      topUp_(kit::button(QStringLiteral("Realizar Complemento"), kit::Tone::Outlined, this)),
      close_(kit::button(QStringLiteral("Fechar"), kit::Tone::Text, this)) {
    // The panel shows this text when the loaded list is empty.
    panel_->setEmptyText(QStringLiteral("Nenhum lançamento neste caixa."));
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
    // Index 5 is Descrição, the last column; it takes the remaining width. It must follow the
    // order in columns().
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
    connect(expense_, &QPushButton::clicked, this, &RegisterEntriesDialog::openExpense);
    connect(withdrawal_, &QPushButton::clicked, this,
            [this] { openMovement(keys::pickupID, QStringLiteral("Sangria")); });
    connect(topUp_, &QPushButton::clicked, this,
            [this] { openMovement(keys::complementID, QStringLiteral("Complemento")); });
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    // The loader must exist before the reload call below, because reload dereferences loader_.
    loader_ = new LoadedList(panel_, "cashier", "entries", this);
    bindKey(
        this, Qt::Key_F2, [this] { openExpense(); }, expense_);
    bindKey(
        this, Qt::Key_F3, [this] { openMovement(keys::pickupID, QStringLiteral("Sangria")); },
        withdrawal_);
    bindKey(
        this, Qt::Key_F4,
        [this] { openMovement(keys::complementID, QStringLiteral("Complemento")); }, topUp_);
    // Focus given to the dialog goes to the table.
    setFocusProxy(table_);
    reload();
}

void RegisterEntriesDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    kit::fitToWindow(this, QSize(1040, 620));
}

void RegisterEntriesDialog::reload() {
    // The first lambda sends the request. It captures the controller's shared pointer and the id
    // by value, not this. The second lambda receives the entries and replaces all of the model's
    // records.
    loader_->load<std::vector<core::RegisterEntry>>(
        [controller = RegisterController::shared(context_), id = cashierId_](auto answer) {
            controller->entries(id, std::move(answer));
        },
        [this](std::vector<core::RegisterEntry> entries) {
            model_->setRecords(std::move(entries));
        });
}

void RegisterEntriesDialog::openExpense() {
    auto* dialog = new ExpenseDialog(context_);
    // Connected before entryRecorded, so this list reloads before outer listeners run, since Qt
    // calls slots in connection order.
    connect(dialog, &ExpenseDialog::recorded, this, &RegisterEntriesDialog::reload);
    connect(dialog, &ExpenseDialog::recorded, this, &RegisterEntriesDialog::entryRecorded);
    context_.navigator.push(dialog);
}

void RegisterEntriesDialog::openMovement(const char* sessionKey, const QString& name) {
    // An empty optional means the session has no category under this key. The problem is logged
    // and a warning is shown, and no dialog opens.
    const auto category = context_.session.readInt(sessionKey);
    if (!category) {
        core::logLine("cashier", std::string("no category under ") + sessionKey);
        showWarning(context_.navigator,
                    QStringLiteral("A categoria de %1 desta unidade não foi encontrada. Entre "
                                   "novamente no sistema.")
                        .arg(name));
        return;
    }
    // The name ("Sangria" or "Complemento") is passed to the dialog along with the category id.
    auto* dialog = new CashMovementDialog(context_, *category, name);
    connect(dialog, &CashMovementDialog::recorded, this, &RegisterEntriesDialog::reload);
    connect(dialog, &CashMovementDialog::recorded, this, &RegisterEntriesDialog::entryRecorded);
    context_.navigator.push(dialog);
}

} // namespace pdv::app
