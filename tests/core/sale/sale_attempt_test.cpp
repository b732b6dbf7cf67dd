/*
 * Tests the key that names each attempt to post a sale and the checks after a failed post.
 * newSaleAttemptKey draws from a RandomSource, which ScriptedRandom replaces with fixed values so
 * whole keys can be expected, and isSaleAttemptKey decides which texts are keys. postFailure sorts
 * an ApiError into NotSent, Refused or Unknown, the text helpers build the operator's message, and
 * judgeAttemptLookup weighs the backend's answer to a lookup by key.
 */
#include "core/sale/sale_attempt.h"
#include "core/sale/unconfirmed_sale_check.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <vector>

using namespace pdv::core;

namespace {

// Gives its values in turn, again from the first when they run out.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
    // The index wraps with modulo, so {0.5, 0.25} yields 0.5, 0.25, 0.5, 0.25 and so on.
    double nextUnit() override { return values_[next_++ % values_.size()]; }

private:
    std::vector<double> values_;
    std::size_t next_ = 0;
};

TEST(SaleAttemptKey, IsAVersionFourUuidDrawnFromTheSource) {
    const std::regex uuid4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const struct {
        std::vector<double> values;
        const char* key;
    } cases[] = {
        {{0.0}, "00000000-0000-4000-8000-000000000000"},
        {{0.999999}, "ffffffff-ffff-4fff-bfff-ffffffffffff"},
        // A source that strays outside [0, 1) is held to it.
        {{1.5, -2.0}, "ff00ff00-ff00-4f00-bf00-ff00ff00ff00"},
        {{0.5, 0.25}, "80408040-8040-4040-8040-804080408040"},
    };
    // The expected keys show one byte per draw, with 0.5 and 0.25 appearing as 80 and 40. The
    // version digit is forced to 4 and the variant digit into 8 to b, and the out-of-range 1.5 and
    // -2.0 come out as ff and 00.
    for (const auto& c : cases) {
        ScriptedRandom random(c.values);
        const std::string key = newSaleAttemptKey(random);
        EXPECT_EQ(key, c.key);
        EXPECT_TRUE(std::regex_match(key, uuid4)) << key;
        EXPECT_TRUE(isSaleAttemptKey(key));
    }
    StandardRandomSource standard;
    std::set<std::string> keys;
    for (int i = 0; i < 1000; ++i)
        keys.insert(newSaleAttemptKey(standard));
    EXPECT_EQ(keys.size(), 1000u);
}

// In these cases, keys of 1 to 64 letters, digits, hyphens and underscores pass. Empty text, 65
// characters, spaces, slashes, percent signs, line ends and non-ASCII letters fail.
TEST(SaleAttemptKey, OnlyTextsThatTravelUnchangedAreKeys) {
    for (const std::string& key : {std::string("a"), std::string("A-b_9"), std::string(64, 'f')})
        EXPECT_TRUE(isSaleAttemptKey(key)) << key;
    for (const std::string& key :
         {std::string(), std::string(65, 'f'), std::string("a b"), std::string("a/b"),
          std::string("a%20"), std::string("x\r\n"), std::string("ção")})
        EXPECT_FALSE(isSaleAttemptKey(key)) << key;
}

