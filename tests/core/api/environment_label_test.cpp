/*
 * Checks environmentLabel, which maps a base URL to the label shown for the backend. The last
 * dot-separated piece of the whole URL, compared exactly and case-sensitively, picks production or
 * test. A loopback host is named local. Anything else is unknown, with the text after the scheme
 * shown in parentheses.
 */
#include "core/api/environment_label.h"

#include <gtest/gtest.h>

using namespace pdv::core;

TEST(EnvironmentLabel, ComparesTheLastDotSeparatedPieceOfTheWholeUrl) {
    const struct {
        const char* baseUrl;
        const char* label;
    } cases[] = {
        {"https://api.kavrin.com.br", "AMBIENTE DE PRODUÇÃO"},
        {"https://api.kavrin.dev", "AMBIENTE DE TESTE"},
        {"https://api.kavrin.com.BR", "AMBIENTE DESCONHECIDO (api.kavrin.com.BR)"},
        {"https://api.kavrin.com", "AMBIENTE DESCONHECIDO (api.kavrin.com)"},
        {"https://api.kavrin.com.br.", "AMBIENTE DESCONHECIDO (api.kavrin.com.br.)"},
        {"https://api.kavrin.com.br:8443", "AMBIENTE DESCONHECIDO (api.kavrin.com.br:8443)"},
        {"br", "AMBIENTE DE PRODUÇÃO"},
        {"", "AMBIENTE DESCONHECIDO"},
        {"https://", "AMBIENTE DESCONHECIDO"},
    };
    // Because the whole URL is split, a trailing dot or a port turns the last piece into br. or
    // br:8443, which is unknown, while a bare br is production. An empty host gives the unknown
    // label with no parentheses.
    for (const auto& c : cases) {
        EXPECT_EQ(environmentLabel(c.baseUrl), c.label) << c.baseUrl;
    }
}

TEST(EnvironmentLabel, NamesALoopbackBackendAsLocal) {
    const struct {
        const char* baseUrl;
        const char* label;
    } cases[] = {
        {"https://localhost", "AMBIENTE LOCAL (localhost)"},
        {"http://127.0.0.1:8080", "AMBIENTE LOCAL (127.0.0.1:8080)"},
        {"http://user@127.0.0.2:9000/", "AMBIENTE LOCAL (127.0.0.2:9000)"},
        {"http://[::1]:8443", "AMBIENTE LOCAL ([::1]:8443)"},
        {"http://localhost.example.com:80", "AMBIENTE DESCONHECIDO (localhost.example.com:80)"},
        {"http://127.example.com", "AMBIENTE DESCONHECIDO (127.example.com)"},
    };
    // Loopback is judged by the host alone. User info and the trailing slash are dropped from the
    // shown text, but the port is kept. Names that merely begin with localhost or 127 under
    // another domain stay unknown.
    for (const auto& c : cases) {
        EXPECT_EQ(environmentLabel(c.baseUrl), c.label) << c.baseUrl;
    }
}
