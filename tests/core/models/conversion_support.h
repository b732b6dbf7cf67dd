#pragma once

#include "core/json.h"
#include "core/models/conversion_error.h"

#include <gtest/gtest.h>
#include <string>

namespace pdv::core::testing {

inline Json parse(const char* text) {
    return Json::parse(text);
}

// Runs convert and expects a ConversionError whose text names where (e.g. "Sale.total").
template <typename Convert>
void expectConversionError(Convert&& convert, const std::string& where) {
    try {
        convert();
        ADD_FAILURE() << "expected a conversion error at " << where;
    } catch (const ConversionError& error) {
        EXPECT_NE(std::string(error.what()).find(where), std::string::npos)
            << "message: " << error.what() << " (expected it to name " << where << ")";
    }
}

} // namespace pdv::core::testing
