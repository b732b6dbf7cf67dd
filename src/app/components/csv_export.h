#pragma once

#include <QString>
#include <string>

class QFileDialog;
class QWidget;

namespace pdv::app {

struct AppContext;

// "Exportar CSV": asks where to save (a save dialog, not blocking the window) and writes `text`,
// taken when the button was pressed, so a reload meanwhile changes nothing in the file. The file
// is written whole or not at all (a temporary file renamed over it); the outcome is a message bar
// ("Arquivo salvo: ...") or the "Erro" dialog with the reason. Returns the save dialog, which
// closes (and goes) by itself.
QFileDialog* exportCsv(AppContext& context, QWidget* parent, const QString& suggestedName,
                       std::string text);

// Writes `text` to `path` whole or not at all; an empty text on success, else why it failed.
QString writeCsvFile(const QString& path, const std::string& text);

} // namespace pdv::app
