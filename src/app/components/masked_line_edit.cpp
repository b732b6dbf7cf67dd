#include "app/components/masked_line_edit.h"

#include "core/customers/input_mask.h"

namespace pdv::app {

MaskedLineEdit::MaskedLineEdit(std::string_view mask, QWidget* parent)
    : QLineEdit(parent), mask_(mask) {
    setInputMethodHints(Qt::ImhDigitsOnly);
    // textEdited comes for every change the operator makes (keys, paste, cut, undo), never for
    // setText, so the mask runs once per edit.
    connect(this, &QLineEdit::textEdited, this, &MaskedLineEdit::applyMask);
}

void MaskedLineEdit::setMask(std::string_view mask) {
    mask_ = mask;
}

void MaskedLineEdit::applyMask(const QString& edited) {
    const int caret = cursorPosition();
    std::size_t digitsBefore = 0;
    for (int i = 0; i < caret && i < edited.size(); ++i) {
        if (edited.at(i) >= QLatin1Char('0') && edited.at(i) <= QLatin1Char('9'))
            ++digitsBefore;
    }
    const std::string masked = core::applyMask(mask_, edited.toStdString());
    const QString text = QString::fromStdString(masked);
    if (text != edited)
        setText(text);
    // The masked text is ASCII, so its offsets are character offsets.
    setCursorPosition(static_cast<int>(core::caretAfterDigits(masked, digitsBefore)));
}

} // namespace pdv::app
