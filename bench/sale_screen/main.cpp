// The sale screen's figures and screenshots, against a sandbox backend on loopback.
//
//   sale_screen_bench scan [--scans 100]
//       From a scanned code's Enter to the table painted with the new or grown row: median and
//       worst of N scans (four demo barcodes in turn; the lookups go to the sandbox), and the
//       client's own share: the same less the time spent waiting for the backend's answers.
//   sale_screen_bench catalogue [--items 10000] [--runs 10]
//       The sale screen opened on a catalogue of N items (served by the sandbox's fault switch):
//       from the catalogue's answer reaching the program to the quick-item cards painted, median
//       and worst of the runs, and the program's peak memory (maximum resident set size).
//   sale_screen_bench screenshots DIR
//       PNG files of the sale screen and its dialogs at 1024x768 and 1920x1080.
//
// Uses the display in $DISPLAY when there is one, else Qt's offscreen platform.
#include "app/application/kavrin_pdv.h"
#include "app/application/main_window.h"
#include "app/components/labelled_text_field.h"
#include "app/components/load_panel.h"
#include "app/components/progress_button.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "app/platform/qt_http_client.h"
#include "app/platform/qt_scheduler.h"
#include "app/views/sale/barcode_dialog.h"
#include "app/views/sale/cart_table_model.h"
#include "app/views/sale/cart_table_view.h"
#include "app/views/sale/combo_details_dialog.h"
#include "app/views/sale/discount_dialog.h"
#include "app/views/sale/product_search_dialog.h"
#include "app/views/sale/products_list_view.h"
#include "app/views/sale/professional_picker.h"
#include "app/views/sale/quick_items_area.h"
#include "app/views/sale/remove_item_dialog.h"
#include "app/views/sale/sales_page.h"
#include "app/views/sale/weight_dialog.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/login_page.h"
#include "core/api/api_service.h"
#include "core/sale/cart_entry.h"
#include "core/session/session_storage.h"
#include "core/session/session_store.h"
#include "support/sandbox_process.h"
#include "support/widget_helpers.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <vector>

using namespace pdv::app;
using pdv::app::test_support::settle;
using pdv::app::test_support::waitFor;

namespace {

QElapsedTimer clockSinceStart;

// Passes requests on and notes when the answer to a path reached the program.
class TimingHttpClient : public pdv::core::HttpClient {
public:
    explicit TimingHttpClient(pdv::core::HttpClient& real) : real_(real) {}

    void send(pdv::core::HttpRequest request, pdv::core::HttpCallback done) override {
        const bool watched =
            !watchedPath.empty() && request.url.find(watchedPath) != std::string::npos;
        const qint64 sentAt = clockSinceStart.nsecsElapsed();
        real_.send(std::move(request),
                   [this, watched, sentAt, done = std::move(done)](auto result) {
                       const qint64 now = clockSinceStart.nsecsElapsed();
                       waitingNs += now - sentAt;
                       if (watched)
                           answeredAtNs = now;
                       done(std::move(result));
                   });
    }

    std::string watchedPath;
    qint64 answeredAtNs = 0;
    // Time spent waiting for the backend: from each request's send to its answer, summed.
    qint64 waitingNs = 0;

private:
    pdv::core::HttpClient& real_;
};

// The whole program against its own sandbox.
struct Program {
    pdv::test::SandboxProcess sandbox;
    QTemporaryDir folder;
    QtHttpClient qtHttp;
    TimingHttpClient http{qtHttp};
    QtScheduler scheduler;
    pdv::core::SessionFile sessionFile{folder.filePath("session.json").toStdString()};
    pdv::core::SessionStore session{scheduler, sessionFile};
    std::unique_ptr<KavrinPDV> app;

    Program() {
        if (!sandbox.isRunning()) {
            std::fprintf(stderr, "the sandbox did not start: %s\n", qPrintable(sandbox.error()));
            std::exit(1);
        }
        session.open();
        app = std::make_unique<KavrinPDV>(http, session, sandbox.baseUrl().toStdString(),
                                          QStringLiteral(KAVRIN_VERSION));
        app->context().api.writeEnvironment();
        app->context().productPictureUrl =
            sandbox.baseUrl() + QStringLiteral("/images/image_default.jpg");
        app->show();
        (void)QTest::qWaitForWindowExposed(&app->window());
    }

    Navigator& navigator() { return app->context().navigator; }

