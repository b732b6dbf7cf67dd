#include "app/navigation/message_dialog.h"
#include "app/views/home/custom_footer.h"
#include "app/views/home/home_page.h"
#include "app/views/home/top_bar.h"
#include "app/views/login/login_page.h"
#include "app/views/set_company/company_selection_dialog.h"
#include "core/api/api_service.h"
#include "core/session/session_keys.h"
#include "support/app_harness.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
namespace keys = pdv::core::session_keys;

TEST(CompanySwitch, UpdatesTheFooterTheBarAndTheNextRequestsHeaders) {
    AppHarness harness;
    const auto tokenBefore = [&] {
        harness.submitSignIn("operador@kavrin.com.br", "kavrin123");
        waitFor([&] { return harness.topDialog<CompanySelectionDialog>() != nullptr; });
        return harness.session.readText(keys::authToken).value_or("");
    }();
    auto* dialog = harness.topDialog<CompanySelectionDialog>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->companyButtons()[1], Qt::LeftButton); // Kavrin Barbearia Centro
    ASSERT_TRUE(waitFor([&] { return harness.homePage() != nullptr; }, 10000));
    auto* home = harness.homePage();
    EXPECT_EQ(home->selectedIndex(), 0);
    EXPECT_EQ(home->footer()->unitText(), "Unidade: Kavrin Barbearia Centro");
    EXPECT_EQ(home->topBar()->background(), QColor("#7A1F5C"));
    EXPECT_EQ(home->topBar()->iconColor(), QColor(Qt::white));

    const auto switches = harness.http.matching("/users/change_company");
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(headerValue(switches[0], "X-Company-Id"), "2"); // the new unit with the old token
    EXPECT_EQ(headerValue(switches[0], "Authorization"), tokenBefore);
    const auto tokenAfter = harness.session.readText(keys::authToken).value_or("");
    EXPECT_NE(tokenAfter, tokenBefore);

    bool answered = false;
    harness.context().api.getProfessionals([&](auto result) { answered = result.has_value(); });
    ASSERT_TRUE(waitFor([&] { return answered; }));
    // The shell's own loads may still be going out: take the last request of this call's path.
    const auto lists = harness.http.matching("/private/v1/users/list");
    ASSERT_FALSE(lists.empty());
    const auto& next = lists.back();
    EXPECT_EQ(headerValue(next, "X-Company-Id"), "2");
    EXPECT_EQ(headerValue(next, "Authorization"), tokenAfter);
}

TEST(CompanySwitch, AFailedSwitchSaysSoAndLeavesTheOperatorOnTheSignInScreen) {
    AppHarness harness;
    harness.submitSignIn("operador@kavrin.com.br", "kavrin123");
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<CompanySelectionDialog>() != nullptr; }));
    ASSERT_TRUE(harness.sandbox.failNext("POST", "/private/v1/users/change_company", 500,
                                         R"({"messages":["falhou"]})"));
    QTest::mouseClick(harness.topDialog<CompanySelectionDialog>()->companyButtons()[1],
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return harness.topDialog<MessageDialog>() != nullptr; }));
    auto* error = harness.topDialog<MessageDialog>();
    EXPECT_EQ(error->title(), "Erro");
    EXPECT_EQ(error->text(), "Não foi possível selecionar a unidade! Tente novamente!");
    EXPECT_EQ(error->button()->text(), "Fechar");
    EXPECT_NE(harness.loginPage(), nullptr);
    EXPECT_EQ(harness.session.readInt(keys::companyId), 2); // the chosen unit, old token
}
