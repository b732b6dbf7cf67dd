#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace pdv::app {

// The Material icon glyphs the program draws; the same glyph means the same thing everywhere.
enum class Icon : char16_t {
    Add = 0xe145,
    ShoppingCart = 0xe8cc,
    People = 0xe7fb,
    AttachMoney = 0xe227,
    Storage = 0xe1db,
    Inventory = 0xe179,
    Person = 0xe7fd,
    ExitToApp = 0xe879,
    Lock = 0xe897,
    Wifi = 0xe63e,
    WifiOff = 0xe648,
    Search = 0xe8b6,
    Delete = 0xe872,
    Edit = 0xe3c9,
    Close = 0xe5cd,
    CheckCircle = 0xe86c,
    Help = 0xe887,
    History = 0xe889,
    Undo = 0xe166,
    Mail = 0xe158,
    List = 0xe896,
    Receipt = 0xe8b0,
    Print = 0xe8ad,
    CalendarToday = 0xe935,
    Schedule = 0xe8b5,
    Computer = 0xe30a,
    Badge = 0xea67,
    Email = 0xe0be,
    Phone = 0xe0cd,
    Visibility = 0xe8f4,
    VisibilityOff = 0xe8f5,
    ArrowBack = 0xe5c4,
    Menu = 0xe5d2,
    ExpandMore = 0xe5cf,
    ExpandLess = 0xe5ce,
    Cancel = 0xe5c9,
    ChevronLeft = 0xe5cb,
    ChevronRight = 0xe5cc,
    Refresh = 0xe5d5,
    Remove = 0xe15b,
    Error = 0xe000,
    Keyboard = 0xe312,
    FileDownload = 0xe2c4,
    SwapHoriz = 0xe8d4,
};

// The one icon provider: glyphs of the packaged icon font drawn in a colour.
namespace icons {

QPixmap pixmap(Icon icon, const QColor& color, int size, qreal devicePixelRatio = 1.0);
QIcon icon(Icon glyph, const QColor& color, int size = 24);

} // namespace icons

} // namespace pdv::app
