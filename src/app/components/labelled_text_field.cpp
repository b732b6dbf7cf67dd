/*
 * A framed field whose label and frameless line edit stack in a column, with an eye button beside
 * them only when the label is "Senha". The frame watches the edit's focus events through an event
 * filter and restyles itself with applyLook, which rebuilds the whole style sheet from the stored
 * idle and focused border colours and fill. Enter calls the stored action with the text, and the
 * edit's textChanged is re-emitted. On show, a deferred call gives the edit the focus unless the
 * window's focus already sits on a visible line edit.
 */
#include "app/components/labelled_text_field.h"

#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

const QString kPasswordLabel = QStringLiteral("Senha");

// A null widget (nothing focused in the window) fails the cast, so the shown field takes the
// focus.
bool isVisibleLineEdit(QWidget* widget) {
    return qobject_cast<QLineEdit*>(widget) && widget->isVisible();
}

} // namespace

LabelledTextField::LabelledTextField(const QString& label, const QColor& idleBorder,
                                     const QColor& focusedBorder, const QColor& fill,
                                     Action onSubmit, QWidget* parent)
    : QFrame(parent), label_(new QLabel(label, this)), edit_(new QLineEdit(this)),
      idleBorder_(idleBorder), focusedBorder_(focusedBorder), fill_(fill),
      onSubmit_(std::move(onSubmit)) {
    setObjectName(QStringLiteral("dorvanelField"));
    setAttribute(Qt::WA_StyledBackground);
    setMinimumHeight(58);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 6, 8, 6);
    row->setSpacing(4);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    label_->setObjectName(QStringLiteral("fieldLabel"));
    edit_->setObjectName(QStringLiteral("fieldEdit"));
    edit_->setFrame(false);
    edit_->setMinimumHeight(26);
    column->addWidget(label_);
    column->addWidget(edit_);
    row->addLayout(column, 1);
    setFocusProxy(edit_);

    // Only an exact match gets the eye; every other label leaves eye_ null, which setObscured
    // checks before doing anything.
    if (label == kPasswordLabel) {
        eye_ = new QToolButton(this);
        eye_->setProperty("role", "icon");
        eye_->setCursor(Qt::PointingHandCursor);
        // With no focus the eye can be clicked without pulling the focus out of the edit, and Tab
        // skips it.
        eye_->setFocusPolicy(Qt::NoFocus);
        eye_->setIconSize(QSize(22, 22));
        eye_->setFixedSize(36, 36);
        eye_->setToolTip(QStringLiteral("Mostrar ou ocultar a senha"));
        row->addWidget(eye_, 0, Qt::AlignVCenter);
        connect(eye_, &QToolButton::clicked, this, [this] { setObscured(!obscured_); });
        // Starting hidden also sets the eye's first icon, which is only ever set in setObscured.
        setObscured(true);
    }

    connect(edit_, &QLineEdit::textChanged, this, &LabelledTextField::textChanged);
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        if (onSubmit_)
            onSubmit_(edit_->text());
    });
    // The edit is the focus proxy, so focus events land on it rather than on this frame; filtering
    // them is how the frame learns when to change its border.
    edit_->installEventFilter(this);
    applyLook(false);
}

QString LabelledTextField::label() const {
    return label_->text();
}

QString LabelledTextField::text() const {
    return edit_->text();
}

void LabelledTextField::setText(const QString& text) {
    edit_->setText(text);
}

void LabelledTextField::setObscured(bool obscured) {
    if (!eye_)
        return; // only "Senha" hides its text
    obscured_ = obscured;
    edit_->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    eye_->setIcon(
        icons::icon(obscured ? Icon::Visibility : Icon::VisibilityOff, theme::mutedText, 22));
}

bool LabelledTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::FocusIn)
            applyLook(true);
        else if (event->type() == QEvent::FocusOut)
            applyLook(false);
    }
    return QFrame::eventFilter(watched, event);
}

void LabelledTextField::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // Every field asks for the focus when shown; the first one shown keeps it.
    QPointer<LabelledTextField> self(this);
    // Deferred to the event loop so it runs after the show and any focus change it brings; the
    // check skips it when the field was destroyed or hidden again before the call ran.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->isVisible())
            return;
        // With a user field and a "Senha" field shown together, the first call to run focuses its
        // edit; the second then finds a visible line edit focused and leaves it.
        auto* current = self->window()->focusWidget();
        if (!isVisibleLineEdit(current))
            self->edit_->setFocus(Qt::OtherFocusReason);
    });
}

void LabelledTextField::applyLook(bool focused) {
    // Focused: a 2px border and the label in the focused colour; idle: 1px in the idle colour and
    // a muted label. The ids match the object names set in the constructor, so the rules hit only
    // this frame, its label and its edit. HexArgb keeps the fill's alpha.
    const auto border = focused ? focusedBorder_ : idleBorder_;
    setStyleSheet(
        QStringLiteral("#dorvanelField { background: %1; border: %2px solid %3; "
                       "border-radius: 8px; }"
                       "#fieldLabel { color: %4; font-size: 9pt; background: transparent; }"
                       "#fieldEdit { background: transparent; font-size: 11pt; }")
            .arg(fill_.name(QColor::HexArgb))
            .arg(focused ? 2 : 1)
            .arg(border.name())
            .arg(focused ? focusedBorder_.name() : theme::mutedText.name()));
}

} // namespace pdv::app
