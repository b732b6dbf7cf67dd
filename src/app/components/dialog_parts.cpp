/*
 * Shared builders for dialogs and cash screens: conversions between Qt date-times and
 * core::DateTime, themed labels, buttons and fields, a padded table delegate, a failure row with a
 * retry link, and the action row. Each builder creates its widget, styles it with theme colours or
 * a "role" property, and returns it for the caller to lay out.
 */
#include "app/components/dialog_parts.h"

#include "app/navigation/message_bar.h"
#include "app/style/theme.h"
#include "app/tables/paged_table.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimeZone>

namespace pdv::app::kit {

namespace {

// Qt gives milliseconds, which are scaled to microseconds, so 12:00:00.345 gives microsecond
// 345000 and the last three digits are always zero.
core::DateTime fromQt(const QDateTime& at) {
    const QDate date = at.date();
    const QTime time = at.time();
    return {.year = date.year(),
            .month = date.month(),
            .day = date.day(),
            .hour = time.hour(),
            .minute = time.minute(),
            .second = time.second(),
            .microsecond = time.msec() * 1000};
}

} // namespace

core::DateTime localNow() {
    return fromQt(QDateTime::currentDateTime());
}

// Values not flagged utc come back unchanged. UTC values are rebuilt as a Qt UTC date-time and
// converted to local time, truncating microseconds to milliseconds: 123456 becomes 123 ms and
// comes back as 123000.
core::DateTime localWallClock(const core::DateTime& value) {
    if (!value.utc)
        return value;
    const QDateTime utc(QDate(value.year, value.month, value.day),
                        QTime(value.hour, value.minute, value.second, value.microsecond / 1000),
                        Qt::UTC);
    return fromQt(utc.toLocalTime());
}

QLabel* title(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("role", "title");
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QLabel* subject(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("dialogSubject"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Plain text, so a subject containing markup characters is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 11pt; font-weight: 600;")
                             .arg(theme::mutedText.name()));
    return label;
}

QPushButton* button(const QString& text, Tone tone, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    // Auto-default is off, so giving this button the focus does not make it the dialog's default
    // for Enter.
    b->setAutoDefault(false);
    switch (tone) {
    case Tone::Primary:
        b->setProperty("role", "primary");
        break;
    case Tone::Text:
        b->setProperty("role", "text");
        break;
    case Tone::Outlined:
        b->setProperty("role", "outlined");
        break;
    case Tone::Success:
    // Success and Danger reuse the primary role and override only the background. The hover
    // background comes from darker(115), which divides the colour's value by 1.15; the disabled
    // background still comes from the theme.
    case Tone::Danger: {
        const QColor colour = tone == Tone::Success ? theme::success : theme::danger;
        b->setProperty("role", "primary");
        b->setStyleSheet(theme::sheet("QPushButton { background: %1; }"
                                      "QPushButton:hover { background: %2; }"
                                      "QPushButton:disabled { background: {disabled}; }")
                             .arg(colour.name(), colour.darker(115).name()));
        break;
    }
    }
    b->setMinimumHeight(40);
    return b;
}

void fitToWindow(QWidget* dialog, const QSize& preferred) {
    QWidget* window = dialog->window();
    QSize room = preferred;
    // The room is the window less 48 pixels on each axis; with no separate window, the preferred
    // size is used as is. A preferred 600x500 in a 500x700 window gives 452x500.
    if (window && window != dialog)
        room = window->size() - QSize(48, 48);
    dialog->setFixedSize(std::min(preferred.width(), room.width()),
                         std::min(preferred.height(), room.height()));
}

void fitAboveMessageBar(QWidget* dialog, const QSize& preferred) {
    QWidget* window = dialog->window();
    if (!window || window == dialog) {
        fitToWindow(dialog, preferred);
        return;
    }
    // Centred: the bar's strip is kept free at the bottom, and as much at the top.
    const int reserved = MessageBar::reservedHeight(window);
    // For example, a 1000x800 window with a 60-pixel reserved strip leaves 952x680.
    const QSize room(window->width() - 48, window->height() - 2 * reserved);
    dialog->setFixedSize(std::min(preferred.width(), room.width()),
                         std::min(preferred.height(), room.height()));
}

namespace {

// Draws a cell's text 10 pixels in from both sides; the background and the selection still
// fill the whole cell, so a selected row stays one band.
class PaddedItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int padding = 10;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem full = option;
        initStyleOption(&full, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &full, painter, widget);
        QStyleOptionViewItem inner = option;
        inner.rect.adjust(padding, 0, -padding, 0);
        // The focus flag is cleared on the inset copy, so no focus frame is drawn inside the
        // padding.
        inner.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, inner, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The width grows by both paddings, so columns sized to their contents do not clip the
        // text.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(2 * padding, 0);
    }
};

} // namespace

