/*
 * Runs the product search dialog: each edit of the search field goes through searchChanged, which
 * either asks the backend through search() or just redraws the current state with
 * refreshContent(). The results fill the list's model, and the pictures arrive later by item id.
 * The LoadPanel wraps a stack that holds the message label and the list, and the search field
 * hands the keyboard to the list. Adding an entry copies the found item, builds the cart item and
 * hands it to onAdd_. A weighed item first goes through a WeightDialog, and the search closes when
 * that dialog finishes.
 */
#include "app/views/sale/product_search_dialog.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/dialog_parts.h"
#include "app/components/load_panel.h"
#include "app/controllers/sale_screen_controller.h"
#include "app/navigation/navigator.h"
#include "app/platform/image_loader.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/sale/combo_details_dialog.h"
#include "app/views/sale/products_list_view.h"
#include "app/views/sale/weight_dialog.h"
#include "core/sale/cart_entry.h"
#include "core/sale/sale_screen_rules.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

namespace {
const QString kDefaultPicture = QStringLiteral(":/assets/images/image_default.jpg");
} // namespace

ProductSearchDialog::ProductSearchDialog(AppContext& context,
                                         std::function<void(const core::CartItem&)> onAdd,
                                         QWidget* parent)
    : Dialog(parent), context_(context), onAdd_(std::move(onAdd)), gate_(new RequestGate(this)),
      search_(new QLineEdit(this)), list_(new ProductsListView), content_(new QStackedWidget),
      message_(new QLabel), close_(kit::textButton(QStringLiteral("Fechar"), this)) {
    setMinimumSize(640, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 12);
    layout->setSpacing(12);
    search_->setPlaceholderText(QStringLiteral("Pesquisar Produto"));
    search_->addAction(icons::icon(Icon::Search, theme::mutedText, 20), QLineEdit::LeadingPosition);
    search_->setClearButtonEnabled(true);
    kit::styleField(search_);
    search_->installEventFilter(this);
    layout->addWidget(search_);

    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setProperty("role", "muted");
    message_->setObjectName(QStringLiteral("searchMessage"));
    content_->addWidget(message_);
    content_->addWidget(list_);
    // The panel wraps the whole stack, so loading and failure states cover both the message and
    // the list, and showContent makes the stack visible from the start.
    panel_ = new LoadPanel(content_, this);
    panel_->showContent();
    layout->addWidget(panel_, 1);
    layout->addLayout(kit::actionsRow(close_, nullptr));

    connect(search_, &QLineEdit::textChanged, this, &ProductSearchDialog::searchChanged);
    connect(list_, &ProductsListView::addRequested, this, &ProductSearchDialog::addEntry);
    connect(list_, &ProductsListView::comboRequested, this, &ProductSearchDialog::openCombo);
    connect(list_, &ProductsListView::backToSearch, this,
            [this] { search_->setFocus(Qt::OtherFocusReason); });
    connect(panel_, &LoadPanel::retryRequested, this, &ProductSearchDialog::search);
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    // setFocusProxy makes focus given to the dialog land in the search field.
    setFocusProxy(search_);
    // Sets the initial prompt, because searchText_ is still empty here.
    refreshContent();
}

void ProductSearchDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    // Deferred to the next event loop turn so the focus is set after the show has finished. The
    // field is the timer's context object, so the call is dropped if the field is gone.
    QTimer::singleShot(0, search_, [field = search_] { field->setFocus(Qt::OtherFocusReason); });
}

QString ProductSearchDialog::placeholderText() const {
    return content_->currentWidget() == message_ ? message_->text() : QString();
}

void ProductSearchDialog::searchChanged(const QString& text) {
    searchText_ = text;
    // Texts that core::searchSendsRequest rejects send no request. If a search was already
    // answered, refreshContent keeps showing that answer.
    if (core::searchSendsRequest(text.toStdString()))
        search();
    else
        refreshContent(); // shorter texts keep the last answer
}

