/*
 * Runs the sale screen: quick items and the cart table on the left, the people card with totals
 * and the pay button on the right, and the bottom bar. Actions that change the cart first ask the
 * SaleInProgress whether the cart may change now; cart signals then refresh totals and feed the
 * journal. At start it loads the catalogue and checks the register side by side, and
 * fillFromAppointment adds an appointment's sale only once both have answered and the start is
 * settled. An application-wide event filter turns function keys, arrows, Delete and +/− into the
 * same actions while no dialog is open.
 */
#include "app/views/sale/sales_page.h"

#include "app/application/app_context.h"
#include "app/async/guarded.h"
#include "app/async/request_gate.h"
#include "app/components/load_panel.h"
#include "app/controllers/payment_controller.h"
#include "app/controllers/register_controller.h"
#include "app/controllers/sale_screen_controller.h"
#include "app/navigation/dialog.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/navigation/warning_dialog.h"
#include "app/platform/qt_text.h"
#include "app/style/theme.h"
#include "app/views/customers/customer_picker.h"
#include "app/views/payment/payment_dialog.h"
#include "app/views/register/open_register_dialog.h"
#include "app/views/register/register_position_dialog.h"
#include "app/views/sale/barcode_dialog.h"
#include "app/views/sale/barcode_reader.h"
#include "app/views/sale/cart_table_model.h"
#include "app/views/sale/cart_table_view.h"
#include "app/views/sale/combo_details_dialog.h"
#include "app/views/sale/discount_dialog.h"
#include "app/views/sale/key_cap_button.h"
#include "app/views/sale/people_card.h"
#include "app/views/sale/product_search_dialog.h"
#include "app/views/sale/professional_picker.h"
#include "app/views/sale/quick_items_area.h"
#include "app/views/sale/remove_item_dialog.h"
#include "app/views/sale/sale_bottom_bar.h"
#include "app/views/sale/sale_in_progress.h"
#include "app/views/sale/weight_dialog.h"
#include "core/log.h"
#include "core/payment/payment_gate.h"
#include "core/sale/cart_entry.h"
#include "core/sale/item_kind.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

namespace keys = core::session_keys;

namespace {

// An absent key gives nullopt rather than an empty text, so the caller can tell "not set" from
// "set to empty".
std::optional<QString> sessionText(const core::SessionStore& session, const char* key) {
    const auto text = session.readText(key);
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}

} // namespace

