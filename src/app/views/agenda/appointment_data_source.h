#pragma once

#include "core/agenda/calendar_entries.h"

#include <memory>
#include <utility>
#include <vector>

namespace pdv::app {

// What the calendar views draw: the calendar entries of the latest load. Made anew at each
// refresh of the schedule screen and shared, unchanged, by its three views.
class AppointmentDataSource {
public:
    explicit AppointmentDataSource(std::vector<core::CalendarEntry> appointments = {})
        : appointments_(std::move(appointments)) {}

    const std::vector<core::CalendarEntry>& appointments() const { return appointments_; }

private:
    std::vector<core::CalendarEntry> appointments_;
};

using AppointmentSource = std::shared_ptr<const AppointmentDataSource>;

} // namespace pdv::app
