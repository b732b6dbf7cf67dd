#pragma once

#include "app/navigation/dialog.h"
#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

// A question before a step the operator may want to think twice about (leaving the unit, signing
// out with a register open): a blue question icon, a bold title, the text, and two buttons, the
// one that goes ahead focused so Enter confirms and Escape stays. Accepted means go ahead. Defined
// here in full: it is small, and every part is inline.
class QuestionDialog : public Dialog {
    Q_OBJECT
public:
    QuestionDialog(const QString& title, const QString& text, const QString& confirm,
                   QWidget* parent = nullptr);

    QString title() const;
    QString text() const;
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLabel* title_;
    QLabel* text_;
    QPushButton* cancel_;
    QPushButton* confirm_;
};

inline QuestionDialog::QuestionDialog(const QString& title, const QString& text,
                                      const QString& confirm, QWidget* parent)
    : Dialog(parent), title_(new QLabel(title, this)), text_(new QLabel(text, this)),
      cancel_(new QPushButton(QStringLiteral("CANCELAR"), this)),
      confirm_(new QPushButton(confirm, this)) {
    setMinimumWidth(360);
    setMaximumWidth(520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setPixmap(icons::pixmap(Icon::Help, theme::accent, 52, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    title_->setProperty("role", "title");
    title_->setAlignment(Qt::AlignCenter);
    layout->addWidget(title_);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    layout->addWidget(text_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_->setProperty("role", "text");
    confirm_->setProperty("role", "primary");
    for (auto* button : {cancel_, confirm_}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumWidth(110);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(confirm_, &QPushButton::clicked, this, &Dialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &Dialog::reject);
    setFocusProxy(confirm_);
}

inline QString QuestionDialog::title() const {
    return title_->text();
}

inline QString QuestionDialog::text() const {
    return text_->text();
}

} // namespace pdv::app
