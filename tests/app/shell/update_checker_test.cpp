/*
 * Runs UpdateChecker against a sandbox that serves an appcast feed. The requests go through a
 * RecordingHttpClient wrapped around the real QtHttpClient, so the tests can count feed answers.
 * The checker emits updateAvailable with the feed's version when it is newer than the version it
 * was given. It announces each version only once. An equal version, a truncated feed or an
 * unreachable server produce no signal.
 */
#include "app/platform/qt_http_client.h"
#include "app/platform/update_checker.h"
#include "support/recording_http_client.h"
#include "support/sandbox_process.h"
#include "support/widget_helpers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;

TEST(UpdateChecker, AnnouncesANewerFeedVersionOnce) {
    // --feed-version makes the sandbox offer 9.9.9, newer than the 0.1.0 given to the checker
    // below.
    pdv::test::SandboxProcess sandbox({"--feed-version", "9.9.9"});
    ASSERT_TRUE(sandbox.isRunning()) << sandbox.error().toStdString();
    QtHttpClient qtHttp;
    RecordingHttpClient http(qtHttp);
    UpdateChecker checker(http, "0.1.0");
    QSignalSpy announced(&checker, &UpdateChecker::updateAvailable);
    checker.setFeedURL(sandbox.baseUrl() + "/kavrin/PDV/appcast.xml");
    checker.checkForUpdatesInBackground();
    // The interval is set after a background check has started, and it reads back unchanged.
    checker.setScheduledCheckInterval(3600);
    EXPECT_EQ(checker.scheduledCheckInterval(), 3600);
    ASSERT_TRUE(waitFor([&] { return announced.count() == 1; }));
    EXPECT_EQ(announced.at(0).at(0).toString(), "9.9.9");

    checker.checkForUpdatesInBackground(); // the same version is not announced again
    // Waiting for the second feed answer proves the repeat check has finished, so a missing second
    // signal cannot be just a late one.
    ASSERT_TRUE(waitFor([&] { return http.answersTo("appcast.xml") == 2; }));
    EXPECT_EQ(announced.count(), 1);
}

TEST(UpdateChecker, TheSameVersionABrokenFeedOrNoServerAnnounceNothing) {
    pdv::test::SandboxProcess sandbox; // offers this build's version
    ASSERT_TRUE(sandbox.isRunning());
    // Only the next feed request is broken: the first loop pass gets the truncated XML, and the
    // second gets the sandbox's normal feed at this build's version.
    ASSERT_TRUE(sandbox.failNext("GET", "/kavrin/PDV/appcast.xml", 200, "<rss><channel><item>"));
    QtHttpClient qtHttp;
    for (const auto& feed : {sandbox.baseUrl() + "/kavrin/PDV/appcast.xml",
                             sandbox.baseUrl() + "/kavrin/PDV/appcast.xml",
                             QStringLiteral("http://127.0.0.1:1/kavrin/PDV/appcast.xml")}) {
        // A fresh recorder and checker for each pass, so answersTo counts from zero every time.
        RecordingHttpClient http(qtHttp);
        UpdateChecker checker(http, KAVRIN_VERSION);
        QSignalSpy announced(&checker, &UpdateChecker::updateAvailable);
        checker.setFeedURL(feed);
        checker.checkForUpdatesInBackground();
        // The answer (or the failure) has been handled by the checker before anything is judged.
        ASSERT_TRUE(waitFor([&] { return http.answersTo("appcast.xml") == 1; }))
            << feed.toStdString();
        EXPECT_EQ(announced.count(), 0) << feed.toStdString();
    }
}
