/*
 * The customer picker: a searchable table of customers fed by a CustomerSearch, each row with an
 * "Editar Cliente" button, plus "Remover Cliente" and "Novo Cliente". Text typed in the search
 * field goes to the search; each answer replaces the table's records, and each change of the
 * search's state lets `refresh` choose between the list panel and the message label. Picking a row
 * or removing the customer hands a customer to the `onSelected` callback. Forms opened from here
 * make the search run again once they save, so the list shows the saved data.
 */
#include "app/views/customers/customer_picker.h"

#include "app/application/app_context.h"
#include "app/components/function_keys.h"
#include "app/components/initial_focus.h"
#include "app/navigation/navigator.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/customers/customer_form_dialog.h"
#include "app/views/customers/customer_table.h"
#include "core/customers/customer_search.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// %1 is the fill, %2 a darker shade of it for hover (darker(115) divides the brightness by 1.15),
// %3 the text colour used on fills.
QString filledButtonStyle(const QColor& colour) {
    return QStringLiteral("QPushButton { background: %1; color: %3; border: none; "
                          "border-radius: 6px; padding: 0 18px; min-height: 40px; "
                          "font-weight: bold; }"
                          "QPushButton:hover { background: %2; }")
        .arg(colour.name(), colour.darker(115).name(), theme::onFill.name());
}

} // namespace

CustomerPicker::CustomerPicker(AppContext& context, OnSelected onSelected, QWidget* parent)
    : RecordPicker<core::Customer>(
          {.title = QStringLiteral("SELECIONE O(A) CLIENTE"),
           .searchPlaceholder = QStringLiteral("Pesquisar")},
          customerColumns(),
          [this](const core::Customer& chosen) {
              // Copies the chosen record so an absent shortName can become an empty string; the
              // callback always receives a shortName value.
              core::Customer customer = chosen;
              customer.shortName = customer.shortName.value_or("");
              if (onSelected_)
                  onSelected_(customer);
          },
          parent),
      context_(context), onSelected_(std::move(onSelected)),
      search_(new CustomerSearch(context, core::customerPickerMinimumSearch, this)),
      message_(new QLabel(this)), remove_(new QPushButton(QStringLiteral("Remover Cliente"), this)),
      new_(new QPushButton(QStringLiteral("Novo Cliente"), this)) {
    // Leaves 24 px free on each side of the window: in an 800 px wide window the width is min(900,
    // 752) = 752.
    setMinimumSize(qMin(900, context.navigator.window()->width() - 48),
                   qMin(540, context.navigator.window()->height() - 48));
    searchField()->addAction(icons::icon(Icon::Search, theme::mutedText, 20),
                             QLineEdit::LeadingPosition);

    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setProperty("role", "muted");
    message_->setObjectName(QStringLiteral("customerSearchMessage"));
    // The message takes the list's place in the dialog's column.
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
        column->insertWidget(column->indexOf(panel()), message_, 1);

    sizeCustomerColumns(view(), 150);
    // Called once per row; `row` is captured by value, so each button edits the row it was made
    // for.
    installRowButtons(view(), [this](int row) {
        auto* button = new QPushButton(QStringLiteral("Editar Cliente"));
        button->setProperty("role", "outlined");
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(QStringLiteral("Editar Cliente (F4)"));
        button->setStyleSheet(QStringLiteral("QPushButton { min-height: 30px; margin: 3px; }"));
        connect(button, &QPushButton::clicked, this, [this, row] { editCustomer(row); });
        return button;
    });

    cancelButton()->setText(QStringLiteral("Fechar"));
    cancelButton()->setToolTip(QStringLiteral("Fechar (Esc)"));
    remove_->setStyleSheet(filledButtonStyle(theme::danger));
    remove_->setToolTip(QStringLiteral("Remover Cliente: venda balcão (F6)"));
    new_->setStyleSheet(filledButtonStyle(theme::success));
    new_->setToolTip(QStringLiteral("Novo Cliente (F2)"));
    // Both buttons join the actions row after the cancel button that is already there.
    for (auto* button : {remove_, new_}) {
        button->setCursor(Qt::PointingHandCursor);
        actions()->addWidget(button);
    }
    connect(remove_, &QPushButton::clicked, this, &CustomerPicker::removeCustomer);
    connect(new_, &QPushButton::clicked, this, &CustomerPicker::openNewCustomer);

    auto* keys = new FunctionKeys(this);
    keys->add(Qt::Key_F2, [this] { openNewCustomer(); });
    keys->add(Qt::Key_F4, [this] {
        // F4 edits the current row, or row 0 when nothing is current; on an empty list
        // `editCustomer` finds no record and does nothing.
        const QModelIndex current = view()->currentIndex();
        editCustomer(current.isValid() ? current.row() : 0);
    });
    keys->add(Qt::Key_F6, [this] { removeCustomer(); });

    connect(this, &PickerDialog::searchChanged, search_, &CustomerSearch::setText);
    connect(this, &PickerDialog::retryRequested, search_, &CustomerSearch::retry);
    // Each answer replaces the model's records as a whole.
    connect(search_, &CustomerSearch::answered, this,
            [this] { model().setRecords(search_->results()); });
    connect(search_, &CustomerSearch::changed, this, &CustomerPicker::refresh);
    // Shows the search's starting state before any text is typed.
    refresh();
    focusWhenShown(searchField());
}

// The counter sale: a customer with no id, named "VENDA BALCÃO", handed over by "Remover Cliente".
core::Customer CustomerPicker::counterSale() {
    core::Customer customer;
    customer.id = std::nullopt;
    customer.shortName = "VENDA BALCÃO";
    return customer;
}

QPushButton* CustomerPicker::editButton(int row) const {
    // Rows outside the model give null; so does a cell whose widget is not a button.
    if (row < 0 || row >= model().rowCount())
        return nullptr;
    return qobject_cast<QPushButton*>(
        view()->indexWidget(model().index(row, customerActionsColumn)));
}

void CustomerPicker::refresh() {
    showCustomerSearchView(search_->view(), message_, panel());
}

void CustomerPicker::removeCustomer() {
    // Once the picker is finished, a late F6 or click does nothing, so the callback runs at most
    // once from here.
    if (isFinished())
        return;
    if (onSelected_)
        onSelected_(counterSale());
    accept();
}

void CustomerPicker::openNewCustomer() {
    openForm(std::nullopt);
}

void CustomerPicker::editCustomer(int row) {
    if (const core::Customer* customer = model().recordAt(row))
        openForm(*customer);
}

// With no customer the form opens as a new customer; with one it opens for editing. The form gets
// no parent and lives on the navigator's stack.
void CustomerPicker::openForm(std::optional<core::Customer> customer) {
    if (isFinished())
        return;
    auto* form = new CustomerFormDialog(context_, std::move(customer));
    // The list must not offer a customer as it was before an edit.
    connect(form, &CustomerFormDialog::saved, search_, &CustomerSearch::retry);
    context_.navigator.push(form);
}

} // namespace pdv::app