TEST(UnconfirmedSaleCheck, AFailedPostSaysWhetherTheSaleMayBeStored) {
    const struct {
        const char* name;
        ApiError error;
        PostFailure failure;
    } cases[] = {
        {"connection refused", ApiError::network("refused", Delivery::NotSent),
         PostFailure::NotSent},
        {"closed after sending", ApiError::network("closed"), PostFailure::Unknown},
        {"never built", ApiError::invalid("combo"), PostFailure::NotSent},
        {"a refusal with its words", ApiError::serverValue(Json::array({"Caixa fechado"}), 422),
         PostFailure::Refused},
        {"the session ended", ApiError::serverValue(Json::array({"Não autorizado"}), 401),
         PostFailure::Refused},
        {"a refusal without words", ApiError::generic(400), PostFailure::Refused},
        {"an unreadable refusal", ApiError::parse("not JSON", 422), PostFailure::Refused},
        {"an unreadable success", ApiError::parse("no id", 201), PostFailure::Unknown},
        {"the key stored with another body", ApiError::serverValue(Json::array({"x"}), 409),
         PostFailure::Unknown},
        {"the backend's own error", ApiError::generic(500), PostFailure::Refused},
        {"the backend unavailable", ApiError::parse("html", 503), PostFailure::Refused},
        {"a gateway's time-out", ApiError::parse("html", 504), PostFailure::Unknown},
        {"a gateway without the backend's answer", ApiError::generic(502), PostFailure::Unknown},
    };
    // NotSent covers a network error marked NotSent and a request never built. Statuses 400, 401,
    // 422, 500 and 503 are Refused. A connection closed after sending, an unreadable 201, 409, 502
    // and 504 are Unknown.
    for (const auto& c : cases)
        EXPECT_EQ(postFailure(c.error), c.failure) << c.name;

    // What the operator reads says what happened.
    EXPECT_NE(notSentText().find("não foi enviada"), std::string::npos);
    // The amount 45 is formatted with a non-breaking space after the currency sign and a decimal
    // comma.
    EXPECT_NE(
        unconfirmedPostText(ApiError::network("closed"), 45).find("R$\u00A045,00 foi enviada"),
        std::string::npos);
    EXPECT_NE(unconfirmedPostText(ApiError::generic(504), 45).find("não respondeu a tempo"),
              std::string::npos);
    EXPECT_NE(unconfirmedPostText(ApiError::parse("no id", 201), 45).find("não pôde ser lida"),
              std::string::npos);
    EXPECT_NE(interruptedPostText(45).find("O programa foi fechado"), std::string::npos);
}

TEST(UnconfirmedSaleCheck, OffersOnlyTheSaleTheBackendNamesForTheKey) {
    // A lookup for key k1 on an attempt of 45, while sales 25 and 26 were already confirmed by
    // this program.
    const AttemptInFlight attempt{.key = "k1", .startedAt = 1'800'000'000, .total = 45};
    const Sale stored{.id = 27};
    const std::vector<std::int64_t> known = {25, 26};
    using Answer = std::expected<std::optional<Sale>, ApiError>;
    const struct {
        const char* name;
        Answer answer;
        std::optional<std::int64_t> createdAt;
        CheckVerdict verdict;
    } cases[] = {
        {"stored during the attempt", Answer(stored), attempt.startedAt + 1, CheckVerdict::Stored},
        {"stored, the backend's clock a little behind", Answer(stored), attempt.startedAt - 600,
         CheckVerdict::Stored},
        {"stored, no creation time", Answer(stored), std::nullopt, CheckVerdict::Stored},
        {"no sale has the key", Answer(std::nullopt), std::nullopt, CheckVerdict::NotStored},
        {"the backend cannot be asked",
         Answer(std::unexpected(ApiError::network("refused", Delivery::NotSent))), std::nullopt,
         CheckVerdict::CannotAsk},
        {"a sale created long before the attempt", Answer(stored), attempt.startedAt - 3600,
         CheckVerdict::CannotAsk},
        {"a sale this program confirmed before", Answer(Sale{.id = 26}), attempt.startedAt,
         CheckVerdict::CannotAsk},
        {"a sale without an id", Answer(Sale{}), attempt.startedAt, CheckVerdict::CannotAsk},
    };
    // A sale created 600 s before the start is accepted, as is one with no creation time, but one
    // created 3600 s before is not. A sale already known or without an id gives CannotAsk. The
    // result holds a sale only with Stored and a reason only with CannotAsk.
    for (const auto& c : cases) {
        const CheckResult result = judgeAttemptLookup(c.answer, attempt, known, c.createdAt);
        EXPECT_EQ(result.verdict, c.verdict) << c.name;
        EXPECT_EQ(result.sale.has_value(), c.verdict == CheckVerdict::Stored) << c.name;
        EXPECT_EQ(result.reason.empty(), c.verdict != CheckVerdict::CannotAsk) << c.name;
    }
}

} // namespace