    HomePage* signIn(const QString& email) {
        auto* login = qobject_cast<LoginPage*>(navigator().currentPage());
        login->emailField()->setText(email);
        login->passwordField()->setText(QStringLiteral("kavrin123"));
        QTest::mouseClick(login->submitButton(), Qt::LeftButton);
        waitFor([&] { return qobject_cast<HomePage*>(navigator().currentPage()) != nullptr; },
                15000);
        return qobject_cast<HomePage*>(navigator().currentPage());
    }

    SalesPage* salesPage() {
        auto* home = qobject_cast<HomePage*>(navigator().currentPage());
        return home ? qobject_cast<SalesPage*>(home->currentScreen()) : nullptr;
    }

    // Opens the signed-in cashier's register, as at the start of a day, so that the sale screens
    // opened afterwards find it and show no open-register dialog over their cards.
    bool openRegister() {
        std::optional<bool> opened;
        app->context().api.openRegister(
            0, [&](pdv::core::ApiResult<bool> result) { opened = result && *result; });
        waitFor([&] { return opened.has_value(); }, 15000);
        return opened.value_or(false);
    }

    // Closes whatever dialog the shell opened (the open-register dialog when none is open).
    void closeDialogs() {
        while (navigator().topDialog())
            navigator().pop();
        settle();
    }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Notes the time of the first paint of a widget after `arm()`.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    void arm() {
        armed_ = true;
        paintedAtNs = 0;
    }
    qint64 paintedAtNs = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (armed_ && event->type() == QEvent::Paint) {
            paintedAtNs = clockSinceStart.nsecsElapsed();
            armed_ = false;
        }
        return false;
    }

private:
    bool armed_ = false;
};

void sendKey(QWidget* target, int key, const QString& text, quint64 timestamp) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    press.setTimestamp(timestamp);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    release.setTimestamp(timestamp + 1);
    QCoreApplication::sendEvent(target, &release);
}

// A scanner: every character 3 ms after the one before, then Enter. Returns the Enter's time.
qint64 scan(const QString& code, quint64& timestamp) {
    QWidget* target = QApplication::focusWidget();
    for (const QChar c : code) {
        sendKey(target, Qt::Key_0 + c.digitValue(), QString(c), timestamp);
        timestamp += 3;
    }
    const qint64 enteredAt = clockSinceStart.nsecsElapsed();
    sendKey(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"), timestamp);
    timestamp += 400;
    return enteredAt;
}

int scanBench(int scans) {
    Program program;
    program.signIn(QStringLiteral("caixa@kavrin.com.br"));
    auto* page = program.salesPage();
    if (!page)
        return 1;
    waitFor([&] { return !page->cardProducts().empty(); }, 10000);
    program.closeDialogs();
    program.app->window().activateWindow();
    page->table()->setFocus();
    settle();

    // Shampoo, conditioner, beard oil and gel of the demo catalogue.
    const QStringList codes = {QStringLiteral("7891020304055"), QStringLiteral("7891020304062"),
                               QStringLiteral("7891020304086"), QStringLiteral("7891020304093")};
    PaintWatch watch(page->table()->viewport());
    bool changed = false;
    QObject::connect(page->cartModel(), &CartTableModel::cartChanged, [&] {
        changed = true;
        watch.arm();
    });
    quint64 timestamp = 1000;
    std::vector<double> times;
    std::vector<double> clientShares;
    for (int i = 0; i < scans; ++i) {
        changed = false;
        watch.paintedAtNs = 0;
        program.http.waitingNs = 0;
        const qint64 entered = scan(codes[i % codes.size()], timestamp);
        if (!waitFor([&] { return changed && watch.paintedAtNs > 0; }, 10000)) {
            std::fprintf(stderr, "scan %d: no row painted\n", i + 1);
            return 1;
        }
        times.push_back(double(watch.paintedAtNs - entered) / 1e6);
        clientShares.push_back(double(watch.paintedAtNs - entered - program.http.waitingNs) / 1e6);
        QTest::qWait(10);
    }
    std::printf("scan-to-row-painted over %d scans: median %.1f ms, worst %.1f ms (rows %d); "
                "client's share (less the time waiting for the backend): median %.1f ms, "
                "worst %.1f ms\n",
                scans, median(times), *std::max_element(times.begin(), times.end()),
                page->cartModel()->rowCount(), median(clientShares),
                *std::max_element(clientShares.begin(), clientShares.end()));
    return 0;
}

// The fault that serves a catalogue of `count` items, as JSON text: written straight into one
// buffer so that the bench's own copy of the answer weighs no more than the answer itself.
QByteArray catalogueFault(int count, const QString& baseUrl) {
    const QByteArray photo = QJsonDocument(QJsonArray{baseUrl + "/images/products/shampoo.jpg"})
                                 .toJson(QJsonDocument::Compact);
    const QByteArray photoText = photo.mid(1, photo.size() - 2);
    QByteArray text;
    text.reserve(count * 420 + 256);
    text += R"({"method":"GET","path":"/private/v1/items/list","status":200,"times":0,)"
            R"("body":{"content":[)";
    for (int i = 0; i < count; ++i) {
        const bool combo = i % 50 == 7;
        if (i > 0)
            text += ',';
        text += R"({"id":)" + QByteArray::number(100000 + i) + R"(,"origin_id":0,"available":)";
        text += combo ? QByteArray("null") : '"' + QByteArray::number(i % 40) + '"';
        text += R"(,"capture_weight_on_scale":)";
        text += i % 97 == 3 ? "true" : "false";
        text += R"(,"name":")" +
                QStringLiteral("Item de catálogo número %1 tamanho M").arg(i).toUtf8() +
                R"(","price":")" + QByteArray::number(5 + (i % 300) * 0.5, 'f', 2) +
                R"(","photo":)";
        text += i < 11 ? photoText : QByteArray("null");
        text += R"(,"cfop":"5102","ncm_id":"33051000","csosn_id":"102","pis_id":"49",)"
                R"("cofins_id":"49","type":")";
        text += combo ? "Combo" : (i % 3 ? "Product" : "Service");
        text += R"(","unit_id":"UN","barcode":null)";
        if (combo)
            text += R"(,"items":[{"item":{"id":1022,"type":"Service","name":"Corte Masculino",)"
                    R"("price":"45.00","available":null},"qty":"1","subtotal":"40.00"}])";
        text += '}';
    }
    text += "]}}";
    return text;
}

