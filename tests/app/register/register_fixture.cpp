/*
 * Sets up and serves the cashier test fixture. Each test gets a fresh harness whose sandbox
 * backend must be running. Printing goes to a directory spooler in a temporary folder, and the
 * shell is signed in before the test body runs. The helpers that prepare a day all go through the
 * value template, which starts an asynchronous API call and waits for its answer; a missing or
 * failed answer becomes a test failure and an empty optional. printedFiles and printedPreview read
 * back what the spooler wrote and decode its ESC/POS bytes into text, while faultsTaken asks the
 * sandbox for its fault list over plain HTTP.
 */
#include "register_fixture.h"

#include "core/models/field_reader.h"
#include "core/print/escpos_decoder.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <algorithm>

namespace pdv::app::test_support {

void CashTest::SetUp() {
    harness = std::make_unique<AppHarness>();
    // ASSERT_TRUE returns from SetUp on failure, so nothing below touches a context whose backend
    // is down and the test body is skipped.
    ASSERT_TRUE(harness->sandbox.isRunning()) << harness->sandbox.error().toStdString();
    // Printing is pointed at the spool folder before sign-in, so every document printed during the
    // test lands where printedFiles looks.
    context().printing = {"directory", spool.path().toStdString()};
    home = harness->signInToShell(QStringLiteral("caixa@kavrin.com.br"));
    // The first home page is kept so a test can tell when the shell has been rebuilt, because a
    // new home page has a different pointer.
    ASSERT_NE(home, nullptr);
}

void CashTest::TearDown() {
    // The harness is destroyed here, before the members; spool is declared after harness and would
    // otherwise be removed while the app still exists.
    harness.reset();
}

std::int64_t CashTest::openRegister(double startAmount) {
    // The backend call only reports success, so the new register's id is fetched afterwards; if
    // opening fails, -1 is still written to the session.
    EXPECT_TRUE(value<bool>([&](auto done) { api().openRegister(startAmount, done); }));
    const std::int64_t id = openCashierId();
    context().session.write(core::session_keys::cashierID, core::Json(id));
    return id;
}

std::int64_t CashTest::openCashierId() {
    auto check =
        value<std::vector<core::CheckCashier>>([&](auto done) { api().currentRegister(done); });
    // Yields -1 when the call failed, the list is empty or its first entry carries no id.
    return check && !check->empty() ? check->front().id.value_or(-1) : -1;
}

// Looks each name up in the unfiltered catalogue and builds one row per name at quantity 1; the
// total is the sum of the prices. For example, prices "10.5" and "20" give subtotals 10.5 and 20
// and a total of 30.5, which is passed twice before the 0.
std::int64_t CashTest::postSale(std::int64_t cashierId, const std::vector<std::string>& names,
                                const std::vector<core::PaymentEntry>& payments,
                                std::optional<std::int64_t> customerId) {
    auto catalogue =
        value<std::vector<core::Item>>([&](auto done) { api().items(std::nullopt, done); });
    // A failed catalogue load has already added a failure inside value; -1 means no sale was
    // posted.
    if (!catalogue)
        return -1;
    std::vector<core::CartRow> rows;
    double total = 0;
    for (const auto& name : names) {
        const auto item = std::ranges::find_if(
            *catalogue, [&](const core::Item& candidate) { return candidate.name == name; });
        // An unknown name fails the test and abandons the whole sale before anything is posted,
        // and later names are not checked.
        if (item == catalogue->end()) {
            ADD_FAILURE() << "no item " << name;
            return -1;
        }
        // A missing or unparsable price counts as 0.
        const double price = core::parseDecimalText(item->price.value_or("0")).value_or(0);
        // Missing fields take fixed defaults: id 0, an empty type, 10 available and an empty JSON
        // array of items.
        rows.push_back({.name = name,
                        .quantity = 1,
                        .amount = price,
                        .item_id = item->id.value_or(0),
                        .item_type = item->type.value_or(""),
                        .subtotal = price,
                        .available = item->available.value_or(10),
                        .weightScale = item->captureWeightOnScale,
                        .items = item->items.value_or(core::Json::array())});
        total += price;
    }
    auto posted = value<bool>([&](auto done) {
        api().createSale(customerId, total, total, 0, cashierId, demo::kAna, rows, payments, done);
    });
    // The sale id is read back from the session under idXML; the result is -1 if posting failed or
    // the key is absent.
    return posted ? context().session.readInt(core::session_keys::idXML).value_or(-1) : -1;
}

void CashTest::recordEntry(std::int64_t categoryId, const std::string& description, double amount) {
    EXPECT_TRUE(value<bool>(
        [&](auto done) { api().createFinanceEntry(categoryId, description, amount, done); }));
}

core::RegisterPosition CashTest::position(std::int64_t cashierId) {
    auto list = value<std::vector<core::RegisterPosition>>(
        [&](auto done) { api().registerPosition(cashierId, done); });
    // Gives a default-constructed position when the call failed or returned no entry.
    return list && !list->empty() ? list->front() : core::RegisterPosition{};
}

// Uses its own network manager and waits with waitFor's default timeout for the GET to finish.
bool CashTest::faultsTaken() {
    QNetworkAccessManager manager;
    QNetworkReply* reply =
        manager.get(QNetworkRequest(QUrl(harness->sandbox.baseUrl() + "/__sandbox/faults")));
    waitFor([&] { return reply->isFinished(); });
    const auto body = QJsonDocument::fromJson(reply->readAll());
    reply->deleteLater();
    // The sandbox may answer with a bare array or with an object holding the array under
    // "content"; any other body reads as an empty list.
    const QJsonArray list =
        body.isArray() ? body.array() : body.object().value("content").toArray();
    // Because an unparsable body also gives an empty list, the error check keeps a failed request
    // from counting as "no faults left".
    return reply->error() == QNetworkReply::NoError && list.isEmpty();
}

QStringList CashTest::printedFiles() const {
    // The files are sorted by name, so the index used by printedPreview follows name order.
    return QDir(spool.path()).entryList({QStringLiteral("*.prn")}, QDir::Files, QDir::Name);
}

QString CashTest::printedPreview(int index) const {
    const auto files = printedFiles();
    // An index past the last file gives an empty preview, and so does a file that cannot be
    // opened.
    if (index >= files.size())
        return {};
    QFile file(spool.filePath(files[index]));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The raw bytes are decoded into receipt lines and rendered as text, so tests can search a
    // receipt for words.
    const auto lines = core::print::decodeReceipt(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()));
    return QString::fromStdString(core::print::renderPreview(lines));
}

} // namespace pdv::app::test_support
