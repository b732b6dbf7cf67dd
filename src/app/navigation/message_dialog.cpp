#include "app/navigation/message_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

MessageDialog::MessageDialog(const QString& title, const QString& text, const QString& button,
                             QWidget* parent)
    : Dialog(parent), title_(new QLabel(title, this)), text_(new QLabel(text, this)),
      button_(new QPushButton(button, this)) {
    setMinimumWidth(360);
    setMaximumWidth(520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 16, 16);
    layout->setSpacing(16);
    title_->setProperty("role", "title");
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(title_);
    layout->addWidget(text_);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    button_->setProperty("role", "text");
    button_->setCursor(Qt::PointingHandCursor);
    actions->addWidget(button_);
    layout->addLayout(actions);
    connect(button_, &QPushButton::clicked, this, &Dialog::accept);
    setFocusProxy(button_);
}

QString MessageDialog::title() const {
    return title_->text();
}

QString MessageDialog::text() const {
    return text_->text();
}

} // namespace pdv::app
