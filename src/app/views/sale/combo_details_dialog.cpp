/*
 * Builds a read-only dialog that lists a combo's components, with one selectable three-line label
 * for each line from core::comboComponentLines. The same texts are kept in lines_, so they can be
 * read back without the widgets. The list scrolls once it is taller than 360 pixels, and Fechar
 * accepts the dialog and is its focus proxy.
 */
#include "app/views/sale/combo_details_dialog.h"

#include "app/components/dialog_parts.h"
#include "core/sale/sale_screen_rules.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pdv::app {

ComboDetailsDialog::ComboDetailsDialog(const QString& comboName, const core::Json& components,
                                       QWidget* parent)
    : Dialog(parent), title_(QStringLiteral("Detalhes de ") + comboName),
      close_(kit::mainButton(QStringLiteral("Fechar"), this)) {
    setMinimumWidth(420);
    setMaximumWidth(560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(kit::title(title_, this));
    auto* heading = new QLabel(QStringLiteral("Itens do Combo:"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(heading);

    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(16, 0, 0, 0); // indented under the heading
    column->setSpacing(10);
    // Each component adds three strings to lines_, so lines() holds three entries per component,
    // in display order.
    for (const auto& line : core::comboComponentLines(components)) {
        const QStringList texts = {
            QStringLiteral("Nome: ") + QString::fromStdString(line.name),
            QStringLiteral("Quantidade: ") + QString::fromStdString(line.quantity),
            QStringLiteral("Valor: R$ ") + QString::fromStdString(line.value)};
        auto* label = new QLabel(texts.join('\n'), list);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(label);
        lines_ << texts;
    }
    // The stretch keeps the labels at the top when the area is taller than the list.
    column->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(360);
    // A short list gets a scroll area exactly as tall as its content; a long one stops at 360
    // pixels and scrolls.
    scroll->setMinimumHeight(qMin(360, list->sizeHint().height()));
    scroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scroll);
    layout->addLayout(kit::actionsRow(nullptr, close_));
    connect(close_, &QPushButton::clicked, this, &Dialog::accept);
    setFocusProxy(close_);
}

} // namespace pdv::app
