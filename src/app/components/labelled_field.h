#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace pdv::app {

// A field of the stock dialogs: its label (none when empty) above an outlined line edit, and the
// field's message (in red) under it when a check fails.
class LabelledField : public QWidget {
    Q_OBJECT
public:
    explicit LabelledField(const QString& label, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }
    QString text() const;
    // Shows `message` under the field, or hides the message when it is empty.
    void setError(const QString& message);
    QString error() const;

private:
    QLabel* label_;
    QLineEdit* edit_;
    QLabel* error_;
};

} // namespace pdv::app