SalesPage::SalesPage(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), cart_(new CartTableModel(this)),
      quickItems_(new QuickItemsArea(context, this)), table_(new CartTableView(cart_, this)),
      people_(new PeopleCard(context, this)),
      payment_(new KeyCapButton(QStringLiteral("Realizar Pagamento"), QStringLiteral("F10"), this)),
      bottomBar_(new SaleBottomBar(this)), catalogueGate_(new RequestGate(this)),
      cashierGate_(new RequestGate(this)) {
    setObjectName(QStringLiteral("salesPage"));

    // The operator, and the professional who starts as the operator, from the session.
    operatorName_ = sessionText(context.session, keys::operatorName);
    // The professional starts as the operator, with the same id, name and photo, until one is
    // picked or restored.
    operatorId_ = context.session.readInt(keys::operatorId);
    operatorPhoto_ = sessionText(context.session, keys::operatorPhoto).value_or(QString());
    professionalId_ = operatorId_;
    professionalName_ = operatorName_;
    professionalPhoto_ = operatorPhoto_;

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(12);
    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    left->addWidget(quickItems_);
    left->addWidget(table_, 1);
    // The keys of the table, under it.
    auto* tableKeys =
        new QLabel(QStringLiteral("↑ ↓ item   ·   + − quantidade   ·   F7 desconto   ·"
                                  "   F9 itens do combo   ·   Delete remover"),
                   this);
    tableKeys->setObjectName(QStringLiteral("tableKeys"));
    tableKeys->setProperty("role", "muted");
    tableKeys->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    left->addWidget(tableKeys);
    body->addLayout(left, 3);
    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    right->addWidget(people_);
    right->addStretch(1);
    payment_->setObjectName(QStringLiteral("paymentButton"));
    payment_->setMinimumHeight(54);
    payment_->setStyleSheet(theme::sheet(
        "QPushButton#paymentButton { background: {success}; color: {onFill}; border: none; "
        "border-radius: 8px; font-weight: bold; font-size: 12pt; }"
        "QPushButton#paymentButton:hover { background: {payHover}; }"
        "QPushButton#paymentButton:focus { border: 2px solid {accent}; }"));
    right->addWidget(payment_);
    auto* rightHost = new QWidget(this);
    rightHost->setLayout(right);
    rightHost->setMinimumWidth(280);
    rightHost->setMaximumWidth(420);
    // The host widget's margins already come from the body, so the column's own are zeroed to keep
    // it level with the table.
    right->setContentsMargins(0, 0, 0, 0);
    body->addWidget(rightHost, 1);
    page->addLayout(body, 1);
    page->addWidget(bottomBar_);

    people_->setOperator(operatorName_, operatorPhoto_);
    people_->setProfessional(professionalName_, professionalPhoto_);
    people_->setCustomer(customerId_, customerName_);

    // Connected before SaleInProgress exists, so on each change the totals refresh before the
    // journal write.
    connect(cart_, &CartTableModel::cartChanged, this, &SalesPage::refreshTotals);
    // Every change of the cart goes to the journal; a paid cart is locked.
    inProgress_ = new SaleInProgress(context, *this);
    connect(cart_, &CartTableModel::cartChanged, inProgress_, &SaleInProgress::cartChanged);
    connect(table_, &CartTableView::buttonClicked, this, &SalesPage::rowButton);
    connect(quickItems_, &QuickItemsArea::itemTapped, this, &SalesPage::tapQuickItem);
    connect(quickItems_, &QuickItemsArea::searchRequested, this, &SalesPage::openProductSearch);
    connect(quickItems_, &QuickItemsArea::retryRequested, this, [this] {
        quickItems_->showLoading();
        fetchCatalogue();
    });
    connect(people_, &PeopleCard::professionalRequested, this, &SalesPage::openProfessionalPicker);
    connect(people_, &PeopleCard::customerRequested, this, &SalesPage::openCustomerPicker);
    connect(payment_, &QPushButton::clicked, this, &SalesPage::openPayment);
    connect(bottomBar_->searchButton(), &QPushButton::clicked, this, &SalesPage::openProductSearch);
    connect(bottomBar_->professionalButton(), &QPushButton::clicked, this,
            &SalesPage::openProfessionalPicker);
    connect(bottomBar_->customerButton(), &QPushButton::clicked, this,
            &SalesPage::openCustomerPicker);
    connect(bottomBar_->positionButton(), &QPushButton::clicked, this,
            &SalesPage::openCashPosition);
    connect(bottomBar_->codeButton(), &QPushButton::clicked, this, &SalesPage::openCodeDialog);
    // When the last dialog closes, the keyboard comes back to the table.
    connect(&context.navigator, &Navigator::dialogsChanged, this, [this] {
        if (context_.navigator.dialogCount() == 0 && isVisible() &&
            !isAncestorOf(QApplication::focusWidget()))
            focusTable();
    });

    // The screen's keys are read after the barcode reader has had its say: the reader's filter
    // is installed last, so it runs first.
    qApp->installEventFilter(this);
    reader_ = new BarcodeReader(this, [this](QWidget* focus) {
        // An Enter with nothing read is an (empty) code only where nothing else takes it: on the
        // sale screen itself, no dialog open, the focus on no button.
        return context_.navigator.topDialog() == nullptr && ownsFocus(focus) &&
               !qobject_cast<QAbstractButton*>(focus);
    });
    connect(reader_, &BarcodeReader::codeRead, this, &SalesPage::fetchProductByBarcode);

    // The appointment's sale is taken from the controller here and held until fillFromAppointment
    // can use it.
    fromAppointment_ = PaymentController::shared(context)->takeAppointmentSale();
    // Paints the empty cart's totals before any cart signal arrives.
    refreshTotals();
    fetchCatalogue();
    checkRegister();
}

