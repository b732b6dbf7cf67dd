/*
 * Shows products in a PagedTable over ProductTableModel, whose name column also carries a
 * thumbnail fetched through the ImageLoader and cached per URL. productAtViewRow maps view rows to
 * model records through the table's sourceRow, and the adjust buttons, Enter and the picture click
 * all use that mapping. An adjustment pushes a StockAdjustmentDialog with the refresh callback. A
 * click on a thumbnail, or Space on a row, opens PictureDialog with the large picture.
 */
#include "app/views/stock/products_list_view.h"

#include "app/application/app_context.h"
#include "app/components/row_buttons.h"
#include "app/components/screen_parts.h"
#include "app/navigation/dialog.h"
#include "app/navigation/navigator.h"
#include "app/platform/image_loader.h"
#include "app/style/theme.h"
#include "app/tables/paged_table.h"
#include "app/views/stock/stock_adjustment_dialog.h"
#include "core/stock/stock_rules.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace pdv::app::stock {

namespace {

// The packaged image shown for products without a photo; it is also handed to the loader as the
// default for every URL it loads.
const QString kDefaultPicture = QStringLiteral(":/assets/images/image_default.jpg");

QString fromStd(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

std::vector<RecordColumn<core::Product>> productColumns() {
    using Column = RecordColumn<core::Product>;
    // Five columns: the name, the two right-aligned quantities, the price through the money column
    // helper, and an empty column left for the row buttons at ProductTableModel::actionColumn.
    return {
        Column{QStringLiteral("Nome"), [](const core::Product& p) { return fromStd(p.name); }},
        Column{QStringLiteral("Qtd. Disponível"),
               [](const core::Product& p) {
                   return QString::fromStdString(core::productQuantityText(p.available));
               },
               Qt::AlignRight | Qt::AlignVCenter},
        Column{QStringLiteral("Qtd. Mínima"),
               [](const core::Product& p) {
                   return QString::fromStdString(core::productMinimumText(p));
               },
               Qt::AlignRight | Qt::AlignVCenter},
        Column::money(QStringLiteral("Preço"),
                      [](const core::Product& p) { return core::productPrice(p); }),
        Column{QString(), [](const core::Product&) { return QString(); }},
    };
}

// A solid square in the placeholder colour, shown while a thumbnail is still on its way.
QPixmap greyBox(int size) {
    QPixmap box(size, size);
    box.fill(theme::picturePlaceholder);
    return box;
}

// The picture of a product, large: 80% of the window's width and height.
class PictureDialog : public Dialog {
public:
    PictureDialog(ImageLoader& images, const QString& url, QWidget* window)
        : picture_(new QLabel(this)) {
        // Without a window the dialog falls back to 640x480; a 1000x800 window gives an 800x640
        // dialog.
        const QSize size = window ? window->size() * 0.8 : QSize(640, 480);
        setFixedSize(size);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        picture_->setAlignment(Qt::AlignCenter);
        picture_->setObjectName(QStringLiteral("productPicture"));
        layout->addWidget(picture_);
        // The picture gets the dialog size minus the 16-pixel margin on each side, so 800x640
        // leaves 768x608, and it is scaled to fit inside that while keeping its aspect ratio.
        const QSize room = size - QSize(32, 32);
        images.load(url, kDefaultPicture, this, [label = picture_, room](const QPixmap& picture) {
            label->setPixmap(picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        });
    }

private:
    QLabel* picture_;
};

} // namespace

// The placeholder and the no-photo fallback are built once per model. The fallback is scaled to
// cover a pictureSize square.
ProductTableModel::ProductTableModel(ImageLoader& images, QObject* parent)
    : RecordTableModel<core::Product>(productColumns(), parent), images_(images),
      placeholder_(greyBox(pictureSize)),
      fallback_(packagedPicture(kDefaultPicture)
                    .scaled(pictureSize, pictureSize, Qt::KeepAspectRatioByExpanding,
                            Qt::SmoothTransformation)) {}

QVariant ProductTableModel::data(const QModelIndex& index, int role) const {
    // Every role except the name column's decoration goes to the base model, so the texts come
    // from productColumns.
    if (role != Qt::DecorationRole || index.column() != nameColumn)
        return RecordTableModel<core::Product>::data(index, role);
    const core::Product* product = recordAt(index.row());
    if (!product)
        return {};
    // Products without a photo show the default picture, not the grey placeholder.
    if (!product->photo || product->photo->empty())
        return fallback_;
    const QString url = QString::fromStdString(*product->photo);
    const auto found = pictures_.constFind(url);
    // A cached null pixmap means the download is still pending, so the grey box stays until
    // pictureArrived replaces it.
    if (found != pictures_.constEnd())
        return found->isNull() ? placeholder_ : *found;
    // Recording the URL before loading means each URL is requested only once, however often the
    // view repaints.
    pictures_.insert(url, QPixmap()); // on its way
    // pictures_ is written above from this const method, so the header must declare it mutable.
    // The cast only gives the callback a non-const model on which to call pictureArrived.
    auto* self = const_cast<ProductTableModel*>(this);
    images_.load(url, kDefaultPicture, self,
                 [self, url](const QPixmap& picture) { self->pictureArrived(url, picture); });
    return placeholder_;
}

// True only once the thumbnail has arrived; a pending or absent photo gives false.
bool ProductTableModel::hasPicture(int row) const {
    const core::Product* product = recordAt(row);
    if (!product || !product->photo || product->photo->empty())
        return false;
    const auto found = pictures_.constFind(QString::fromStdString(*product->photo));
    return found != pictures_.constEnd() && !found->isNull();
}

void ProductTableModel::pictureArrived(const QString& url, const QPixmap& picture) {
    // The picture is scaled to cover the square and then cropped from its top-left corner. For a
    // side of 40, a 200x100 image becomes 80x40 and keeps its left 40x40.
    pictures_.insert(url, picture
                              .scaled(pictureSize, pictureSize, Qt::KeepAspectRatioByExpanding,
                                      Qt::SmoothTransformation)
                              .copy(0, 0, pictureSize, pictureSize));
    // Every row with this URL is repainted, since several products can share one photo; only the
    // name column's decoration is announced as changed.
    for (int row = 0; row < rowCount(); ++row) {
        const core::Product* product = recordAt(row);
        if (product->photo && QString::fromStdString(*product->photo) == url)
            emit dataChanged(index(row, nameColumn), index(row, nameColumn), {Qt::DecorationRole});
    }
}

ProductsListView::ProductsListView(AppContext& context, std::function<void()> refresh,
                                   QWidget* parent)
    : QWidget(parent), context_(context), refresh_(std::move(refresh)),
      model_(new ProductTableModel(context.images, this)), table_(new PagedTable(model_, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    QTableView* view = table_->view();
    padCells(view);
    // The icon size matches the thumbnail square, so the view draws the cached pictures at their
    // own size.
    view->setIconSize(QSize(ProductTableModel::pictureSize, ProductTableModel::pictureSize));
    view->verticalHeader()->setDefaultSectionSize(48);
    view->setSortingEnabled(false);
    auto* header = view->horizontalHeader();
    header->setSectionResizeMode(ProductTableModel::nameColumn, QHeaderView::Stretch);
    for (int column = 1; column < ProductTableModel::actionColumn; ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ProductTableModel::actionColumn, QHeaderView::Fixed);
    header->resizeSection(ProductTableModel::actionColumn, 120);
    // The viewport receives mouse clicks and the view receives key presses, so both are filtered.
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    buttons_ = new RowButtons(view, ProductTableModel::actionColumn, [this](int viewRow) {
        if (!productAtViewRow(viewRow))
            return static_cast<QWidget*>(nullptr);
        return adjustButtonCell([this, viewRow] { adjust(viewRow); });
    });
}

void ProductsListView::setProducts(std::vector<core::Product> products) {
    model_->setRecords(std::move(products));
}

const core::Product* ProductsListView::productAtViewRow(int viewRow) const {
    // The bound is checked against the model the view shows, which can differ from model_; the
    // PagedTable then translates the view row into a record row.
    if (viewRow < 0 || viewRow >= table_->view()->model()->rowCount())
        return nullptr;
    return model_->recordAt(table_->sourceRow(viewRow));
}

QPushButton* ProductsListView::adjustButton(int viewRow) const {
    QWidget* cell = buttons_->widgetAt(viewRow);
    return cell ? cell->findChild<QPushButton*>(QStringLiteral("adjustButton")) : nullptr;
}

void ProductsListView::adjust(int viewRow) {
    const core::Product* product = productAtViewRow(viewRow);
    if (!product || !product->id)
        return;
    context_.navigator.push(new StockAdjustmentDialog(
        context_, *product->id, QString::fromStdString(product->name.value_or("")), refresh_));
}

void ProductsListView::showImageDialog(const QString& url) {
    context_.navigator.push(new PictureDialog(context_.images, url, context_.navigator.window()));
}

bool ProductsListView::eventFilter(QObject* watched, QEvent* event) {
    QTableView* view = table_->view();
    if (watched == view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = view->indexAt(mouse->position().toPoint());
        if (index.isValid() && index.column() == ProductTableModel::nameColumn) {
            const core::Product* product = productAtViewRow(index.row());
            const QRect cell = view->visualRect(index);
            // A click counts as on the picture when it lands within the thumbnail width plus 22
            // pixels of padding from the cell's left edge. Anywhere else on the name cell goes on
            // to the view as usual.
            const bool onPicture = mouse->position().x() < cell.left() +
                                                               ProductTableModel::pictureSize +
                                                               22; // with the padding
            if (product && product->photo && !product->photo->empty() && onPicture) {
                showImageDialog(QString::fromStdString(*product->photo));
                return true;
            }
        }
    }
    if (watched == view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && row >= 0) {
            adjust(row);
            return true;
        }
        // Space is consumed on any current row, even when the product has no photo and nothing
        // opens.
        if (key == Qt::Key_Space && row >= 0) {
            const core::Product* product = productAtViewRow(row);
            if (product && product->photo && !product->photo->empty())
                showImageDialog(QString::fromStdString(*product->photo));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pdv::app::stock
