/*
 * Builds a column of caption, outlined line edit and a hidden red message, with the edit as the
 * focus proxy so focusing this widget focuses the edit. text() reads the edit; setError and
 * error() write and read the message label.
 */
#include "app/components/labelled_field.h"

#include "app/style/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pdv::app {

LabelledField::LabelledField(const QString& label, QWidget* parent)
    : QWidget(parent), label_(new QLabel(label, this)), edit_(new QLineEdit(this)),
      error_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // As buddy, a mnemonic in the caption moves the focus to the edit.
    label_->setBuddy(edit_);
    label_->setHidden(label.isEmpty()); // a caption elsewhere names the field
    label_->setStyleSheet(theme::sheet("color: {mutedText};"));
    edit_->setMinimumHeight(40);
    // The label also names the edit for assistive tools, since the caption is a separate widget.
    edit_->setAccessibleName(label);
    edit_->setStyleSheet(
        theme::sheet("QLineEdit { border: 1px solid {fieldBorder}; border-radius: 6px; "
                     "padding: 0 10px; font-size: 11pt; background: {surface}; }"
                     "QLineEdit:focus { border: 2px solid {primary}; }"));
    error_->setStyleSheet(theme::sheet("color: {danger};"));
    error_->setWordWrap(true);
    error_->hide();
    layout->addWidget(label_);
    layout->addWidget(edit_);
    layout->addWidget(error_);
    setFocusProxy(edit_);
}

QString LabelledField::text() const {
    return edit_->text();
}

void LabelledField::setError(const QString& message) {
    error_->setText(message);
    error_->setVisible(!message.isEmpty());
}

// Always the last text given to setError; an empty result means no message is shown, because
// setError sets text and visibility together.
QString LabelledField::error() const {
    return error_->text();
}

} // namespace pdv::app
