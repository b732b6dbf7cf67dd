/*
 * Shows the registers in a paged table whose last two columns hold per-row icon buttons made by
 * two RowButtons factories: a reopen arrow and a magnifier. Button clicks, double clicks and the
 * Enter key all go through activate, which maps the view row to a model row with
 * PagedTable::sourceRow and emits reopenRequested or detailsRequested. F4 goes straight through
 * offersReopen. Every reopen decision is made by core::cashier::offersReopen, using the model row
 * index and sessionCashierId_, so setCashiers stores the session id before it hands the records to
 * the model.
 */
#include "app/views/register/registers_list_view.h"

#include "app/components/dialog_parts.h"
#include "app/components/icon_buttons_cell.h"
#include "app/components/row_buttons.h"
#include "app/style/theme.h"
#include "app/tables/paged_table.h"
#include "core/register/cashier_rows.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pdv::app {

using core::Cashier;
using Column = RecordColumn<Cashier>;

std::vector<Column> RegistersListView::columns() {
    using core::cashier::cashierRow;
    using kit::fromStd;
    // Builds a right-aligned money column whose shown text is the formatted row string, while
    // sortKey holds the raw double, so sorting is numeric: 1000 sorts above 200 even though "1000"
    // would sort below "200" as text.
    const auto money = [](QString title, std::function<std::string(const Cashier&)> text,
                          double (*amount)(const Cashier&)) {
        Column column;
        column.title = std::move(title);
        // The text function is captured by value because the column outlives this call.
        column.text = [text](const Cashier& c) { return fromStd(text(c)); };
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        column.sortKey = [amount](const Cashier& c) { return QVariant(amount(c)); };
        return column;
    };
    // The order here fixes the column indices, and the two trailing untitled, empty columns are
    // reopenColumn (6) and detailsColumn (7), where RowButtons places its widgets.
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

// model_ is declared before table_, so it is already built when the PagedTable receives it.
RegistersListView::RegistersListView(QWidget* parent)
    : QWidget(parent), model_(new Model(columns(), this)), table_(new PagedTable(model_, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    auto* view = table_->view();
    kit::styleCashTable(view);
    // The factory gets a view row and converts it to a model row; returning nullptr leaves the
    // cell empty when the row has no record or the reopen rule refuses it.
    reopenButtons_ = new RowButtons(view, reopenColumn, [this](int viewRow) -> QWidget* {
        const int row = table_->sourceRow(viewRow);
        const Cashier* cashier = model_->recordAt(row);
        if (!cashier || !core::cashier::offersReopen(std::size_t(row), *cashier, sessionCashierId_))
            return nullptr;
        return actionCell(Icon::Undo, theme::accent, QStringLiteral("reopenButton"),
                          QStringLiteral("Reabrir o caixa (F4)"), viewRow, reopenColumn);
    });
    // Every row that has a record gets a magnifier.
    detailsButtons_ = new RowButtons(view, detailsColumn, [this](int viewRow) -> QWidget* {
        if (!model_->recordAt(table_->sourceRow(viewRow)))
            return nullptr;
        return actionCell(Icon::Search, theme::primary, QStringLiteral("detailsButton"),
                          QStringLiteral("Detalhes do caixa (Enter)"), viewRow, detailsColumn);
    });
    // A double click on any column opens details, because the column passed is always
    // detailsColumn.
    connect(view, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { activate(index, detailsColumn); });
    auto* header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    // All other columns stretch, while the two icon columns keep a fixed width of one icon slot
    // plus 12 pixels.
    for (int column : {reopenColumn, detailsColumn}) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, iconSlotWidth + 12);
    }
    // Without this the details column, being last, would stretch and lose its fixed width.
    header->setStretchLastSection(false);
    // The filter catches Enter and F4 on the table; see eventFilter.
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

// Only model row 0 (the first record received) can be reopened, whichever page is shown; an empty
// list gives false.
bool RegistersListView::offersReopen() const {
    const Cashier* first = model_->recordAt(0);
    return first && core::cashier::offersReopen(0, *first, sessionCashierId_);
}

QWidget* RegistersListView::actionCell(Icon icon, const QColor& colour, const QString& name,
                                       const QString& tooltip, int viewRow, int column) {
    // The index is rebuilt from viewRow and column when the button is clicked.
    return iconButtonsCell({{icon, colour, name, tooltip, true, [this, viewRow, column] {
                                 activate(table_->view()->model()->index(viewRow, column), column);
                             }}});
}

QToolButton* RegistersListView::actionButton(int viewRow, int column) const {
    // Any column other than reopenColumn is looked up among the magnifiers.
    QWidget* cell = (column == reopenColumn ? reopenButtons_ : detailsButtons_)->widgetAt(viewRow);
    return cell ? cell->findChild<QToolButton*>() : nullptr;
}

void RegistersListView::activate(const QModelIndex& viewIndex, int column) {
    const int row = table_->sourceRow(viewIndex.row());
    const Cashier* cashier = model_->recordAt(row);
    if (!cashier)
        return;
    // The reopen rule is checked again here, so the signal follows the current records and session
    // id rather than the ones that held when the button was built.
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
        // Enter is consumed only when the table has a current index; otherwise it passes on.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex current = table_->view()->currentIndex();
            if (current.isValid()) {
                activate(current, detailsColumn);
                return true;
            }
        }
        // F4 does not depend on the selected row; it uses the first record's rule.
        if (key->key() == Qt::Key_F4 && offersReopen()) {
            emit reopenRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pdv::app
