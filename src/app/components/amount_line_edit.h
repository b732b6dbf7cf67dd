#pragma once

#include "core/text/number_input.h"

#include <QLineEdit>

namespace pdv::app {

// The money and weight field: every edit, typed or pasted, goes through the amount-typing rule
// (`AmountTypingRule`): digits only, the comma before the last two (money) or three
// (weight) digits, the caret at the end.
class AmountLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountLineEdit(core::AmountTypingRule formatter = core::AmountTypingRule::money(),
                            QWidget* parent = nullptr);

    const core::AmountTypingRule& formatter() const { return formatter_; }

private:
    void applyRule(const QString& edited);

    core::AmountTypingRule formatter_;
    QString shown_;
};

} // namespace pdv::app
