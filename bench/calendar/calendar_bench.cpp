// A busy week in the calendar: 500 appointments across 8 professionals (overlapping, as eight
// chairs work at once). Measures the layout alone, the layout and a first paint of the week view,
// one scroll step (a wheel notch, 60 px) with its repaint, and the month view's paint, at the
// calendar's size in a 1920x1080 window and in a 1024x768 one. Aim: under 16 ms a frame.
//   build/bench/calendar/calendar_bench
#include "app/views/agenda/avatar_pictures.h"
#include "app/views/agenda/calendar_month_view.h"
#include "app/views/agenda/calendar_time_grid.h"
#include "core/agenda/calendar_layout.h"
#include "core/text/date_text.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace pdv;

// Every view displays this day, and busyWeek spreads its appointments over the week around it.
const std::int64_t kDay = core::daysFromCivil(2026, 12, 16); // a Wednesday
constexpr int kProfessionals = 8;
constexpr int kAppointments = 500;

QString avatarUrl(int professional) {
    return QStringLiteral("http://bench/avatar-%1.png").arg(professional);
}

// The generator is seeded with a fixed value, so every run and every benchmark gets the same 500
// appointments.
app::AppointmentSource busyWeek() {
    std::mt19937 random(20261216);
    const auto week = core::visibleDays(core::CalendarView::Week, kDay);
    std::uniform_int_distribution<int> day(0, 6);
    // Quarter-hours 32 to 76: q = 37 starts at 9:15, since 37 / 4 = 9 and 37 % 4 * 15 = 15. Starts
    // stop at 19:00, but a 120-minute appointment may run to 21:00.
    std::uniform_int_distribution<int> quarter(8 * 4, 19 * 4); // 08:00 to 19:00
    // Thirty and sixty minutes each appear twice, so each is drawn twice as often as any other
    // length.
    const int lengths[] = {15, 30, 30, 45, 60, 60, 90, 120};
    std::uniform_int_distribution<int> length(0, 7);
    const char* customers[] = {"Mariana Albuquerque",  "João Pedro Santos", "Lucas Ferreira",
                               "Ana Beatriz Oliveira", "Rafael Costa",      "Patrícia D'Ávila"};
    std::vector<core::CalendarEntry> entries;
    for (int i = 0; i < kAppointments; ++i) {
        core::CalendarEntry entry;
        // Professionals take turns: professionals 0 to 3 get 63 appointments and 4 to 7 get 62.
        const int professional = i % kProfessionals;
        const int q = quarter(random);
        entry.id = std::to_string(1000 + i);
        // day picks one of seven days counted from week.first.
        entry.start = core::atTime(core::dateOfDay(week.first + day(random)), q / 4, q % 4 * 15);
        entry.end = core::addSeconds(entry.start, lengths[length(random)] * 60);
        entry.look = core::AppointmentLook(i % 3);
        // The subject begins with the same string avatarUrl builds, which is also the key
        // avatars() stores each picture under.
        entry.subject = avatarUrl(professional).toStdString() + " " + core::timeText(entry.start) +
                        " - " + customers[i % 6];
        entries.push_back(std::move(entry));
    }
    return std::make_shared<app::AppointmentDataSource>(std::move(entries));
}

// Avatars already loaded, as after the first seconds on the screen.
app::AvatarPictures& avatars() {
    // Function-local statics: the pictures and the single loading pass are made on the first call
    // and shared by all benchmarks.
    static app::AvatarPictures pictures(nullptr);
    static const bool loaded = [] {
        for (int p = 0; p < kProfessionals; ++p) {
            QImage picture(96, 96, QImage::Format_RGB32);
            // Hues 0, 45, up to 315 give each of the eight professionals a colour of its own.
            picture.fill(QColor::fromHsv(p * 45, 120, 200));
            pictures.setPicture(avatarUrl(p), QPixmap::fromImage(picture));
        }
        return true;
    }();
    (void)loaded;
    return pictures;
}

QSize viewSize(const benchmark::State& state) {
    // Argument 1920 gives 1500x880; any other value, such as 1024, gives 790x580.
    return state.range(0) == 1920 ? QSize(1500, 880) : QSize(790, 580);
}

void paint(QWidget* widget, QImage& image) {
    QPainter painter(&image);
    widget->render(&painter);
}

// Layout only, with no widget: the box counts are summed into lanes so that neither the result nor
// the loop can be dropped.
void CalendarWeekLayout(benchmark::State& state) {
    const auto source = busyWeek();
    const auto week = core::visibleDays(core::CalendarView::Week, kDay);
    std::size_t lanes = 0;
    for (auto _ : state) {
        auto boxes = core::layoutTimeGrid(source->appointments(), week);
        lanes += boxes.size();
        benchmark::DoNotOptimize(boxes.data());
    }
    benchmark::DoNotOptimize(lanes);
}

void CalendarWeekLayoutAndFirstPaint(benchmark::State& state) {
    const auto source = busyWeek();
    app::CalendarTimeGrid week(core::CalendarView::Week, &avatars());
    week.resize(viewSize(state));
    week.setDisplay(kDay, 8);
    week.show();
    // Showing the widget and processing events first lets it reach its laid-out size before the
    // image is made from its viewport.
    QApplication::processEvents();
    week.scrollToHour(9);
    QImage image(week.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A new data source each time: the layout and every entry's text are made again.
        week.setDataSource(std::make_shared<app::AppointmentDataSource>(*source));
        paint(week.viewport(), image);
    }
    // This is read once after the loop, so it counts the boxes of the last data source set.
    state.counters["boxes"] = double(week.boxes().size());
}

void CalendarWeekScrollStep(benchmark::State& state) {
    const auto source = busyWeek();
    app::CalendarTimeGrid week(core::CalendarView::Week, &avatars());
    week.resize(viewSize(state));
    week.setDisplay(kDay, 8);
    // The source is set once here, so the loop times scrolling and repainting, not layout.
    week.setDataSource(source);
    week.show();
    QApplication::processEvents();
    QImage image(week.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    paint(week.viewport(), image);
    auto* bar = week.verticalScrollBar();
    int step = 60; // one wheel notch: three lines of 20 px
    for (auto _ : state) {
        // The step turns back at either end: with a maximum of 500 and a value of 480, 540 passes
        // the end, so the step becomes -60 and the value goes to 420.
        if (bar->value() + step > bar->maximum() || bar->value() + step < 0)
            step = -step;
        bar->setValue(bar->value() + step);
        paint(week.viewport(), image);
    }
}

void CalendarMonthPaint(benchmark::State& state) {
    const auto source = busyWeek();
    app::CalendarMonthView month(&avatars());
    month.resize(viewSize(state));
    month.setDisplay(kDay);
    month.show();
    QApplication::processEvents();
    // The month view is painted as a whole widget, so the image takes the widget's full size
    // rather than a viewport's.
    QImage image(month.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        month.setDataSource(std::make_shared<app::AppointmentDataSource>(*source));
        paint(&month, image);
    }
}

BENCHMARK(CalendarWeekLayout)->Unit(benchmark::kMicrosecond);
// Each argument reaches viewSize as state.range(0).
BENCHMARK(CalendarWeekLayoutAndFirstPaint)->Arg(1920)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(CalendarWeekScrollStep)->Arg(1920)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(CalendarMonthPaint)->Arg(1920)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Offscreen is used unless the environment names a platform; it is set before QApplication is
    // built, since QApplication reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Any leftover flags the library does not recognise end the run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
