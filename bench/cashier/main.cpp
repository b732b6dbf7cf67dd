// The registers list ("CAIXAS") and the register's sales ("VENDAS DO CAIXA ATUAL") filled from an
// answer of 1,000 rows: the time from the moment the HTTP answer reaches the client to the table
// painted (conversion to records, the table model, the load panel, and the layout and paint that Qt
// does for what changed). The backend is a client that holds each request until the benchmark hands
// it the prepared answer, so no network time is counted.
#include "app/application/kavrin_pdv.h"
#include "app/application/main_window.h"
#include "app/components/load_panel.h"
#include "app/navigation/navigator.h"
#include "app/views/register/register_sales_dialog.h"
#include "app/views/register/registers_screen.h"
#include "build_paths.h"
#include "core/api/http_client.h"
#include "core/json_document.h"
#include "core/models/element_reader.h"
#include "core/models/element_records.h"
#include "core/models/sale.h"
#include "core/session/scheduler.h"
#include "core/session/session_storage.h"
#include "core/session/session_store.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace pdv;

struct NoStorage : core::SessionStorage {
    std::optional<std::string> load() override { return std::nullopt; }
    bool save(const std::string&) override { return true; }
    std::optional<std::string> setAside() override { return std::nullopt; }
};

struct InlineScheduler : core::Scheduler {
    void post(std::function<void()> task) override { pending.push_back(std::move(task)); }
    std::vector<std::function<void()>> pending;
};

// Holds every request; the benchmark answers the last one when it chooses.
struct HeldClient : core::HttpClient {
    void send(core::HttpRequest, core::HttpCallback done) override { held = std::move(done); }
    core::HttpCallback held;
};

core::Json fixture(const std::string& name) {
    std::ifstream file(std::filesystem::path(KAVRIN_FIXTURES_DIR) / "api" / name);
    return core::Json::parse(file);
}

// An answer of `rows` elements made from the fixture's, each with its own id.
std::string answerOf(const std::string& name, const std::vector<std::string>& path, int rows) {
    core::Json body = fixture(name);
    core::Json* list = &body;
    for (const auto& key : path)
        list = &(*list)[key];
    const core::Json samples = *list;
    list->clear();
    for (int i = 0; i < rows; ++i) {
        core::Json row = samples[std::size_t(i) % samples.size()];
        row["id"] = 100000 + i;
        list->push_back(std::move(row));
    }
    return body.dump();
}

// Notes that a widget was painted.
struct PaintSeen : QObject {
    explicit PaintSeen(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        seen = seen || event->type() == QEvent::Paint;
        return false;
    }
    bool seen = false;
};

struct App {
    HeldClient http;
    InlineScheduler scheduler;
    NoStorage storage;
    core::SessionStore session{scheduler, storage};
    std::unique_ptr<app::KavrinPDV> pdv;

    App() {
        session.open();
        pdv = std::make_unique<app::KavrinPDV>(http, session, "http://127.0.0.1:1", "bench");
        pdv->window().resize(1920, 1080);
        pdv->window().show();
        QCoreApplication::processEvents();
    }

    // Hands the held request its answer, as the HTTP client hands it over (with room for the
    // reader's padding), and lets Qt lay out and paint what the answer changed, as its event loop
    // would, until the table has painted. Returns false when it never did.
    bool answerAndPaint(const std::string& body, QAbstractItemView* table) {
        std::string received;
        received.reserve(body.size() + core::bodySpareRoom);
        received.assign(body);
        PaintSeen painted(table->viewport());
        http.held(
            core::HttpResponse{200, {{"Content-Type", "application/json"}}, std::move(received)});
        for (int turn = 0; turn < 100 && !painted.seen; ++turn)
            QCoreApplication::sendPostedEvents();
        return painted.seen;
    }
};

QAbstractItemView* table(app::LoadPanel* panel) {
    if (auto* view = qobject_cast<QAbstractItemView*>(panel->content()))
        return view;
    return panel->content()->findChild<QAbstractItemView*>();
}

void BM_CashiersListFromAnswer(benchmark::State& state) {
    App app;
    const std::string body = answerOf("cashiers_list.json", {"content", "cashier"}, 1000);
    auto* screen = new app::RegistersScreen(app.pdv->context());
    app.pdv->context().navigator.replaceAll(screen);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        screen->reload();
        state.ResumeTiming();
        const bool painted = app.answerAndPaint(body, table(screen->panel()));
        if (!painted || screen->panel()->state() != app::LoadPanel::State::Content)
            state.SkipWithError("the list did not show");
    }
    state.counters["rows"] = 1000;
}
BENCHMARK(BM_CashiersListFromAnswer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RegisterSalesFromAnswer(benchmark::State& state) {
    App app;
    const std::string body = answerOf("sales_by_cashier.json", {"content"}, 1000);
    app.pdv->context().navigator.replaceAll(new QWidget);
    auto* dialog = new app::RegisterSalesDialog(app.pdv->context(), std::int64_t{77});
    app.pdv->context().navigator.push(dialog);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        dialog->reload();
        state.ResumeTiming();
        const bool painted = app.answerAndPaint(body, table(dialog->panel()));
        if (!painted || dialog->panel()->state() != app::LoadPanel::State::Content)
            state.SkipWithError("the list did not show");
    }
    state.counters["rows"] = 1000;
}
BENCHMARK(BM_RegisterSalesFromAnswer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floors under the above: the answer read into the parsed form the program converts from,
// and read and converted into the records it shows, without any table.
void BM_RegisterSalesReadOnly(benchmark::State& state) {
    const std::string body = answerOf("sales_by_cashier.json", {"content"}, 1000);
    for (auto _ : state) {
        auto document = core::JsonDocument::read(body);
        benchmark::DoNotOptimize(document);
    }
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_RegisterSalesReadOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RegisterSalesConversionOnly(benchmark::State& state) {
    const std::string body = answerOf("sales_by_cashier.json", {"content"}, 1000);
    for (auto _ : state) {
        auto document = core::JsonDocument::read(body);
        auto sales = core::recordsFromElementArray<core::Sale>(
            core::elementUnder(document->root(), "content"), "Sale");
        benchmark::DoNotOptimize(sales);
    }
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_RegisterSalesConversionOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    pdv::app::configureApplication(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
