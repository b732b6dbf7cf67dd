#pragma once

#include "app/tables/record_table_model.h"
#include "core/models/product.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <vector>

class QPushButton;

namespace pdv::app {

struct AppContext;
class ImageLoader;
class PagedTable;
class RowButtons;

namespace stock {

// The products table's model: "Nome" (with the product's picture), "Qtd. Disponível",
// "Qtd. Mínima", "Preço" (right-aligned money) and the action column. Pictures come through the
// image loader as rows are drawn: a grey box while one loads, the packaged default picture when a
// product has none or it cannot be loaded.
class ProductTableModel : public RecordTableModel<core::Product> {
public:
    static constexpr int nameColumn = 0;
    static constexpr int actionColumn = 4;
    static constexpr int pictureSize = 32;

    ProductTableModel(ImageLoader& images, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Whether the picture of the product at `row` has been handed over (for tests and the
    // picture dialog).
    bool hasPicture(int row) const;

private:
    void pictureArrived(const QString& url, const QPixmap& picture);

    ImageLoader& images_;
    mutable QHash<QString, QPixmap> pictures_; // by address; null while on its way
    QPixmap placeholder_;
    QPixmap fallback_;
};

// `ProductsListView`: the products in a paged table (10 a page) with an outlined "AJUSTE" on each
// row that opens the adjustment dialog (`StockAdjustmentDialog`) for the product; `refresh` runs
// once an adjustment was saved. A click on a product's picture shows it large. Enter on a row
// adjusts it; Space shows its picture.
class ProductsListView : public QWidget {
    Q_OBJECT
public:
    ProductsListView(AppContext& context, std::function<void()> refresh, QWidget* parent = nullptr);

    void setProducts(std::vector<core::Product> products);

    ProductTableModel* model() const { return model_; }
    PagedTable* table() const { return table_; }
    // The "AJUSTE" button of a row of the shown page, or nullptr.
    QPushButton* adjustButton(int viewRow) const;

    // Opens the adjustment dialog for the product at a row of the shown page.
    void adjust(int viewRow);
    // `_showImageDialog`: the picture at `url` in a dialog 80% of the window's width and height.
    void showImageDialog(const QString& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const core::Product* productAtViewRow(int viewRow) const;

    AppContext& context_;
    std::function<void()> refresh_;
    ProductTableModel* model_;
    PagedTable* table_;
    RowButtons* buttons_;
};

} // namespace stock
} // namespace pdv::app
