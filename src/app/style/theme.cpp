#include "app/style/theme.h"

#include "app/style/fonts.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace pdv::app::theme {

namespace {

QPalette lightPalette() {
    QPalette p;
    p.setColor(QPalette::Window, windowBackground);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xEE, 0xF2, 0xF4));
    p.setColor(QPalette::ToolTipBase, Qt::white);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, mutedText);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(0xE4, 0xE8, 0xEB));
    p.setColor(QPalette::Mid, QColor(0xC5, 0xCC, 0xD1));
    p.setColor(QPalette::Dark, QColor(0x8A, 0x95, 0x9C));
    p.setColor(QPalette::Shadow, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Highlight, primary);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, accent);
    p.setColor(QPalette::LinkVisited, accent);
    for (auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Highlight, disabled);
    return p;
}

// Shared looks, chosen by object name or the "role" property so screens stay free of colours.
const char* kStyleSheet = R"(
QPushButton[role="primary"] {
    background: #00374B; color: white; border: none; border-radius: 6px;
    padding: 0 20px; min-height: 40px; font-weight: bold;
}
QPushButton[role="primary"]:hover { background: #0B4A61; }
QPushButton[role="primary"]:disabled { background: #999999; color: white; }
QPushButton[role="text"] {
    background: transparent; color: #0A7EA4; border: none; border-radius: 6px;
    padding: 0 14px; min-height: 36px; font-weight: bold;
}
QPushButton[role="text"]:hover { background: rgba(10, 126, 164, 0.10); }
QPushButton[role="text"]:disabled { color: #999999; }
QPushButton[role="outlined"] {
    background: white; color: #00374B; border: 1px solid #00374B; border-radius: 6px;
    padding: 0 16px; min-height: 40px;
}
QPushButton[role="outlined"]:hover { background: #E8F1F4; }
QToolButton[role="icon"] { background: transparent; border: none; border-radius: 18px; }
QToolButton[role="icon"]:hover { background: rgba(0, 0, 0, 0.08); }
QLabel[role="title"] { font-size: 13pt; font-weight: bold; }
QLabel[role="muted"] { color: #5F6B73; }
)";

} // namespace

void apply(QApplication& app) {
    fonts::loadBundled();
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(lightPalette());
    app.setFont(fonts::body());
    app.setStyleSheet(QString::fromLatin1(kStyleSheet));
}

} // namespace pdv::app::theme
