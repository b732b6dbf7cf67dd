// A session that ends while the shell is open (the password was changed elsewhere): the sign-in
// opens over the shell, and signing in again as the same operator and unit gives back the screen
// and its cart; another operator gets a new shell, and the cart stays in its own journal.
#include "app/components/labelled_text_field.h"
#include "app/components/progress_button.h"
#include "app/views/sale/cart_table_model.h"
#include "app/views/sale/sale_in_progress.h"
#include "app/views/sale/sales_page.h"
#include "app/views/shell/company_selection_dialog.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/session_expired_dialog.h"
#include "core/sale/sale_journal_file.h"
#include "support/app_harness.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;

namespace {

// A request of its own to the sandbox (another computer, as far as the program knows).
QJsonDocument elsewhere(AppHarness& harness, const QString& path, const QByteArray& body,
                        const QByteArray& token = {}) {
    // A manager of its own, separate from the program's, so the sandbox sees this as an unrelated
    // client.
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(harness.sandbox.baseUrl() + path)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("X-Company-Id", "1");
    if (!token.isEmpty())
        request.setRawHeader("Authorization", token);
    // The local event loop runs until the reply finishes, which makes the call synchronous for the
    // caller while Qt still processes the network traffic.
    QNetworkReply* reply = manager.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // A body that is not JSON gives a null document, and reading fields from it then yields empty
    // values.
    const auto answer = QJsonDocument::fromJson(reply->readAll());
    reply->deleteLater();
    return answer;
}

// The cashier changes the password on another computer: every other sign-in of theirs ends.
void changePasswordElsewhere(AppHarness& harness) {
    const auto signedIn = elsewhere(harness, "/auth/v1/signin",
                                    R"({"email":"caixa@kavrin.com.br","password":"kavrin123"})");
    // The token sits at content.user.token; if that path is absent the string is empty, and the
    // assertion below stops the test there.
    const QByteArray token = signedIn["content"]["user"]["token"].toString().toUtf8();
    ASSERT_FALSE(token.isEmpty());
    // The change is signed with the fresh token. Its answer is not checked, because the test
    // relies on the program's next signed call being refused.
    elsewhere(harness, "/private/v1/users/change_password",
              R"({"password":"kavrin123","new_password":"outra2024"})", token);
}

SalesPage* cashierWithACart(AppHarness& harness) {
    auto* home = harness.signInToShell(QStringLiteral("caixa@kavrin.com.br"));
    // Returns null when the shell does not open on a SalesPage, when the catalogue never loads or
    // when the sale stays locked, so callers need only one assertion.
    auto* page = home ? qobject_cast<SalesPage*>(home->currentScreen()) : nullptr;
    if (!page || !waitFor([&] {
            return !page->cardProducts().empty() && !page->saleInProgress()->isLocked();
        }))
        return nullptr;
    page->tapQuickItem(0);
    page->handleSelectedCustomer(101, QStringLiteral("Mariana Conceição"));
    // One quick item and one customer must leave exactly one row; any other count gives null.
    return page->cartModel()->rowCount() == 1 ? page : nullptr;
}

SessionExpiredDialog* endTheSession(AppHarness& harness, SalesPage* page) {
    changePasswordElsewhere(harness);
    // Used only as a call signed with the old token: the backend refuses it, and that refusal
    // opens the dialog.
    page->checkRegister(); // any signed call
    // The result of waitFor is ignored here; a missing dialog comes back as null and the caller's
    // assertion reports it.
    waitFor([&] { return harness.topDialog<SessionExpiredDialog>() != nullptr; });
    return harness.topDialog<SessionExpiredDialog>();
}

void signInAgain(SessionExpiredDialog* dialog, const QString& email, const QString& password) {
    dialog->emailField()->setText(email);
    dialog->passwordField()->setText(password);
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
}

} // namespace

