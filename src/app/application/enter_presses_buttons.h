#pragma once

class QCoreApplication;

namespace pdv::app {

// Enter and Return press the focused push or tool button, as Space does. Qt gives that only to
// the buttons of a QDialog; the program's dialogs are drawn inside its window, so one filter on
// the application gives it to every button of the program. A checkable button (a choice) is
// pressed and the Enter goes on to its dialog, as from a field. Installed once; further calls do
// nothing.
void installEnterPressesButtons(QCoreApplication& app);

} // namespace pdv::app
