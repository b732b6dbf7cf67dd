/*
 * Lays out a column of icon, title, added lines and a bottom button row. addLine inserts each line
 * just above the button row, so lines keep the order they were added; addButton puts left-side
 * buttons before the row's stretch, counted by leftButtons_, and right-side ones after it.
 */
#include "app/components/notice_dialog.h"

#include "app/style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

NoticeDialog::NoticeDialog(const QString& title, QWidget* parent)
    : Dialog(parent), layout_(new QVBoxLayout(this)), icon_(new QLabel(this)),
      title_(kit::title(title, this)), actions_(new QHBoxLayout) {
    layout_->setContentsMargins(24, 20, 24, 16);
    layout_->setSpacing(12);
    icon_->setAlignment(Qt::AlignCenter);
    // The default icon, replaced by any later setIcon.
    setIcon(Icon::Help, theme::accent, 52);
    layout_->addWidget(icon_);
    layout_->addWidget(title_);
    actions_->setSpacing(8);
    // The stretch separates the sides: two left buttons go to indexes 0 and 1 ahead of it, and
    // right buttons are appended after it.
    actions_->addStretch(1);
    layout_->addLayout(actions_);
}

void NoticeDialog::setIcon(Icon icon, const QColor& colour, int size) {
    icon_->setPixmap(icons::pixmap(icon, colour, size, devicePixelRatioF()));
}

QLabel* NoticeDialog::addLine(const QString& text) {
    auto* line = new QLabel(text, this);
    // Plain text, so characters that look like markup are shown as given.
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignCenter);
    // The button row is always the column's last item, so count() - 1 puts the line just above it.
    layout_->insertWidget(layout_->count() - 1, line);
    return line;
}

QPushButton* NoticeDialog::addButton(const QString& text, kit::Tone tone, Side side) {
    auto* button =
        tone == kit::Tone::Text ? kit::textButton(text, this) : kit::mainButton(text, this);
    if (side == Side::Left)
        actions_->insertWidget(leftButtons_++, button);
    else
        actions_->addWidget(button);
    return button;
}

QString NoticeDialog::title() const {
    return title_->text();
}

} // namespace pdv::app
