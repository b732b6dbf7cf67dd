/*
 * Checks inertHistoryHtml, which rewrites the backend's history fragments so that only formatting
 * tags and text remain. Each case pairs an input with its exact output: attributes are removed,
 * images and link and base elements vanish, anchors are unwrapped to their text, and script,
 * style, iframe and object elements go together with their content.
 */
#include "core/agenda/history_html.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

TEST(HistoryHtml, KeepsStylingAndDropsEverythingThatCouldLoadFollowOrRun) {
    struct Case {
        const char* name;
        std::string_view html;
        std::string_view inert;
    };
    // Quoted attribute values are read, so a > inside quotes does not end the tag; a < that opens
    // no tag becomes &lt;, a tag left open at the end is cut, and an unclosed script drops
    // everything after it. Tag names come out in lower case and <br/> as <br>.
    const Case cases[] = {
        {"the backend's own fragment passes",
         "<p><b>Status</b>: de <i>Agendado</i> para <i>Confirmado</i></p>",
         "<p><b>Status</b>: de <i>Agendado</i> para <i>Confirmado</i></p>"},
        {"line breaks and entities", "Serviço: Corte<br/>Cliente: Ana &amp; Bia",
         "Serviço: Corte<br>Cliente: Ana &amp; Bia"},
        {"attributes go", "<p style=\"color:red\" onclick=\"x()\">a</p>", "<p>a</p>"},
        {"pictures go", "antes<img src=\"http://127.0.0.1:9/espiao.png\">depois", "antesdepois"},
        {"links keep their text only", "<a href=\"http://exemplo.com\">veja</a>", "veja"},
        {"scripts go with their content", "a<script>alert('x')</script>b<SCRIPT src=x></SCRIPT>c",
         "abc"},
        {"styles go with their content", "<style>p{background:url(http://x)}</style>texto",
         "texto"},
        {"a quoted > inside an attribute", "<img alt=\"a>b\" src=\"http://x\">fim", "fim"},
        {"comments go", "a<!-- <img src=http://x> -->b", "ab"},
        {"frames and objects go with their content",
         "<iframe src=\"http://x\">i</iframe><object data=\"http://x\">o</object>ok", "ok"},
        {"a lone < is text", "3 < 5 e <3", "3 &lt; 5 e &lt;3"},
        {"an unfinished tag at the end", "texto <img src=\"http://x\"", "texto "},
        {"a script never closed hides the rest", "a<script>b", "a"},
        {"upper case tags are kept in lower case", "<P><B>x</B></P>", "<p><b>x</b></p>"},
        {"links inside tables", "<table><tr><td><a href=x>1</a></td></tr></table>",
         "<table><tr><td>1</td></tr></table>"},
        {"link and base elements go", "<link rel=stylesheet href=http://x><base href=http://x>t",
         "t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inertHistoryHtml(c.html), c.inert) << c.name;
}

} // namespace
} // namespace pdv::core
