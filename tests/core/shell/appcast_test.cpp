/*
 * Checks compareVersions and the appcast reading built on it. readAppcastVersions collects one
 * version per item from an RSS feed. newerVersionOffered returns a version only when one in the
 * feed ranks above the running version, and text that is not a feed yields nothing.
 */
#include "core/shell/appcast.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// Wraps the given items in an RSS channel that declares the update namespace, so each test writes
// only its items.
std::string feed(const std::string& items) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:update="https://kavrin.com.br/xml/appcast">
<channel><title>Kavrin PDV</title>)" +
           items + "</channel></rss>";
}

} // namespace

TEST(DottedVersion, ComparesPiecesNumerically) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Pieces compare as numbers, so 1.10.0 is above 1.9.0, and a missing piece equals zero. The
    // "-beta" suffix does not lower a version, "abc" ranks below 0.0.1, and "1..2" ranks below
    // 1.0.2.
    const Case cases[] = {
        {"1.10.0", "1.9.0", 1}, {"1.2", "1.2.0", 0},   {"0.1.0", "0.1.1", -1},
        {"2", "1.99.99", 1},    {"1.2.3", "1.2.3", 0}, {"1.0.0-beta", "1.0.0", 0},
        {"abc", "0.0.1", -1},   {"1..2", "1.0.2", -1}, {"", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(Appcast, ReadsTheVersionOfEveryItemWhereverItSits) {
    // A version can be an update:version element, an update:version attribute with its spaces
    // trimmed, or an update:shortVersionString element. An item with none of these is skipped, and
    // feed order is kept.
    const auto versions = readAppcastVersions(feed(R"(
        <item><title>A</title><update:version>0.2.0</update:version></item>
        <item><enclosure url="x" update:version=" 0.3.1 " length="1"/></item>
        <item><update:shortVersionString>0.4</update:shortVersionString></item>
        <item><title>no version</title></item>)"));
    ASSERT_TRUE(versions);
    EXPECT_EQ(*versions, (std::vector<std::string>{"0.2.0", "0.3.1", "0.4"}));
}

TEST(Appcast, OffersOnlyAVersionNewerThanTheRunningOne) {
    const auto twoItems = feed(R"(<item><update:version>0.9.0</update:version></item>
                                  <item><update:version>0.10.0</update:version></item>)");
    // Both items are newer than 0.1.0, and 0.10.0 is expected because numeric ranking puts it
    // above 0.9.0. A version equal to the running one is not offered.
    EXPECT_EQ(newerVersionOffered(twoItems, "0.1.0"), "0.10.0");
    EXPECT_EQ(newerVersionOffered(twoItems, "0.10.0"), std::nullopt);
    EXPECT_EQ(newerVersionOffered(twoItems, "1.0"), std::nullopt);
    EXPECT_EQ(newerVersionOffered(feed(""), "0.1.0"), std::nullopt);
    // A version that is not numeric is never offered.
    EXPECT_EQ(
        newerVersionOffered(feed("<item><update:version>nova</update:version></item>"), "0.1.0"),
        std::nullopt);
}

TEST(Appcast, UnreadableFeedsOfferNothing) {
    for (const char* text : {"", "not xml", "<rss><channel><item>", "<html><body/></html>",
                             "<rss version=\"2.0\"></rss>"}) {
        EXPECT_EQ(newerVersionOffered(text, "0.1.0"), std::nullopt) << text;
    }
    // A document that is not a feed gives no list at all, rather than an empty one.
    EXPECT_EQ(readAppcastVersions("<html/>"), std::nullopt);
}
