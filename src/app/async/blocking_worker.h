#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace pdv::app {

// Runs blocking calls (the fiscal device library, the print spooler) one at a time on a thread of
// its own, in the order they were asked for, and reports each result back on the user-interface
// thread, so the window keeps painting and answering while a device works.
//
//     context.devices.run<Reply>(this, [bridge] { return bridge->send(xml); },
//                                [this](Reply reply) { ... });
//
// The job must not touch widgets or other user-interface objects: it gets copies of what it needs.
// A result whose context is gone is dropped. Destroying the worker waits for the job that is
// running (a device call is never abandoned half-way) and drops the ones still queued.
class BlockingWorker : public QObject {
    Q_OBJECT
public:
    explicit BlockingWorker(QObject* parent = nullptr);
    ~BlockingWorker() override;

    template <class R>
    void run(QObject* context, std::function<R()> job, std::function<void(R)> done) {
        enqueue(context, [job = std::move(job), done = std::move(done)](QObject* self,
                                                                        QPointer<QObject> context) {
            auto result = std::make_shared<std::optional<R>>(job());
            QMetaObject::invokeMethod(
                self,
                [context, done, result] {
                    if (context)
                        done(std::move(**result));
                },
                Qt::QueuedConnection);
        });
    }

    // A job is running or waiting.
    bool isBusy() const { return outstanding_ > 0; }

signals:
    void busyChanged(bool busy);

private:
    using Task = std::function<void(QObject* self, QPointer<QObject> context)>;
    void enqueue(QObject* context, Task task);
    void finished();

    QThreadPool pool_;
    int outstanding_ = 0;
    std::shared_ptr<bool> stopping_ = std::make_shared<bool>(false);
};

} // namespace pdv::app