SalesPage::~SalesPage() {
    // The filter was installed on the application, so it must be removed before the page goes
    // away.
    qApp->removeEventFilter(this);
}

void SalesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Deferred so the focus is set after the show completes; a dialog pushed in the meantime keeps
    // the focus.
    QTimer::singleShot(0, this, [this] {
        if (context_.navigator.dialogCount() == 0)
            focusTable();
    });
}

void SalesPage::focusTable() {
    table_->setFocus(Qt::OtherFocusReason);
    // With rows but no selection, the last row is selected so F7, F9, Delete and +/− have a row to
    // act on.
    if (table_->selectedRow() < 0 && cart_->rowCount() > 0)
        table_->selectRowAt(cart_->rowCount() - 1);
}

void SalesPage::fetchCatalogue() {
    SaleScreenController(context_).catalogue(
        std::nullopt, catalogueGate_->bind(catalogueGate_->next(), [this](auto result) {
            // Set on success and on failure alike, because fillFromAppointment waits only for an
            // answer; catalogueLoaded_ says whether the products can be used.
            catalogueAnswered_ = true;
            if (!result) {
                core::logLine("sales", "catalogue not loaded: " + result.error().describe());
                // The quick items show the failure, and their retry signal calls fetchCatalogue
                // again.
                quickItems_->showFailure();
                fillFromAppointment();
                return;
            }
            cardProducts_ = std::move(*result);
            catalogueLoaded_ = true;
            quickItems_->setCatalogue(cardProducts_);
            fillFromAppointment();
        }));
}

void SalesPage::checkRegister() {
    // The controller keeps the answer as the station's open register.
    RegisterController::shared(context_)->openRegisterCheck(
        cashierGate_->bind(cashierGate_->next(), [this](auto result) {
            cashierAnswered_ = true;
            if (!result) {
                // Nothing is written; the payment gate says so and checks again.
                core::logLine("sales", "cash check failed: " + result.error().describe());
                fillFromAppointment();
                return;
            }
            cashierCheck_ = std::move(*result);
            // An empty answer or one without an id leaves no decision to make here, but the
            // appointment fill is still tried.
            if (cashierCheck_.empty() || !cashierCheck_.front().id)
                return fillFromAppointment();
            const auto id = *cashierCheck_.front().id;
            // openCashShown_ lets the open-register dialog appear at most once per page, even
            // though openPayment may run this check again.
            if (id == core::CheckCashier::noneOpen && !openCashShown_) {
                openCashShown_ = true;
                openCashRegisterDialog();
            }
            fillFromAppointment();
        }));
}

void SalesPage::openCashRegisterDialog() {
    context_.navigator.push(new OpenRegisterDialog(context_));
}

void SalesPage::refreshTotals() {
    // The totals are recomputed from the whole cart on each change: gross price, discount and
    // final total.
    const auto& cart = cart_->cart();
    people_->setTotals(cart.calculateTotalPrice(), cart.calculateDiscount(), cart.calculateTotal());
}

void SalesPage::addToCart(const core::CartItem& item) {
    // The single path through which items join the cart; the new row is selected so the keys act
    // on it.
    if (inProgress_->refuses())
        return;
    const int row = cart_->addRow(item);
    table_->selectRowAt(row);
}

void SalesPage::tapQuickItem(int index) {
    if (inProgress_->refuses())
        return;
    // An index outside the loaded catalogue, for example after a reload with fewer items, is
    // ignored.
    if (index < 0 || std::size_t(index) >= cardProducts_.size())
        return;
    // A copy, so the weight dialog's callback holds its own item even if the catalogue is replaced
    // while the dialog is open.
    const core::Item item = cardProducts_[std::size_t(index)];
    switch (core::quickItemTap(item)) {
    case core::QuickItemTap::OutOfStock:
        showWarning(context_.navigator, toQString(core::outOfStockMessage));
        return;
    case core::QuickItemTap::AskWeight:
        // The weight dialog opens at 1.0 kg and the item is added with whatever weight it returns.
        context_.navigator.push(new WeightDialog(1.0, guarded(this, [this, item](double kilograms) {
                                                     addToCart(
                                                         core::cartItemFromItem(item, kilograms));
                                                 })));
        return;
    case core::QuickItemTap::Add:
        addToCart(core::cartItemFromItem(item, 1.0));
        return;
    }
}

