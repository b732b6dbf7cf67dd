// The focus mark of every kind of button under the program's own style: a ring in the focus
// colour that shows where Enter and Space will act, never the style's clipped grey frame, and
// never a change of the button's size.
#include "app/components/progress_button.h"
#include "app/style/theme.h"
#include "app/views/shell/side_menu.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace pdv::app {
namespace {

// Tallies how a button's image changed between idle and focused: the changed pixels, the grey ones
// among them, and whether any changed pixel matches the ring colour.
struct Change {
    int pixels = 0;
    int grey = 0; // changed pixels without colour, darker than a faint edge: a grey frame
    bool ring = false;
};

// Colours are near when the summed per-channel difference is under 24; (10,20,30) against
// (18,26,36) gives 8+6+6=20 and counts as near.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <
           24;
}

// Compares the two grabs pixel by pixel and judges only the changed pixels. A changed pixel counts
// as grey when its channels spread by at most 6 and its lightness is below 224.
Change changeBetween(const QImage& idle, const QImage& focused, const QColor& ring) {
    Change change;
    for (int y = 0; y < idle.height(); ++y) {
        for (int x = 0; x < idle.width(); ++x) {
            const QColor after = focused.pixelColor(x, y);
            if (idle.pixelColor(x, y) == after)
                continue;
            ++change.pixels;
            const int spread = std::max({after.red(), after.green(), after.blue()}) -
                               std::min({after.red(), after.green(), after.blue()});
            change.grey += spread <= 6 && after.lightness() < 224 ? 1 : 0;
            change.ring = change.ring || near(after, ring);
        }
    }
    return change;
}

TEST(FocusMarks, AFocusedButtonShowsARingInTheFocusColourAndKeepsItsSize) {
    // The program's theme is applied so the buttons are painted by its style, and each button's
    // role property picks its look.
    theme::apply(*qApp);
    QWidget window;
    window.resize(900, 420);
    auto* row = new QHBoxLayout(&window);
    const auto button = [&](const char* role, const QString& text) {
        auto* made = new QPushButton(text, &window);
        made->setProperty("role", role);
        row->addWidget(made);
        return made;
    };
    auto* icon = new QToolButton(&window);
    icon->setProperty("role", "icon");
    icon->setFixedSize(44, 44);
    icon->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(icon);
    auto* submit = new ProgressButton("Entrar", theme::primary, theme::disabled, &window);
    submit->setAction([] {});
    row->addWidget(submit);
    auto* shell = new QWidget(&window);
    shell->setMinimumSize(320, 400);
    row->addWidget(shell);
    // The side menu sits inside a holder of at least 320x400 and is opened before the grabs, so
    // its group and entry buttons are shown.
    auto* menu = new SideMenu(shell);

    struct Case {
        const char* name;
        QAbstractButton* button;
        QColor ring;
    };
    const Case cases[] = {
        {"primary", button("primary", "Confirmar"), theme::focusRingOnDark},
        {"text", button("text", "Fechar"), theme::focusRing},
        {"outlined", button("outlined", "Kavrin Studio Paulista"), theme::focusRing},
        {"icon", icon, theme::focusRing},
        {"submit", submit, theme::focusRingOnDark},
        {"menu group", menu->entryButton(core::MenuEntry::Finance), theme::focusRing},
        {"menu entry", menu->entryButton(core::MenuEntry::Sales), theme::focusRing},
    };
    window.show();
    menu->open();
    window.activateWindow();
    // Focus only reaches widgets in the active window; without this wait, setFocus would not give
    // hasFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Before each idle grab, focus goes back to the window, so the previous case's button no
        // longer carries its mark.
        window.setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(c.button->hasFocus());
        const QSize idleSize = c.button->size();
        const QImage idle = c.button->grab().toImage();
        // Focus is given with the Tab reason, the way an operator reaches a button from the
        // keyboard.
        c.button->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(c.button->hasFocus());
        const QImage focused = c.button->grab().toImage();
        EXPECT_EQ(c.button->size(), idleSize);
        ASSERT_EQ(focused.size(), idle.size());
        const auto change = changeBetween(idle, focused, c.ring);
        // More changed pixels than the perimeter: for a 100x40 button, over 280 pixels must
        // change.
        EXPECT_GT(change.pixels, 2 * (idleSize.width() + idleSize.height())); // a whole ring
        EXPECT_TRUE(change.ring);
        EXPECT_EQ(change.grey, 0);
    }
}

} // namespace
} // namespace pdv::app
