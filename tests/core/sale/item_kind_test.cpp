/*
 * Checks that itemKindOf matches the type text exactly and case-sensitively, so lower-case, empty
 * or missing text is a service, and that isCombo agrees for both Item and CartRow.
 */
#include "core/sale/item_kind.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

TEST(ItemKind, TheTypeTextIsReadOnceAndAnythingElseIsAService) {
    struct Case {
        std::optional<std::string> type;
        ItemKind kind;
    };
    for (const Case& c : {Case{"Product", ItemKind::Product}, Case{"Combo", ItemKind::Combo},
                          Case{"Service", ItemKind::Service}, Case{"combo", ItemKind::Service},
                          Case{"", ItemKind::Service}, Case{std::nullopt, ItemKind::Service}}) {
        EXPECT_EQ(itemKindOf(Item{.type = c.type}), c.kind) << c.type.value_or("(none)");
        EXPECT_EQ(isCombo(Item{.type = c.type}), c.kind == ItemKind::Combo);
        EXPECT_EQ(isCombo(CartRow{.item_type = c.type.value_or("")}), c.kind == ItemKind::Combo);
    }
}

} // namespace
