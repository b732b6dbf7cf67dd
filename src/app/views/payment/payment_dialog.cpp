/*
 * Runs the payment step of a sale. The cart rows feed a PaymentFigures object that holds every
 * payment, the summary and the rules, and the dialog turns its answers into widgets. Typing an
 * amount, pressing a method, removing a payment or applying the general discount each changes
 * figures_ and then rebuilds the list, the summary and the enabled states through refresh. Method
 * buttons appear only once the methods request answers. Finishing sets posting_, which locks the
 * actions until posted receives the controller's outcome.
 */
#include "app/views/payment/payment_dialog.h"

#include "app/application/app_context.h"
#include "app/async/guarded.h"
#include "app/async/request_gate.h"
#include "app/components/amount_line_edit.h"
#include "app/components/dialog_parts.h"
#include "app/components/load_panel.h"
#include "app/components/spinner.h"
#include "app/controllers/payment_controller.h"
#include "app/controllers/sale_screen_controller.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/navigator.h"
#include "app/platform/qt_text.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/payment/card_payment_dialog.h"
#include "core/sale/sale_draft.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace pdv::app {

namespace {

// Method buttons fill a grid row by row: button i sits at row i / 3, column i % 3, so the fifth
// method (i = 4) lands at row 1, column 1.
constexpr int kMethodsPerRow = 3;
// One entered payment: its name, its value and the remove button.
constexpr int kPaymentRowHeight = 40;

// The colour of a summary line's figure.
QString figureColour(const std::string& label) {
    // Only these three summary labels get their own colour, and they must match the summary's
    // texts exactly; every other line, TOTAL included, uses the ordinary text colour.
    if (label == "PAGO")
        return theme::cssColour(theme::success);
    if (label == "A PAGAR")
        return theme::cssColour(theme::dueText);
    if (label == "TROCO")
        return theme::cssColour(theme::changeText);
    return theme::cssColour(theme::text);
}

} // namespace

