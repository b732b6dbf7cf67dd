/*
 * Builds the dialog shown after a posted sale and routes its keys. The number and change labels
 * appear only when their text is non-empty. When withButtons is false the constructor stops after
 * them, and every button pointer stays null. Keys take two steps: event() claims F2–F4, Escape and
 * Enter at ShortcutOverride, and keyPressEvent() turns them into button clicks, which emit the
 * choice signals.
 */
#include "app/views/payment/completion/post_sale_dialog.h"

#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// A key counts as the dialog's only without modifiers, apart from the keypad flag: keypad Enter
// counts, while Ctrl+F2 or Shift+Escape do not.
bool isOwnKey(const QKeyEvent* key) {
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

} // namespace

PostSaleDialog::PostSaleDialog(bool withButtons, bool offersFiscalIssue, const QString& numberText,
                               const QString& changeText, QWidget* parent)
    : Dialog(parent) {
    // Not dismissible, so a click beside the dialog leaves it open.
    setDismissible(false);
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 24);
    layout->setSpacing(14);
    auto* icon = new QLabel(this);
    // Drawn at the widget's device pixel ratio so the 72-pixel icon stays sharp on high-density
    // screens.
    icon->setPixmap(icons::pixmap(Icon::CheckCircle, theme::success, 72, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto* text = new QLabel(QStringLiteral("Venda concluída com sucesso!"), this);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    layout->addWidget(text);
    if (!numberText.isEmpty()) {
        number_ = new QLabel(numberText, this);
        number_->setObjectName(QStringLiteral("saleNumber"));
        number_->setAlignment(Qt::AlignCenter);
        number_->setStyleSheet(QStringLiteral("font-size: 12pt;"));
        layout->addWidget(number_);
    }
    if (!changeText.isEmpty()) {
        // What the operator hands back: large, in the payment dialog's "TROCO" colour.
        change_ = new QLabel(changeText, this);
        change_->setObjectName(QStringLiteral("saleChange"));
        change_->setAlignment(Qt::AlignCenter);
        change_->setStyleSheet(
            theme::sheet("font-size: 20pt; font-weight: bold; color: {changeText};"));
        layout->addWidget(change_);
    }
    // The dialog can hold focus itself, so it still receives key presses when it has no buttons.
    setFocusPolicy(Qt::StrongFocus);
    if (!withButtons)
        return;

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    // Each button shows its key as a tooltip, and its click is connected straight to its signal,
    // so the click and the key emit the same signal.
    const auto addButton = [&](const QString& caption, const QString& key, const char* role,
                               void (PostSaleDialog::*chosen)()) {
        auto* button = new QPushButton(caption, this);
        button->setProperty("role", role);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(key);
        connect(button, &QPushButton::clicked, this, chosen);
        actions->addWidget(button);
        return button;
    };
    // issue_ stays null when the fiscal issue is not offered; the icon, the hint and the F2
    // handler all check it.
    if (offersFiscalIssue)
        issue_ = addButton(QStringLiteral(" EMITIR NFE"), QStringLiteral("F2"), "outlined",
                           &PostSaleDialog::issueChosen);
    receipt_ = addButton(QStringLiteral(" EMITIR RECIBO"), QStringLiteral("F3"), "outlined",
                         &PostSaleDialog::receiptChosen);
    showReceipt_ = addButton(QStringLiteral("Ver recibo"), QStringLiteral("F4"), "outlined",
                             &PostSaleDialog::showReceiptChosen);
    newSale_ = addButton(QStringLiteral("NOVA VENDA"), QStringLiteral("Enter ou Esc"), "primary",
                         &PostSaleDialog::newSaleChosen);
    if (issue_)
        issue_->setIcon(icons::icon(Icon::Receipt, theme::primary, 18));
    receipt_->setIcon(icons::icon(Icon::Print, theme::primary, 18));
    showReceipt_->setIcon(icons::icon(Icon::Visibility, theme::primary, 18));
    layout->addSpacing(6);
    layout->addLayout(actions);
    // The F2 part is left out when issue_ is null, which gives "F3 recibo · F4 ver recibo · Enter
    // nova venda".
    auto* keys = new QLabel(QStringLiteral("%1F3 recibo · F4 ver recibo · Enter nova venda")
                                .arg(issue_ ? QStringLiteral("F2 nota fiscal · ") : QString()),
                            this);
    keys->setProperty("role", "muted");
    keys->setAlignment(Qt::AlignCenter);
    layout->addWidget(keys);
    setFocusProxy(newSale_);
}

// Focus is deferred to the next event-loop turn so it lands on NOVA VENDA after the show, not
// before.
void PostSaleDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    if (newSale_)
        QTimer::singleShot(0, newSale_, [button = newSale_] { button->setFocus(); });
}

bool PostSaleDialog::event(QEvent* event) {
    // Claim the dialog's keys before any shortcut of the screen beneath sees them.
    if (event->type() == QEvent::ShortcutOverride && isOwnKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return Dialog::event(event);
}

void PostSaleDialog::keyPressEvent(QKeyEvent* event) {
    // Other keys are accepted too, so nothing typed here reaches the screen beneath.
    if (!newSale_ || !isOwnKey(event)) {
        event->accept(); // without buttons the dialog goes away by itself
        return;
    }
    switch (event->key()) {
    case Qt::Key_F2:
        // Without the fiscal issue, F2 is swallowed and does nothing.
        if (issue_)
            issue_->click();
        break;
    case Qt::Key_F3:
        receipt_->click();
        break;
    case Qt::Key_F4:
        showReceipt_->click();
        break;
    case Qt::Key_Escape:
        newSale_->click();
        break;
    default: { // Enter
        // Enter presses the focused button when it belongs to this dialog; after tabbing to EMITIR
        // RECIBO, for example, Enter presses that button. Otherwise it presses NOVA VENDA.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused && isAncestorOf(focused) ? focused : newSale_)->click();
    }
    }
    event->accept();
}

} // namespace pdv::app
