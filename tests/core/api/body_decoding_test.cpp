/*
 * Tests the two helpers that turn response bytes into text. charsetParameter pulls the charset out
 * of a Content-Type value, lowercased and freed of spaces and quotes, and gives nullopt when there
 * is none. decodeBody reads the body as UTF-8 in form U whatever is declared. In form D it follows
 * the charset, and falls back to ISO-8859-1 when none is declared or the named one is not known.
 */
#include "core/api/body_decoding.h"

#include <gtest/gtest.h>

using namespace pdv::core;

TEST(CharsetParameter, ReadsTheParameterWhateverItsCaseSpacingOrQuotes) {
    const struct {
        const char* contentType;
        std::optional<std::string> charset;
    } cases[] = {
        {"application/json", std::nullopt},
        {"application/json; charset=utf-8", "utf-8"},
        {"application/json;charset=UTF-8", "utf-8"},
        {"application/json; Charset = \"ISO-8859-1\" ", "iso-8859-1"},
        {"text/plain; format=flowed; charset=windows-1252", "windows-1252"},
        {"application/json; boundary=x", std::nullopt},
    };
    // The parameter is matched by name, so it need not come first, and another parameter such as
    // boundary=x yields no charset.
    for (const auto& c : cases) {
        EXPECT_EQ(charsetParameter(c.contentType), c.charset) << c.contentType;
    }
}

TEST(DecodeBody, FormUReadsUtf8WhateverIsDeclaredAndFormDFollowsTheCharset) {
    const std::string utf8 = "{\"n\":\"Jos\xC3\xA9\"}";
    const std::string latin1 = "{\"n\":\"Jos\xE9\"}";
    const std::string expected = "{\"n\":\"José\"}";
    const struct {
        const char* name;
        std::string body;
        std::optional<std::string> contentType;
        BodyForm form;
        std::string text;
    } cases[] = {
        {"U, no charset", utf8, std::nullopt, BodyForm::U, expected},
        {"U, latin1 declared", utf8, "application/json; charset=iso-8859-1", BodyForm::U, expected},
        {"D, utf-8 declared", utf8, "application/json; charset=utf-8", BodyForm::D, expected},
        {"D, no charset reads ISO-8859-1", latin1, "application/json", BodyForm::D, expected},
        {"D, no header reads ISO-8859-1", latin1, std::nullopt, BodyForm::D, expected},
        {"D, utf-8 bytes without charset", utf8, "application/json", BodyForm::D,
         "{\"n\":\"JosÃ©\"}"},
        {"D, latin1 alias", latin1, "application/json; charset=latin1", BodyForm::D, expected},
        {"D, unknown charset reads ISO-8859-1", latin1, "application/json; charset=koi8-r",
         BodyForm::D, expected},
        {"D, windows-1252 euro and quotes", "\x80 \x93ok\x94", "text/plain; charset=windows-1252",
         BodyForm::D, "€ “ok”"},
        {"D, ISO-8859-1 keeps C1 bytes", "\x80", "text/plain; charset=ISO-8859-1", BodyForm::D,
         "\xC2\x80"},
        {"D, US-ASCII high byte", "a\xE9", "text/plain; charset=us-ascii", BodyForm::D,
         "a\xEF\xBF\xBD"},
    };
    // Form D without a charset reads each UTF-8 byte as its own ISO-8859-1 character, which is why
    // the two-byte é comes out as two characters. windows-1252 maps 0x80 to 0x9F to signs such as
    // the euro and curly quotes. ISO-8859-1 keeps 0x80 as U+0080, which is two bytes in UTF-8.
    // US-ASCII turns a high byte into the replacement character.
    for (const auto& c : cases) {
        HttpResponse response{200, {}, c.body};
        if (c.contentType) {
            // The header name is lowercase here, while the other fixtures use Content-Type, so the
            // lookup ignores case.
            response.headers.push_back({"content-type", *c.contentType});
        }
        EXPECT_EQ(decodeBody(response, c.form), c.text) << c.name;
    }
}
