#pragma once

#include <QFrame>

class QLabel;
class QTimer;

namespace pdv::app {

struct AppContext;

// The shell's status footer, aligned right: "| Usuário: … | Unidade: … | (Wi-Fi) Online/Ofline |
// Versão: … | dd/MM/yyyy HH:mm". The clock and the connection state are redrawn every second by a
// timer that dies with the footer.
class CustomFooter : public QFrame {
    Q_OBJECT
public:
    explicit CustomFooter(AppContext& context, QWidget* parent = nullptr);

    QString userText() const;
    QString unitText() const;
    QString connectionText() const;
    QString versionText() const;
    QString clockText() const;
    bool isConnectedToWifi() const { return connected_; }
    QTimer* timer() const { return timer_; }

private:
    void tick();

    QLabel* user_;
    QLabel* unit_;
    QLabel* wifiIcon_;
    QLabel* connection_;
    QLabel* version_;
    QLabel* clock_;
    QTimer* timer_;
    QString formattedDate_;
    bool connected_ = true;
    bool shownConnected_ = false;
};

} // namespace pdv::app