// Notes when the last of the 11 quick-item cards is first painted after `arm()`, whenever it is
// created: the filter sits on the application, so a card painted before it is looked up still
// counts.
class LastCardPaintWatch : public QObject {
public:
    explicit LastCardPaintWatch(SalesPage* page) : page_(page) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~LastCardPaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    qint64 paintedAtNs = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (paintedAtNs == 0 && event->type() == QEvent::Paint) {
            const auto& cards = page_->quickItems()->cards();
            if (cards.size() == 11 && watched == cards.back())
                paintedAtNs = clockSinceStart.nsecsElapsed();
        }
        return false;
    }

private:
    SalesPage* page_;
};

long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int catalogueBench(int count, int runs) {
    Program program;
    if (!program.sandbox.setFaultText(catalogueFault(count, program.sandbox.baseUrl()))) {
        std::fprintf(stderr, "the sandbox refused the catalogue\n");
        return 1;
    }
    program.http.watchedPath = "/private/v1/items/list?search=";
    std::vector<double> times;
    program.signIn(QStringLiteral("caixa@kavrin.com.br"));
    program.closeDialogs();
    if (!program.openRegister()) {
        std::fprintf(stderr, "the register could not be opened\n");
        return 1;
    }
    for (int run = 0; run < runs; ++run) {
        program.navigator().open(Route::home(pdv::core::ShellPosition::NewSale));
        auto* page = program.salesPage();
        if (!page)
            return 1;
        program.http.answeredAtNs = 0;
        // The last card painted: the whole first group of cards is on screen.
        LastCardPaintWatch watch(page);
        const bool done = waitFor(
            [&] { return watch.paintedAtNs != 0 && program.http.answeredAtNs != 0; }, 60000);
        if (!done) {
            std::fprintf(stderr, "run %d: the cards were not painted\n", run + 1);
            return 1;
        }
        times.push_back(double(watch.paintedAtNs - program.http.answeredAtNs) / 1e6);
        program.closeDialogs();
        QTest::qWait(300); // the pictures arrive
    }
    settle();
    std::printf("catalogue of %d items, answer-to-cards-painted over %d runs: median %.1f ms, "
                "worst %.1f ms; peak memory of the program %.1f MB\n",
                count, runs, median(times), *std::max_element(times.begin(), times.end()),
                double(peakMemoryKb()) / 1024.0);
    return 0;
}

