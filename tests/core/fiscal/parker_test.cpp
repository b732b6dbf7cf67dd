/*
 * Tests parkerFromXml, which turns XML into JSON. Element text becomes a string, an empty element
 * becomes null, repeated siblings become an array, attributes are dropped and keys follow document
 * order. It must refuse ill-formed input with a non-empty message, refuse nesting deeper than
 * maximumXmlDepth, and resolve only the references that name a real character.
 */
#include "core/fiscal/parker.h"
#include "core/fiscal/xml_reading.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

using namespace std::string_literals;

TEST(Parker, TextsStayTextsEmptyIsNullRepeatsBecomeListsAttributesDropped) {
    const auto json =
        parkerFromXml("<Cupom><infCFe versaoDadosEnt=\"0.07\"><dest><CPF></CPF></dest>"
                      "<det nItem=\"1\"><prod><qCom>1.0000</qCom></prod></det>"
                      "<det nItem=\"2\"><prod><qCom>2.0000</qCom></prod></det>"
                      "<total><vNF>25.0</vNF></total><pgto><MP><cMP>Dinheiro</cMP></MP></pgto>"
                      "<empty/></infCFe></Cupom>");
    ASSERT_TRUE(json) << json.error();
    // The root element's name becomes the single top-level key.
    const Json& inf = (*json)["Cupom"]["infCFe"];
    EXPECT_TRUE(inf["dest"]["CPF"].is_null());
    ASSERT_TRUE(inf["det"].is_array());
    EXPECT_EQ(inf["det"].size(), 2u);
    // Numbers stay text: qCom keeps its four decimals exactly as written.
    EXPECT_EQ(inf["det"][1]["prod"]["qCom"], "2.0000");
    EXPECT_EQ(inf["total"]["vNF"], "25.0");
    EXPECT_TRUE(inf["pgto"]["MP"].is_object()) << "a single element stays a map";
    EXPECT_TRUE(inf["empty"].is_null());
    EXPECT_FALSE(inf.contains("versaoDadosEnt"));
    EXPECT_FALSE(inf["det"][0].contains("nItem"));
}

TEST(Parker, KeepsDocumentOrderAndEscapedText) {
    const auto json = parkerFromXml("<a><z>1</z><b>x &amp; y</b><m>3</m></a>");
    ASSERT_TRUE(json);
    // dump compares the whole object, so it also checks that the keys keep the z, b, m document
    // order rather than a sorted order.
    EXPECT_EQ(json->dump(), R"({"a":{"z":"1","b":"x & y","m":"3"}})");
}

TEST(Parker, IllFormedXmlFailsWithAMessage) {
    // Empty input, unclosed and mismatched tags, bare text, an unquoted attribute, two roots, a
    // comment with no element, and bytes that are not valid UTF-8 in text and in an attribute
    // value.
    for (const char* bad : {"", "<a>", "<a></b>", "texto", "<a><b></a>", "<a x=1></a>", "<a/><b/>",
                            "<!-- só -->", "<a>Sal\xE3o</a>", "<a x=\"\xB1\"/>"}) {
        const auto json = parkerFromXml(bad);
        EXPECT_FALSE(json) << bad;
        // Guarded so that a wrongly accepted input reports the failure above instead of calling
        // error() on a value.
        if (!json) {
            EXPECT_FALSE(json.error().empty());
        }
    }
}

TEST(Parker, NestingBeyondTheLimitFailsInsteadOfExhaustingTheStack) {
    // Builds the given number of opening tags and then as many closing tags: a well-formed chain
    // of that depth.
    const auto nested = [](std::size_t levels) {
        std::string xml;
        for (std::size_t i = 0; i < levels; ++i) {
            xml += "<a>";
        }
        for (std::size_t i = 0; i < levels; ++i) {
            xml += "</a>";
        }
        return xml;
    };
    // Exactly maximumXmlDepth levels must still parse; one more level must fail.
    const auto atLimit = parkerFromXml(nested(maximumXmlDepth));
    ASSERT_TRUE(atLimit) << atLimit.error();
    // 100000 levels checks that very deep input is refused with the depth message as well.
    for (const std::size_t levels : {maximumXmlDepth + 1, std::size_t{100'000}}) {
        const auto json = parkerFromXml(nested(levels));
        ASSERT_FALSE(json) << levels;
        // The error must be the nesting one, found by this word in the message.
        EXPECT_NE(json.error().find("aninhado"), std::string::npos) << json.error();
    }
}

TEST(Parker, CharacterReferencesNeverCutATextShort) {
    const auto json = parkerFromXml("<a><b>Pomada&#0; Modeladora &amp; &#x43;era</b>"
                                    "<c>&foo; &#xD800; &#1114112; x &lt; y</c>"
                                    "<d><![CDATA[&amp;]]></d></a>");
    ASSERT_TRUE(json) << json.error();
    // &#0; resolves to a NUL kept inside the string, hence the s literal; the text goes on past
    // it, and &#x43; becomes C.
    EXPECT_EQ((*json)["a"]["b"], "Pomada\0 Modeladora & Cera"s);
    // &#xD800; is a surrogate and &#1114112; is past U+10FFFF, so neither names a character; &foo;
    // is an undefined entity.
    EXPECT_EQ((*json)["a"]["c"], "&foo; &#xD800; &#1114112; x < y")
        << "references to no character stay as written";
    EXPECT_EQ((*json)["a"]["d"], "&amp;") << "CDATA is taken as written";
}

} // namespace
} // namespace pdv::core
