/*
 * Tests how backend answers are read: readJsonText parses text into a document after checking
 * nesting depth, failureFromAnswer turns a failed HttpResponse into an ApiError, serverMessage
 * pulls the backend's own texts out of an error, and readAnswerDocument reads a body in form U or
 * form D. The cases cover the nesting limit, text that is not JSON, a body of megabytes, missing
 * or null error keys, Latin-1 bodies and the two ways a response can be passed.
 */
#include "core/api/answer_reading.h"
#include "core/models/element_reader.h"
#include "core/models/item.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>

using namespace pdv::core;

namespace {
// Gives levels opening brackets followed by as many closing ones, a valid array nested levels
// deep.
std::string nested(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}
} // namespace

TEST(ReadJsonText, RefusesDeepNestingBeforeReadingAndAcceptsTheLimit) {
    // Exactly maxJsonNesting levels parse and one more fails; a million unmatched braces fail as
    // well, refused by the depth count before any parsing.
    EXPECT_TRUE(readJsonText(nested(maxJsonNesting)).has_value());
    EXPECT_FALSE(readJsonText(nested(maxJsonNesting + 1)).has_value());
    EXPECT_FALSE(readJsonText(std::string(1'000'000, '{')).has_value());
    // Brackets inside texts, escaped quotes included, are not nesting.
    const std::string text = "{\"a\":\"\\\"" + std::string(2000, '[') + "\"}";
    EXPECT_TRUE(readJsonText(text).has_value());
}

TEST(ReadJsonText, FailsOnTextsThatAreNotJson) {
    // Empty text, HTML, a cut-off object, the byte 0xFF, which is not valid UTF-8, and a partial
    // literal all fail.
    for (const char* text : {"", "<html>502</html>", "{\"a\":", "{\"a\":\"\xFF\"}", "nul"}) {
        EXPECT_FALSE(readJsonText(text).has_value()) << text;
    }
}

TEST(ReadJsonText, ReadsMegabytesOfData) {
    // Two hundred thousand small objects, several megabytes of text, must parse into one array of
    // that size; the last comma is overwritten with the closing bracket.
    std::string text = "[";
    for (int i = 0; i < 200000; ++i) {
        text += "{\"id\":" + std::to_string(i) + "},";
    }
    text.back() = ']';
    auto value = readJsonText(text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->size(), 200000u);
}

TEST(FailureFromAnswer, TakesTheErrorKeyOrFallsBackToGenericOrParse) {
    const struct {
        const char* name;
        std::string body;
        const char* key;
        ApiError::Kind kind;
        Json value;
    } cases[] = {
        {"list of texts", R"({"messages":["Senha invalida"]})", "messages",
         ApiError::Kind::ServerValue, Json::array({"Senha invalida"})},
        {"one text under another key", R"({"message":"x","messages":"y"})", "message",
         ApiError::Kind::ServerValue, "x"},
        {"key missing", R"({"errors":["x"]})", "messages", ApiError::Kind::Generic, nullptr},
        {"key null", R"({"messages":null})", "messages", ApiError::Kind::Generic, nullptr},
        {"body a list", R"(["x"])", "messages", ApiError::Kind::Generic, nullptr},
        {"not JSON", "Internal Server Error", "messages", ApiError::Kind::Parse, nullptr},
        {"empty body", "", "messages", ApiError::Kind::Parse, nullptr},
    };
    // A parsed object with a non-null value under the key gives ServerValue with that value as is,
    // list or text. A missing or null key, or a body that is not an object, gives Generic with a
    // null value, and text that does not parse gives Parse. The status is kept in every case.
    for (const auto& c : cases) {
        const ApiError error = failureFromAnswer(HttpResponse{422, {}, c.body}, c.key);
        EXPECT_EQ(error.kind, c.kind) << c.name;
        EXPECT_EQ(error.value, c.value) << c.name;
        EXPECT_EQ(error.status, 422) << c.name;
    }
}

TEST(FailureFromAnswer, ReadsErrorBodiesInFormD) {
    // Without a charset the body is read as Latin-1, so byte 0xE1 becomes á; with charset=utf-8
    // the letter already in UTF-8 is kept.
    const HttpResponse latin1{400, {}, "{\"messages\":\"Usu\xE1rio\"}"};
    EXPECT_EQ(failureFromAnswer(latin1, "messages").value, "Usuário");
    const HttpResponse utf8{
        400, {{"Content-Type", "application/json; charset=utf-8"}}, "{\"messages\":\"Usuário\"}"};
    EXPECT_EQ(failureFromAnswer(utf8, "messages").value, "Usuário");
}

TEST(ServerMessage, GivesTheBackendsOwnTextsOnlyForAServerValue) {
    const struct {
        ApiError error;
        std::optional<std::string> message;
    } cases[] = {
        {ApiError::serverValue(Json("CPF já cadastrado"), 422), "CPF já cadastrado"},
        {ApiError::serverValue(Json::parse(R"(["Nome obrigatório", 5, "CEP inválido"])"), 422),
         "Nome obrigatório\nCEP inválido"},
        {ApiError::serverValue(Json::parse(R"(["", null])"), 422), std::nullopt},
        {ApiError::serverValue(Json::parse(R"({"cpf": "duplicado"})"), 422), std::nullopt},
        {ApiError::generic(500), std::nullopt},
        {ApiError::network("Connection refused"), std::nullopt},
        {ApiError::invalid("nothing sent"), std::nullopt},
    };
    // A text value is returned as is; from a list only non-empty texts are kept, joined by a
    // newline, and nullopt comes back when none remain. Objects and errors of other kinds give
    // nullopt.
    for (const auto& c : cases)
        EXPECT_EQ(serverMessage(c.error), c.message) << c.error.describe();
}

TEST(ReadAnswerDocument, TakingTheBodyOverReadsAsReadingACopyDoes) {
    const struct {
        const char* name;
        std::string body;
        BodyForm form;
        std::optional<std::string> text; // the value under "name"; nullopt: a parse error
    } cases[] = {
        {"form U", R"({"name":"Escova"})", BodyForm::U, "Escova"},
        {"form U with the spare room",
         [] {
             std::string body = R"({"name":"Escova"})";
             body.reserve(body.size() + bodySpareRoom);
             return body;
         }(),
         BodyForm::U, "Escova"},
        {"form D decodes Latin-1", "{\"name\":\"Pente m\xE9\x64io\"}", BodyForm::D, "Pente médio"},
        {"not JSON", "<html>", BodyForm::U, std::nullopt},
        {"cut short", R"({"name":"Esc)", BodyForm::U, std::nullopt},
    };
    // Each body is read once from a const response and once from a moved one, and both must agree.
    // The spare room case reserves capacity beyond the body, and the form D body writes \xE9 then
    // \x64, because \xE9d would be read as one longer hex escape. A parse failure keeps the
    // response's status, 200.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResponse response{200, {}, c.body};
        const auto copied = readAnswerDocument(std::as_const(response), c.form);
        const auto taken = readAnswerDocument(std::move(response), c.form);
        ASSERT_EQ(bool(copied), bool(taken));
        if (!c.text) {
            ASSERT_FALSE(taken);
            EXPECT_EQ(taken.error().kind, ApiError::Kind::Parse);
            EXPECT_EQ(taken.error().status, 200);
            continue;
        }
        ASSERT_TRUE(taken);
        EXPECT_EQ(recordFromElement<Item>(taken->root()).name, *c.text);
    }
}
