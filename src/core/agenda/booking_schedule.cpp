/*
 * Keeps the booking form's start, duration and end, and the fixed list of durations the form
 * offers. forNew builds a schedule from a tapped start with the default 30 minutes. forEdit begins
 * from forNew, then takes the duration and end from the stored texts and marks the start or end
 * unknown when they cannot be read. Each pick method changes one part and then calls recomputeEnd,
 * so after any pick the end is the start plus the duration. bookingProblem checks the
 * professional, the service, the start and the end in that order and returns the first message
 * that applies.
 */
#include "core/agenda/booking_schedule.h"

#include "core/agenda/agenda_clock.h"
#include "core/text/date_text.h"

#include <algorithm>
#include <array>

namespace pdv::core {

namespace {

// The 30 steps from 15 to 450 plus the 13 listed values fill exactly 43 slots. Changing either
// list means changing the array size too.
constexpr std::array<int, 43> kDurations = [] {
    std::array<int, 43> list{};
    std::size_t i = 0;
    for (int minutes = 15; minutes <= 450; minutes += 15)
        list[i++] = minutes;
    for (int minutes : {480, 495, 510, 540, 555, 570, 600, 615, 630, 660, 675, 690, 720})
        list[i++] = minutes;
    return list;
}();

// Pads only values below 10: 5 gives "05", while 100 stays "100".
std::string twoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

} // namespace

std::span<const int> durationChoices() {
    return kDurations;
}

// Hours and minutes of the duration: 495 is 8 h 15 min, giving "08:15".
std::string durationLabel(int minutes) {
    return twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60);
}

// A linear search over the choices: 480 gives index 30 and 465 gives nullopt.
std::optional<std::size_t> durationIndex(int minutes) {
    const auto found = std::ranges::find(kDurations, minutes);
    if (found == kDurations.end())
        return std::nullopt;
    return std::size_t(found - kDurations.begin());
}

TimeOfDay calculateEndTime(TimeOfDay time, int durationMinutes) {
    // The double modulo keeps the sum in 0..1439 even when the duration is negative. For example,
    // 23:30 plus 45 minutes is 1455, which becomes 15, so the result is 00:15.
    const int total = ((time.hour * 60 + time.minute + durationMinutes) % 1440 + 1440) % 1440;
    return {total / 60, total % 60};
}

BookingSchedule BookingSchedule::forNew(const DateTime& start) {
    BookingSchedule schedule;
    schedule.start_ = atTime(start, start.hour, start.minute);
    schedule.start_.utc = false;
    schedule.recomputeEnd();
    return schedule;
}

BookingSchedule BookingSchedule::forEdit(const DateTime& givenStart,
                                         const std::optional<std::string>& startedAt,
                                         const std::optional<std::string>& endedAt) {
    BookingSchedule schedule = forNew(givenStart);
    const auto storedStart = calendarTimeOf(startedAt.value_or(""));
    const auto storedEnd = calendarTimeOf(endedAt.value_or(""));
    // Date and time are both marked picked only when the stored start is readable. Otherwise
    // startKnown() stays false until the operator picks both.
    schedule.datePicked_ = schedule.timePicked_ = storedStart.has_value();
    // Without a readable start the stored duration is unknown too.
    schedule.endKnown_ = storedStart && storedEnd;
    if (storedStart && storedEnd) {
        // A whole-minute difference of the stored times. 14:00 to 15:05 gives 65, which is not
        // among durationChoices, so durationIndex returns nullopt for it.
        schedule.duration_ = int((fieldSeconds(*storedEnd) - fieldSeconds(*storedStart)) / 60);
        // The stored end is kept rather than recomputed from givenStart, so it stays as stored
        // until a pick calls recomputeEnd.
        schedule.end_ = *storedEnd;
        schedule.end_.second = 0;
        schedule.end_.microsecond = 0;
    }
    return schedule;
}

void BookingSchedule::pickDate(int year, int month, int day) {
    start_.year = year;
    start_.month = month;
    start_.day = day;
    datePicked_ = true;
    recomputeEnd();
}

void BookingSchedule::pickTime(TimeOfDay time) {
    start_ = atTime(start_, time.hour, time.minute);
    timePicked_ = true;
    recomputeEnd();
}

void BookingSchedule::pickDuration(int minutes) {
    duration_ = minutes;
    endKnown_ = true;
    recomputeEnd();
}

// Adds the duration to the whole start date and time, so an end past midnight lands on the next
// day.
void BookingSchedule::recomputeEnd() {
    end_ = addSeconds(start_, std::int64_t(duration_) * 60);
}

std::string BookingSchedule::endTimeText() const {
    return endKnown_ ? timeText(end_) : std::string("--:--");
}

// Returns the first failing check only. The messages are string literals, so the returned view
// stays valid.
std::optional<std::string_view> bookingProblem(std::optional<std::int64_t> professionalId,
                                               std::optional<std::int64_t> serviceId,
                                               const BookingSchedule& schedule) {
    if (!professionalId)
        return "Por favor, selecione um profissional.";
    if (!serviceId)
        return "Por favor, selecione um serviço.";
    if (!schedule.startKnown())
        return "O início deste agendamento não pôde ser lido. Escolha a data e o horário de "
               "agendamento.";
    if (!schedule.endKnown())
        return "O fim deste agendamento não pôde ser lido. Escolha a duração do agendamento.";
    return std::nullopt;
}

} // namespace pdv::core