void ProductSearchDialog::search() {
    const QString text = searchText_;
    // Only the first search shows the loading state. Later searches leave the previous results on
    // screen until the new answer arrives.
    if (!answered_)
        panel_->showLoading();
    // Each request takes a new number from gate_->next(), and the callback is bound to that number
    // through gate_->bind. The text is captured by value, so the answer is tied to the text that
    // was sent.
    SaleScreenController(context_).catalogue(
        text.toStdString(), gate_->bind(gate_->next(), [this, text](auto result) {
            // A failure leaves answered_ and the list as they were and shows the message with the
            // panel's retry, which calls search() again with the current searchText_.
            if (!result) {
                panel_->showFailure(QStringLiteral("Não foi possível pesquisar os produtos. "
                                                   "Verifique a conexão e tente novamente."));
                return;
            }
            answered_ = true;
            answeredText_ = text;
            list_->productsModel()->setItems(std::move(*result));
            panel_->showContent();
            refreshContent();
            // One image load per item, with the default picture as fallback. The model is passed
            // as the load's context, and the callback stores the picture by item id (0 when
            // absent), not by row.
            for (const auto& item : list_->productsModel()->items()) {
                context_.images.load(QString::fromStdString(item.photo.value_or("")),
                                     kDefaultPicture, list_->productsModel(),
                                     [model = list_->productsModel(),
                                      id = item.id.value_or(0)](const QPixmap& picture) {
                                         model->setPicture(id, picture);
                                     });
            }
        }));
}

void ProductSearchDialog::refreshContent() {
    if (searchText_.isEmpty()) {
        message_->setText(QStringLiteral("Digite o nome de um produto para pesquisar."));
        content_->setCurrentWidget(message_);
    } else if (answered_ && list_->productsModel()->rowCount() == 0) {
        message_->setText(QStringLiteral("Nenhum resultado encontrado"));
        content_->setCurrentWidget(message_);
    } else if (answered_) {
        content_->setCurrentWidget(list_);
        // Selects the first row when nothing is current, so Enter in the list has a row to add.
        if (!list_->currentIndex().isValid())
            list_->setCurrentIndex(list_->productsModel()->index(0));
    } else {
        // Typing, nothing asked yet.
        message_->setText(QStringLiteral("Digite o nome de um produto para pesquisar."));
        content_->setCurrentWidget(message_);
    }
}

void ProductSearchDialog::addEntry(int row) {
    const auto* found = list_->productsModel()->itemAt(row);
    const double chosen = list_->productsModel()->chosen(row);
    // Nothing is added after the dialog has finished, for a row outside the list, or while the
    // chosen quantity is 0.
    if (isFinished() || !found || chosen == 0)
        return;
    // A copy, because the weight callback runs later, and a later setItems replaces the vector
    // that found points into.
    const core::Item item = *found;
    if (item.captureWeightOnScale == true) {
        // The chosen quantity is passed to WeightDialog. Once a weight is given, the row's chosen
        // quantity becomes that weight before the cart item is built from it.
        auto* weight = new WeightDialog(chosen, [this, item, row](double kilograms) {
            list_->productsModel()->setChosen(row, kilograms);
            if (onAdd_)
                onAdd_(core::cartItemFromItem(item, kilograms));
        });
        // The search closes with the weight dialog, weighed or not.
        connect(weight, &Dialog::finished, this, [this] { done(Accepted); });
        context_.navigator.push(weight);
        return;
    }
    // The dialog is accepted first, then the item goes to onAdd_ with the chosen quantity.
    accept();
    if (onAdd_)
        onAdd_(core::cartItemFromItem(item, chosen));
}

void ProductSearchDialog::openCombo(int row) {
    if (const auto* item = list_->productsModel()->itemAt(row))
        context_.navigator.push(
            new ComboDetailsDialog(QString::fromStdString(item->name.value_or("")),
                                   item->items.value_or(core::Json::array())));
}

bool ProductSearchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Down, Return or Enter in the field move into the list only while the list is shown and
        // has rows. Otherwise the key goes on to the field.
        if ((key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) &&
            content_->currentWidget() == list_ && list_->productsModel()->rowCount() > 0) {
            list_->setFocus(Qt::OtherFocusReason);
            if (!list_->currentIndex().isValid())
                list_->setCurrentIndex(list_->productsModel()->index(0));
            // The key is consumed, so the field does not also handle it.
            return true;
        }
    }
    return Dialog::eventFilter(watched, event);
}

} // namespace pdv::app
