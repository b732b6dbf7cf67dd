#pragma once

#include "app/navigation/dialog.h"
#include "core/models/appointment.h"

#include <QList>
#include <vector>

class QLabel;
class QPushButton;

namespace pdv::app {

// "Informações do Histórico": one entry per recorded change, in the order received: the change as
// the backend describes it, then who made it and when, then a thin divider. The description is the
// backend's HTML fragment reduced to inert rich text (core/agenda/history_html.h): it is shown
// styled, but no picture or other resource is loaded, no link can be followed and nothing runs.
class AppointmentHistoryDialog : public Dialog {
    Q_OBJECT
public:
    explicit AppointmentHistoryDialog(const std::vector<core::Appointment>& records,
                                      QWidget* parent = nullptr);

    // The change texts as shown (rich text), one per record.
    const QList<QLabel*>& changeLabels() const { return changes_; }
    QPushButton* closeButton() const { return close_; }

private:
    QList<QLabel*> changes_;
    QPushButton* close_;
};

} // namespace pdv::app