void SalesPage::fetchProductByBarcode(const QString& code) {
    // A locked cart keeps the raw code for the next sale before any parsing, so even an invalid
    // code is held.
    if (inProgress_->holdsCode(code))
        return;
    const auto number = core::readBarcode(code.toStdString());
    // An unreadable code warns at once and leaves the bottom bar as it was.
    if (!number) {
        showWarning(context_.navigator, toQString(core::invalidBarcodeMessage));
        return;
    }
    // The bar shows the code when the lookup starts, not when it answers.
    bottomBar_->showCode(code.trimmed());
    // Two lookups in flight each add their product when they answer.
    SaleScreenController(context_).productByBarcode(*number, guarded(this, [this](auto result) {
        if (!result || result->empty()) {
            if (!result)
                core::logLine("sales", "barcode lookup failed: " + result.error().describe());
            // A successful lookup with no product, or any failure other than a network one, gets
            // the invalid-code message. Only a network failure asks the operator to check the
            // connection.
            showWarning(context_.navigator,
                        result || result.error().kind != core::ApiError::Kind::Network
                            ? toQString(core::invalidBarcodeMessage)
                            : QStringLiteral("Não foi possível consultar o código de barras. "
                                             "Verifique a conexão e tente novamente."));
            return;
        }
        barcodeProducts_ = std::move(*result);
        // Of several products for one code, the first one is used.
        addBarcodeProduct(barcodeProducts_.front());
    }));
}

void SalesPage::addBarcodeProduct(const core::Product& product) {
    // Weighed products go through the weight dialog starting at 1.0 kg; others are added with
    // quantity 1.
    if (core::isWeighedProduct(product)) {
        context_.navigator.push(
            new WeightDialog(1.0, guarded(this, [this, product](double kilograms) {
                                 addToCart(core::cartItemFromBarcodeProduct(product, kilograms));
                             })));
        return;
    }
    addToCart(core::cartItemFromBarcodeProduct(product, 1.0));
}

void SalesPage::handleSelectedProfessional(qint64 id, const QString& name, const QString& photo) {
    professionalId_ = id;
    professionalName_ = name;
    professionalPhoto_ = photo;
    people_->setProfessional(professionalName_, professionalPhoto_);
    // The people are not in the cart model, so the journal is told here directly.
    inProgress_->cartChanged();
}

void SalesPage::handleSelectedCustomer(std::optional<qint64> id, const QString& name) {
    customerId_ = id;
    // A name is kept only with an id; a null id clears both the customer and the name.
    customerName_ = id ? std::optional<QString>(name) : std::nullopt;
    people_->setCustomer(customerId_, customerName_);
    inProgress_->cartChanged();
}

void SalesPage::openProductSearch() {
    if (inProgress_->refuses())
        return;
    context_.navigator.push(new ProductSearchDialog(
        context_, guarded(this, [this](const core::CartItem& item) { addToCart(item); })));
}

void SalesPage::openProfessionalPicker() {
    if (inProgress_->refuses())
        return;
    context_.navigator.push(new ProfessionalPicker(
        context_, guarded(this, [this](qint64 id, const QString& name, const QString& photo) {
            handleSelectedProfessional(id, name, photo);
        })));
}

void SalesPage::openCustomerPicker() {
    if (inProgress_->refuses())
        return;
    context_.navigator.push(new CustomerPicker(
        context_, guarded(this, [this](const core::Customer& customer) {
            // A customer without a short name is shown with an empty name.
            handleSelectedCustomer(customer.id,
                                   QString::fromStdString(customer.shortName.value_or("")));
        })));
}

