#include "app/components/amount_line_edit.h"

namespace pdv::app {

AmountLineEdit::AmountLineEdit(core::AmountTypingRule formatter, QWidget* parent)
    : QLineEdit(parent), formatter_(formatter) {
    setInputMethodHints(Qt::ImhDigitsOnly);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textEdited comes for every change the operator makes (keys, paste, cut, undo), never for
    // setText, so the rule runs once per edit.
    connect(this, &QLineEdit::textEdited, this, &AmountLineEdit::applyRule);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
}

void AmountLineEdit::applyRule(const QString& edited) {
    const core::TextEditValue before{shown_.toStdString(), static_cast<std::size_t>(shown_.size())};
    const core::TextEditValue after{edited.toStdString(),
                                    static_cast<std::size_t>(cursorPosition())};
    const auto value = formatter_.formatEditUpdate(before, after);
    const auto text = QString::fromStdString(value.text);
    if (text != edited)
        setText(text);
    // The rule's text is ASCII, so its caret offset is a character offset.
    setCursorPosition(static_cast<int>(value.caret));
    shown_ = text;
}

} // namespace pdv::app
