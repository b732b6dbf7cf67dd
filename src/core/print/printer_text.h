#pragma once

#include <string>
#include <string_view>

namespace pdv::core::print {

// Turns a UTF-8 text into the ISO 8859-1 bytes the printer receives (one byte per character):
// - typographic apostrophes become "'", the closing guillemet a double quote, the no-break space
//   a space and the bullet a full stop;
// - control characters (C0, DEL, C1) never reach the stream, so a text can never carry a printer
//   command: tab, line feed, carriage return, vertical tab and form feed become a space, the
//   others are removed.
// Throws ReceiptError for a character ISO 8859-1 cannot hold or for malformed UTF-8.
std::string toPrinterText(std::string_view utf8);

} // namespace pdv::core::print
