#pragma once

#include <QWidget>

namespace pdv::app {

// The middle of the shell for a position whose screen is not built yet: its title and a plain
// sentence saying so.
class UnavailableScreen : public QWidget {
    Q_OBJECT
public:
    explicit UnavailableScreen(const QString& title, QWidget* parent = nullptr);

    static inline const QString kText = QStringLiteral("Esta tela ainda não está disponível.");
};

} // namespace pdv::app
