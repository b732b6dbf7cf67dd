#pragma once

#include <QColor>
#include <QString>

namespace pdv::core {
class SessionStore;
}

namespace pdv::app {

// The stored company's colour (`getPrimaryColor`): its "#RRGGBB" as an opaque colour; the
// program's primary colour when the company or its colour is missing or not of that shape.
QColor getPrimaryColor(const core::SessionStore& session);

// Black or white for content drawn on `background` (`detectLightOrDark`).
QColor detectLightOrDark(const QColor& background);

// The stored company's logo address; empty when it has none (the packaged white logo is shown).
QString companyLogoUrl(const core::SessionStore& session);

inline const QString kWhiteLogo = QStringLiteral(":/assets/images/logo_white.png");

} // namespace pdv::app
