// sale_flow_bench: the client's time of a completed SAT sale of 30 lines, from the post's answer to
// the receipt's bytes in the directory spooler, against the sandbox on loopback and the emulated
// device library; and, with --screenshots, pictures of the sale-flow dialogs with real data.
//
//   sale_flow_bench [--sales N] [--screenshots FOLDER]
//
// For each sale the clock starts when the post has answered (emitNfe is called then, as after an
// automatic issue) and stops when the receipt job reports its bytes taken by the spooler. The
// client's own share is that time less what the client spent waiting: for the backend (each
// request from send to answer, measured by a wrapper of the HTTP client; sale and reportIssuedCfe)
// and for the device (the EnviarDadosVenda call, measured around it on the worker).
#include "app/application/kavrin_pdv.h"
#include "app/application/main_window.h"
#include "app/components/amount_line_edit.h"
#include "app/controllers/payment_controller.h"
#include "app/navigation/navigator.h"
#include "app/views/payment/card_payment_dialog.h"
#include "app/views/payment/completion/busy_card.h"
#include "app/views/payment/completion/device_message_dialog.h"
#include "app/views/payment/completion/email_dialog.h"
#include "app/views/payment/completion/post_check_dialog.h"
#include "app/views/payment/completion/post_sale_dialog.h"
#include "app/views/payment/completion/receipt_preview_dialog.h"
#include "app/views/payment/payment_dialog.h"
#include "build_paths.h"
#include "core/api/api_service.h"
#include "core/log.h"
#include "core/models/field_reader.h"
#include "core/payment/payment_figures.h"
#include "core/sale/sale_attempt.h"
#include "core/sat/device_messages.h"
#include "core/session/session_keys.h"
#include "core/text/number_text.h"
#include "support/app_harness.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace pdv;
using app::test_support::waitFor;
// The time base of the BENCH_DEBUG logs; measure restarts it at each sale's emitNfe, so the logs
// read from that moment.
QElapsedTimer debugClock;

namespace {

// Passes requests on and adds up how long the client waited for their answers.
class TimingHttpClient : public core::HttpClient {
public:
    // Holds only a reference, so the real client must outlive this wrapper; Bench keeps both
    // together.
    explicit TimingHttpClient(core::HttpClient& real) : real_(real) {}

    void send(core::HttpRequest request, core::HttpCallback done) override {
        // The timer is shared with the callback, so it lives until the answer arrives however long
        // after send returns.
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        // The URL is copied before the request is moved into the real client.
        const std::string url = request.url;
        // Marks the sale's post, whose wait post() measures on its own.
        const bool salePost =
            request.method == core::HttpMethod::Post && url.ends_with("/private/v1/pos");
        if (std::getenv("BENCH_DEBUG"))
            std::fprintf(stderr, "LOG %8.2f send %s\n", debugClock.nsecsElapsed() / 1e6,
                         url.c_str());
        real_.send(std::move(request), [this, started, url, salePost,
                                        done = std::move(done)](core::HttpResult result) {
            // Only URLs holding onPath add to waitedNs; measure sets it back to 0 before each
            // sale.
            if (url.find(onPath) != std::string::npos)
                waitedNs += started->nsecsElapsed();
            if (salePost)
                postWaitedNs += started->nsecsElapsed();
            if (std::getenv("BENCH_DEBUG"))
                std::fprintf(stderr, "LOG %8.2f answer %s %d\n", debugClock.nsecsElapsed() / 1e6,
                             url.c_str(), result ? result->status : -1);
            // The answer is passed on unchanged, after the wait has been counted.
            done(std::move(result));
        });
    }