void save(QWidget& window, const QString& folder, const QString& name) {
    settle();
    QTest::qWait(150);
    const QString path = QDir(folder).filePath(name + ".png");
    if (!window.grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

int screenshots(const QString& folder) {
    QDir().mkpath(folder);
    Program program;
    auto& window = program.app->window();
    auto& navigator = program.navigator();
    program.signIn(QStringLiteral("caixa@kavrin.com.br"));
    auto* page = program.salesPage();
    if (!page)
        return 1;
    waitFor([&] { return !page->cardProducts().empty(); }, 10000);
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        window.resize(size);
        settle();
        if (navigator.topDialog())
            save(window, folder, tag + "-open-register");
        program.closeDialogs();
        while (page->cartModel()->rowCount() > 0)
            page->cartModel()->destroyRow(0);
        QTest::qWait(600); // the card pictures
        save(window, folder, tag + "-empty-cart");

        // Twelve rows: products, services, a combo and a weighed row, one with a discount.
        const auto& catalogue = page->cardProducts();
        int added = 0;
        for (const auto& item : catalogue) {
            if (added == 10)
                break;
            if (item.captureWeightOnScale == true || item.type == "Combo")
                continue;
            page->addToCart(pdv::core::cartItemFromItem(item, added % 3 == 0 ? 2 : 1));
            ++added;
        }
        for (const auto& item : catalogue) {
            if (item.type == "Combo") {
                page->addToCart(pdv::core::cartItemFromItem(item, 1));
                break;
            }
        }
        for (const auto& item : catalogue) {
            if (item.captureWeightOnScale == true) {
                page->addToCart(pdv::core::cartItemFromItem(item, 0.355));
                break;
            }
        }
        page->cartModel()->applyDiscount(1, 5, QStringLiteral("cliente fiel"));
        page->bottomBar();
        save(window, folder, tag + "-cart-12-rows");

        const auto dialog = [&](const QString& name, const std::function<void()>& open) {
            open();
            settle();
            QTest::qWait(400);
            save(window, folder, tag + "-" + name);
            program.closeDialogs();
        };
        dialog("code-dialog", [&] { page->openCodeDialog(); });
        dialog("weight-dialog", [&] { navigator.push(new WeightDialog(1.0, [](double) {})); });
        dialog("discount-dialog", [&] {
            page->table()->selectRowAt(1);
            page->rowButton(1, CartButton::Discount);
        });
        dialog("remove-dialog", [&] { page->rowButton(0, CartButton::Remove); });
        dialog("combo-detail", [&] {
            for (int row = 0; row < page->cartModel()->rowCount(); ++row) {
                if (page->cartModel()->index(row, 0).data(CartTableModel::ComboRole).toBool())
                    page->rowButton(row, CartButton::ComboDetail);
            }
        });
        dialog("product-search", [&] {
            page->openProductSearch();
            auto* search = qobject_cast<ProductSearchDialog*>(navigator.topDialog());
            search->searchField()->setText(QStringLiteral("co"));
            settle();
            search->searchField()->setText(QStringLiteral("cor"));
            waitFor([&] { return search->list()->model()->rowCount() > 0; });
            QTest::qWait(500);
        });
        dialog("professional-picker", [&] {
            page->openProfessionalPicker();
            QTest::qWait(600);
        });
        dialog("invalid-barcode", [&] { page->fetchProductByBarcode(QStringLiteral("12.5")); });
        dialog("payment-gate", [&] {
            while (page->cartModel()->rowCount() > 0)
                page->cartModel()->destroyRow(0);
            page->openPayment();
        });
    }
    std::printf("screenshots in %s\n", qPrintable(folder));
    return 0;
}

int argument(const QStringList& args, const QString& name, int fallback) {
    const auto at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    configureApplication(application);
    clockSinceStart.start();
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("scan"))
        return scanBench(argument(args, QStringLiteral("--scans"), 100));
    if (mode == QLatin1String("catalogue"))
        return catalogueBench(argument(args, QStringLiteral("--items"), 10000),
                              argument(args, QStringLiteral("--runs"), 10));
    if (mode == QLatin1String("screenshots") && args.size() > 2)
        return screenshots(args[2]);
    std::fprintf(stderr, "usage: sale_screen_bench scan [--scans N] | catalogue [--items N] "
                         "[--runs N] | screenshots DIR\n");
    return 2;
}
