#pragma once

#include "build_paths.h"
#include "core/json.h"
#include "core/print/bytes.h"
#include "core/print/escpos_decoder.h"
#include "core/text/date_time.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace pdv::core::print::testing {

inline std::filesystem::path fixturePath(const std::string& name) {
    return std::filesystem::path(KAVRIN_FIXTURES_DIR) / "print" / name;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

inline std::string fixture(const std::string& name) {
    return readFile(fixturePath(name));
}

inline Json jsonFixture(const std::string& name) {
    return Json::parse(fixture(name));
}

// A totals row as printed on the 48 columns: the label on the left, the value against the right
// margin (widths counted in characters, not UTF-8 bytes).
inline std::string totalsRow(const std::string& label, const std::string& value) {
    const auto characters = [](const std::string& text) {
        return std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; });
    };
    return label + std::string(std::size_t(48 - characters(label) - characters(value)), ' ') +
           value;
}

// The print time of every golden receipt.
inline DateTime goldenTime() {
    return {.year = 2026, .month = 1, .day = 15, .hour = 14, .minute = 30, .second = 5};
}

// Compares a receipt with its golden byte file. With KAVRIN_UPDATE_GOLDENS=1 the file is written
// instead (review the diff of the file and its preview before committing it).
inline void expectGolden(const Bytes& bytes, const std::string& name) {
    const auto path = fixturePath(name);
    if (std::getenv("KAVRIN_UPDATE_GOLDENS") != nullptr) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        std::ofstream(std::filesystem::path(path).replace_extension(".txt"))
            << renderPreview(decodeReceipt(bytes));
        return;
    }
    const std::string golden = readFile(path);
    ASSERT_FALSE(golden.empty()) << "missing golden " << path;
    const std::string actual(bytes.begin(), bytes.end());
    if (actual != golden) {
        ADD_FAILURE() << name << " differs from its golden. Receipt now prints:\n"
                      << renderPreview(decodeReceipt(bytes));
    }
}

// The texts of the decoded lines, marks as "<RULE>", "<QR:content>", "<CUT>".
inline std::vector<std::string> lineTexts(const Bytes& bytes) {
    std::vector<std::string> out;
    for (const ReceiptLine& line : decodeReceipt(bytes)) {
        switch (line.kind) {
        case ReceiptLine::Kind::Rule:
            out.push_back("<RULE>");
            break;
        case ReceiptLine::Kind::QrCode:
            out.push_back("<QR:" + line.qrContent + ">");
            break;
        case ReceiptLine::Kind::Cut:
            out.push_back("<CUT>");
            break;
        case ReceiptLine::Kind::Text:
            out.push_back(line.text());
            break;
        }
    }
    return out;
}

// The decoded line whose text is exactly `text`; fails the test when there is none.
inline ReceiptLine lineWithText(const Bytes& bytes, const std::string& text) {
    for (const ReceiptLine& line : decodeReceipt(bytes)) {
        if (line.kind == ReceiptLine::Kind::Text && line.text() == text) {
            return line;
        }
    }
    ADD_FAILURE() << "no line \"" << text << "\"";
    return {};
}

} // namespace pdv::core::print::testing
