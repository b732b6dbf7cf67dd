/*
 * Lets the user pick a path in a save dialog that does not block the window, then writes the
 * captured text there with writeCsvFile. writeCsvFile uses QSaveFile, so the target is replaced
 * only when commit succeeds. The outcome reaches the navigator as a message or as an error dialog.
 */
#include "app/components/csv_export.h"

#include "app/application/app_context.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "core/log.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

namespace pdv::app {

QString writeCsvFile(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A short write counts as a failure. The reason is taken first, then cancelWriting drops the
    // pending write, so the target file stays as it was.
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QFileDialog* exportCsv(AppContext& context, QWidget* parent, const QString& suggestedName,
                       std::string text) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    auto* dialog = new QFileDialog(parent, QStringLiteral("Exportar CSV"),
                                   QDir(folder).filePath(suggestedName),
                                   QStringLiteral("Planilha CSV (*.csv)"));
    dialog->setObjectName(QStringLiteral("csvSaveDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The navigator is held through a QPointer because the dialog may outlive it. If the navigator
    // is gone when a path is chosen, the file is still written but no outcome is shown.
    QPointer<Navigator> navigator(&context.navigator);
    QObject::connect(
        dialog, &QFileDialog::fileSelected, dialog,
        [navigator, text = std::move(text)](const QString& path) {
            const QString failure = writeCsvFile(path, text);
            if (!navigator)
                return;
            if (failure.isEmpty()) {
                navigator->showMessage(
                    QStringLiteral("Arquivo salvo: %1").arg(QDir::toNativeSeparators(path)));
                return;
            }
            core::logLine("reports", "CSV export to " + path.toStdString() +
                                         " failed: " + failure.toStdString());
            showErrorDialog(*navigator,
                            QStringLiteral("Não foi possível salvar o arquivo.\n%1").arg(failure));
        });
    dialog->open();
    return dialog;
}

} // namespace pdv::app
