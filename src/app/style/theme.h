#pragma once

#include <QColor>

class QApplication;

namespace pdv::app::theme {

// The program's colours: one light theme whatever the system's setting.
inline const QColor primary{0x00, 0x37, 0x4B};  // 0xFF00374B
inline const QColor disabled{0x99, 0x99, 0x99}; // 0xFF999999
inline const QColor accent{0x0A, 0x7E, 0xA4};   // links, idle borders, dialog buttons
inline const QColor windowBackground{0xF4, 0xF6, 0xF7};
inline const QColor text{0x1F, 0x2A, 0x30};
inline const QColor mutedText{0x5F, 0x6B, 0x73};
inline const QColor success{0x2E, 0x7D, 0x32};
inline const QColor danger{0xD3, 0x2F, 0x2F};
inline const QColor messageBar{0x32, 0x32, 0x32};
// The focus mark: a ring in the accent on light backgrounds, in a light blue on dark ones.
inline const QColor focusRing = accent;
inline const QColor focusRingOnDark{0x8F, 0xD8, 0xF0};

// Loads the bundled fonts, sets the Fusion style, the light palette, the body font and the shared
// style sheet on the application.
void apply(QApplication& app);

} // namespace pdv::app::theme
