/*
 * Checks text folding for searches: case and accents are dropped, punctuation is kept, and an
 * empty needle matches anything.
 */
#include "sandbox/text_fold.h"

#include <gtest/gtest.h>

namespace pdv::sandbox {
namespace {

TEST(TextFold, SearchesIgnoreCaseAndAccents) {
    EXPECT_EQ(foldText("Óleo de Côco ÇÃO"), "oleo de coco cao");
    EXPECT_TRUE(containsFolded("Máscara Capilar", "MASCARA"));
    // The apostrophe survives folding, so "davila" is not found in "d'avila".
    EXPECT_TRUE(containsFolded("Patrícia D'Ávila", "davila") == false) << "punctuation stays";
    EXPECT_TRUE(containsFolded("Patrícia D'Ávila", "d'avi"));
    EXPECT_TRUE(containsFolded("anything", ""));
}

} // namespace
} // namespace pdv::sandbox
