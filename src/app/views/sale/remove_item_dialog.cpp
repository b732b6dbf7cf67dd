/*
 * Builds the confirmation asked before a cart row is removed: a titled notice with one question
 * line, a CANCELAR button that rejects it and an OK button that accepts it. The label shows the
 * name in bold as rich text, while question() rebuilds the same sentence from the plain name kept
 * in itemName_.
 */
#include "app/views/sale/remove_item_dialog.h"

#include <QLabel>
#include <QPushButton>

namespace pdv::app {

RemoveItemDialog::RemoveItemDialog(const QString& itemName, QWidget* parent)
    : NoticeDialog(QStringLiteral("Remover Item"), parent), itemName_(itemName),
      question_(addLine({})), cancel_(addButton(QStringLiteral("CANCELAR"), kit::Tone::Text)),
      ok_(addButton(QStringLiteral("OK"), kit::Tone::Primary)) {
    setMinimumWidth(380);
    setMaximumWidth(520);
    question_->setTextFormat(Qt::RichText);
    // The name is HTML-escaped so that a name holding "<" or "&" shows as typed instead of being
    // read as markup by the rich-text label.
    question_->setText(QStringLiteral("Deseja remover <b>%1</b> da lista de compras?")
                           .arg(itemName.toHtmlEscaped()));
    connect(ok_, &QPushButton::clicked, this, &Dialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &Dialog::reject);
    setFocusProxy(ok_);
}

QString RemoveItemDialog::question() const {
    return QStringLiteral("Deseja remover %1 da lista de compras?").arg(itemName_);
}

} // namespace pdv::app
