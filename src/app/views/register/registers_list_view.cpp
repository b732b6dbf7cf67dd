#include "app/views/register/registers_list_view.h"

#include "app/components/dialog_parts.h"
#include "app/components/icon_actions_delegate.h"
#include "app/style/theme.h"
#include "app/tables/paged_table.h"
#include "core/register/cashier_rows.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace pdv::app {

using core::Cashier;
using Column = RecordColumn<Cashier>;

std::vector<Column> RegistersListView::columns() {
    using core::cashier::cashierRow;
    using kit::fromStd;
    const auto money = [](QString title, std::function<std::string(const Cashier&)> text,
                          double (*amount)(const Cashier&)) {
        Column column;
        column.title = std::move(title);
        column.text = [text](const Cashier& c) { return fromStd(text(c)); };
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        column.sortKey = [amount](const Cashier& c) { return QVariant(amount(c)); };
        return column;
    };
    return {
        {QStringLiteral("Aberto em"),
         [](const Cashier& c) { return fromStd(cashierRow(c).openedAt); }},
        {QStringLiteral("Aberto por"),
         [](const Cashier& c) { return fromStd(cashierRow(c).openedBy); }},
        money(
            QStringLiteral("Valor Abertura"),
            [](const Cashier& c) { return cashierRow(c).startAmount; },
            &core::cashier::startAmountOf),
        {QStringLiteral("Fechado em"),
         [](const Cashier& c) { return fromStd(cashierRow(c).closedAt); }},
        {QStringLiteral("Fechado por"),
         [](const Cashier& c) { return fromStd(cashierRow(c).closedBy); }},
        money(
            QStringLiteral("Valor de Fechamento"),
            [](const Cashier& c) { return cashierRow(c).endAmount; }, &core::cashier::endAmountOf),
        {QString(), [](const Cashier&) { return QString(); }},
        {QString(), [](const Cashier&) { return QString(); }},
    };
}

RegistersListView::RegistersListView(QWidget* parent)
    : QWidget(parent), model_(new Model(columns(), this)), table_(new PagedTable(model_, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    auto* view = table_->view();
    kit::styleCashTable(view);
    auto* reopen = new IconActionsDelegate(
        [this](const QModelIndex& index) {
            const int row = table_->sourceRow(index.row());
            const Cashier* cashier = model_->recordAt(row);
            const bool shown = cashier && core::cashier::offersReopen(std::size_t(row), *cashier,
                                                                      sessionCashierId_);
            return std::vector<IconActionsDelegate::Slot>{
                {Icon::Undo, theme::accent, QStringLiteral("Reabrir o caixa (F4)"), shown}};
        },
        this);
    auto* details = new IconActionsDelegate(
        [](const QModelIndex&) {
            return std::vector<IconActionsDelegate::Slot>{
                {Icon::Search, theme::primary, QStringLiteral("Detalhes do caixa (Enter)"), true}};
        },
        this);
    view->setItemDelegateForColumn(reopenColumn, reopen);
    view->setItemDelegateForColumn(detailsColumn, details);
    connect(reopen, &IconActionsDelegate::clicked, this,
            [this](const QModelIndex& index) { activate(index, reopenColumn); });
    connect(details, &IconActionsDelegate::clicked, this,
            [this](const QModelIndex& index) { activate(index, detailsColumn); });
    connect(view, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { activate(index, detailsColumn); });
    auto* header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    for (int column : {reopenColumn, detailsColumn}) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, IconActionsDelegate::slotWidth + 12);
    }
    header->setStretchLastSection(false);
    view->installEventFilter(this);
}

QTableView* RegistersListView::view() const {
    return table_->view();
}

void RegistersListView::setCashiers(std::vector<core::Cashier> cashiers,
                                    std::optional<std::int64_t> sessionCashierId) {
    sessionCashierId_ = sessionCashierId;
    model_->setRecords(std::move(cashiers));
}

bool RegistersListView::offersReopen() const {
    const Cashier* first = model_->recordAt(0);
    return first && core::cashier::offersReopen(0, *first, sessionCashierId_);
}

void RegistersListView::activate(const QModelIndex& viewIndex, int column) {
    const int row = table_->sourceRow(viewIndex.row());
    const Cashier* cashier = model_->recordAt(row);
    if (!cashier)
        return;
    if (column == reopenColumn) {
        if (core::cashier::offersReopen(std::size_t(row), *cashier, sessionCashierId_))
            emit reopenRequested();
        return;
    }
    emit detailsRequested(*cashier);
}

bool RegistersListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_->view() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex current = table_->view()->currentIndex();
            if (current.isValid()) {
                activate(current, detailsColumn);
                return true;
            }
        }
        if (key->key() == Qt::Key_F4 && offersReopen()) {
            emit reopenRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pdv::app
