/*
 * Tests three things: the five-digit session number drawn from a random source, how a device
 * reply's pipe-separated parts are named by position and checked for their count against the reply
 * code, and the UTF-8 check on text.
 */
#include "core/sat/sat_reply.h"
#include "core/sat/session_number.h"
#include "core/text/utf8.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace pdv::core {
namespace {

// A random source that always returns the same value, so the number drawn for a given unit value
// can be checked exactly.
class FixedRandom : public RandomSource {
public:
    explicit FixedRandom(double value) : value_(value) {}
    double nextUnit() override { return value_; }

private:
    double value_;
};

TEST(SessionNumber, AlwaysFiveDigits) {
    struct Case {
        double r;
        int number;
    };
    // The cases fit 10000 plus the value times 90000 with the whole part kept: 0.5 gives 55000,
    // and the largest value below 1 gives 99999.99, kept as 99999. Values of 1 stay at 99999, and
    // negative or NaN values fall to 10000.
    const Case cases[] = {
        {0.0, 10000}, {0.5, 55000},  {std::nextafter(1.0, 0.0), 99999},
        {1.0, 99999}, {-0.5, 10000}, {std::numeric_limits<double>::quiet_NaN(), 10000}};
    for (const auto& c : cases) {
        FixedRandom random(c.r);
        EXPECT_EQ(drawSessionNumber(random), c.number) << c.r;
    }
    StandardRandomSource random;
    // A thousand draws from the standard source must all stay in the five-digit range.
    for (int i = 0; i < 1000; ++i) {
        const int number = drawSessionNumber(random);
        ASSERT_GE(number, 10000);
        ASSERT_LE(number, 99999);
    }
}

TEST(SatReply, NamesThePartsByPosition) {
    // A reply with fewer parts than the full list is named only as far as it goes. Six parts give
    // six fields, the trailing empty parts included.
    const SatReply refusal = parseSatReply("12345|06001|0000|Código de ativação inválido.||");
    EXPECT_EQ(refusal.size(), 6u);
    EXPECT_EQ(refusal["mensagem"], "Código de ativação inválido.");
    EXPECT_EQ(refusal["mensagemSEFAZ"], "");
    EXPECT_FALSE(refusal.contains("arquivoCFeBase64"));

    const SatReply success = parseSatReply("1|06000|0000|ok|||QUJD|20261216103005|CFe1|10.00||QR");
    ASSERT_EQ(success.size(), 12u);
    int position = 0;
    for (const auto& [name, value] : success.items()) {
        EXPECT_EQ(name, satReplyFields[position++]);
    }
    EXPECT_EQ(success["assinaturaQRCODE"], "QR");

    // An empty reply still yields one field, the session number, with empty text.
    EXPECT_EQ(parseSatReply("").dump(), R"({"numeroSessao":""})");

    std::size_t dropped = 0;
    // Fourteen parts against twelve names: the last two parts are dropped and counted through the
    // optional out-parameter.
    const SatReply longer = parseSatReply("1|2|3|4|5|6|7|8|9|10|11|12|13|14", &dropped);
    EXPECT_EQ(longer.size(), 12u);
    EXPECT_EQ(longer["assinaturaQRCODE"], "12");
    EXPECT_EQ(dropped, 2u);
}

TEST(SatReply, EachCodeHasItsNumberOfFields) {
    struct Case {
        const char* reply;
        bool accepted;
    };
    // For 06000 and 07000, twelve parts pass and eleven, thirteen or six do not. For 06010, six
    // pass and seven do not. 06001 passes with four parts, and the empty reply passes too.
    const Case cases[] = {
        {"1|06000|0000|ok|||QUJD|20261216103005|CFe1|10.00||QR", true},
        {"1|07000|0000|ok|||QUJD|20261216103005|CFe1|10.00||QR", true},
        {"1|06000|0000|ok|||QUJD|20261216103005|CFe1|10.00|1|2|QR", false},
        {"1|06000|0000|ok|||QUJD|20261216103005|CFe1|10.00|", false},
        {"1|06000|0000|ok||", false},
        {"1|06010|1999|Rejeição||", true},
        {"1|06010|1999|Rejeição|a|b|QUJD", false},
        {"1|06001|0000|Código inválido", true},
        {"", true},
    };
    for (const auto& c : cases) {
        const auto reply = readSatReply(c.reply);
        EXPECT_EQ(reply.has_value(), c.accepted) << c.reply;
        if (c.accepted) {
            // An accepted reply is named exactly as parseSatReply names it; a refused one carries
            // an error text that mentions "campos".
            EXPECT_EQ(reply->dump(), parseSatReply(c.reply).dump()) << c.reply;
        } else {
            EXPECT_NE(reply.error().find("campos"), std::string::npos) << reply.error();
        }
    }
}

TEST(SatReply, Utf8Check) {
    EXPECT_TRUE(isValidUtf8("Emitido com sucesso + conteúdo notas."));
    // Each of these malformed byte strings must be refused, while the accented text above passes.
    for (const char* bad : {"\xff", "a\xc3", "\xed\xa0\x80", "\xc0\xaf", "\xf8\x88\x80\x80\x80"}) {
        EXPECT_FALSE(isValidUtf8(bad)) << bad;
    }
}

} // namespace
} // namespace pdv::core
