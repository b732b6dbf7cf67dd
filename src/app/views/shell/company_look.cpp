/*
 * Turns the stored company's colour and logo into Qt values, falling back to the program's primary
 * colour or to an empty address.
 */
#include "app/views/shell/company_look.h"

#include "core/session/session_store.h"
#include "core/shell/contrast_color.h"

namespace pdv::app {

QColor getPrimaryColor(const core::SessionStore& session) {
    // The default holds unless the company exists, has a colour and that colour parses.
    core::Argb argb = core::kPrimaryColor;
    if (const auto company = session.readCompany(); company && company->primaryColor) {
        if (const auto parsed = core::parseCompanyColor(*company->primaryColor))
            argb = *parsed;
    }
    return QColor::fromRgba(argb);
}

QColor detectLightOrDark(const QColor& background) {
    // The whole ARGB value, alpha included, goes to core's choice and back.
    return QColor::fromRgba(core::detectLightOrDark(background.rgba()));
}

QString companyLogoUrl(const core::SessionStore& session) {
    const auto company = session.readCompany();
    if (!company || !company->logoUrl)
        return {};
    return QString::fromStdString(*company->logoUrl);
}

} // namespace pdv::app
