/*
 * Produces the update feed and its release notes page with pugixml. appcastXml builds an RSS
 * document whose single item points to one version's notes page and installer, all under the base
 * URL. releaseNotesHtml writes that notes page, and sandboxVersion gives the build's version.
 */
#include "sandbox/appcast.h"

#include <pugixml.hpp>
#include <sstream>

#ifndef KAVRIN_SANDBOX_VERSION
// Used when the build defines no version.
#define KAVRIN_SANDBOX_VERSION "0.0.0"
#endif

namespace pdv::sandbox {

std::string sandboxVersion() {
    return KAVRIN_SANDBOX_VERSION;
}

std::string appcastXml(const std::string& baseUrl, const std::string& version) {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    auto rss = document.append_child("rss");
    rss.append_attribute("version") = "2.0";
    // Binds the "update" prefix used by the item's and enclosure's names below.
    rss.append_attribute("xmlns:update") = "https://kavrin.com.br/xml/appcast";
    auto channel = rss.append_child("channel");
    channel.append_child("title").text() = "Kavrin PDV";
    // pugixml copies each string when it is set, so the c_str() of a temporary only needs to live
    // for the statement.
    channel.append_child("link").text() = (baseUrl + "/kavrin/PDV/appcast.xml").c_str();
    channel.append_child("description").text() = "Atualizações do Kavrin PDV";
    channel.append_child("language").text() = "pt-br";
    auto item = channel.append_child("item");
    item.append_child("title").text() = ("Versão " + version).c_str();
    // The publication date is fixed text, the same for every version.
    item.append_child("pubDate").text() = "Mon, 14 Dec 2026 12:00:00 +0000";
    item.append_child("update:version").text() = version.c_str();
    item.append_child("update:shortVersionString").text() = version.c_str();
    item.append_child("update:releaseNotesLink").text() =
        (baseUrl + "/kavrin/PDV/notes/" + version + ".html").c_str();
    auto enclosure = item.append_child("enclosure");
    enclosure.append_attribute("url") =
        (baseUrl + "/kavrin/PDV/downloads/kavrin-pdv-" + version + "-setup.exe").c_str();
    enclosure.append_attribute("update:version") = version.c_str();
    enclosure.append_attribute("update:shortVersionString") = version.c_str();
    enclosure.append_attribute("update:os") = "windows";
    // The length is written as "0", not as the installer's size.
    enclosure.append_attribute("length") = "0";
    enclosure.append_attribute("type") = "application/octet-stream";
    std::ostringstream out;
    // Indented by two spaces per level, with the UTF-8 declaration added at the top.
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::string releaseNotesHtml(const std::string& version) {
    pugi::xml_document document;
    auto html = document.append_child("html");
    auto body = html.append_child("body");
    body.append_child("h1").text() = ("Kavrin PDV " + version).c_str();
    body.append_child("p").text() = "Melhorias de estabilidade e desempenho.";
    std::ostringstream out;
    // Written raw on one line with no XML declaration, so the page starts with <html>; pugixml
    // escapes markup characters in the version as it writes.
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

} // namespace pdv::sandbox