void SalesPage::openCodeDialog() {
    if (inProgress_->refuses())
        return;
    context_.navigator.push(new BarcodeDialog(
        guarded(this, [this](const QString& code) { fetchProductByBarcode(code); })));
}

// Not refused while locked: the position dialog reads the register and does not touch the cart.
void SalesPage::openCashPosition() {
    // The position dialog asks which register is open and loads its position itself, with its
    // loading look and a failure shown with "Tentar novamente".
    context_.navigator.push(new RegisterPositionDialog(context_));
}

void SalesPage::openPayment() {
    // A paid cart is not paid again; one whose post is unconfirmed opens its check.
    if (inProgress_->isLocked() && PaymentController::shared(context_)->reviewUnconfirmedPost())
        return;
    if (inProgress_->refuses())
        return;
    const auto outcome =
        core::paymentGate(professionalId_, operatorId_, cart_->rowCount() == 0, cashierCheck_);
    if (const auto* warning = std::get_if<core::PaymentGateWarning>(&outcome)) {
        auto* dialog = showWarning(context_.navigator, QString::fromStdString(warning->message));
        dialog->setTitle(QString::fromStdString(warning->title));
        // Without a known open register the screen asks again, so the next press may pass.
        if (warning->title == core::cashierTitle)
            checkRegister();
        return;
    }
    const auto& open = std::get<core::PaymentGateOpen>(outcome);
    // The payment dialog receives the rows as they are now; later cart changes do not reach it.
    context_.navigator.push(new PaymentDialog(
        context_, cart_->cart().rows(), professionalId_.value_or(0), customerId_, open.cashierId));
}

void SalesPage::rowButton(int row, CartButton button) {
    // Viewing a combo's items does not change the cart, so it is the one button allowed while
    // locked.
    if (button != CartButton::ComboDetail && inProgress_->refuses())
        return;
    switch (button) {
    case CartButton::ComboDetail:
        openComboDetail(row);
        return;
    case CartButton::Minus:
    case CartButton::Plus:
        // The bounds check comes before indexing the rows; a weighed row's + and − go to the
        // weight dialog instead.
        if (row >= 0 && row < cart_->rowCount() &&
            cart_->cart().rows()[std::size_t(row)].isWeighed())
            return reweigh(row);
        if (button == CartButton::Plus) {
            cart_->increaseQuantity(row);
            return;
        }
        cart_->decreaseQuantity(row);
        // Clamped in case the decrease removed the row: removing row 2 of 3 leaves two rows, and
        // row 1 is selected.
        if (cart_->rowCount() > 0)
            table_->selectRowAt(qMin(row, cart_->rowCount() - 1));
        return;
    case CartButton::Discount:
        openDiscount(row);
        return;
    case CartButton::Remove:
        askToRemove(row);
        return;
    }
}

void SalesPage::reweigh(int row) {
    // A weighed row's quantity is what the scale said: "+" and "−" never add or take a kilogram;
    // they open the weight dialog with the row's weight, and only a weight typed there changes it.
    const QPersistentModelIndex index(cart_->index(row, 0));
    context_.navigator.push(new WeightDialog(cart_->cart().rows()[std::size_t(row)].quantity,
                                             guarded(this, [this, index](double kilograms) {
                                                 if (index.isValid())
                                                     cart_->reweigh(index.row(), kilograms);
                                             })));
}

void SalesPage::askToRemove(int row) {
    // Asked here and again on OK, since a post may start while the question is open.
    if (inProgress_->refuses())
        return;
    if (row < 0 || row >= cart_->rowCount())
        return;
    const QPersistentModelIndex index(cart_->index(row, 0));
    auto* dialog =
        new RemoveItemDialog(QString::fromStdString(cart_->cart().rows()[std::size_t(row)].name));
    connect(dialog, &Dialog::finished, this, [this, index](int result) {
        // Removes by the index's current row, which may differ from the row asked about if rows
        // before it went away.
        if (result == Dialog::Accepted && index.isValid() && !inProgress_->refuses())
            cart_->destroyRow(index.row());
    });
    context_.navigator.push(dialog);
}

