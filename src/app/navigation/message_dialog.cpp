/*
 * The dialogs that end on a button. MessageDialog's single button accepts. QuestionDialog has a
 * CANCELAR button that rejects and a confirm button that accepts and then runs its callback. Each
 * sets its focus proxy to a button, so when the Navigator opens the dialog the focus lands there
 * and Enter presses it. Both public QuestionDialog constructors delegate to the private one: the
 * first with no title and "OK", the second with no callback.
 */
#include "app/navigation/message_dialog.h"

#include "app/style/icons.h"
#include "app/style/theme.h"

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
    // The only button accepts and Escape rejects, so `result` tells which one closed it.
    connect(button_, &QPushButton::clicked, this, &Dialog::accept);
    // With the button as focus proxy, the Navigator's focus target is the button, so Enter presses
    // it.
    setFocusProxy(button_);
}

QString MessageDialog::title() const {
    return title_->text();
}

QString MessageDialog::text() const {
    return text_->text();
}

QuestionDialog::QuestionDialog(const QString& question, std::function<void()> confirmed,
                               QWidget* parent)
    : QuestionDialog({}, question, QStringLiteral("OK"), std::move(confirmed), parent) {}

QuestionDialog::QuestionDialog(const QString& title, const QString& question,
                               const QString& confirm, QWidget* parent)
    : QuestionDialog(title, question, confirm, {}, parent) {}

QuestionDialog::QuestionDialog(const QString& title, const QString& question,
                               const QString& confirm, std::function<void()> confirmed,
                               QWidget* parent)
    : Dialog(parent), question_(new QLabel(question, this)),
      cancel_(new QPushButton(QStringLiteral("CANCELAR"), this)),
      ok_(new QPushButton(confirm, this)) {
    setMinimumWidth(360);
    setMaximumWidth(520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(14);
    auto* icon = new QLabel(this);
    icon->setPixmap(icons::pixmap(Icon::Help, theme::accent, 56, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    // Without a title, `title_` stays nullptr, which `title` checks.
    if (!title.isEmpty()) {
        title_ = new QLabel(title, this);
        title_->setProperty("role", "title");
        title_->setAlignment(Qt::AlignCenter);
        layout->addWidget(title_);
    }
    question_->setWordWrap(true);
    question_->setAlignment(Qt::AlignCenter);
    question_->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    layout->addWidget(question_);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancel_->setProperty("role", "text");
    ok_->setProperty("role", "primary");
    // Marked default so that `Dialog::defaultButton` finds it for an Enter that no button handled.
    ok_->setDefault(true);
    for (auto* button : {cancel_, ok_}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumWidth(110);
        actions->addWidget(button);
    }
    layout->addLayout(actions);
    connect(cancel_, &QPushButton::clicked, this, &Dialog::reject);
    // `accept` comes first. Its `finished` signal has the Navigator drop this layer at once, so
    // `topDialog` no longer returns this dialog and a dialog the callback pushes lands directly
    // over the page. The dialog is only deleted later, so the capture of `this` is still valid.
    connect(ok_, &QPushButton::clicked, this, [this, confirmed = std::move(confirmed)] {
        accept();
        if (confirmed)
            confirmed();
    });
    setFocusProxy(ok_);
}

QString QuestionDialog::title() const {
    // The title label only exists when a title was given.
    return title_ ? title_->text() : QString();
}

QString QuestionDialog::question() const {
    return question_->text();
}

} // namespace pdv::app
