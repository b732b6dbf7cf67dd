/*
 * Builds the sale screen's side card: three PersonRow widgets for the operator, the professional
 * and the customer, above a grid of subtotal, discount and total labels. PersonRow is a
 * custom-painted button with a round avatar and an elided name; a tappable row also gets a hover
 * or focus highlight and an edit icon. The professional and customer rows forward their clicks as
 * professionalRequested and customerRequested. Photos go through context_.images.load, whose
 * callback passes the pixmap to the row's setPicture. The constructor sets zero totals and a
 * counter-sale customer, so the card never shows blank values.
 */
#include "app/views/sale/people_card.h"

#include "app/application/app_context.h"
#include "app/platform/image_loader.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/sale/round_picture.h"
#include "core/text/money_text.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// Avatar diameter in pixels, used both for drawing and for rounding pictures.
constexpr int kCardAvatar = 40;
const QString kCardDefaultAvatar = QStringLiteral(":/assets/images/avatar-default.jpg");

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(theme::sheet("color: {mutedText}; font-weight: bold; font-size: 9pt;"));
    return label;
}

QString money(double amount) {
    return QString::fromStdString(core::moneyText(amount));
}

} // namespace

// Only tappable rows take keyboard focus and show the pointing hand. The fixed vertical policy
// keeps each row from stretching, and its minimum height is 52 pixels.
PersonRow::PersonRow(bool tappable, QWidget* parent)
    : QAbstractButton(parent), tappable_(tappable) {
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    if (tappable)
        setCursor(Qt::PointingHandCursor);
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The name is both the painted text and the accessible name; update() repaints because paintEvent
// reads these fields.
void PersonRow::setPerson(const QString& name, bool boldName) {
    setText(name);
    setAccessibleName(name);
    bold_ = boldName;
    update();
}

void PersonRow::setPicture(const QPixmap& picture) {
    // Clears the computer state so paintEvent draws the picture, which is rounded once here at the
    // widget's pixel ratio.
    computer_ = false;
    picture_ = sales::roundPicture(picture, kCardAvatar, devicePixelRatioF());
    update();
}

void PersonRow::setComputer() {
    computer_ = true;
    picture_ = QPixmap();
    update();
}

// Return and Enter click a tappable row, which emits clicked as a mouse click would; every other
// key gets the button's normal handling.
void PersonRow::keyPressEvent(QKeyEvent* event) {
    if (tappable_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PersonRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The highlight appears on hover or focus; only focus adds the 2-pixel accent outline.
    if (tappable_ && (underMouse() || hasFocus())) {
        painter.setPen(hasFocus() ? QPen(theme::accent, 2) : Qt::NoPen);
        painter.setBrush(theme::personHover);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    // The avatar has three cases, in this order: the computer icon, the loaded picture, or a plain
    // filled circle while no picture is set.
    const QRect avatar(6, (height() - kCardAvatar) / 2, kCardAvatar, kCardAvatar);
    if (computer_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme::hoverTint);
        painter.drawEllipse(avatar);
        painter.drawPixmap(
            avatar.adjusted(8, 8, -8, -8),
            icons::pixmap(Icon::Computer, theme::primary, kCardAvatar - 16, devicePixelRatioF()));
    } else if (!picture_.isNull()) {
        painter.drawPixmap(avatar, picture_);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme::pictureBackdrop);
        painter.drawEllipse(avatar);
    }
    QFont shown = font();
    shown.setBold(bold_);
    painter.setFont(shown);
    painter.setPen(theme::text);
    // Text starts 12 pixels after the avatar and stops 30 pixels from the right edge on tappable
    // rows, leaving room for the 20-pixel edit icon, or 6 pixels otherwise. At width 300 the
    // avatar's right edge is 45, so a tappable row's text starts at 57 and is 213 pixels wide.
    const QRect textRect(avatar.right() + 12, 0,
                         width() - avatar.right() - 12 - (tappable_ ? 30 : 6), height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(shown).elidedText(text(), Qt::ElideRight, textRect.width()));
    if (tappable_)
        painter.drawPixmap(width() - 28, (height() - 20) / 2,
                           icons::pixmap(Icon::Edit, theme::accent, 20, devicePixelRatioF()));
}

PeopleCard::PeopleCard(AppContext& context, QWidget* parent)
    : QFrame(parent), context_(context), operator_(new PersonRow(false, this)),
      professional_(new PersonRow(true, this)), customer_(new PersonRow(true, this)),
      subtotal_(new QLabel(this)), discount_(new QLabel(this)), total_(new QLabel(this)) {
    setObjectName(QStringLiteral("peopleCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        theme::sheet("#peopleCard { background: {surface}; border: 1px solid {saleCardBorder}; "
                     "border-radius: 8px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 14);
    layout->setSpacing(2);
    layout->addWidget(heading(QStringLiteral("OPERADOR"), this));
    layout->addWidget(operator_);
    layout->addSpacing(6);
    layout->addWidget(heading(QStringLiteral("PROFISSIONAL"), this));
    professional_->setToolTip(QStringLiteral("Alterar profissional (F4)"));
    layout->addWidget(professional_);
    layout->addSpacing(6);
    layout->addWidget(heading(QStringLiteral("CLIENTE"), this));
    customer_->setToolTip(QStringLiteral("Alterar cliente (F3)"));
    layout->addWidget(customer_);
    layout->addSpacing(10);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(theme::sheet("color: {saleCardBorder};"));
    layout->addWidget(rule);
    layout->addSpacing(8);

    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(12);
    totals->setVerticalSpacing(8);
    // Each line puts a caption in column 0 and a right-aligned value in column 1; strong marks the
    // total with larger, bold text in the primary colour.
    const auto addLine = [&](int row, const QString& title, QLabel* value, bool strong) {
        auto* label = new QLabel(title, this);
        label->setStyleSheet(strong ? QStringLiteral("font-weight: bold; font-size: 12pt;")
                                    : theme::sheet("color: {mutedText}; font-weight: bold;"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setStyleSheet(strong ? theme::sheet("font-weight: bold; font-size: 15pt; "
                                                   "color: {primary};")
                                    : QStringLiteral("font-size: 11pt;"));
        totals->addWidget(label, row, 0);
        totals->addWidget(value, row, 1);
    };
    addLine(0, QStringLiteral("SUBTOTAL"), subtotal_, false);
    addLine(1, QStringLiteral("DESCONTO"), discount_, false);
    addLine(2, QStringLiteral("TOTAL A PAGAR"), total_, true);
    // Column 1 takes all the spare width, which pushes the values to the right edge.
    totals->setColumnStretch(1, 1);
    layout->addLayout(totals);

    connect(professional_, &QAbstractButton::clicked, this, &PeopleCard::professionalRequested);
    connect(customer_, &QAbstractButton::clicked, this, &PeopleCard::customerRequested);
    setTotals(0, 0, 0);
    setCustomer(std::nullopt, std::nullopt);
}

void PeopleCard::loadPicture(PersonRow* row, const QString& photo) {
    context_.images.load(photo, kCardDefaultAvatar, row,
                         [row](const QPixmap& picture) { row->setPicture(picture); });
}

void PeopleCard::setOperator(const std::optional<QString>& name, const QString& photo) {
    // Without a name, the row shows a prompt in capitals instead.
    operator_->setPerson(name ? *name : QStringLiteral("SELECIONAR OPERADOR"), false);
    loadPicture(operator_, photo);
}

void PeopleCard::setProfessional(const std::optional<QString>& name, const QString& photo) {
    professional_->setPerson(name ? *name : QStringLiteral("SELECIONAR PROFISSIONAL"), false);
    loadPicture(professional_, photo);
}

void PeopleCard::setCustomer(std::optional<qint64> id, const std::optional<QString>& name) {
    // A name counts only together with an id. Without an id the row reads VENDA BALCÃO in bold
    // with the computer icon; with one it shows the packaged default avatar rather than a photo.
    customer_->setPerson(name && id ? *name : QStringLiteral("VENDA BALCÃO"), true);
    if (id)
        customer_->setPicture(packagedPicture(kCardDefaultAvatar));
    else
        customer_->setComputer();
}

// All three values are formatted by core::moneyText, so the card and the *Text getters show the
// same strings.
void PeopleCard::setTotals(double subtotal, double discount, double total) {
    subtotal_->setText(money(subtotal));
    discount_->setText(money(discount));
    total_->setText(money(total));
}

// The getters return exactly the displayed texts.
QString PeopleCard::subtotalText() const {
    return subtotal_->text();
}

QString PeopleCard::discountText() const {
    return discount_->text();
}

QString PeopleCard::totalText() const {
    return total_->text();
}

} // namespace pdv::app
