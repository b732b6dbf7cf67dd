/*
 * Stacks an optional muted caption, an outlined box holding an optional prefix label and an
 * AmountLineEdit using the money typing rule, and a hidden red message label. The edit is the
 * focus proxy; Enter in it re-emits submitted, and any operator edit clears the message through
 * setError. error() reports the message only while it is visible.
 */
#include "app/components/money_field.h"

#include "app/components/amount_line_edit.h"
#include "app/style/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pdv::app {

MoneyField::MoneyField(const QString& label, const QString& prefix, QWidget* parent)
    : QWidget(parent), edit_(new AmountLineEdit(core::AmountTypingRule::money(), this)),
      error_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (!label.isEmpty()) {
        auto* caption = new QLabel(label, this);
        caption->setProperty("role", "muted");
        layout->addWidget(caption);
    }
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("moneyBox"));
    // The box draws the outline; the QLineEdit rule strips the edit's own border and fill so the
    // box's outline is the only one.
    box->setStyleSheet(theme::sheet(
        "#moneyBox { background: {surface}; border: 1px solid {fieldBorder}; border-radius: 6px; }"
        "QLineEdit { border: none; background: transparent; font-size: 12pt; }"));
    box->setMinimumHeight(44);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(4);
    if (!prefix.isEmpty()) {
        auto* shown = new QLabel(prefix, box);
        shown->setStyleSheet(QStringLiteral("font-size: 12pt;"));
        row->addWidget(shown);
    }
    // The edit was created under this widget; it is moved into the box so the row lays it out
    // beside the prefix.
    edit_->setParent(box);
    edit_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit_->setInputMethodHints(Qt::ImhDigitsOnly);
    row->addWidget(edit_, 1);
    layout->addWidget(box);
    error_->setStyleSheet(theme::sheet("color: {danger};"));
    error_->setWordWrap(true);
    error_->hide();
    layout->addWidget(error_);
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::returnPressed, this, &MoneyField::submitted);
    // What was wrong goes away once the operator types again.
    connect(edit_, &QLineEdit::textEdited, this, [this] { setError({}); });
}

QString MoneyField::text() const {
    return edit_->text();
}

void MoneyField::setText(const QString& text) {
    edit_->setText(text);
}

void MoneyField::setError(const QString& text) {
    error_->setText(text);
    error_->setVisible(!text.isEmpty());
}

QString MoneyField::error() const {
    // isHidden reflects only the hide done by setError, not whether the field is on screen, so a
    // message set before the field is shown is still reported.
    return error_->isHidden() ? QString() : error_->text();
}

} // namespace pdv::app
