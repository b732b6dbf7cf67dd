// The agenda's tests run in the shops' time zone, where the backend keeps its business clock: the
// calendar shows the backend's times three hours earlier, and the sandbox these tests start
// inherits the zone, so what is booked at 14:00 is stored as 17:00 UTC and drawn at 14:00 again.
#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace {

const bool kShopTimeZone = [] {
    qputenv("TZ", QByteArray("America/Sao_Paulo"));
    tzset();
    return true;
}();

} // namespace
