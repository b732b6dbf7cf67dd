#pragma once

#include <QString>

#include <string_view>

namespace pdv::app {

// The core's UTF-8 text as a QString: the one conversion every screen uses.
inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace pdv::app