void SalesPage::openDiscount(int row) {
    if (inProgress_->refuses())
        return;
    if (row < 0 || !cart_->cart().canDiscount(std::size_t(row)))
        return;
    const auto& cartRow = cart_->cart().rows()[std::size_t(row)];
    const QPersistentModelIndex index(cart_->index(row, 0));
    // The dialog's value callback and its confirm callback share this value. It starts at the
    // row's current discount, so confirming without typing reapplies that discount with the new
    // reason.
    auto discount = std::make_shared<double>(cartRow.discount);
    context_.navigator.push(
        new DiscountDialog([discount](double value) { *discount = value; }, [](int) {},
                           guarded(this,
                                   [this, index, discount](const QString& reason) {
                                       // The discount applies only if the row still exists and the
                                       // cart was not locked while the dialog was open.
                                       if (index.isValid() && !inProgress_->refuses())
                                           cart_->applyDiscount(index.row(), *discount, reason);
                                   }),
                           cartRow.discount, cart_->cart().discountMaximum(std::size_t(row)),
                           QString::fromStdString(cartRow.discount_reason), true));
}

void SalesPage::openComboDetail(int row) {
    if (row < 0 || row >= cart_->rowCount())
        return;
    const auto& cartRow = cart_->cart().rows()[std::size_t(row)];
    if (!core::isCombo(cartRow))
        return;
    // The combo as the catalogue gave it; a combo the catalogue does not hold (it failed to
    // load) shows the components the row carries.
    core::Json components = cartRow.items;
    for (const auto& item : cardProducts_) {
        if (item.id == cartRow.item_id && core::isCombo(item)) {
            components = item.items.value_or(core::Json::array());
            break;
        }
    }
    context_.navigator.push(
        new ComboDetailsDialog(QString::fromStdString(cartRow.name), components));
}

core::CartInProgress SalesPage::cartInProgress() const {
    // Names that are absent are written as empty strings; the ids keep their optional state.
    return {.rows = cart_->cart().rows(),
            .professionalId = professionalId_,
            .professionalName = professionalName_.value_or(QString()).toStdString(),
            .professionalPhoto = professionalPhoto_.toStdString(),
            .customerId = customerId_,
            .customerName = customerName_.value_or(QString()).toStdString()};
}

void SalesPage::restoreCart(const core::CartInProgress& kept) {
    for (const core::CartRow& row : kept.rows) {
        // Each kept row is re-added as a plain item, so the model rebuilds its own row from the
        // same fields.
        const int index = cart_->addRow({.name = row.name,
                                         .quantity = row.quantity,
                                         .amount = row.amount,
                                         .itemId = row.item_id,
                                         .itemType = row.item_type,
                                         .available = row.available,
                                         .weightScale = row.weightScale,
                                         .items = row.items});
        // The discount is applied only when the kept row had a value or a reason; a row with
        // neither keeps the model's default.
        if (row.discount != 0 || !row.discount_reason.empty())
            cart_->applyDiscount(index, row.discount, QString::fromStdString(row.discount_reason));
    }
    // People are restored only when the journal had their ids; otherwise the operator stays as
    // professional and no customer is set.
    if (kept.professionalId)
        handleSelectedProfessional(*kept.professionalId,
                                   QString::fromStdString(kept.professionalName),
                                   QString::fromStdString(kept.professionalPhoto));
    if (kept.customerId)
        handleSelectedCustomer(kept.customerId, QString::fromStdString(kept.customerName));
    // The last restored row is selected, as after any addition.
    if (cart_->rowCount() > 0)
        table_->selectRowAt(cart_->rowCount() - 1);
}

