/*
 * Fixture for the sale flow tests: each test gets a fresh AppHarness with its sandbox backend,
 * receipts printed to a "recibos" folder and fiscal data kept in a "dados" folder of the test's
 * temporary directory, and CF-e issued on the emulated SAT library. signInTo must run first, since
 * it opens the register whose id later calls pass on. Backend lookups go through value<T>, which
 * blocks until the callback answers and, on an error, records a test failure and returns a default
 * object. paidDraft, post and issue drive the PaymentController directly, without the dialog, and
 * receiptFiles and receipt read back what was printed.
 */
#include "sale_flow_fixture.h"

#include "app/views/payment/completion/post_sale_dialog.h"
#include "app/views/shell/home_page.h"
#include "build_paths.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/models/field_reader.h"
#include "core/payment/payment_figures.h"
#include "core/session/session_keys.h"
#include "core/text/number_text.h"

#include <QFile>
#include <QSignalSpy>
#include <algorithm>
#include <cstdlib>

namespace pdv::app::sale_flow_test {

using test_support::waitFor;

std::string emulatorDir() {
    const char* dir = std::getenv("KAVRIN_SAT_EMULATOR_DIR");
    // The environment variable wins when it is set and not empty; otherwise the emulator built in
    // the binary directory is used.
    return dir && *dir ? dir : KAVRIN_BINARY_DIR + "/src/sat-emulator";
}

void SaleFlowTest::SetUp() {
    // The temporary directory must exist, as the printing and fiscal folders below are placed in
    // it.
    ASSERT_TRUE(files.isValid());
    // The emulated device keeps its numbering and last sale in memory, for this test only.
    unsetenv("KAVRIN_SATEMU_STATE_FILE");
    unsetenv("KAVRIN_SATEMU_NOW");
    // A harness per test, so no window, session or register carries over from the test before.
    harness = std::make_unique<test_support::AppHarness>();
    ASSERT_TRUE(harness->sandbox.isRunning()) << harness->sandbox.error().toStdString();
    // The dialogs' keys are shortcuts, which work in the active window only.
    harness->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness->window()));
    // Directory printing writes each receipt as a file in "recibos", which receiptFiles lists.
    context().printing = {"directory", files.filePath("recibos").toStdString()};
    context().fiscal.satLibraryDir = emulatorDir();
    context().fiscal.dataDir = files.filePath("dados").toStdString();
}

void SaleFlowTest::TearDown() {
    // Destroying the harness shuts the program down at the end of every test.
    harness.reset();
}

void SaleFlowTest::signInTo(const char* unit) {
    ASSERT_TRUE(
        harness->signInToShell(QStringLiteral("operador@kavrin.com.br"), QString::fromUtf8(unit)));
    // Opens a register with 50.0; the first register listed as current supplies cashierId, which
    // must be positive.
    ASSERT_TRUE(value<bool>([&](auto done) { context().api.openRegister(50.0, std::move(done)); }));
    const auto check = value<std::vector<core::CheckCashier>>(
        [&](auto done) { context().api.currentRegister(std::move(done)); });
    ASSERT_FALSE(check.empty());
    cashierId = check[0].id.value_or(-1);
    ASSERT_GT(cashierId, 0);
}

core::Sale SaleFlowTest::sale(std::int64_t id) {
    return value<core::Sale>([&](auto done) { context().api.sale(id, std::move(done)); });
}

// Fetches the whole method list each time and takes the first exact name match; a miss records a
// failure and returns a default method.
core::PaymentMethod SaleFlowTest::method(const std::string& name) {
    const auto methods = value<std::vector<core::PaymentMethod>>(
        [&](auto done) { context().api.paymentMethods(std::move(done)); });
    const auto found = std::ranges::find_if(methods, [&](const auto& m) { return m.name == name; });
    if (found == methods.end()) {
        ADD_FAILURE() << "no payment method " << name;
        return {};
    }
    return *found;
}

// Fills the row as the sale screen does: the price parsed from the item's decimal text (0 when
// absent or unreadable), subtotal = quantity × price − discount, e.g. 3 × 19,90 − 2,70 = 57,00; an
// item without a stock figure counts 10 available.
core::CartRow SaleFlowTest::row(const std::string& itemName, double quantity, double discount) {
    const auto items = value<std::vector<core::Item>>(
        [&](auto done) { context().api.items(std::nullopt, std::move(done)); });
    const auto item =
        std::ranges::find_if(items, [&](const core::Item& i) { return i.name == itemName; });
    if (item == items.end()) {
        ADD_FAILURE() << "no catalogue item " << itemName;
        return {};
    }
    const double price = core::parseDecimalText(item->price.value_or("0")).value_or(0);
    return {.name = itemName,
            .quantity = quantity,
            .amount = price,
            .item_id = item->id.value_or(0),
            .item_type = item->type.value_or(""),
            .discount = discount,
            .subtotal = quantity * price - discount,
            .available = item->available.value_or(10),
            .weightScale = item->captureWeightOnScale,
            .items = item->items.value_or(core::Json::array())};
}

