/*
 * Builds the input warning: a red cancel icon, a title label that stays hidden until setTitle
 * gives it text, the bold wrapped message, and one centred OK button that accepts the dialog and
 * receives the dialog's focus.
 */
#include "app/navigation/warning_dialog.h"

#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

WarningDialog::WarningDialog(const QString& text, QWidget* parent)
    : Dialog(parent), title_(new QLabel(this)), text_(new QLabel(text, this)),
      button_(new QPushButton("OK", this)) {
    setMinimumWidth(320);
    setMaximumWidth(480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(14);
    auto* icon = new QLabel(this);
    icon->setPixmap(icons::pixmap(Icon::Cancel, theme::danger, 56, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    title_->setProperty("role", "title");
    title_->setAlignment(Qt::AlignCenter);
    // Hidden from the start, so a warning without a title leaves no empty row between the icon and
    // the text.
    title_->hide();
    layout->addWidget(title_);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt;"));
    layout->addWidget(text_);
    button_->setProperty("role", "primary");
    button_->setCursor(Qt::PointingHandCursor);
    layout->addWidget(button_, 0, Qt::AlignHCenter);
    button_->setMinimumWidth(120);
    connect(button_, &QPushButton::clicked, this, &Dialog::accept);
    // Focus given to the dialog passes to OK, so keyboard input acts on the button at once.
    setFocusProxy(button_);
}

void WarningDialog::setTitle(const QString& title) {
    title_->setText(title);
    // An empty title hides the label again, so setTitle("") removes a title set earlier.
    title_->setVisible(!title.isEmpty());
}

QString WarningDialog::title() const {
    return title_->text();
}

QString WarningDialog::text() const {
    return text_->text();
}

} // namespace pdv::app
