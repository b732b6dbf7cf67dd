/*
 * Tests XmlDocumentWriter, which turns a JSON tree into XML text. An object with name and optional
 * text, children and attrs becomes an element, an array becomes its items in order, a scalar
 * becomes its text and null becomes nothing. The tests also check that markup is escaped in text
 * and in attributes, and that characters XML cannot hold are dropped or replaced so that the
 * result parses.
 */
#include "core/fiscal/xml_document_writer.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace pdv::core {
namespace {

// A bare element with only a name, which is written as an empty element.
Json node(const char* name) {
    return Json{{"name", name}};
}

TEST(XmlWriter, WritesNodesListsAndScalarsAsTheTableSays) {
    struct Case {
        const char* label;
        Json value;
        const char* xml;
    };
    // Text takes precedence, so children are ignored when text is present; a real keeps at least
    // one decimal, so 25.0 is not written as 25.
    const Case cases[] = {
        {"empty element is never self-closed", node("dest"), "<dest></dest>"},
        {"null text and null children give an empty element",
         Json{{"name", "CPF"}, {"text", nullptr}, {"children", nullptr}}, "<CPF></CPF>"},
        {"text wins over children", Json{{"name", "a"}, {"text", "x"}, {"children", node("b")}},
         "<a>x</a>"},
        {"one child node", Json{{"name", "a"}, {"children", node("b")}}, "<a><b></b></a>"},
        {"list of children in order",
         Json{{"name", "a"}, {"children", Json::array({node("b"), node("c")})}},
         "<a><b></b><c></c></a>"},
        {"integer text", Json{{"name", "cProd"}, {"text", 42}}, "<cProd>42</cProd>"},
        {"real text in Plain form", Json{{"name", "vNF"}, {"text", 25.0}}, "<vNF>25.0</vNF>"},
        {"real with decimals", Json{{"name", "v"}, {"text", 12.5}}, "<v>12.5</v>"},
        {"top-level list", Json::array({node("a"), node("b")}), "<a></a><b></b>"},
        {"scalar", Json("t"), "t"},
        {"null", Json(nullptr), ""},
        {"attributes in insertion order",
         Json{{"name", "det"}, {"attrs", Json{{"nItem", 1}, {"z", "a"}}}},
         "<det nItem=\"1\" z=\"a\"></det>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlDocumentWriter::hashToXmlString(c.value), c.xml) << c.label;
    }
}

TEST(XmlWriter, EscapesMarkupInTextAndAttributes) {
    // In text only &, < and > are escaped and the quote stays; in attributes the quote becomes
    // &quot; as well.
    const Json product{{"name", "xProd"}, {"text", "Shampoo & Condicionador <2> \"top\""}};
    EXPECT_EQ(XmlDocumentWriter::hashToXmlString(product),
              "<xProd>Shampoo &amp; Condicionador &lt;2&gt; \"top\"</xProd>");
    EXPECT_EQ(XmlDocumentWriter::parseAttrs(Json{{"a", "x\"<&>y"}}),
              " a=\"x&quot;&lt;&amp;&gt;y\"");
    // parseAttrs gives nothing for any value that is not an object.
    EXPECT_EQ(XmlDocumentWriter::parseAttrs(Json("not a map")), "");
    EXPECT_EQ(XmlDocumentWriter::parseAttrs(Json::array({1, 2})), "");
}

TEST(XmlWriter, KeepsAccentsAndNeverEmitsIllFormedXml) {
    // Control characters, an invalid byte, a cut UTF-8 sequence and a noncharacter, next to a tab
    // that XML allows.
    const std::string hostile = std::string("VENDA BALCÃO") + '\x01' + "\x0b" + "\xff" +
                                "\xc3" /* cut sequence */ + "\xef\xbf\xbf" /* U+FFFF */ + "\tfim";
    const std::string xml = XmlDocumentWriter::hashToXmlString(
        Json{{"name", "CFe"}, {"children", Json{{"name", "xNome"}, {"text", hostile}}}});
    // Of the five bad inputs only two U+FFFD replacements remain, while the accented text and the
    // tab pass through unchanged.
    EXPECT_EQ(xml, "<CFe><xNome>VENDA BALCÃO\xEF\xBF\xBD\xEF\xBF\xBD\tfim</xNome></CFe>");
    pugi::xml_document document;
    // Parsing with pugixml confirms that the result is well-formed.
    EXPECT_TRUE(document.load_string(xml.c_str()));
    EXPECT_STREQ(document.child("CFe").child("xNome").text().get(),
                 "VENDA BALCÃO\uFFFD\uFFFD\tfim");
}

} // namespace
} // namespace pdv::core
