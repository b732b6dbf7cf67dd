#pragma once

#include "core/api/http_client.h"

#include <QObject>
#include <QString>

class QTimer;

namespace pdv::app {

// The update component: reads the update feed (an appcast) in the background at start and then on
// a schedule, and announces a version newer than the running one. It never downloads or runs
// anything; installing an update is the operator's (or the support team's) business. An unreachable
// or unreadable feed announces nothing.
class UpdateChecker : public QObject {
    Q_OBJECT
public:
    UpdateChecker(core::HttpClient& http, QString runningVersion, QObject* parent = nullptr);

    void setFeedURL(const QString& url);
    // Starts one check without waiting for it.
    void checkForUpdatesInBackground();
    // Checks again every `seconds` seconds (0 stops the schedule).
    void setScheduledCheckInterval(int seconds);
    int scheduledCheckInterval() const;

signals:
    // Once per newer version found.
    void updateAvailable(const QString& version);

private:
    void fetchFeed();

    core::HttpClient& http_;
    QString runningVersion_;
    QString feedUrl_;
    QString announced_;
    QTimer* timer_;
    bool checking_ = false;
};

} // namespace pdv::app
