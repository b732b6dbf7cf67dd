#pragma once

#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QTableView;
class QToolButton;

namespace pdv::app {

class PageProxyModel;

// The one paged table of the program: a QTableView showing 10 rows a page of its model (a
// RecordTableModel as a rule), alternating row colours, and under it the page arrows and
// "1–10 de N". Paging happens in the model (PageProxyModel), not in the view. PageUp and PageDown
// in the table turn the pages.
class PagedTable : public QWidget {
    Q_OBJECT
public:
    explicit PagedTable(QAbstractItemModel* model, QWidget* parent = nullptr, int rowsPerPage = 10);

    QTableView* view() const { return view_; }
    PageProxyModel* pages() const { return pages_; }
    // The rows this page shows, as "1–10 de 37" ("0 de 0" when empty).
    QString rangeText() const;

    void nextPage();
    void previousPage();

    // The source row of a row of the view (for actions on the shown rows).
    int sourceRow(int viewRow) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshFooter();

    QTableView* view_;
    PageProxyModel* pages_;
    QLabel* range_;
    QToolButton* previous_;
    QToolButton* next_;
};

// Shared look of the program's tables: no grid, alternating rows, rows at least 36 px high,
// whole-row selection, the last column stretched.
void styleTableView(QTableView* view);

} // namespace pdv::app