// 0 stands for a professional not found, after the failure is recorded.
std::int64_t SaleFlowTest::professionalId(const std::string& name) {
    const auto people = value<std::vector<core::Professional>>(
        [&](auto done) { context().api.professionals(std::move(done)); });
    const auto found = std::ranges::find_if(people, [&](const auto& p) { return p.name == name; });
    if (found == people.end()) {
        ADD_FAILURE() << "no professional " << name;
        return 0;
    }
    return found->id.value_or(0);
}

core::SaleDraft SaleFlowTest::paidDraft(const std::vector<core::CartRow>& rows,
                                        std::int64_t salesman, double generalDiscount,
                                        double change) {
    core::PaymentFigures figures(rows);
    if (generalDiscount > 0) {
        EXPECT_TRUE(figures.applyGeneralDiscount(generalDiscount));
    }
    // The due is rounded to cents before the change is added: 80,00 due with 5 change pays 85,00
    // in cash, written as comma text with two decimals.
    const double due = core::roundToCents(figures.due()) + change;
    EXPECT_TRUE(figures.addPayment(method("Dinheiro"), core::fixedCommaText(due, 2)));
    EXPECT_TRUE(figures.canFinish());
    return core::saleDraft(figures, rows, std::nullopt, cashierId, salesman);
}

std::int64_t SaleFlowTest::post(const core::SaleDraft& draft) {
    // The outcome lives in a shared_ptr the callback owns a copy of, so a callback arriving after
    // the wait gave up still writes to live memory.
    auto outcome = std::make_shared<std::optional<PostOutcome>>();
    controller()->create(draft, [outcome](PostOutcome told) { *outcome = told; });
    EXPECT_TRUE(waitFor([&] { return outcome->has_value(); }, 15000));
    EXPECT_EQ(*outcome, PostOutcome::Posted);
    EXPECT_TRUE(waitFor([&] { return harness->topDialog<PostSaleDialog>() != nullptr; }));
    // The new sale's id is read from the session key the post wrote.
    return harness->session.readInt(core::session_keys::idXML).value_or(-1);
}

void SaleFlowTest::issue(std::int64_t saleId) {
    // The spies exist before emitNfe, so a quick print cannot be missed.
    QSignalSpy printed(controller().get(), &PaymentController::printFinished);
    QSignalSpy sent(controller().get(), &PaymentController::cfeSent);
    controller()->emitNfe(saleId);
    EXPECT_TRUE(waitFor([&] { return printed.count() > 0; }, 15000));
    if (core::sessionCompany(harness->session).value_or(core::Company{}).isUsingSat == true) {
        EXPECT_TRUE(waitFor([&] { return sent.count() > 0; }, 15000));
    }
}

bool SaleFlowTest::waitForNewShell(QWidget* before, int milliseconds) {
    // Succeeds only on a home page other than `before`, so the shell that was already showing does
    // not count.
    return waitFor(
        [&] {
            auto* page = harness->homePage();
            return page && page != before;
        },
        milliseconds);
}

QStringList SaleFlowTest::receiptFiles() const {
    QDir dir(files.filePath("recibos"));
    // Only .prn files, sorted by name.
    return dir.entryList({QStringLiteral("*.prn")}, QDir::Files, QDir::Name);
}

std::vector<core::print::ReceiptLine> SaleFlowTest::receipt(int index) const {
    const QStringList names = receiptFiles();
    // An index out of range records a failure; a file that cannot be opened yields no lines
    // without one.
    if (index < 0 || index >= names.size()) {
        ADD_FAILURE() << "no receipt " << index << " among " << names.size();
        return {};
    }
    QFile file(QDir(files.filePath("recibos")).filePath(names[index]));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return core::print::decodeReceipt(std::span(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
}

std::vector<core::Sale> SaleFlowTest::registerSales() {
    return value<std::vector<core::Sale>>(
        [&](auto done) { context().api.salesOfRegister(cashierId, std::move(done)); });
}

std::string figure(const std::vector<core::print::ReceiptLine>& lines, const std::string& label) {
    // The label gets a trailing blank so "TOTAL" does not match a line whose first word only
    // begins with it; from "TOTAL R$ 80,00" the result is "R$ 80,00".
    const std::string line = lineStartingWith(lines, label + " ");
    const auto at = line.find("R$");
    return at == std::string::npos ? std::string() : line.substr(at);
}

std::string lineStartingWith(const std::vector<core::print::ReceiptLine>& lines,
                             const std::string& label) {
    for (const auto& line : lines) {
        std::string text = line.text();
        // Blank lines are skipped, and leading blanks removed before the label is compared.
        const auto first = text.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        text = text.substr(first);
        if (text.starts_with(label))
            return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    return {};
}

} // namespace pdv::app::sale_flow_test
