#pragma once

#include <QColor>
#include <QString>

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
inline const QColor fieldBorder{0xAE, 0xB8, 0xBF};      // the outline of text boxes
inline const QColor pickerBorder{0xB8, 0xC2, 0xC8};     // the outline of the booking form's fields
inline const QColor outline{0xC4, 0xCA, 0xCE};          // outlined buttons and boxes when hovered
inline const QColor paperBorder{0xD5, 0xDA, 0xDD};      // the border of a receipt preview
inline const QColor pressedGrey{0xD0, 0xD6, 0xDA};      // a grey button under the pointer
inline const QColor divider{0xE1, 0xE5, 0xE8};          // lines between rows and panels
inline const QColor hoverTint{0xE8, 0xF1, 0xF4};        // a row or flat button under the pointer
inline const QColor listHover{0xEE, 0xF3, 0xF5};        // a list item under the pointer
inline const QColor listFocus{0xE3, 0xEE, 0xF2};        // a list item with the keyboard focus
inline const QColor paper{0xFF, 0xFE, 0xF8};            // a receipt preview's paper
inline const QColor inactive{0x9E, 0x9E, 0x9E};         // an option not chosen
inline const QColor noticeBackground{0xFF, 0xF4, 0xE5}; // a notice above a screen
inline const QColor noticeText{0x7A, 0x4B, 0x00};
inline const QColor surface{0xFF, 0xFF, 0xFF};            // dialogs, boards, lists and fields
inline const QColor onFill{0xFF, 0xFF, 0xFF};             // text and icons on a filled colour
inline const QColor strongText{0x00, 0x00, 0x00};         // a choice that can still be made
inline const QColor scheduled{0x1E, 0x6F, 0xD9};          // an appointment not yet confirmed
inline const QColor avatarPlaceholder{0xCF, 0xD8, 0xDC};  // a person without a picture
inline const QColor picturePlaceholder{0xE0, 0xE4, 0xE7}; // a product without a picture
inline const QColor scrollMark{0x00, 0x00, 0x00, 70};     // where a painted list stands
inline const QColor failureText{0xC6, 0x28, 0x28}; // a failed sign-in on the expired-session card
// The amount still due ("A PAGAR") and the payment dialog's status line.
inline const QColor dueText{0xB2, 0x6A, 0x00};
inline const QColor changeText{0x15, 0x65, 0xC0}; // the change to hand back ("TROCO")
// The payment dialog's finish button when hovered.
inline const QColor finishHover{0x27, 0x6B, 0x2B};
inline const QColor payHover{0x27, 0x6C, 0x2B}; // the sale screen's payment button when hovered
// The payment dialog's boxes and a card brand not chosen.
inline const QColor boxBorder{0xD5, 0xDB, 0xDF};
inline const QColor softBorder{0xC5, 0xCC, 0xD1};     // the receipt preview's frame
inline const QColor receiptCut{0x8A, 0x95, 0x9C};     // the cut mark in a receipt preview
inline const QColor menuSelected{0xDC, 0xE8, 0xEC};   // the side menu's chosen entry
inline const QColor menuScrim{0x00, 0x00, 0x00, 96};  // dims the screen behind the open side menu
inline const QColor cardShadow{0x00, 0x00, 0x00, 26}; // the sign-in card's shadow
inline const QColor footerBorder{0xDD, 0xE3, 0xE7};   // the line above the status footer
inline const QColor footerText{0x3A, 0x47, 0x50};     // the status footer's texts
// The sale screen. The border of the people card and the items table, the bottom bar's line and
// the lines between the product search's rows:
inline const QColor saleCardBorder{0xE4, 0xE8, 0xEB};
inline const QColor quickCardBorder{0xDD, 0xE2, 0xE6}; // the quick-item cards' outline
inline const QColor pictureBackdrop{0xE3, 0xE7, 0xEA}; // a person's or an item's picture not shown
inline const QColor personHover{0xF0, 0xF4, 0xF6};     // a person's row or tile under the pointer
inline const QColor cartSelection{0xD7, 0xE7, 0xEE};   // the chosen row of the items table
inline const QColor cartRowLine{0xEE, 0xF2, 0xF4};     // the lines between the items table's rows
// The calendar's board.
inline const QColor calendarGrid{0xE2, 0xE6, 0xE9};
inline const QColor calendarHourLine{0xD5, 0xDA, 0xDE};
inline const QColor calendarNonWorkingDay{0xF3, 0xF5, 0xF6};
inline const QColor calendarOutsideMonth{0xF8, 0xF9, 0xFA};
inline const QColor calendarEntryBorder{0xC5, 0xCD, 0xD2};
inline const QColor calendarAgenda{0xFA, 0xFB, 0xFC}; // the month's list of the chosen day
// The focus mark: a ring in the accent on light backgrounds, in a light blue on dark ones.
inline const QColor focusRing = accent;
inline const QColor focusRingOnDark{0x8F, 0xD8, 0xF0};

// `colour` with another opacity (0 to 255).
inline QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

// A colour as a style sheet writes it: "#RRGGBB", or "rgba(r, g, b, a)" (a from 0 to 255) when it
// is not opaque.
QString cssColour(const QColor& colour);

// A style sheet with the theme's colours: every "{role}" (the names above: "{primary}",
// "{danger}", "{fieldBorder}", ...) becomes that colour's `cssColour`, so screens name roles, never
// colour values.
QString sheet(const char* styleSheet);

// Loads the bundled fonts, sets the Fusion style, the light palette, the body font and the shared
// style sheet on the application.
void apply(QApplication& app);

} // namespace pdv::app::theme
