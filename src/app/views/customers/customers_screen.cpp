/*
 * Builds the customers screen. Typing in the field drives a CustomerSearch; its answered signal
 * refills the table model, and its changed signal redraws the message or load panel. Row widgets,
 * F2/F4, Enter and double click lead to the form or details dialogs, which are pushed on the
 * navigator. Saving the form reruns the search through retry.
 */
#include "app/views/customers/customers_screen.h"

#include "app/application/app_context.h"
#include "app/components/function_keys.h"
#include "app/components/initial_focus.h"
#include "app/components/load_panel.h"
#include "app/navigation/navigator.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/tables/paged_table.h"
#include "app/views/customers/customer_details_dialog.h"
#include "app/views/customers/customer_form_dialog.h"
#include "app/views/customers/customer_search.h"
#include "app/views/customers/customer_table.h"
#include "core/customers/customer_search.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace pdv::app {

CustomersScreen::CustomersScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context),
      searcher_(new CustomerSearch(context, core::customerScreenMinimumSearch, this)),
      model_(new RecordTableModel<core::Customer>(customerColumns(), this)),
      search_(new QLineEdit(this)), new_(new QPushButton(QStringLiteral("Novo Cliente"), this)),
      view_(new QTableView), panel_(new LoadPanel(view_, this)), message_(new QLabel(this)) {
    setObjectName(QStringLiteral("customerShow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("CLIENTES"), this);
    title->setProperty("role", "title");
    header->addWidget(title);
    search_->setPlaceholderText(QStringLiteral("Pesquisar"));
    search_->setClearButtonEnabled(true);
    search_->setMinimumHeight(40);
    search_->setMaximumWidth(640);
    search_->addAction(icons::icon(Icon::Search, theme::mutedText, 20), QLineEdit::LeadingPosition);
    // The filter on the field lets Down move into the table.
    search_->installEventFilter(this);
    header->addWidget(search_, 1);
    header->addStretch(0);
    new_->setProperty("role", "primary");
    new_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    new_->setIcon(icons::icon(Icon::Add, theme::onFill, 20));
    new_->setToolTip(QStringLiteral("Novo Cliente (F2)"));
    new_->setCursor(Qt::PointingHandCursor);
    header->addWidget(new_);
    layout->addLayout(header);

    view_->setModel(model_);
    styleTableView(view_);
    view_->verticalHeader()->setDefaultSectionSize(44);
    // The filter on the table turns Enter into opening the details.
    view_->installEventFilter(this);
    // 210 fits the magnifier (36 wide), the "Editar Cliente" button, the 6 spacing and the 4+4
    // margins.
    sizeCustomerColumns(view_, 210);
    // row is captured by value. RowButtons rebuilds the cells whenever the rows change, so each
    // lambda's row stays the row the cell sits on.
    installRowButtons(view_, [this](int row) {
        auto* cell = new QWidget;
        auto* line = new QHBoxLayout(cell);
        line->setContentsMargins(4, 2, 4, 2);
        line->setSpacing(6);
        auto* details = new QPushButton(cell);
        details->setObjectName(QStringLiteral("detailsButton"));
        details->setIcon(icons::icon(Icon::Search, theme::primary, 20));
        details->setToolTip(QStringLiteral("Detalhes do Cliente (Enter)"));
        details->setFlat(true);
        details->setFixedSize(36, 32);
        auto* edit = new QPushButton(QStringLiteral("Editar Cliente"), cell);
        edit->setObjectName(QStringLiteral("editButton"));
        edit->setProperty("role", "outlined");
        edit->setToolTip(QStringLiteral("Editar Cliente (F4)"));
        edit->setStyleSheet(QStringLiteral("QPushButton { min-height: 30px; }"));
        for (auto* button : {details, edit}) {
            button->setCursor(Qt::PointingHandCursor);
            button->setFocusPolicy(Qt::NoFocus);
            line->addWidget(button);
        }
        connect(details, &QPushButton::clicked, this, [this, row] { openDetails(row); });
        connect(edit, &QPushButton::clicked, this, [this, row] { editCustomer(row); });
        return cell;
    });
    connect(view_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { openDetails(index.row()); });

    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setProperty("role", "muted");
    message_->setObjectName(QStringLiteral("customerSearchMessage"));
    layout->addWidget(message_, 1);
    layout->addWidget(panel_, 1);

    auto* keys = new FunctionKeys(this);
    keys->add(Qt::Key_F2, [this] { openNewCustomer(); });
    // With no current index, currentRow gives 0, so F4 edits the first listed customer.
    keys->add(Qt::Key_F4, [this] { editCustomer(currentRow()); });

    connect(new_, &QPushButton::clicked, this, &CustomersScreen::openNewCustomer);
    connect(search_, &QLineEdit::textChanged, searcher_, &CustomerSearch::setText);
    connect(panel_, &LoadPanel::retryRequested, searcher_, &CustomerSearch::retry);
    // The model changes only on a successful answer. A failed search keeps the old rows behind the
    // failure panel.
    connect(searcher_, &CustomerSearch::answered, this,
            [this] { model_->setRecords(searcher_->results()); });
    connect(searcher_, &CustomerSearch::changed, this, &CustomersScreen::refresh);
    setFocusProxy(search_);
    // Draws the Hint view before anything is typed, because the search emits changed only once
    // text arrives.
    refresh();
    focusWhenShown(search_);
}

void CustomersScreen::refresh() {
    showCustomerSearchView(searcher_->view(), message_, panel_);
}

QPushButton* CustomersScreen::detailsButton(int row) const {
    // The range check keeps index() off rows the model lacks.
    if (row < 0 || row >= model_->rowCount())
        return nullptr;
    QWidget* cell = view_->indexWidget(model_->index(row, customerActionsColumn));
    // The cell can be null while RowButtons has not built it yet; then there is no button.
    return cell ? cell->findChild<QPushButton*>(QStringLiteral("detailsButton")) : nullptr;
}

QPushButton* CustomersScreen::editButton(int row) const {
    if (row < 0 || row >= model_->rowCount())
        return nullptr;
    QWidget* cell = view_->indexWidget(model_->index(row, customerActionsColumn));
    return cell ? cell->findChild<QPushButton*>(QStringLiteral("editButton")) : nullptr;
}

int CustomersScreen::currentRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void CustomersScreen::openNewCustomer() {
    openForm(std::nullopt);
}

void CustomersScreen::editCustomer(int row) {
    // A row without a record opens nothing.
    if (const core::Customer* customer = model_->recordAt(row))
        openForm(*customer);
}

void CustomersScreen::openForm(std::optional<core::Customer> customer) {
    auto* form = new CustomerFormDialog(context_, std::move(customer));
    // The list must not keep a customer as it was before an edit: editing it again from there
    // would send the old values back.
    connect(form, &CustomerFormDialog::saved, searcher_, &CustomerSearch::retry);
    context_.navigator.push(form);
}

void CustomersScreen::openDetails(int row) {
    const core::Customer* customer = model_->recordAt(row);
    // A customer without an id has no details to fetch, so nothing opens.
    if (!customer || !customer->id)
        return;
    context_.navigator.push(new CustomerDetailsDialog(context_, *customer->id));
}

bool CustomersScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Down leaves the field only when there are rows to land on and the panel, not the
        // message, is showing.
        if (watched == search_ && key == Qt::Key_Down && model_->rowCount() > 0 &&
            panel_->isVisible()) {
            view_->setFocus(Qt::OtherFocusReason);
            // Selecting row 0 makes currentRow and F4 act on the first customer straight away.
            view_->selectRow(0);
            return true;
        }
        if (watched == view_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            openDetails(currentRow());
            // The key is consumed so the table does not also handle Enter itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pdv::app
