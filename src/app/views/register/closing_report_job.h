#pragma once

#include "core/models/register_position.h"

#include <QObject>
#include <QString>
#include <cstdint>

namespace pdv::app {

struct AppContext;

// Prints the closing report of a register on the receipt printer: the register's position (as
// given, or fetched by id), laid out and sent through the configured spooler on the device worker
// (the window keeps answering), then the outcome in a message bar and, when the spooler is the
// directory spooler, the report on screen. The job belongs to the Navigator and removes itself
// when done, so it ends its work even when the dialog that started it has closed.
class ClosingReportJob : public QObject {
    Q_OBJECT
public:
    // When the outcome is shown: at once, or once the next page has opened (after a close, the
    // sales list opens two seconds after the success card; the report waits for it).
    enum class Show { AtOnce, AfterNextPage };

    // `notes`, when not blank, are printed as the report's notes (those the operator typed when
    // closing), in place of the position's.
    static ClosingReportJob* start(AppContext& context, std::int64_t cashierId, Show show,
                                   const QString& notes = {});
    static ClosingReportJob* start(AppContext& context, core::RegisterPosition position, Show show);

    static inline const QString previewTitle = QStringLiteral("RELATÓRIO DE CAIXA");
    static inline const QString notLoadedText = QStringLiteral(
        "Não foi possível imprimir o relatório de caixa: o caixa não foi carregado.");
    static inline const QString failedPrefix =
        QStringLiteral("Erro ao imprimir o relatório de caixa: ");

signals:
    // The report went to the printer (or not), with the text shown to the operator.
    void finished(bool printed, const QString& message);

private:
    ClosingReportJob(AppContext& context, Show show);
    void fetch(std::int64_t cashierId);
    void print(const core::RegisterPosition& position);
    void done(bool printed, const QString& message, const QString& preview);
    void showIfReady();

    AppContext& context_;
    bool pageOpened_;
    bool ready_ = false;
    bool printed_ = false;
    QString message_;
    QString preview_;
    QString notes_;
};

} // namespace pdv::app
