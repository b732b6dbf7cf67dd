/*
 * Shows materials in a plain QTableView backed by MaterialTableModel, a RecordTableModel whose
 * columns come from materialColumns and which overrides only the foreground of the available
 * quantity. RowButtons builds each row's action cell with an adjust button. That button and the
 * Enter key both lead to adjust, which pushes a StockAdjustmentDialog through the navigator and
 * hands it the refresh callback given at construction. setMaterials fills the rows by replacing
 * the whole record list.
 */
#include "app/views/stock/materials_list_view.h"

#include "app/application/app_context.h"
#include "app/components/row_buttons.h"
#include "app/components/screen_parts.h"
#include "app/navigation/navigator.h"
#include "app/style/theme.h"
#include "app/tables/paged_table.h"
#include "app/views/stock/stock_adjustment_dialog.h"
#include "core/stock/stock_rules.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace pdv::app::stock {

namespace {

std::vector<RecordColumn<core::Material>> materialColumns() {
    using Column = RecordColumn<core::Material>;
    const auto numbers = Qt::AlignRight | Qt::AlignVCenter;
    // The fourth, untitled column renders nothing; it reserves the action column (actionColumn is
    // 3) where RowButtons places the buttons.
    return {
        Column{QStringLiteral("Nome"),
               [](const core::Material& m) {
                   return m.name ? QString::fromStdString(*m.name) : QString();
               }},
        Column{QStringLiteral("Quantidade Disponível"),
               [](const core::Material& m) {
                   return QString::fromStdString(core::materialQuantityText(m.available));
               },
               numbers},
        Column{QStringLiteral("Quantidade Mínima"),
               [](const core::Material& m) {
                   return QString::fromStdString(core::materialQuantityText(m.minimumQuantity));
               },
               numbers},
        Column{QString(), [](const core::Material&) { return QString(); }},
    };
}

} // namespace

MaterialTableModel::MaterialTableModel(QObject* parent)
    : RecordTableModel<core::Material>(materialColumns(), parent) {}

QVariant MaterialTableModel::data(const QModelIndex& index, int role) const {
    // Only column 1 is coloured. When materialBelowMinimum is false, the empty QVariant leaves the
    // view's default text colour rather than whatever the base model would give for this role.
    if (role == Qt::ForegroundRole && index.column() == 1) {
        const core::Material* material = recordAt(index.row());
        if (material && core::materialBelowMinimum(*material))
            return QBrush(theme::danger);
        return {};
    }
    return RecordTableModel<core::Material>::data(index, role);
}

MaterialsListView::MaterialsListView(AppContext& context, std::function<void()> refresh,
                                     QWidget* parent)
    : QWidget(parent), context_(context), refresh_(std::move(refresh)),
      model_(new MaterialTableModel(this)), view_(new QTableView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_->setModel(model_);
    styleTableView(view_);
    padCells(view_);
    view_->verticalHeader()->setDefaultSectionSize(44);
    auto* header = view_->horizontalHeader();
    // The name takes the spare width and the two quantity columns fit their text. Stretch-last is
    // switched off so the action column keeps a fixed 120 pixels.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(actionColumn, QHeaderView::Fixed);
    header->resizeSection(actionColumn, 120);
    layout->addWidget(view_);
    // The filter watches the view itself, where key presses arrive, so Enter is taken before the
    // view handles it.
    view_->installEventFilter(this);
    buttons_ = new RowButtons(view_, actionColumn, [this](int row) {
        // Rows without a record get no widget, so no button is drawn there.
        if (!model_->recordAt(row))
            return static_cast<QWidget*>(nullptr);
        return adjustButtonCell([this, row] { adjust(row); });
    });
}

void MaterialsListView::setMaterials(std::vector<core::Material> materials) {
    model_->setRecords(std::move(materials));
}

QPushButton* MaterialsListView::adjustButton(int row) const {
    QWidget* cell = buttons_->widgetAt(row);
    return cell ? cell->findChild<QPushButton*>(QStringLiteral("adjustButton")) : nullptr;
}

void MaterialsListView::adjust(int row) {
    const core::Material* material = model_->recordAt(row);
    // A material without an id can't be adjusted and is skipped without a message; an absent name
    // is passed as an empty string.
    if (!material || !material->id)
        return;
    context_.navigator.push(new stock::StockAdjustmentDialog(
        context_, *material->id, QString::fromStdString(material->name.value_or("")), refresh_));
}

bool MaterialsListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed only when there is a current cell; otherwise it goes on to the view.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view_->currentIndex().isValid()) {
            adjust(view_->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pdv::app::stock