// rows_ is declared before figures_, so rows_ is moved in first and figures_ is built from the
// stored rows; swapping their declaration order would build the figures from a moved-from vector.
PaymentDialog::PaymentDialog(AppContext& context, std::vector<core::CartRow> rows,
                             std::int64_t professionalId, std::optional<std::int64_t> customerId,
                             std::int64_t cashierId, QWidget* parent)
    : Dialog(parent), context_(context), rows_(std::move(rows)), professionalId_(professionalId),
      customerId_(customerId), cashierId_(cashierId), figures_(rows_), gate_(new RequestGate(this)),
      amount_(new AmountLineEdit()), methodGrid_(new QWidget),
      methodLayout_(new QGridLayout(methodGrid_)), historyList_(new QWidget),
      historyLayout_(new QVBoxLayout(historyList_)), status_(new QLabel(this)),
      cancel_(new QPushButton(QStringLiteral("Cancelar"), this)),
      finish_(new QPushButton(QStringLiteral("Finalizar venda"), this)),
      spinner_(new Spinner(theme::success, 22, this)) {
    setMinimumWidth(860);
    setMaximumWidth(1180);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 16);
    layout->setSpacing(14);
    auto* title = new QLabel(QStringLiteral("EFETUAR PAGAMENTO DO PEDIDO DE VENDA"), this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    layout->addLayout(columns, 1);

    // Left: the amount and the methods.
    auto* left = new QVBoxLayout;
    left->setSpacing(12);
    auto* amountBox = new QFrame(this);
    amountBox->setObjectName(QStringLiteral("amountBox"));
    amountBox->setStyleSheet(theme::sheet(
        "#amountBox { border: 2px solid {primary}; border-radius: 8px; background: {surface}; }"
        "#amountBox QLabel, #amountBox QLineEdit { border: none; background: transparent;"
        " font-size: 20pt; font-weight: bold; }"));
    auto* amountRow = new QHBoxLayout(amountBox);
    amountRow->setContentsMargins(14, 4, 14, 4);
    auto* prefix = new QLabel(QStringLiteral("R$ "), amountBox);
    // amount_ is made without a parent and adopted here by the amount box, so it sits inside the
    // bordered frame and takes its style sheet.
    amount_->setParent(amountBox);
    amount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amount_->setMinimumHeight(52);
    amount_->setToolTip(QStringLiteral("Valor do pagamento"));
    amountRow->addWidget(prefix);
    amountRow->addWidget(amount_, 1);
    left->addWidget(amountBox);
    methodLayout_->setContentsMargins(0, 0, 0, 0);
    methodLayout_->setSpacing(10);
    auto* methodScroll = new QScrollArea(this);
    methodScroll->setWidget(methodGrid_);
    methodScroll->setWidgetResizable(true);
    methodScroll->setFrameShape(QFrame::NoFrame);
    // Tab goes from the amount straight to the method buttons, not to the area around them.
    methodScroll->setFocusPolicy(Qt::NoFocus);
    methodScroll->setMinimumHeight(170);
    // The load panel wraps the method scroll area so it can show loading, a failure with a retry,
    // or the buttons.
    methodPanel_ = new LoadPanel(methodScroll, this);
    left->addWidget(methodPanel_, 1);
    columns->addLayout(left, 11);

    // Right: the payments and the summary.
    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    auto* header = new QLabel(QStringLiteral("Pagamento(s)"), this);
    header->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    right->addWidget(header);
    historyLayout_->setContentsMargins(0, 0, 0, 0);
    historyLayout_->setSpacing(4);
    auto* historyScroll = new QScrollArea(this);
    historyScroll_ = historyScroll;
    historyScroll->setWidget(historyList_);
    historyScroll->setWidgetResizable(true);
    // Room for three payments (a cash part, a card and PIX) without a scroll bar.
    historyScroll->setMinimumHeight(3 * (kPaymentRowHeight + 4) + 8);
    historyScroll->setFocusPolicy(Qt::NoFocus);
    historyScroll->setStyleSheet(theme::sheet("QScrollArea { border: 1px solid {boxBorder}; "
                                              "border-radius: 6px; background: {surface}; }"));
    historyList_->setStyleSheet(theme::sheet("background: {surface};"));
    right->addWidget(historyScroll, 1);
    auto* summary = new QFrame(this);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setStyleSheet(theme::sheet("#summary { background: {windowBackground}; border: 1px "
                                        "solid {boxBorder}; border-radius: 8px; }"));
    summaryLayout_ = new QGridLayout(summary);
    summaryLayout_->setContentsMargins(16, 10, 16, 10);
    summaryLayout_->setHorizontalSpacing(12);
    summaryLayout_->setVerticalSpacing(4);
    right->addWidget(summary);
    columns->addLayout(right, 10);

    // Actions.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    auto* keys = new QLabel(QStringLiteral("Alt+1 a Alt+9: formas de pagamento · F4: desconto "
                                           "geral · F10: finalizar · Esc: cancelar"),
                            this);
    keys->setProperty("role", "muted");
    actions->addWidget(keys);
    actions->addStretch();
    status_->setStyleSheet(theme::sheet("color: {dueText}; font-weight: bold;"));
    status_->hide();
    actions->addWidget(status_);
    spinner_->hide();
    actions->addWidget(spinner_);
    cancel_->setProperty("role", "text");
    cancel_->setToolTip(QStringLiteral("Esc"));
    finish_->setToolTip(QStringLiteral("F10"));
    finish_->setMinimumWidth(180);
    finish_->setStyleSheet(theme::sheet(
        "QPushButton { background: {success}; color: {onFill}; border: none; border-radius: 6px;"
        " padding: 0 20px; min-height: 44px; font-weight: bold; font-size: 11pt; }"
        "QPushButton:hover { background: {finishHover}; }"
        "QPushButton:disabled { background: {disabled}; color: {onFill}; }"));
    for (auto* button : {cancel_, finish_}) {
        button->setCursor(Qt::PointingHandCursor);
        actions->addWidget(button);
    }
    layout->addLayout(actions);

    connect(cancel_, &QPushButton::clicked, this, &PaymentDialog::cancelAsking);
    connect(finish_, &QPushButton::clicked, this, &PaymentDialog::finish);
    // Every keystroke in the amount field re-runs refresh, since which methods are enabled depends
    // on the typed amount.
    connect(amount_, &QLineEdit::textChanged, this, &PaymentDialog::refresh);
    connect(methodPanel_, &LoadPanel::retryRequested, this, &PaymentDialog::fetchPaymentMethods);
    // The dialog's keys, wherever the focus is inside it. Shortcuts are seen before a text field
    // takes the key: Alt+2 would otherwise type a 2 into the amount field.
    const auto shortcut = [this](const QKeySequence& keys, auto action) {
        auto* key = new QShortcut(keys, this, action);
        key->setContext(Qt::WidgetWithChildrenShortcut);
    };
    // Alt+1 to Alt+9 map to indexes 0 to 8; with fewer methods loaded, the extra keys reach
    // pressMethod and are dropped by its bounds check.
    for (int i = 0; i < 9; ++i)
        shortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), [this, i] { pressMethod(i); });
    shortcut(QKeySequence(Qt::Key_F10), [this] { finish(); });
    shortcut(QKeySequence(Qt::Key_F4), [this] { openGeneralDiscount(); });
    // The filter lets eventFilter select the field's whole text after each mouse release.
    amount_->installEventFilter(this);
    setFocusProxy(amount_);

    // Setting the text already runs refresh through textChanged, and the explicit refresh follows
    // buildPaymentsList. With no methods loaded yet, the button loop in refresh does nothing, and
    // fetchPaymentMethods comes last to fill them in.
    amount_->setText(toQString(figures_.amountFieldText()));
    buildPaymentsList();
    refresh();
    fetchPaymentMethods();
}

void PaymentDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    // Tall enough for the methods and three payments at 1366 by 768, within smaller windows.
    kit::fitToWindow(this, QSize(std::max(minimumWidth(), std::min(maximumWidth(), 1100)), 640));
    focusAmount();
}

void PaymentDialog::focusAmount() {
    // Deferred to the event loop so the focus lands after the current event, such as the show, is
    // done; amount_ as the context drops the call if the field is already gone.
    QTimer::singleShot(0, amount_, [field = amount_] {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}

void PaymentDialog::fetchPaymentMethods() {
    // Also the retry path: the panel's retryRequested re-enters here.
    methodPanel_->showLoading();
    SaleScreenController(context_).paymentMethods(gate_->bind(
        gate_->next(), [this](core::ApiResult<std::vector<core::PaymentMethod>> answer) {
            // A failed answer leaves paymentMethods_ and any earlier buttons as they were, and
            // shows the message with the panel's retry.
            if (!answer)
                return methodPanel_->showFailure(
                    QStringLiteral("Não foi possível carregar as formas de pagamento. Verifique a "
                                   "conexão e tente novamente."));
            // paymentMethods_ and methodButtons_ are filled in the same order, so an index means
            // the same method in both; refresh and pressMethod rely on that.
            paymentMethods_ = std::move(*answer);
            buildPaymentMethodOptions();
            methodPanel_->showContent();
            refresh();
        }));
}

void PaymentDialog::buildPaymentMethodOptions() {
    // Buttons from an earlier load are scheduled for deletion before the new ones are laid out.
    for (auto* button : methodButtons_)
        button->deleteLater();
    methodButtons_.clear();
    for (int i = 0; i < int(paymentMethods_.size()); ++i) {
        const QString name = toQString(paymentMethods_[std::size_t(i)].name.value_or(""));
        auto* button = new QPushButton(name, methodGrid_);
        button->setProperty("role", "outlined");
        button->setMinimumHeight(56);
        button->setCursor(Qt::PointingHandCursor);
        // Only the first nine get a key hint, matching the Alt+1 to Alt+9 shortcuts.
        if (i < 9)
            button->setToolTip(QStringLiteral("Alt+%1").arg(i + 1));
        connect(button, &QPushButton::clicked, this, [this, i] { pressMethod(i); });
        methodLayout_->addWidget(button, i / kMethodsPerRow, i % kMethodsPerRow);
        methodButtons_.append(button);
    }
    // Stretches the first row under the buttons so they stay at the top: 7 methods fill rows 0 to
    // 2, and (7 + 2) / 3 = 3 stretches row 3; 6 methods give (6 + 2) / 3 = 2.
    methodLayout_->setRowStretch(int(paymentMethods_.size() + kMethodsPerRow - 1) / kMethodsPerRow,
                                 1);
    // Tab from the amount reaches the methods in order (they are built after everything else).
    QWidget* previous = amount_;
    // Chains the tab order: amount, then the first method, the second, and so on.
    for (auto* button : methodButtons_) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

void PaymentDialog::pressMethod(int index) {
    // Ignored while posting, for an index with no button (an Alt key beyond the loaded methods),
    // or for a button that refresh has disabled.
    if (posting_ || index < 0 || index >= methodButtons_.size() ||
        !methodButtons_[index]->isEnabled())
        return;
    // A copy, so the card callback keeps its own method even if paymentMethods_ is reloaded.
    const core::PaymentMethod method = paymentMethods_[std::size_t(index)];
    QString amountText = amount_->text();
    // The credit card method opens the card dialog with the decimal comma turned into a dot, e.g.
    // "12,50" becomes "12.50". The payment is added only when that dialog reports its details, and
    // it uses the amount text as typed.
    if (method.name == core::creditCardMethodName) {
        QString value = amountText;
        value.replace(QLatin1Char(','), QLatin1Char('.'));
        // The card dialog may answer after this dialog has closed; the QPointer is then null and
        // the answer is dropped.
        QPointer<PaymentDialog> self(this);
        context_.navigator.push(
            new CardPaymentDialog(context_, value, [self, method, amountText](const auto& details) {
                if (self &&
                    self->figures_.addCardPayment(method, amountText.toStdString(), details))
                    self->paymentAdded();
            }));
        return;
    }
    // Every other method is added at once, with a single space as its parcels.
    onSubmitted(method, amountText, QStringLiteral(" "));
}

void PaymentDialog::onSubmitted(const core::PaymentMethod& method, const QString& amountText,
                                const QString& parcels) {
    // When figures_ refuses the payment, nothing on screen changes.
    if (figures_.addPayment(method, amountText.toStdString(), parcels.toStdString()))
        paymentAdded();
}

void PaymentDialog::paymentAdded() {
    // The amount field gets the next amount that figures_ now offers, and its text is selected
    // again so typing replaces it.
    amount_->setText(toQString(figures_.amountFieldText()));
    buildPaymentsList();
    refresh();
    focusAmount();
}

void PaymentDialog::removePayment(int index) {
    // Refused while posting, or when figures_ has no payment at that index.
    if (posting_ || !figures_.removePayment(std::size_t(index)))
        return;
    amount_->setText(toQString(figures_.amountFieldText()));
    buildPaymentsList();
    refresh();
    focusAmount();
}

void PaymentDialog::buildPaymentsList() {
    // Widgets are scheduled with deleteLater because this runs from a remove button's own click,
    // and that button must not be destroyed while its signal is still being handled.
    while (auto* item = historyLayout_->takeAt(0)) {
        if (auto* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // deleteButtons_ is rebuilt in step with the lines, so index i in both refers to the same
    // payment.
    deleteButtons_.clear();
    const auto& lines = figures_.paymentLines();
    // With no payments, the list shows a placeholder line instead.
    if (lines.empty()) {
        auto* empty = new QLabel(QStringLiteral("Nenhum pagamento adicionado"), historyList_);
        empty->setProperty("role", "muted");
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(60);
        historyLayout_->addWidget(empty);
    }
    // Each remove button captures its row's index; that holds because the whole list is rebuilt
    // after every add or removal.
    for (int i = 0; i < int(lines.size()); ++i) {
        const auto parts = core::paymentLineParts(lines[std::size_t(i)]);
        auto* line = new QWidget(historyList_);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(10, 2, 4, 2);
        auto* name = new QLabel(toQString(parts.title), line);
        name->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
        // The value's padding lines the text up in a fixed-width font; here it is one space.
        auto* value = new QLabel(toQString(parts.value).simplified(), line);
        value->setStyleSheet(QStringLiteral("font-size: 12pt;"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* remove = new QToolButton(line);
        remove->setProperty("role", "icon");
        remove->setIcon(icons::icon(Icon::Delete, theme::danger, 22));
        remove->setIconSize(QSize(22, 22));
        remove->setFixedSize(36, 36);
        line->setFixedHeight(kPaymentRowHeight);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setToolTip(QStringLiteral("Remover pagamento"));
        remove->setFocusPolicy(Qt::StrongFocus);
        connect(remove, &QToolButton::clicked, this, [this, i] { removePayment(i); });
        // A card payment's instalments and brand follow its method's name.
        const std::string& note = figures_.paymentNotes()[std::size_t(i)];
        // When there is a note, it takes the stretch, so the name keeps its width and the value
        // stays at the right.
        row->addWidget(name, note.empty() ? 1 : 0);
        if (!note.empty()) {
            auto* noteLabel = new QLabel(toQString(note), line);
            noteLabel->setObjectName(QStringLiteral("paymentNote"));
            noteLabel->setStyleSheet(theme::sheet("font-size: 11pt; color: {mutedText};"));
            row->addWidget(noteLabel, 1);
        }
        row->addWidget(value);
        row->addWidget(remove);
        historyLayout_->addWidget(line);
        deleteButtons_.append(remove);
    }
    // The trailing stretch keeps the rows packed at the top.
    historyLayout_->addStretch();
}

void PaymentDialog::buildSummary() {
    // Rebuilt on every refresh, so the old widgets are scheduled for deletion and the pointers
    // below are cleared; otherwise eventFilter could match a label that is already on its way out.
    while (auto* item = summaryLayout_->takeAt(0)) {
        if (auto* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    generalDiscount_ = nullptr;
    generalDiscountLabel_ = nullptr;
    int row = 0;
    // Each summary line becomes one grid row: the label in column 0, the edit button (only on
    // DESCONTO GERAL) in column 1, and the value in column 2.
    for (const auto& line : figures_.summary()) {
        // Made with their parent: a parentless widget made visible would be a window of its own.
        QWidget* box = summaryLayout_->parentWidget();
        auto* label = new QLabel(toQString(line.label), box);
        auto* value = new QLabel(toQString(line.text), box);
        // These four lines are shown at 13pt with a bold label; the rest are at 11pt, and the
        // value is bold in both.
        const bool strong = line.label == "TOTAL" || line.label == "A PAGAR" ||
                            line.label == "TROCO" || line.label == "PAGO";
        const QString size = strong ? QStringLiteral("13pt") : QStringLiteral("11pt");
        label->setStyleSheet(
            QStringLiteral("font-size: %1; %2")
                .arg(size, strong ? QStringLiteral("font-weight: bold;") : QString()));
        value->setStyleSheet(QStringLiteral("font-size: %1; font-weight: bold; color: %2;")
                                 .arg(size, figureColour(line.label)));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The value label is named after its line's label, so it can be found by that text.
        value->setObjectName(toQString(line.label));
        summaryLayout_->addWidget(label, row, 0);
        if (line.label == "DESCONTO GERAL") {
            // The whole line opens the general discount, as its edit icon does.
            generalDiscountLabel_ = label;
            // The label opens the discount only when figures_ allows it to change; otherwise it
            // gets no cursor or filter, though it is still kept in generalDiscountLabel_.
            if (figures_.canChangeGeneralDiscount()) {
                label->setCursor(Qt::PointingHandCursor);
                label->installEventFilter(this);
            }
            generalDiscount_ = new QToolButton(box);
            generalDiscount_->setProperty("role", "icon");
            generalDiscount_->setIcon(icons::icon(Icon::Edit, theme::accent, 20));
            generalDiscount_->setFixedSize(32, 32);
            generalDiscount_->setCursor(Qt::PointingHandCursor);
            generalDiscount_->setToolTip(QStringLiteral("Desconto geral (F4)"));
            // The edit button is hidden when the discount cannot be changed, and only disabled
            // while posting.
            const bool editable = figures_.canChangeGeneralDiscount() && !posting_;
            generalDiscount_->setEnabled(editable);
            generalDiscount_->setVisible(figures_.canChangeGeneralDiscount());
            connect(generalDiscount_, &QToolButton::clicked, this,
                    &PaymentDialog::openGeneralDiscount);
            summaryLayout_->addWidget(generalDiscount_, row, 1);
        }
        summaryLayout_->addWidget(value, row, 2);
        ++row;
    }
    // Column 0 takes the spare width, which pushes the button and the value to the right.
    summaryLayout_->setColumnStretch(0, 1);
}

void PaymentDialog::refresh() {
    const std::string typed = amount_->text().toStdString();
    // A method is enabled only when nothing is being posted and figures_ accepts that method for
    // the amount as typed.
    for (int i = 0; i < methodButtons_.size(); ++i) {
        const std::string name = paymentMethods_[std::size_t(i)].name.value_or("");
        methodButtons_[i]->setEnabled(!posting_ && figures_.isMethodEnabled(name, typed));
    }
    // Finish depends only on figures_ and posting_; the summary is rebuilt last, so it reflects
    // the same state.
    finish_->setEnabled(!posting_ && figures_.canFinish());
    buildSummary();
}

void PaymentDialog::applyGeneralDiscount(double discount) {
    // A discount that figures_ refuses leaves everything as it was.
    if (!figures_.applyGeneralDiscount(discount))
        return;
    // setText runs refresh through textChanged only when the text actually changes, so the
    // explicit call covers a discount that leaves the amount the same.
    amount_->setText(toQString(figures_.amountFieldText()));
    refresh();
    focusAmount();
}

void PaymentDialog::finish() {
    // Guards against a second post (F10 or a second click while busy) and against finishing before
    // figures_ allows it.
    if (posting_ || !figures_.canFinish())
        return;
    // posting_ goes up before the request, so every action is locked while it runs.
    setPosting(true);
    // The draft takes the payments from figures_, the cart rows, and the three ids handed to the
    // constructor.
    const core::SaleDraft draft =
        core::saleDraft(figures_, rows_, customerId_, cashierId_, professionalId_);
    PaymentController::shared(context_)->create(
        draft, guarded(this, [this](PostOutcome outcome) { posted(outcome); }));
}

void PaymentDialog::posted(PostOutcome outcome) {
    switch (outcome) {
    // Posted: the dialog unlocks and closes as accepted.
    case PostOutcome::Posted:
        setPosting(false);
        accept();
        return;
    // Refused: the dialog unlocks with every payment kept, so they can be changed and the sale
    // tried again.
    case PostOutcome::Refused:
        setPosting(false);
        return;
    // Unconfirmed: the dialog unlocks and leaves a note to check the register's sales.
    case PostOutcome::Unconfirmed:
        setPosting(false);
        status_->setText(QStringLiteral("Venda não confirmada: confira as vendas do caixa"));
        status_->show();
        return;
    // Released only hides that note.
    case PostOutcome::Released:
        status_->hide();
        return;
    }
}

void PaymentDialog::setPosting(bool posting) {
    // posting_ is set before refresh, so refresh disables the methods, finish and the discount
    // button too.
    posting_ = posting;
    spinner_->setVisible(posting);
    cancel_->setEnabled(!posting);
    amount_->setReadOnly(posting);
    // refresh does not touch the remove buttons, so they are locked here.
    for (auto* remove : deleteButtons_)
        remove->setEnabled(!posting);
    refresh();
}

QStringList PaymentDialog::paymentTexts() const {
    QStringList texts;
    for (const auto& line : figures_.paymentLines()) {
        const auto parts = core::paymentLineParts(line);
        // The same text as a list row: the title, one space, and the value with its padding
        // collapsed.
        texts << toQString(parts.title) + QLatin1Char(' ') + toQString(parts.value).simplified();
    }
    return texts;
}

// Compares the label text exactly; a label not in the summary gives an empty QString.
QString PaymentDialog::summaryValue(const QString& label) const {
    for (const auto& line : figures_.summary()) {
        if (toQString(line.label) == label)
            return toQString(line.text);
    }
    return {};
}

bool PaymentDialog::eventFilter(QObject* watched, QEvent* event) {
    // A tap in the amount field selects its whole text, so typing replaces it.
    if (watched == amount_ && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, amount_, [field = amount_] { field->selectAll(); });
    // A release on the general discount label opens the discount dialog once the event is done; it
    // arrives only when buildSummary installed the filter on that label.
    if (watched == generalDiscountLabel_ && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &PaymentDialog::openGeneralDiscount);
    // Neither case consumes the event; both pass it on to Dialog.
    return Dialog::eventFilter(watched, event);
}

void PaymentDialog::keyPressEvent(QKeyEvent* event) {
    // Escape with no modifier is consumed here, so Dialog's own Escape handling never closes the
    // dialog around cancelAsking's question.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (!posting_) // the sale is on its way: it is not abandoned half-way
            cancelAsking();
        return;
    }
    Dialog::keyPressEvent(event);
}

void PaymentDialog::cancelAsking() {
    // Does nothing while posting or once the dialog has finished.
    if (posting_ || isFinished())
        return;
    // Without payments there is nothing to lose, so the dialog closes at once.
    if (figures_.payments().empty())
        return reject();
    // The question may be answered after this dialog is gone; the QPointer then drops the answer.
    QPointer<PaymentDialog> self(this);
    context_.navigator.push(
        new QuestionDialog(QStringLiteral("Deseja descartar os pagamentos informados?"), [self] {
            if (self)
                self->reject();
        }));
}

} // namespace pdv::app
