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
        {"https://api.kavrin.com.BR", "UNKNOWN ENVIRONMENT"},
        {"https://api.kavrin.com", "UNKNOWN ENVIRONMENT"},
        {"https://api.kavrin.com.br.", "UNKNOWN ENVIRONMENT"},
        {"https://api.kavrin.com.br:8443", "UNKNOWN ENVIRONMENT"},
        {"https://localhost", "UNKNOWN ENVIRONMENT"},
        {"br", "AMBIENTE DE PRODUÇÃO"},
        {"", "UNKNOWN ENVIRONMENT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(environmentLabel(c.baseUrl), c.label) << c.baseUrl;
    }
}
