/*
 * Builds the program's one light look and installs it on the application: a palette from the
 * theme's colours, the Fusion style, the body font and a shared style sheet keyed by the "role"
 * property. sheet() lets screens write "{role}" placeholders in their own style sheets and turns
 * each into the matching colour from the theme header, with cssColour() producing the text.
 * apply() loads the bundled fonts itself before asking for the body font, so that font uses the
 * family registered there.
 */
#include "app/style/theme.h"

#include "app/style/fonts.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <utility>

namespace pdv::app::theme {

namespace {

// The two-argument setColor fills every colour group, so active and inactive look the same; the
// disabled group is then overridden only for the text roles and the highlight.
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
    // All four text roles share one grey when disabled, so disabled labels, fields, buttons and
    // selected text read alike.
    for (auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        p.setColor(QPalette::Disabled, role, disabled);
    // A disabled view's selection also turns grey instead of keeping the primary colour.
    p.setColor(QPalette::Disabled, QPalette::Highlight, disabled);
    return p;
}

// Shared looks, chosen by object name or the "role" property so screens stay free of colours.
// Focus: the style's own focus frame is off (`outline: none`; it is drawn as a clipped grey square
// over style-sheet buttons) and a focused button shows a ring of its own instead. Every button
// keeps a border of the ring's width in its idle colour, so the ring never changes its size.
const char* kStyleSheet = R"(
QPushButton, QToolButton { outline: none; }
QPushButton[role="primary"] {
    background: #00374B; color: white; border: 2px solid #00374B; border-radius: 6px;
    padding: 0 18px; min-height: 36px; font-weight: bold;
}
QPushButton[role="primary"]:hover { background: #0B4A61; border-color: #0B4A61; }
QPushButton[role="primary"]:focus { border-color: #8FD8F0; }
QPushButton[role="primary"]:disabled { background: #999999; border-color: #999999; color: white; }
QPushButton[role="text"] {
    background: transparent; color: #0A7EA4; border: 2px solid transparent; border-radius: 6px;
    padding: 0 12px; min-height: 32px; font-weight: bold;
}
QPushButton[role="text"]:hover { background: rgba(10, 126, 164, 0.10); }
QPushButton[role="text"]:focus { border-color: #0A7EA4; }
QPushButton[role="text"]:disabled { color: #999999; }
QPushButton[role="outlined"] {
    background: white; color: #00374B; border: 2px solid #00374B; border-radius: 6px;
    padding: 0 15px; min-height: 36px;
}
QPushButton[role="outlined"]:hover { background: #E8F1F4; }
QPushButton[role="outlined"]:focus { border-color: #0A7EA4; background: #E8F1F4; }
QPushButton[role="outlined"]:disabled { color: #999999; border-color: #C5CCD1; }
QToolButton[role="icon"] {
    background: transparent; border: 2px solid transparent; border-radius: 18px;
}
QToolButton[role="icon"]:hover { background: rgba(0, 0, 0, 0.08); }
QToolButton[role="icon"]:focus { border-color: #0A7EA4; }
QLabel[role="title"] { font-size: 13pt; font-weight: bold; }
QLabel[role="muted"] { color: #5F6B73; }
)";

} // namespace

// Opaque colours give uppercase hex, e.g. primary becomes "#00374B"; translucent ones keep their
// alpha in 0 to 255, e.g. menuScrim becomes "rgba(0, 0, 0, 96)".
QString cssColour(const QColor& colour) {
    if (colour.alpha() == 255)
        return colour.name(QColor::HexRgb).toUpper();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

QString sheet(const char* styleSheet) {
    // Each entry pairs a placeholder with a theme colour; a role missing from this table stays in
    // the sheet as literal text. The closing brace in each name keeps "{focusRing}" from matching
    // inside "{focusRingOnDark}".
    static const std::pair<const char*, const QColor*> roles[] = {
        {"{primary}", &primary},
        {"{disabled}", &disabled},
        {"{accent}", &accent},
        {"{windowBackground}", &windowBackground},
        {"{text}", &text},
        {"{mutedText}", &mutedText},
        {"{success}", &success},
        {"{danger}", &danger},
        {"{messageBar}", &messageBar},
        {"{fieldBorder}", &fieldBorder},
        {"{pickerBorder}", &pickerBorder},
        {"{outline}", &outline},
        {"{paperBorder}", &paperBorder},
        {"{pressedGrey}", &pressedGrey},
        {"{divider}", &divider},
        {"{hoverTint}", &hoverTint},
        {"{listHover}", &listHover},
        {"{listFocus}", &listFocus},
        {"{paper}", &paper},
        {"{inactive}", &inactive},
        {"{noticeBackground}", &noticeBackground},
        {"{noticeText}", &noticeText},
        {"{surface}", &surface},
        {"{onFill}", &onFill},
        {"{strongText}", &strongText},
        {"{scheduled}", &scheduled},
        {"{avatarPlaceholder}", &avatarPlaceholder},
        {"{picturePlaceholder}", &picturePlaceholder},
        {"{scrollMark}", &scrollMark},
        {"{failureText}", &failureText},
        {"{dueText}", &dueText},
        {"{changeText}", &changeText},
        {"{finishHover}", &finishHover},
        {"{payHover}", &payHover},
        {"{boxBorder}", &boxBorder},
        {"{softBorder}", &softBorder},
        {"{receiptCut}", &receiptCut},
        {"{menuSelected}", &menuSelected},
        {"{menuScrim}", &menuScrim},
        {"{cardShadow}", &cardShadow},
        {"{footerBorder}", &footerBorder},
        {"{footerText}", &footerText},
        {"{saleCardBorder}", &saleCardBorder},
        {"{quickCardBorder}", &quickCardBorder},
        {"{pictureBackdrop}", &pictureBackdrop},
        {"{personHover}", &personHover},
        {"{cartSelection}", &cartSelection},
        {"{cartRowLine}", &cartRowLine},
        {"{calendarGrid}", &calendarGrid},
        {"{calendarHourLine}", &calendarHourLine},
        {"{calendarNonWorkingDay}", &calendarNonWorkingDay},
        {"{calendarOutsideMonth}", &calendarOutsideMonth},
        {"{calendarEntryBorder}", &calendarEntryBorder},
        {"{calendarAgenda}", &calendarAgenda},
        {"{focusRing}", &focusRing},
        {"{focusRingOnDark}", &focusRingOnDark},
    };
    // Each role costs one pass over the whole text, whether it appears or not, and every
    // occurrence of it is replaced; the colour text is built afresh on each call.
    QString result = QString::fromUtf8(styleSheet);
    for (const auto& [name, colour] : roles)
        result.replace(QLatin1String(name), cssColour(*colour));
    return result;
}

void apply(QApplication& app) {
    // Fonts load first so fonts::body(), read three lines later, returns the registered family
    // when the system lacked Roboto.
    fonts::loadBundled();
    // Fusion takes its colours from the palette set next, which keeps the one light theme
    // regardless of the system's own colours.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(lightPalette());
    app.setFont(fonts::body());
    // The shared sheet has its colours written out, with no "{role}" placeholders, so it goes in
    // as is rather than through sheet().
    app.setStyleSheet(QString::fromLatin1(kStyleSheet));
}

} // namespace pdv::app::theme