    // Only requests whose URL holds this are on the way to the receipt (sale); reportIssuedCfe
    // goes out while the receipt prints and is not waited for.
    std::string onPath = "/private/v1/sales/";
    // Nanoseconds spent waiting on onPath requests since measure last reset it.
    qint64 waitedNs = 0;
    // The time the sale's post (POST /private/v1/pos) waited for its answer.
    qint64 postWaitedNs = 0;

private:
    core::HttpClient& real_;
};

// Runs start with a callback that stores its answer and spins the event loop up to 15000 ms; it
// returns std::nullopt on a timeout or on an error result, and the value otherwise.
template <class T, class Start> std::optional<T> await(Start start) {
    std::optional<core::ApiResult<T>> result;
    start([&](core::ApiResult<T> answer) { result = std::move(answer); });
    waitFor([&] { return result.has_value(); }, 15000);
    if (!result || !*result)
        return std::nullopt;
    return std::move(**result);
}

// The CPU time the process has used (every thread: the user interface, the device worker, Qt's
// network work), in milliseconds.
double processCpuMs() {
    // User plus system time of the process: 1 s and 200000 µs of user time with 50000 µs of system
    // time give 1000 + 250 = 1250 ms.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Sorts a copy: {3, 1, 2} gives 2, {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5, and an empty list gives
// 0.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Members are built in their declared order, so timing wraps harness.qtHttp only after the harness
// exists; dir holds the receipts and the device's data for the whole run.
struct Bench {
    app::test_support::AppHarness harness;
    TimingHttpClient timing{harness.qtHttp};
    QTemporaryDir dir;
    std::int64_t cashierId = -1;
    std::int64_t professional = 0;
    std::vector<core::Item> catalogue;
    std::vector<core::PaymentMethod> methods;
    // Set from the device's log line by the sink start() installs; measure resets it before each
    // sale.
    std::int64_t deviceUs = 0;
    double lastPostMs = 0;
    double lastPostBackendMs = 0;

    app::AppContext& context() { return harness.context(); }
    // Each call asks PaymentController::shared for the controller of the context; measure connects
    // to and disconnects from what it returns.
    std::shared_ptr<app::PaymentController> sales() {
        return app::PaymentController::shared(context());
    }

    // The program runs on the timing client: the harness's application is made again over it.
    bool start(const char* unit) {
        // The old application is destroyed and its pending events run before the new one is built
        // over the timing client, on the same session and sandbox.
        harness.app.reset();
        app::test_support::settle();
        harness.app = std::make_unique<app::KavrinPDV>(timing, harness.session,
                                                       harness.sandbox.baseUrl().toStdString(),
                                                       QStringLiteral("bench"));
        // Receipts go to a directory spooler inside the temporary folder, where their bytes count
        // as printed.
        context().printing = {"directory", dir.filePath("recibos").toStdString()};
        context().fiscal.satLibraryDir = KAVRIN_BINARY_DIR + "/src/sat-emulator";
        context().fiscal.dataDir = dir.filePath("dados").toStdString();
        harness.app->show();
        if (!harness.signInToShell(QStringLiteral("operador@kavrin.com.br"),
                                   QString::fromUtf8(unit)))
            return false;
        // A register opened with 100.0, since the sales need an open one.
        if (!await<bool>([&](auto done) { context().api.openRegister(100.0, done); }))
            return false;
        const auto check = await<std::vector<core::CheckCashier>>(
            [&](auto done) { context().api.currentRegister(done); });
        // The cashier id is the first current register's id, or -1 when none is listed.
        cashierId = check && !check->empty() ? check->front().id.value_or(-1) : -1;
        catalogue = await<std::vector<core::Item>>([&](auto done) {
                        context().api.items(std::nullopt, done);
                    }).value_or(std::vector<core::Item>{});
        methods = await<std::vector<core::PaymentMethod>>([&](auto done) {
                      context().api.paymentMethods(done);
                  }).value_or(std::vector<core::PaymentMethod>{});
        const auto people = await<std::vector<core::Professional>>(
            [&](auto done) { context().api.professionals(done); });
        // The professional is the one named "Ana Souza"; without her professional stays 0 and
        // start fails.
        for (const auto& person : people.value_or(std::vector<core::Professional>{})) {
            if (person.name == "Ana Souza")
                professional = person.id.value_or(0);
        }
        // Each log line starting with "SAT respondeu em " gives deviceUs: atoll reads the leading
        // digits after the prefix, so "1234 ..." gives 1234, in microseconds.
        core::setLogSink([this](std::string_view category, std::string_view line) {
            constexpr std::string_view prefix = "SAT respondeu em ";
            if (std::getenv("BENCH_DEBUG"))
                std::fprintf(stderr, "LOG %8.2f %.*s: %.60s\n", debugClock.nsecsElapsed() / 1e6,
                             int(category.size()), category.data(), std::string(line).c_str());
            if (category == "sat" && line.starts_with(prefix))
                deviceUs = std::atoll(std::string(line.substr(prefix.size())).c_str());
        });
        // Succeeds only with an open register, a professional and at least one payment method.
        return cashierId > 0 && professional > 0 && !methods.empty();
    }

    // A cart line from the catalogue's item of that name; an unknown name gives an empty CartRow.
    // With price "32.50", quantity 2 and discount 4.70, subtotal is 65.00 − 4.70 = 60.30, and
    // available defaults to 10 when missing.
    core::CartRow row(const std::string& name, double quantity, double discount = 0) const {
        const auto item =
            std::ranges::find_if(catalogue, [&](const auto& i) { return i.name == name; });
        if (item == catalogue.end())
            return {};
        const double price = core::parseDecimalText(item->price.value_or("0")).value_or(0);
        return {.name = name,
                .quantity = quantity,
                .amount = price,
                .item_id = item->id.value_or(0),
                .item_type = item->type.value_or(""),
                .discount = discount,
                .subtotal = quantity * price - discount,
                .available = item->available.value_or(10),
                .items = item->items.value_or(core::Json::array())};
    }

    // Dereferences the found method, so the name must be among the methods loaded by start.
    const core::PaymentMethod& method(const std::string& name) const {
        return *std::ranges::find_if(methods, [&](const auto& m) { return m.name == name; });
    }

    // Thirty product lines of the catalogue, one unit each, some with an item discount.
    std::vector<core::CartRow> thirtyLines() const {
        const char* products[] = {"Shampoo Hidratante 300ml", "Condicionador Reparador 300ml",
                                  "Óleo para Barba 30ml", "Máscara Capilar 500g",
                                  "Gel Fixador 250g"};
        std::vector<core::CartRow> rows;
        for (int i = 0; i < 30; ++i)
            rows.push_back(row(products[i % 5], 1, i % 3 == 0 ? 1.0 : 0.0));
        return rows;
    }

    // Posts one sale paid entirely in cash, the due amount rounded to cents and written with two
    // decimals; it returns the sale's id, or std::nullopt when the post does not come back Posted
    // within 15 s.
    std::optional<std::int64_t> post(const std::vector<core::CartRow>& rows) {
        core::PaymentFigures figures(rows);
        figures.addPayment(method("Dinheiro"),
                           core::fixedCommaText(core::roundToCents(figures.due()), 2));
        // Held in a shared_ptr, so the callback writes into storage that outlives this call even
        // when the answer comes late.
        auto outcome = std::make_shared<std::optional<app::PostOutcome>>();
        // F10 in the payment dialog to the post-sale dialog: the attempt's key, the journal's
        // write, the post and its answer, the dialog.
        QElapsedTimer clock;
        // Reset before create, so postWaitedNs holds only this sale's post.
        timing.postWaitedNs = 0;
        clock.start();
        if (std::getenv("BENCH_DEBUG"))
            std::fprintf(stderr, "LOG %8.2f create\n", debugClock.nsecsElapsed() / 1e6);
        sales()->create(core::saleDraft(figures, rows, std::nullopt, cashierId, professional),
                        [outcome](app::PostOutcome told) { *outcome = told; });
        if (!waitFor([&] { return outcome->has_value(); }, 15000) ||
            *outcome != app::PostOutcome::Posted)
            return std::nullopt;
        lastPostMs = clock.nsecsElapsed() / 1e6;
        if (std::getenv("BENCH_DEBUG"))
            std::fprintf(stderr, "LOG %8.2f posted\n", debugClock.nsecsElapsed() / 1e6);
        // The backend's share of the post, which measure subtracts from lastPostMs to get the
        // client's share.
        lastPostBackendMs = timing.postWaitedNs / 1e6;
        // The sale's id is read from the session under idXML and becomes the id emitNfe is called
        // with.
        return harness.session.readInt(core::session_keys::idXML);
    }

    void closeDialogs() {
        // Pops until the navigator reports nothing left to pop, then lets the closes finish.
        while (harness.navigator().pop()) {
        }
        app::test_support::settle();
    }
};

// Posts sales + 3 sales of thirty lines; for each, it times emitNfe up to the printFinished signal
// and subtracts the waits for the backend and the device. The first three are warm-up and left out
// of the medians, so 30 sales run 33 times.
int measure(Bench& bench, int sales) {
    if (!bench.start("Kavrin Barbearia Centro")) {
        std::fprintf(stderr, "could not sign in, open a register or load the catalogue\n");
        return 1;
    }
    const auto rows = bench.thirtyLines();
    std::vector<double> totals, clients, backend, device, cpu, posts, postClients;
    const int warmup = 3;
    for (int i = 0; i < sales + warmup; ++i) {
        const auto saleId = bench.post(rows);
        if (!saleId) {
            std::fprintf(stderr, "the post failed\n");
            return 1;
        }
        int printed = 0;
        bool ok = false;
        QElapsedTimer clock;
        double totalMs = 0;
        double cpuMs = 0;
        double cpuBefore = 0;
        // The clock stops when the controller hears that the spooler took the bytes.
        QObject::connect(bench.sales().get(), &app::PaymentController::printFinished,
                         bench.sales().get(), [&](bool done, const QString&) {
                             totalMs = clock.nsecsElapsed() / 1e6;
                             cpuMs = processCpuMs() - cpuBefore;
                             ++printed;
                             ok = done;
                         });
        // Every accumulator is reset right before the clock starts, so only this sale's waits
        // count.
        bench.timing.waitedNs = 0;
        bench.deviceUs = 0;
        clock.start();
        debugClock.start();
        // The CPU reading is taken just before emitNfe, the moment the clock starts.
        cpuBefore = processCpuMs();
        bench.sales()->emitNfe(*saleId);
        waitFor([&] { return printed > 0; }, 30000);
        if (std::getenv("BENCH_DEBUG"))
            std::fprintf(stderr, "LOG %8.2f printed\n", totalMs);
        // Drops every connection to printFinished, so the next sale's slot is the only one left.
        QObject::disconnect(bench.sales().get(), &app::PaymentController::printFinished, nullptr,
                            nullptr);
        if (!ok) {
            std::fprintf(stderr, "sale %lld: no receipt\n", static_cast<long long>(*saleId));
            return 1;
        }
        // With a total of 40 ms, a backend wait of 12 ms and a device time of 20 ms, the client's
        // share is 8 ms.
        const double backendMs = bench.timing.waitedNs / 1e6;
        const double deviceMs = bench.deviceUs / 1e3;
        if (i >= warmup) {
            posts.push_back(bench.lastPostMs);
            postClients.push_back(bench.lastPostMs - bench.lastPostBackendMs);
            totals.push_back(totalMs);
            backend.push_back(backendMs);
            device.push_back(deviceMs);
            clients.push_back(totalMs - backendMs - deviceMs);
            // The device time is taken off the process's CPU time too, since the emulated device
            // runs in this process.
            cpu.push_back(cpuMs - deviceMs);
        }
        bench.closeDialogs();
    }
    // Each list holds at least one value, since main keeps sales at 1 or more, so max_element
    // always finds a value.
    std::printf("SAT sale of 30 lines, F10 (create) -> post-sale dialog (%d sales)\n", sales);
    std::printf("  whole       median %7.2f ms   worst %7.2f ms\n", median(posts),
                *std::ranges::max_element(posts));
    std::printf("  client      median %7.2f ms   worst %7.2f ms   (whole - the post's wait; "
                "the key and the journal's write included)\n",
                median(postClients), *std::ranges::max_element(postClients));
    std::printf("SAT sale of 30 lines, post answered -> receipt bytes in the spooler (%d sales)\n",
                sales);
    std::printf("  whole       median %7.2f ms   worst %7.2f ms\n", median(totals),
                *std::ranges::max_element(totals));
    std::printf("  backend     median %7.2f ms   (sale on loopback; reportIssuedCfe goes out "
                "while the receipt prints)\n",
                median(backend));
    std::printf("  device      median %7.2f ms   (EnviarDadosVenda of the emulator)\n",
                median(device));
    std::printf("  client      median %7.2f ms   worst %7.2f ms   (whole - backend - device)\n",
                median(clients), *std::ranges::max_element(clients));
    std::printf("  client CPU  median %7.2f ms   worst %7.2f ms   (process CPU time - device)\n",
                median(cpu), *std::ranges::max_element(cpu));
    return 0;
}

// Screenshots -----------------------------------------------------------------------------------

void shoot(Bench& bench, const QString& folder, const QString& name) {
    // Saves the window as folder/name-WIDTHxHEIGHT.png after settling and a pause, and prints the
    // file's path.
    app::test_support::settle();
    QTest::qWait(150);
    auto& window = bench.harness.window();
    const QString file = QStringLiteral("%1/%2-%3x%4.png")
                             .arg(folder, name)
                             .arg(window.width())
                             .arg(window.height());
    window.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

// At both sizes it pictures the payment, card, post-sale, refusal, busy, e-mail, receipt and
// post-check dialogs; only a failed start returns 1.
int screenshots(Bench& bench, const QString& folder) {
    QDir().mkpath(folder);
    if (!bench.start("Kavrin Barbearia Centro"))
        return 1;
    auto& navigator = bench.harness.navigator();
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        bench.harness.window().showNormal();
        bench.harness.window().resize(size);
        app::test_support::settle();

        // The payment dialog: a general discount, a card in three instalments, cash with change.
        auto* modal = new app::PaymentDialog(
            bench.context(),
            {bench.row("Shampoo Hidratante 300ml", 2, 4.7), bench.row("Óleo para Barba 30ml", 1),
             bench.row("Combo Corte + Barba", 1), bench.row("Gel Fixador 250g", 3)},
            bench.professional, std::nullopt, bench.cashierId);
        navigator.push(modal);
        // Waits for the five method buttons before the first picture.
        waitFor([&] { return modal->methodButtons().size() == 5; });
        shoot(bench, folder, "payment-empty");
        modal->applyGeneralDiscount(10.0);
        modal->amountField()->selectAll(); // typed as an operator types: the field's rule applies
        QTest::keyClicks(modal->amountField(), "10000");
        // Alt+2 follows the typed amount; the code then waits for another dialog above the payment
        // one and uses it only when it is a CardPaymentDialog.
        QTest::keyClick(modal->amountField(), Qt::Key_2, Qt::AltModifier);
        waitFor([&] { return navigator.topDialog() != modal; });
        auto* card = qobject_cast<app::CardPaymentDialog*>(navigator.topDialog());
        if (card) {
            // Waits for the eight brand buttons, adds two instalments and picks the third brand.
            waitFor([&] { return card->brandButtons().size() == 8; });
            card->addInstallment();
            card->addInstallment();
            QTest::mouseClick(card->brandButtons()[2], Qt::LeftButton);
            card->nsuField()->setText("004512");
            QTest::qWait(500); // the logos
            shoot(bench, folder, "card");
            QTest::mouseClick(card->confirmButton(), Qt::LeftButton);
        }
        // A second payment, typed the same way and closed with Alt+1, for the picture of the paid
        // dialog.
        modal->amountField()->selectAll();
        QTest::keyClicks(modal->amountField(), "15000");
        QTest::keyClick(modal->amountField(), Qt::Key_1, Qt::AltModifier);
        shoot(bench, folder, "payment-paid");
        modal->reject();

        // The post-sale dialog, the device's refusal, the busy card, the e-mail.
        navigator.push(new app::PostSaleDialog(true, true, QStringLiteral("Venda nº 1234"),
                                               QStringLiteral("R$ 5,00")));
        shoot(bench, folder, "post-sale");
        bench.closeDialogs();
        // A refusal built from its pipe-separated text, turned into the readable message the
        // dialog shows.
        core::SatReply refusal =
            core::parseSatReply("12345|06001|0000|Código de ativação inválido.");
        navigator.push(new app::DeviceMessageDialog(core::readableDeviceMessage(refusal), false));
        shoot(bench, folder, "device-refusal");
        bench.closeDialogs();
        navigator.push(new app::BusyCard(
            QStringLiteral("Aguarde: o SAT ou a impressora está trabalhando...")));
        shoot(bench, folder, "busy");
        bench.closeDialogs();
        // The address is typed as "cliente", then the first suffix button is clicked.
        auto* email = new app::EmailDialog(bench.context(), 1);
        navigator.push(email);
        email->field()->setText("cliente");
        email->suffixButtons()[0]->click();
        shoot(bench, folder, "email");
        bench.closeDialogs();

        // A real sale issued: the fiscal receipt on screen (directory spooler).
        if (const auto saleId = bench.post(bench.thirtyLines())) {
            int printed = 0;
            // The handle is kept, so only this connection is dropped afterwards.
            auto connection =
                QObject::connect(bench.sales().get(), &app::PaymentController::printFinished,
                                 [&](bool, const QString&) { ++printed; });
            // The dialogs are closed before emitNfe, so the receipt preview is pictured on its
            // own.
            bench.closeDialogs();
            bench.sales()->emitNfe(*saleId);
            waitFor([&] { return printed > 0; }, 30000);
            QObject::disconnect(connection);
            shoot(bench, folder, "receipt-preview");
            bench.closeDialogs();
        }

        // A post whose outcome is unknown: the check by the attempt's key (no sale has it).
        core::StandardRandomSource random;
        // A fresh key that no sale has, started now, so the check finds no sale for it.
        const core::AttemptInFlight attempt{.key = core::newSaleAttemptKey(random),
                                            .startedAt = std::time(nullptr),
                                            .total = 29.9,
                                            .cashierId = bench.cashierId};
        navigator.push(new app::PostCheckDialog(
            bench.context(), attempt, {},
            QString::fromStdString(core::unconfirmedPostText(
                core::ApiError::network("Connection closed"), attempt.total))));
        shoot(bench, folder, "post-check");
        bench.closeDialogs();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Without a display server, nor a platform chosen by the caller, the program runs offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::configureApplication(application);
    int sales = 30;
    QString folder;
    const QStringList arguments = QCoreApplication::arguments();
    // A flag needs a value after it; a trailing one is ignored, and --sales with 0 or a non-number
    // gives 1.
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--sales")
            sales = std::max(1, arguments[i + 1].toInt());
        if (arguments[i] == "--screenshots")
            folder = arguments[i + 1];
    }
    // Removed before the harness starts, so a value from the caller's environment does not reach
    // the emulated device.
    unsetenv("KAVRIN_SATEMU_STATE_FILE");
    Bench bench;
    // Without the sandbox running, its error is printed and the run ends with 1.
    if (!bench.harness.sandbox.isRunning()) {
        std::fprintf(stderr, "sandbox: %s\n", qPrintable(bench.harness.sandbox.error()));
        return 1;
    }
    // A folder given by --screenshots takes the pictures instead of measuring.
    return folder.isEmpty() ? measure(bench, sales) : screenshots(bench, folder);
}
