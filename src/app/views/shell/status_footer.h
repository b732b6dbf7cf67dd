#pragma once

#include <QDateTime>
#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace pdv::app {

struct AppContext;

// The shell's status footer, aligned right: "| Usuário: … | Unidade: … | (Wi-Fi) Online/Offline |
// Versão: … | dd/MM/yyyy HH:mm". The clock and the connection state are redrawn every second by a
// timer that dies with the footer.
class StatusFooter : public QFrame {
    Q_OBJECT
public:
    explicit StatusFooter(AppContext& context, QWidget* parent = nullptr);

    QString userText() const;
    QString unitText() const;
    // The unit's name; for an operator of several units a click on it offers the others.
    QPushButton* unitButton() const { return unit_; }
    QString connectionText() const;
    QString versionText() const;
    QString clockText() const;
    bool isConnectedToWifi() const { return connected_; }
    QTimer* timer() const { return timer_; }

    // Where the clock reads the local time (the machine's clock unless tests freeze it); the clock
    // is redrawn from it at once.
    using Clock = std::function<QDateTime()>;
    void setClock(Clock clock);

signals:
    void unitTapped();

private:
    void tick();

    QLabel* user_;
    QPushButton* unit_;
    QLabel* wifiIcon_;
    QLabel* connection_;
    QLabel* version_;
    QLabel* clock_;
    QTimer* timer_;
    Clock now_ = [] { return QDateTime::currentDateTime(); };
    QString formattedDate_;
    bool connected_ = true;
    bool shownConnected_ = false;
};

} // namespace pdv::app
