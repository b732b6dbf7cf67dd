/*
 * Shows a model one page at a time. A QTableView sits over a PageProxyModel that does the paging,
 * and a footer under it holds the row range text and two arrow buttons. The arrows and the
 * PageUp/PageDown keys only change the proxy's page. The footer is rewritten whenever the proxy
 * reports modelReset, and once at construction, so the text and the enabled arrows follow the
 * proxy rather than the clicks.
 */
#include "app/tables/paged_table.h"

#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/tables/page_proxy_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pdv::app {

// Rows stay 40 px tall by default, never under 36, even with the vertical header hidden, because
// the header still sizes the rows.
void styleTableView(QTableView* view) {
    view->setAlternatingRowColors(true);
    view->setShowGrid(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(40);
    view->verticalHeader()->setMinimumSectionSize(36);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

namespace {

// A flat 24 px chevron in the text colour, with a 36×36 minimum so it matches a table row's
// minimum height.
QToolButton* arrowButton(Icon icon, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(icons::icon(icon, theme::text, 24));
    button->setIconSize(QSize(24, 24));
    button->setMinimumSize(36, 36);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

PagedTable::PagedTable(QAbstractItemModel* model, QWidget* parent, int rowsPerPage)
    : QWidget(parent), view_(new QTableView(this)), pages_(new PageProxyModel(rowsPerPage, this)),
      range_(new QLabel(this)),
      previous_(arrowButton(Icon::ChevronLeft, QStringLiteral("Página anterior (PgUp)"), this)),
      next_(arrowButton(Icon::ChevronRight, QStringLiteral("Próxima página (PgDown)"), this)) {
    pages_->setSourceModel(model);
    view_->setModel(pages_);
    styleTableView(view_);
    // Watching the view's key presses lets PageUp and PageDown turn pages before QTableView uses
    // them to scroll.
    view_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(view_, 1);
    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(range_);
    footer->addWidget(previous_);
    footer->addWidget(next_);
    layout->addLayout(footer);

    connect(previous_, &QToolButton::clicked, this, &PagedTable::previousPage);
    connect(next_, &QToolButton::clicked, this, &PagedTable::nextPage);
    connect(pages_, &QAbstractItemModel::modelReset, this, &PagedTable::refreshFooter);
    refreshFooter();
}

// With 10 rows a page and 37 in all, page 1 gives firstRow 10 and, with a full page, "11–20 de
// 37". The last row counts the rows the proxy reports for this page, not rowsPerPage.
QString PagedTable::rangeText() const {
    const int total = pages_->totalRows();
    if (total == 0)
        return QStringLiteral("0 de 0");
    const int first = pages_->firstRow() + 1;
    const int last = pages_->firstRow() + pages_->rowCount();
    return QStringLiteral("%1\u2013%2 de %3").arg(first).arg(last).arg(total);
}

void PagedTable::nextPage() {
    pages_->setPage(pages_->page() + 1);
}

void PagedTable::previousPage() {
    pages_->setPage(pages_->page() - 1);
}

// Adds the page's first source row, so view row 3 on page 2 with 10 rows a page is source row 23.
// The result is not checked against the source's row count.
int PagedTable::sourceRow(int viewRow) const {
    return pages_->firstRow() + viewRow;
}

// A key is consumed only when there is a page to move to. On the first or last page it goes on to
// the view as usual.
bool PagedTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageDown && pages_->page() + 1 < pages_->pageCount()) {
            nextPage();
            return true;
        }
        if (key == Qt::Key_PageUp && pages_->page() > 0) {
            previousPage();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The arrows are enabled under the same bounds that eventFilter checks for the keys.
void PagedTable::refreshFooter() {
    range_->setText(rangeText());
    previous_->setEnabled(pages_->page() > 0);
    next_->setEnabled(pages_->page() + 1 < pages_->pageCount());
}

} // namespace pdv::app
