// Style sheets name the theme's roles; `theme::sheet` writes each role's colour in a form Qt's
// style sheets read, opaque or not.
#include "app/style/theme.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace pdv::app {
namespace {

// The cases cover a role inside a declaration, two roles in one sheet, a bare role, and a
// translucent role written as rgba(...). A name that is no role, such as unknownRole, is left as
// written, and so is the "#amountBox" selector, whose hash is not treated as a colour.
TEST(ThemeSheet, EveryRoleNameBecomesItsColourAndOtherTextStays) {
    const struct {
        const char* sheet;
        const char* expected;
    } cases[] = {
        {"color: {danger};", "color: #D32F2F;"},
        {"border: 1px solid {fieldBorder}; color: {text}",
         "border: 1px solid #AEB8BF; color: #1F2A30"},
        {"{focusRing}", "#0A7EA4"},
        {"{calendarAgenda}", "#FAFBFC"},
        {"background: {menuScrim};", "background: rgba(0, 0, 0, 96);"},
        {"#amountBox { color: {unknownRole}; }", "#amountBox { color: {unknownRole}; }"},
    };
    // Streaming the source sheet into the failure message tells which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(theme::sheet(c.sheet).toStdString(), c.expected) << c.sheet;
}

TEST(ThemeSheet, ATranslucentRoleIsDrawnOverWhatLiesBelow) {
    QWidget base;
    base.setStyleSheet(theme::sheet("background: {surface};"));
    // WA_StyledBackground makes a plain QWidget paint its style-sheet background; without it on
    // both widgets, grab() would show neither colour.
    base.setAttribute(Qt::WA_StyledBackground);
    base.resize(20, 20);
    auto* veil = new QWidget(&base);
    veil->setAttribute(Qt::WA_StyledBackground);
    veil->setStyleSheet(theme::sheet("background: {menuScrim};"));
    veil->setGeometry(0, 0, 20, 20);
    // The centre pixel lies under both widgets, so it shows the veil blended over the base; the
    // tolerance of 2 absorbs rounding in the blend.
    const QColor seen = base.grab().toImage().pixelColor(10, 10);
    const int expected = 255 - 96; // black at 96 of 255 over white
    EXPECT_NEAR(seen.red(), expected, 2);
    EXPECT_NEAR(seen.green(), expected, 2);
    EXPECT_NEAR(seen.blue(), expected, 2);
}

} // namespace
} // namespace pdv::app
