#pragma once

#include "app/navigation/dialog.h"

class QPlainTextEdit;
class QPushButton;

namespace pdv::app {

// What a report sent to the directory spooler prints, on screen: the decoded receipt as text on a
// paper-like column, and "FECHAR".
class ReportPreviewDialog : public Dialog {
    Q_OBJECT
public:
    ReportPreviewDialog(const QString& title, const QString& preview, QWidget* parent = nullptr);

    QString previewText() const;
    QPushButton* closeButton() const { return close_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* paper_;
    QPushButton* close_;
};

} // namespace pdv::app