void SalesPage::fillFromAppointment() {
    // Called after each answer and from settled, so it runs on whichever event comes last. It
    // waits for both answers and an unlocked cart.
    if (!fromAppointment_ || inProgress_->isLocked() || !catalogueAnswered_ || !cashierAnswered_)
        return;
    // std::exchange empties the pending sale, so later calls return at the first check and the
    // sale is added once.
    const core::AppointmentSale sale = *std::exchange(fromAppointment_, std::nullopt);
    if (sale.professionalId)
        handleSelectedProfessional(*sale.professionalId, toQString(sale.professionalName),
                                   toQString(sale.professionalPhoto));
    if (sale.customerId)
        handleSelectedCustomer(sale.customerId, toQString(sale.customerName));
    const core::AppointmentCart cart = core::appointmentCart(
        sale.serviceIds, catalogueLoaded_ ? std::optional(cardProducts_) : std::nullopt);
    for (const core::CartItem& item : cart.items)
        addToCart(item);
    QStringList notices;
    // Notices from the appointment and from building its cart are gathered into one warning, one
    // per line.
    for (const auto* list : {&sale.notices, &cart.notices})
        for (const std::string& notice : *list)
            notices << toQString(notice);
    // Added when the first register check reported that no register is open.
    if (!cashierCheck_.empty() && cashierCheck_.front().id == core::CheckCashier::noneOpen)
        notices << toQString(core::appointmentClosedRegisterNotice);
    if (!notices.isEmpty())
        showWarning(context_.navigator, notices.join(QLatin1Char('\n')));
}

bool SalesPage::ownsFocus(const QWidget* focus) const {
    // The sale screen's own widgets, or nothing in particular (the shell or the window itself).
    return !focus || isAncestorOf(focus) || focus == this || focus->isAncestorOf(this);
}

bool SalesPage::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on a visible page are looked at; everything else passes untouched.
    if (event->type() != QEvent::KeyPress || !isVisible())
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    // Keys in other top-level windows, such as dialogs in their own windows, are left to them.
    if (!receiver || receiver->window() != window())
        return false;
    QWidget* focus = receiver->window()->focusWidget();
    // A key press travelling up to parent widgets passes this filter again; acting only at the
    // focus widget, or at the window when nothing has focus, handles each keystroke once.
    if (focus ? receiver != focus : receiver != receiver->window())
        return false; // read once, where the keystroke starts
    if (context_.navigator.topDialog() || !ownsFocus(focus))
        return false;
    return handleScreenKey(static_cast<QKeyEvent*>(event));
}

bool SalesPage::handleScreenKey(QKeyEvent* event) {
    // Shift is not excluded, so a "+" typed with Shift still reaches the +/− check below.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int row = table_->selectedRow();
    switch (event->key()) {
    case Qt::Key_F2:
        openProductSearch();
        return true;
    case Qt::Key_F3:
        openCustomerPicker();
        return true;
    case Qt::Key_F4:
        openProfessionalPicker();
        return true;
    case Qt::Key_F6:
        openCodeDialog();
        return true;
    case Qt::Key_F7:
        openDiscount(row);
        return true;
    case Qt::Key_F8:
        openCashPosition();
        return true;
    case Qt::Key_F9:
        openComboDetail(row);
        return true;
    case Qt::Key_F10:
        openPayment();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // With an empty cart the arrow is not consumed, so the focused widget receives it.
        if (cart_->rowCount() == 0)
            return false;
        const int step = event->key() == Qt::Key_Up ? -1 : 1;
        // Example with 5 rows: none selected gives row 4; row 0 with Up stays 0; row 2 with Down
        // gives 3.
        const int next =
            row < 0 ? cart_->rowCount() - 1 : qBound(0, row + step, cart_->rowCount() - 1);
        table_->setFocus(Qt::OtherFocusReason);
        table_->selectRowAt(next);
        return true;
    }
    case Qt::Key_Delete:
        // Without a selection, Delete passes through to the focused widget, for example a text
        // field.
        if (row < 0)
            return false;
        askToRemove(row);
        return true;
    default:
        break;
    }
    // The typed text is compared rather than the key, so the main keyboard and the keypad both
    // work; the minus must be the ASCII hyphen.
    if (row >= 0 && (event->text() == QLatin1String("+") || event->text() == QLatin1String("-"))) {
        rowButton(row, event->text() == QLatin1String("+") ? CartButton::Plus : CartButton::Minus);
        return true;
    }
    return false;
}

} // namespace pdv::app
