/*
 * Builds a list picker with a centred title, an optional search field, a table over the caller's
 * model inside a LoadPanel, and an actions row ending in Cancelar. Every way of choosing a row
 * ends in pick(), which emits rowPicked and then accepts: a double click, Enter in the table, or
 * Enter in the search field when it holds a single row. The search field only forwards its text as
 * searchChanged, and filtering the model is left to the listener.
 */
#include "app/tables/picker_dialog.h"

#include "app/tables/paged_table.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

PickerDialog::PickerDialog(Options options, QAbstractItemModel* model, QWidget* parent)
    : Dialog(parent), view_(new QTableView), cancel_(new QPushButton(QStringLiteral("Cancelar"))),
      actions_(new QHBoxLayout) {
    setMinimumSize(560, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto* title = new QLabel(options.title, this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    // Without a placeholder, search_ stays null, and the focus proxy set at the end falls back to
    // the table.
    if (!options.searchPlaceholder.isEmpty()) {
        search_ = new QLineEdit(this);
        search_->setPlaceholderText(options.searchPlaceholder);
        search_->setClearButtonEnabled(true);
        search_->setMinimumHeight(36);
        search_->installEventFilter(this);
        layout->addWidget(search_);
        connect(search_, &QLineEdit::textChanged, this, &PickerDialog::searchChanged);
    }
    view_->setModel(model);
    styleTableView(view_);
    view_->installEventFilter(this);
    panel_ = new LoadPanel(view_, this);
    layout->addWidget(panel_, 1);
    cancel_->setParent(this);
    cancel_->setProperty("role", "text");
    actions_->addStretch(1);
    actions_->addWidget(cancel_);
    layout->addLayout(actions_);

    connect(cancel_, &QPushButton::clicked, this, &Dialog::reject);
    connect(panel_, &LoadPanel::retryRequested, this, &PickerDialog::retryRequested);
    connect(view_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { pick(index.row()); });
    // When there is a search field it gets the focus first, so typing starts a search at once.
    setFocusProxy(search_ ? static_cast<QWidget*>(search_) : view_);
}

// With no current index the first row is taken. A missing or empty model picks nothing and returns
// false.
bool PickerDialog::pickCurrent() {
    if (!view_->model() || view_->model()->rowCount() == 0)
        return false;
    const QModelIndex current = view_->currentIndex();
    pick(current.isValid() ? current.row() : 0);
    return true;
}

// The isFinished check keeps a later pick, for instance Enter right after a double click, from
// emitting rowPicked again once the dialog has ended.
void PickerDialog::pick(int row) {
    if (isFinished() || row < 0)
        return;
    emit rowPicked(row);
    accept();
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Down moves into the list and selects its first row only when there is one. Otherwise the
        // key goes on as usual.
        if (watched == search_ && key == Qt::Key_Down && view_->model() &&
            view_->model()->rowCount() > 0) {
            view_->setFocus();
            view_->selectRow(0);
            return true;
        }
        // Enter on the table is always swallowed, even when pickCurrent finds no row, so it never
        // reaches Dialog::eventFilter.
        if (watched == view_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            pickCurrent();
            return true;
        }
        // With several matches, Enter in the search field is passed on unchanged.
        if (watched == search_ && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
            view_->model() && view_->model()->rowCount() == 1) {
            pickCurrent(); // one match: Enter takes it
            return true;
        }
    }
    return Dialog::eventFilter(watched, event);
}

} // namespace pdv::app
