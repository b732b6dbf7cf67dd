#pragma once

#include "core/agenda/calendar_layout.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pdv::core {

// The time ruler's labels in the 24-hour form: "00:00", "01:00", ..., "14:00", ..., "23:00".
std::string hourLabel(int hour);

// Day names, pattern "EE" in pt_BR: "dom.", "seg.", "ter.", "qua.", "qui.", "sex.", "sáb.".
std::string_view weekdayShortName(int weekday);
// "domingo", "segunda-feira", ...
std::string_view weekdayName(int weekday);
// "janeiro" ... "dezembro".
std::string_view monthName(int month);

// The title above a view: "Quarta-feira, 16 de dezembro de 2026" (day), "13 a 19 de dezembro de
// 2026" or "29 de novembro a 5 de dezembro de 2026" (week), "Dezembro de 2026" (month).
std::string calendarTitle(CalendarView view, std::int64_t displayDay);

} // namespace pdv::core
