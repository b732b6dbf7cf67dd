/*
 * Reads a scale weight from one amount field and hands it back through a callback. weightOfText is
 * the single rule for what counts as a weight. The check lambda uses it to accept or refuse the
 * typed text, and the confirm lambda uses it again to turn that same text into kilograms, so the
 * two cannot disagree.
 */
#include "app/views/sale/weight_dialog.h"

#include "app/components/amount_line_edit.h"
#include "core/text/number_input.h"
#include "core/text/quantity_text.h"

namespace pdv::app {

namespace {

// Empty when core::readAmountText cannot read the text, and also when it reads zero or a negative
// amount, so a field showing only zeros is refused like an empty one.
std::optional<double> weightOfText(const QString& text) {
    const auto weight = core::readAmountText(text.toStdString());
    if (!weight || *weight <= 0)
        return std::nullopt;
    return weight;
}

AmountLineEdit* newWeightField(double initialWeight) {
    auto* field = new AmountLineEdit(core::AmountTypingRule::weight());
    // The field starts with the initial weight as core::weightText renders it, so it uses the same
    // format the field's typing rule produces.
    field->setText(QString::fromStdString(core::weightText(initialWeight)));
    field->setAccessibleName(QStringLiteral("Peso"));
    return field;
}

} // namespace

WeightDialog::WeightDialog(double initialWeight, std::function<void(double)> callback,
                           QWidget* parent)
    : SingleFieldDialog(
          {.title = QStringLiteral("Balança"),
           .prompt = QStringLiteral("Informe o peso da balança"),
           .refusal = QStringLiteral("Por favor, insira um valor"),
           .suffix = QStringLiteral("KG"),
           .initialText = InitialText::Selected},
          newWeightField(initialWeight),
          [](const QString& text) { return weightOfText(text).has_value(); },
          [callback = std::move(callback)](const QString& text) {
              // The dereference assumes the text already passed the check lambda. An empty
              // callback still lets the dialog confirm, it just reports nothing.
              if (callback)
                  callback(*weightOfText(text));
          },
          parent) {}

} // namespace pdv::app
