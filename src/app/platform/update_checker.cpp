/*
 * Checks an update feed over HTTP, on demand or on a timer, and emits updateAvailable once for
 * each newer version it sees. A check runs in two steps: checkForUpdatesInBackground() marks a
 * check as under way and schedules fetchFeed() half a second later, and the reply's callback
 * clears that mark. While the mark is set, further requests, including the timer's, are dropped.
 */
#include "app/platform/update_checker.h"

#include "core/log.h"
#include "core/shell/appcast.h"

#include <QPointer>
#include <QTimer>

namespace pdv::app {

namespace {
constexpr int kStartDelayMs = 500;
}

UpdateChecker::UpdateChecker(core::HttpClient& http, QString runningVersion, QObject* parent)
    : QObject(parent), http_(http), runningVersion_(std::move(runningVersion)),
      timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, &UpdateChecker::checkForUpdatesInBackground);
}

void UpdateChecker::setFeedURL(const QString& url) {
    feedUrl_ = url;
}

void UpdateChecker::checkForUpdatesInBackground() {
    // Without a feed URL nothing is marked or sent, so a later setFeedURL() can still start a
    // check.
    if (feedUrl_.isEmpty() || checking_)
        return;
    checking_ = true;
    // The request leaves a moment later, so the check never holds up the first screen.
    QTimer::singleShot(kStartDelayMs, this, &UpdateChecker::fetchFeed);
}

void UpdateChecker::fetchFeed() {
    // The reply may arrive after the checker is deleted; the guarded pointer is null then and the
    // callback does nothing.
    QPointer<UpdateChecker> self(this);
    http_.send({.method = core::HttpMethod::Get, .url = feedUrl_.toStdString()},
               [self](core::HttpResult result) {
                   if (!self)
                       return;
                   // Cleared before any early return, so a failed or unreadable reply never blocks
                   // later checks.
                   self->checking_ = false;
                   if (!result || result->status != 200) {
                       core::logLine("update", "update feed not read");
                       return;
                   }
                   const auto newer =
                       core::newerVersionOffered(result->body, self->runningVersion_.toStdString());
                   if (!newer)
                       return;
                   const auto version = QString::fromStdString(*newer);
                   // The same version found again by the schedule is not announced a second time.
                   if (version == self->announced_)
                       return;
                   self->announced_ = version;
                   core::logLine("update", "newer version offered: " + *newer);
                   emit self->updateAvailable(version);
               });
}

void UpdateChecker::setScheduledCheckInterval(int seconds) {
    if (seconds <= 0) {
        timer_->stop();
        return;
    }
    // Seconds become the timer's milliseconds: 3600 gives 3,600,000.
    timer_->start(seconds * 1000);
}

int UpdateChecker::scheduledCheckInterval() const {
    // A stopped timer reads as 0, the same value that setScheduledCheckInterval takes to stop it.
    return timer_->isActive() ? timer_->interval() / 1000 : 0;
}

} // namespace pdv::app
