/*
 * Builds the sales-per-professional table. The column list maps each row to either a
 * professional's own figures or the totals computed over all of them, the model appends that
 * totals row after the received rows and bolds it, and the view puts a magnifier button on each
 * professional row. Clicking the magnifier and pressing Enter on the current row both go through
 * requestDetailsAt, which emits detailsRequested only for rows that carry a professional. The
 * view's setProfessionals forwards to the model, which replaces every record in one call.
 */
#include "app/views/reports/sale_professional_list_view.h"

#include "app/components/row_buttons.h"
#include "app/components/screen_parts.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/tables/paged_table.h"
#include "core/text/money_text.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pdv::app::reports {

namespace {

using Row = ProfessionalRow;
using ProfessionalColumn = RecordColumn<Row>;

// A money column: the professional's figure (0 when absent) or the totals row's.
ProfessionalColumn moneyColumn(const QString& title,
                               std::optional<double> (*own)(const core::SalePerProfessional&),
                               double (*total)(const core::ProfessionalTotals&)) {
    // A professional row shows its own figure, with an absent value turned into 0 rather than a
    // blank cell; the totals row, which has no professional, reads the matching totals field
    // instead.
    return ProfessionalColumn::money(title, [own, total](const Row& row) -> std::optional<double> {
        return row.professional ? own(*row.professional).value_or(0.0) : total(row.totals);
    });
}

// The order here fixes the column indexes: index 1 ("Vendas") is the one the view sizes to its
// contents, and index 6, the blank last column, is ProfessionalTableModel::actionColumn, where
// RowButtons places the magnifier.
std::vector<ProfessionalColumn> professionalColumns() {
    return {
        ProfessionalColumn{QStringLiteral("Profissional"),
                           [](const Row& row) {
                               // A professional without a name shows empty text, so "TOTAL"
                               // appears only on the totals row.
                               return row.professional
                                          ? QString::fromStdString(
                                                row.professional->professionalName.value_or(""))
                                          : QStringLiteral("TOTAL");
                           }},
        ProfessionalColumn{QStringLiteral("Vendas"),
                           [](const Row& row) {
                               // A missing sales count shows as 0, matching how the money columns
                               // treat absent values.
                               return QString::number(row.professional
                                                          ? row.professional->salesCount.value_or(0)
                                                          : row.totals.salesCount);
                           },
                           Qt::AlignRight | Qt::AlignVCenter},
        moneyColumn(
            QStringLiteral("Total de Produtos"),
            [](const core::SalePerProfessional& p) { return p.productsTotal; },
            [](const core::ProfessionalTotals& t) { return t.productsTotal; }),
        moneyColumn(
            QStringLiteral("Total de Serviços"),
            [](const core::SalePerProfessional& p) { return p.servicesTotal; },
            [](const core::ProfessionalTotals& t) { return t.servicesTotal; }),
        moneyColumn(
            QStringLiteral("Ticket Médio"),
            [](const core::SalePerProfessional& p) -> std::optional<double> {
                // The professional's ticket is computed by core::averageTicket from its record,
                // while the totals row uses the averageTicket already stored in its totals.
                return core::averageTicket(p);
            },
            [](const core::ProfessionalTotals& t) { return t.averageTicket; }),
        moneyColumn(
            QStringLiteral("Total de Vendas"),
            [](const core::SalePerProfessional& p) { return p.productsServicesTotal; },
            [](const core::ProfessionalTotals& t) { return t.productsServicesTotal; }),
        ProfessionalColumn{QStringLiteral(" "), [](const Row&) { return QString(); }},
    };
}

} // namespace

ProfessionalTableModel::ProfessionalTableModel(QObject* parent)
    : RecordTableModel<Row>(professionalColumns(), parent) {}

void ProfessionalTableModel::setProfessionals(const std::vector<core::SalePerProfessional>& rows) {
    std::vector<Row> shown;
    // The one extra slot is for the totals row appended after the loop.
    shown.reserve(rows.size() + 1);
    for (const auto& row : rows)
        shown.push_back({row, {}});
    // The totals come from the same vector and always go last. With an empty input the table still
    // holds one row, the TOTAL row, which has no magnifier.
    shown.push_back({std::nullopt, core::professionalTotals(rows)});
    setRecords(std::move(shown));
}

QVariant ProfessionalTableModel::data(const QModelIndex& index, int role) const {
    // Only the font of the totals row is overridden; every other role and row falls through to the
    // base model.
    if (role == Qt::FontRole) {
        const Row* row = recordAt(index.row());
        if (row && !row->professional) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
    }
    return RecordTableModel<Row>::data(index, role);
}

SaleProfessionalListView::SaleProfessionalListView(QWidget* parent)
    : QWidget(parent), model_(new ProfessionalTableModel(this)), view_(new QTableView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_->setModel(model_);
    styleTableView(view_);
    padCells(view_);
    auto* header = view_->horizontalHeader();
    // Every column first stretches, then "Vendas" fits its contents. Turning off last-section
    // stretch keeps the action column at its fixed 52 pixels.
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ProfessionalTableModel::actionColumn, QHeaderView::Fixed);
    header->resizeSection(ProfessionalTableModel::actionColumn, 52);
    layout->addWidget(view_);
    // The filter lets eventFilter see key presses on the table before the view handles them.
    view_->installEventFilter(this);
    // The factory returns nullptr for the totals row, so only professional rows get a button. The
    // click handler captures the row index and re-reads the record through requestDetailsAt when
    // clicked.
    buttons_ = new RowButtons(view_, ProfessionalTableModel::actionColumn, [this](int row) {
        const Row* record = model_->recordAt(row);
        if (!record || !record->professional)
            return static_cast<QWidget*>(nullptr);
        auto* button =
            rowIconButton(Icon::Search, theme::mutedText, QStringLiteral("detailsButton"),
                          QStringLiteral("Métodos de pagamento (Enter)"));
        connect(button, &QToolButton::clicked, this, [this, row] { requestDetailsAt(row); });
        return static_cast<QWidget*>(button);
    });
}

void SaleProfessionalListView::setProfessionals(
    const std::vector<core::SalePerProfessional>& rows) {
    model_->setProfessionals(rows);
}

QToolButton* SaleProfessionalListView::detailsButton(int row) const {
    // Yields nullptr when the row has no widget, as for the totals row.
    return qobject_cast<QToolButton*>(buttons_->widgetAt(row));
}

// The professional check keeps the totals row from emitting a request.
void SaleProfessionalListView::requestDetailsAt(int row) {
    const Row* record = model_->recordAt(row);
    if (record && record->professional)
        emit detailsRequested(*record->professional);
}

bool SaleProfessionalListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter or Return is consumed only when there is a current cell, even on the totals row,
        // where nothing is emitted. Any other key continues to the view.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view_->currentIndex().isValid()) {
            requestDetailsAt(view_->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pdv::app::reports
