#pragma once

class QWidget;

namespace pdv::app {

enum class InitialText { Keep, Selected };

// Gives `field` the keyboard focus each time it is shown (a dialog pushed or shown again), after
// the first frame, so the dialog layer's own focus handling has run; with `Selected` its whole
// text is selected, so typing replaces it (a line edit, or a widget whose focus proxy is one).
void focusWhenShown(QWidget* field, InitialText text = InitialText::Keep);

} // namespace pdv::app
