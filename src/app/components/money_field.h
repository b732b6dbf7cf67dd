#pragma once

#include <QWidget>

class QLabel;

namespace pdv::app {

class AmountLineEdit;

// A money field of the cash dialogs: a label above, an outlined box with a prefix ("R$ ") and the
// amount typed through the amount-typing rule, and a red line under it for what is wrong with the
// text (hidden while nothing is). Enter in the field emits `submitted`.
class MoneyField : public QWidget {
    Q_OBJECT
public:
    MoneyField(const QString& label, const QString& prefix, QWidget* parent = nullptr);

    AmountLineEdit* edit() const { return edit_; }
    QString text() const;
    void setText(const QString& text);
    // Shows `text` under the field; an empty text hides the line.
    void setError(const QString& text);
    QString error() const;

signals:
    void submitted();

private:
    AmountLineEdit* edit_;
    QLabel* error_;
};

} // namespace pdv::app