void styleCashTable(QTableView* table) {
    styleTableView(table);
    table->setItemDelegate(new PaddedItemDelegate(table));
    // This replaces any style sheet set on the table itself, and pads the header sections
    // horizontally as much as the delegate pads the cells.
    table->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 4px 10px; }"));
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

QHBoxLayout* failureRow(QLabel* text, QPushButton* retry) {
    auto* row = new QHBoxLayout;
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(theme::danger.name()));
    row->addWidget(text, 1);
    row->addWidget(retry);
    // Both start hidden, so the row takes no space until they are shown.
    text->hide();
    retry->hide();
    return row;
}

void setRetryProblem(QLabel* label, const QString& text) {
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Because the label switches to rich text, the problem text is HTML-escaped before the link is
    // appended. The link's href is "retry".
    label->setText(text.toHtmlEscaped() +
                   QStringLiteral(" <a href=\"retry\">Tentar novamente</a>"));
}

void styleNotes(QPlainTextEdit* notes) {
    // Tab moves the focus on instead of inserting a tab character.
    notes->setTabChangesFocus(true);
    notes->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 6px; padding: 6px; }")
            .arg(theme::fieldBorder.name()));
}

QLabel* mutedLine(const QString& text, QWidget* parent) {
    auto* line = new QLabel(text, parent);
    line->setProperty("role", "muted");
    line->setWordWrap(true);
    return line;
}

void styleField(QLineEdit* field) {
    field->setMinimumHeight(44);
    field->setStyleSheet(
        theme::sheet("QLineEdit { border: 1px solid {fieldBorder}; border-radius: 6px; "
                     "padding: 0 10px; font-size: 11pt; background: {surface}; }"
                     "QLineEdit:focus { border: 2px solid {primary}; }"));
}

QWidget* affixedField(QLineEdit* field, const QString& prefix, const QString& suffix,
                      QWidget* parent) {
    auto* frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("affixedField"));
    // WA_StyledBackground lets the style sheet paint this plain QWidget's border and background.
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setMinimumHeight(44);
    frame->setStyleSheet(
        theme::sheet("#affixedField { border: 1px solid {fieldBorder}; border-radius: 6px; "
                     "background: {surface}; }"
                     "#affixedField QLabel { font-size: 11pt; color: {mutedText}; }"
                     "#affixedField QLineEdit { border: none; background: transparent; "
                     "font-size: 11pt; padding: 0 4px; }"));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(10, 2, 10, 2);
    row->setSpacing(4);
    if (!prefix.isEmpty())
        row->addWidget(new QLabel(prefix, frame));
    // The field is reparented into the frame and given all the stretch. An empty prefix or suffix
    // adds no label.
    field->setParent(frame);
    row->addWidget(field, 1);
    if (!suffix.isEmpty())
        row->addWidget(new QLabel(suffix, frame));
    // The frame's focus goes to the field, so focusing the frame puts the cursor in it.
    frame->setFocusProxy(field);
    return frame;
}

QLabel* fieldMessage(QWidget* parent) {
    auto* message = new QLabel(parent);
    message->setObjectName(QStringLiteral("fieldMessage"));
    message->setStyleSheet(theme::sheet("color: {danger};"));
    message->hide();
    return message;
}

namespace {

QPushButton* dialogActionButton(const QString& text, const char* role, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setProperty("role", role);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(true); // Enter presses it when it has the focus
    return button;
}

} // namespace

QPushButton* textButton(const QString& text, QWidget* parent) {
    return dialogActionButton(text, "text", parent);
}

QPushButton* mainButton(const QString& text, QWidget* parent) {
    return dialogActionButton(text, "primary", parent);
}

// Either button may be null and is then left out. The stretch pushes the buttons to the right,
// with secondary before main.
QHBoxLayout* actionsRow(QPushButton* secondary, QPushButton* main) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    if (secondary)
        row->addWidget(secondary);
    if (main)
        row->addWidget(main);
    return row;
}

} // namespace pdv::app::kit
