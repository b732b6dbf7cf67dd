#pragma once

#include "core/text/date_time.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pdv::core {

// The booking form's durations in minutes, 43 in all: every 15 from 15 to 450, then 480, 495, 510,
// 540, 555, 570, 600, 615, 630, 660, 675, 690 and 720.
std::span<const int> durationChoices();
// "00:15" ... "12:00".
std::string durationLabel(int minutes);
// The position of a duration among the choices; nullopt when it is not one of them.
std::optional<std::size_t> durationIndex(int minutes);

struct TimeOfDay {
    int hour = 0;
    int minute = 0;

    bool operator==(const TimeOfDay&) const = default;
};

// A time of day plus a duration, kept to its hour and minute (it wraps past midnight).
TimeOfDay calculateEndTime(TimeOfDay time, int durationMinutes);

// The start, duration and end of the booking form, on the calendar's clock. The end is the start
// plus the duration (the next day when it passes midnight), except when editing an appointment
// whose times are kept until the operator changes one. When the appointment being edited has a
// start or end text that cannot be read, that value is unknown until the operator picks it, and
// the form does not send.
class BookingSchedule {
public:
    // A new appointment from the tapped date and time; 30 minutes.
    static BookingSchedule forNew(const DateTime& start);
    // An appointment being edited: `givenStart` is what the details dialog passes (the stored
    // start minus three hours); the stored texts give the duration and the end.
    static BookingSchedule forEdit(const DateTime& givenStart,
                                   const std::optional<std::string>& startedAt,
                                   const std::optional<std::string>& endedAt);

    void pickDate(int year, int month, int day);
    void pickTime(TimeOfDay time);
    void pickDuration(int minutes);

    const DateTime& start() const { return start_; }
    const DateTime& end() const { return end_; }
    int durationMinutes() const { return duration_; }
    TimeOfDay time() const { return {start_.hour, start_.minute}; }
    // The end as "HH:mm"; "--:--" while unknown.
    std::string endTimeText() const;

    bool startKnown() const { return datePicked_ && timePicked_; }
    bool endKnown() const { return endKnown_; }

private:
    void recomputeEnd();

    DateTime start_;
    DateTime end_;
    int duration_ = 30;
    bool datePicked_ = true;
    bool timePicked_ = true;
    bool endKnown_ = true;
};

// What keeps the form from sending, in the order the operator is told: the professional, the
// service, an unreadable start, an unreadable end. nullopt when it may send.
std::optional<std::string_view> bookingProblem(std::optional<std::int64_t> professionalId,
                                               std::optional<std::int64_t> serviceId,
                                               const BookingSchedule& schedule);

} // namespace pdv::core
