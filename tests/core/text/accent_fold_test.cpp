#include "core/text/accent_fold.h"

#include <gtest/gtest.h>

using namespace pdv::core;

TEST(AccentFold, LowerCasesAndDropsTheAccentsOfPortugueseNames) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"São Paulo", "sao paulo"},
        {"SÃO JOSÉ DOS CAMPOS", "sao jose dos campos"},
        {"GOIÂNIA", "goiania"},
        {"Florianópolis", "florianopolis"},
        {"Niterói", "niteroi"},
        {"Açaí Ü ñ ý ÿ", "acai u n y y"},
        {"Sa\xCC\x83o Paulo", "sao paulo"}, // decomposed: a + combining tilde
        {"D'Ávila 12", "d'avila 12"},
        {"Æ ß ×", "Æ ß ×"},             // no single base letter: kept
        {"Kraków ŁÓDŹ", "krakow ŁodŹ"}, // outside Latin-1: kept as they are
        {"ab\xFF"
         "C",
         "ab\xFF"
         "c"}, // a byte that is not UTF-8 is kept
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foldAccents(c.text), c.folded) << c.text;
}

TEST(AccentFold, EqualFoldedComparesWholeTexts) {
    EXPECT_TRUE(equalFolded("Uberlândia", "UBERLANDIA"));
    EXPECT_TRUE(equalFolded("Brasília", "Brasilia"));
    EXPECT_FALSE(equalFolded("Santos", "Santo"));
    EXPECT_FALSE(equalFolded("São Paulo", "SaoPaulo"));
}
