#pragma once

#include "app/components/notice_dialog.h"

class QLabel;
class QPushButton;

namespace pdv::app {

// A failure the customer would notice (a receipt not printed, a fiscal document not issued): a
// warning icon, the title naming what failed ("Recibo não impresso"), what happened in plain
// words, what to check, and "Tentar novamente", which closes the dialog and asks to repeat the
// same work (retryRequested). "Fechar", Escape or a click beside it closes it. "Tentar novamente"
// has the focus, so Enter repeats the work.
class FailureDialog : public NoticeDialog {
    Q_OBJECT
public:
    FailureDialog(const QString& title, const QString& reason, const QString& advice,
                  QWidget* parent = nullptr);

    // A small line under the title (the device and its reply code, for instance).
    void setDetail(const QString& detail);
    // A failure that repeating cannot mend: only "Fechar".
    void setRetryOffered(bool offered);
    // A success icon in place of the warning (the device's answer of a CF-e it issued).
    void setSucceeded(bool succeeded);

    QString reason() const;
    QString advice() const;
    QString detail() const;
    QPushButton* retryButton() const { return retry_; }
    QPushButton* closeButton() const { return close_; }

signals:
    void retryRequested();

private:
    QLabel* detail_;
    QLabel* reason_;
    QLabel* advice_;
    QPushButton* close_;
    QPushButton* retry_;
};

} // namespace pdv::app
