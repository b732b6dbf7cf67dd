#pragma once

#include <QString>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace pdv::app {

class Dialog;

// The frame of the stock dialogs ("Novo Ajuste", "NOVO INSUMO"): the centred bold title, a white
// scrollable body for the fields, and the actions at the bottom right (`cancel` as a text button,
// `confirm` as the primary one with `confirmTip` as its tooltip). Returns the body's column.
QVBoxLayout* buildFormDialog(Dialog* dialog, const QString& title, QScrollArea* scroll,
                             QPushButton* cancel, QPushButton* confirm, const QString& confirmTip);

// Makes the scrolled body as tall as its content (up to 60% of the window), so field messages
// make the dialog taller rather than adding a scroll bar to a short dialog.
void growToContent(QScrollArea* scroll);

} // namespace pdv::app
