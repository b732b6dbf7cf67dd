#pragma once

#include "app/navigation/message_dialog.h"
#include "app/navigation/success_card.h"
#include "app/views/customers/customer_form_dialog.h"
#include "core/api/api_service.h"
#include "support/app_harness.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace pdv::app::test_support {

// The whole program signed in to unit 1 against its own sandbox, for the customer screens.
class CustomerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.sandbox.isRunning()) << harness.sandbox.error().toStdString();
        home = harness.signInToShell("caixa@kavrin.com.br");
        ASSERT_NE(home, nullptr);
    }

    // Opens the form over the shell and waits for its state and channel lists.
    CustomerFormDialog* openForm(std::optional<core::Customer> customer = std::nullopt) {
        auto* form = new CustomerFormDialog(harness.context(), std::move(customer));
        harness.navigator().push(form);
        EXPECT_TRUE(waitFor(
            [&] { return form->stateField()->count() > 0 && form->channelField()->count() > 0; }));
        return form;
    }

    // The customers the backend finds for `search` (waits for the answer).
    std::vector<core::Customer> find(const std::string& search) {
        std::optional<core::ApiResult<std::vector<core::Customer>>> answer;
        harness.context().api.customers(search, [&](auto result) { answer = std::move(result); });
        EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
        return answer && *answer ? **answer : std::vector<core::Customer>{};
    }

    // Picks the item of a drop-down whose text is `text`, as the operator does.
    static void choose(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    MessageDialog* errorDialog() { return harness.topDialog<MessageDialog>(); }

    AppHarness harness;
    HomePage* home = nullptr;
};

} // namespace pdv::app::test_support
