/*
 * A push button that runs a stored action on click; setAction enables it only with a non-empty
 * action and, when clearing it, first moves the focus back to an earlier control if the button
 * held it. setBusy swaps the caption for a centred spinner child and back, and resizeEvent keeps
 * the spinner centred. applyLook builds the style sheet from the given colours, whose disabled
 * rule is the look without an action.
 */
#include "app/components/progress_button.h"

#include "app/components/spinner.h"
#include "app/style/theme.h"

namespace pdv::app {

ProgressButton::ProgressButton(const QString& text, const QColor& color,
                               const QColor& disabledColor, QWidget* parent)
    : QPushButton(text, parent), text_(text), color_(color), disabledColor_(disabledColor),
      spinner_(new Spinner(theme::onFill, 24, this)) {
    setObjectName(QStringLiteral("submitButton"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    spinner_->hide();
    setEnabled(false); // until an action is given
    connect(this, &QPushButton::clicked, this, [this] {
        if (action_)
            action_();
    });
    applyLook();
}

void ProgressButton::setAction(Action action) {
    action_ = std::move(action);
    // The focus is moved before setEnabled(false), since disabling the focused button would let Qt
    // pass the focus on by itself.
    if (!action_ && hasFocus())
        handFocusBack();
    setEnabled(static_cast<bool>(action_));
    applyLook();
}

void ProgressButton::setBusy(bool busy) {
    busy_ = busy;
    setText(busy ? QString() : text_);
    spinner_->setVisible(busy);
    // Centred from the current sizes: a 300x48 button with a 24x24 spinner puts it at (138, 12).
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

void ProgressButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

void ProgressButton::handFocusBack() {
    // Disabled with the focus, Qt would hand it on to the next control (a link, say), where Enter
    // would do something else; the field before the button is where the operator retypes.
    for (auto* widget = previousInFocusChain(); widget && widget != this;
         widget = widget->previousInFocusChain()) {
        // Walking backwards through the focus chain until it comes round to the button, the first
        // visible, enabled, tab-focusable widget of the same window gets the focus; when none
        // qualifies, the focus stays where it is.
        if (widget->window() == window() && widget->isVisible() && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void ProgressButton::applyLook() {
    // Hover uses the main colour lightened by 25%; the focused state only changes the border, to
    // the focus ring colour, and the text keeps the same colour in every state.
    setStyleSheet(QStringLiteral("#submitButton { background: %1; color: %5; border: 3px solid %1; "
                                 "border-radius: 8px; font-size: 11pt; font-weight: bold; }"
                                 "#submitButton:hover { background: %2; }"
                                 "#submitButton:focus { border: 3px solid %4; }"
                                 "#submitButton:disabled { background: %3; color: %5; }")
                      .arg(color_.name(), color_.lighter(125).name(), disabledColor_.name(),
                           theme::focusRingOnDark.name(), theme::onFill.name()));
}

} // namespace pdv::app
