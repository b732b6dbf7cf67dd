/*
 * Lays out the sale screen's bottom row: key-labelled text buttons with a bar label between
 * neighbours, plus a bold label that takes the code button's place while a scanned code is shown.
 * showCode stores the code, swaps the button for the label and starts a single-shot timer. That
 * timer's timeout runs clearCode, which swaps them back. scannedCode_ and the label's visibility
 * together tell codeText which text is on screen.
 */
#include "app/views/sale/sale_bottom_bar.h"

#include "app/style/theme.h"
#include "app/views/sale/key_cap_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace pdv::app {

namespace {

KeyCapButton* barButton(const QString& text, const QString& key, QWidget* parent) {
    auto* button = new KeyCapButton(text, key, parent);
    button->setProperty("role", "text");
    return button;
}

QLabel* separator(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("|"), parent);
    label->setStyleSheet(theme::sheet("color: {fieldBorder};"));
    return label;
}

} // namespace

SaleBottomBar::SaleBottomBar(QWidget* parent)
    : QFrame(parent),
      search_(barButton(QStringLiteral("PESQUISAR ITEM"), QStringLiteral("F2"), this)),
      professional_(barButton(QStringLiteral("ALTERAR PROFISSIONAL"), QStringLiteral("F4"), this)),
      customer_(barButton(QStringLiteral("ALTERAR CLIENTE"), QStringLiteral("F3"), this)),
      position_(barButton(QStringLiteral("POSIÇÃO DO CAIXA"), QStringLiteral("F8"), this)),
      code_(barButton(QStringLiteral("INSERIR CÓDIGO"), QStringLiteral("F6"), this)),
      codeLabel_(new QLabel(this)), codeTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("saleBottomBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(theme::sheet("#saleBottomBar { background: {surface}; border-top: 1px solid "
                               "{saleCardBorder}; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 12, 4);
    row->setSpacing(2);
    row->addWidget(search_);
    // A separator goes before each of the three middle buttons and before the code button, so the
    // row reads search | professional | customer | position | code.
    for (auto* button : {professional_, customer_, position_}) {
        row->addWidget(separator(this));
        row->addWidget(button);
    }
    row->addWidget(separator(this));
    row->addWidget(code_);
    codeLabel_->setObjectName(QStringLiteral("scannedCode"));
    codeLabel_->setStyleSheet(
        theme::sheet("font-weight: bold; color: {primary}; padding: 0 14px;"));
    codeLabel_->setMinimumHeight(36);
    // Hidden until the first code arrives. The trailing stretch keeps the row packed to the left
    // whichever of the two is shown.
    codeLabel_->hide();
    row->addWidget(codeLabel_);
    row->addStretch(1);

    // Single-shot, so the label goes away once per code; start() on a running timer restarts it,
    // which is how a later code gets the full interval again.
    codeTimer_->setSingleShot(true);
    codeTimer_->setInterval(codeShownMs);
    connect(codeTimer_, &QTimer::timeout, this, &SaleBottomBar::clearCode);
}

void SaleBottomBar::showCode(const QString& code) {
    scannedCode_ = code;
    codeLabel_->setText(QStringLiteral("CÓDIGO: ") + code);
    code_->hide();
    codeLabel_->show();
    codeTimer_->start();
}

void SaleBottomBar::clearCode() {
    scannedCode_.clear();
    codeLabel_->hide();
    code_->show();
}

QString SaleBottomBar::codeText() const {
    // While a code is shown this is the "CÓDIGO: " label text; once clearCode has run, both
    // conditions are false and it is the button's own text.
    return codeLabel_->isVisible() || !scannedCode_.isEmpty() ? codeLabel_->text() : code_->text();
}

} // namespace pdv::app