TEST(SessionExpiry, SignedInAgainTheSameOperatorFindsTheScreenAndTheCartAsTheyWere) {
    AppHarness harness;
    // QPointer becomes null if the page is deleted, so the later checks detect a rebuilt screen
    // instead of reading freed memory.
    QPointer<SalesPage> page = cashierWithACart(harness);
    ASSERT_TRUE(page);
    QPointer<HomePage> home = harness.homePage();
    const auto cart = page->cartInProgress();

    QPointer<SessionExpiredDialog> dialog = endTheSession(harness, page);
    ASSERT_TRUE(dialog) << "a refused signed call opens the sign-in over the shell";
    EXPECT_EQ(dialog->message(), "Sua sessão expirou. Entre novamente.");
    EXPECT_EQ(harness.homePage(), home) << "the shell stays beneath";
    // A second refused call while the dialog is open must not stack another sign-in: the count
    // stays at one.
    page->fetchCatalogue();
    settle();
    EXPECT_EQ(harness.navigator().dialogCount(), 1) << "one sign-in, however many refusals";
    QTest::keyClick(dialog, Qt::Key_Escape);
    // Escape does not close this dialog; only a successful sign-in does.
    EXPECT_FALSE(dialog->isFinished()) << "the session must be renewed";

    signInAgain(dialog, "caixa@kavrin.com.br", "kavrin123");
    // The old password is now refused, so the dialog shows the failure and stays open.
    ASSERT_TRUE(waitFor([&] { return !dialog->failureText().isEmpty(); }));
    EXPECT_EQ(dialog->failureText(), "Email e/ou senha inválido");

    signInAgain(dialog, "caixa@kavrin.com.br", "outra2024");
    // A finished dialog may already be deleted, hence the check on the null QPointer as well as on
    // isFinished.
    ASSERT_TRUE(waitFor([&] { return !dialog || dialog->isFinished(); }));
    EXPECT_EQ(harness.homePage(), home);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->cartInProgress(), cart) << "the cart is as it was";
    page->checkRegister();
    // Waiting until no request is pending lets any refusal of the new token surface before the
    // dialog is looked for.
    ASSERT_TRUE(waitFor([&] { return harness.http.pending == 0; }));
    settle();
    EXPECT_FALSE(harness.topDialog<SessionExpiredDialog>()) << "the new session opens the backend";
}

TEST(SessionExpiry, AnotherOperatorGetsANewShellAndTheCartStaysInItsJournal) {
    AppHarness harness;
    QPointer<SalesPage> page = cashierWithACart(harness);
    ASSERT_TRUE(page);
    QPointer<HomePage> home = harness.homePage();
    const auto cart = page->cartInProgress();
    auto* dialog = endTheSession(harness, page);
    ASSERT_TRUE(dialog);

    signInAgain(dialog, "operador@kavrin.com.br", "kavrin123");
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<CompanySelectionDialog>() != nullptr; }));
    // Signing in as a different operator removes the cashier's shell before the unit is even
    // chosen.
    EXPECT_TRUE(!home) << "the cashier's shell is gone";
    QTest::mouseClick(harness.topDialog<CompanySelectionDialog>()->companyButtons().front(),
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] {
            // All three conditions must hold, so that the new shell's own start-up requests have
            // finished before its cart is read.
            return harness.homePage() != nullptr &&
                   harness.topDialog<CompanySelectionDialog>() == nullptr &&
                   harness.http.pending == 0;
        },
        10000));
    auto* fresh = qobject_cast<SalesPage*>(harness.homePage()->currentScreen());
    ASSERT_TRUE(fresh);
    settle();
    EXPECT_EQ(fresh->cartModel()->rowCount(), 0) << "nothing of the cashier's cart";

    // The cashier's cart waits in the cashier's journal for the cashier.
    const pdv::core::SaleJournalFolder journals(
        harness.folder.filePath("dados/journal").toStdString());
    // The journal folder under the harness's folder still holds the cart as it was before the
    // session ended.
    EXPECT_EQ(journals.load(2, 1).cart, cart);
}
