#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace pdv::core {

// Runs a task on a later turn of the event loop. The application gives a Qt one (a queued call);
// tests give a manual one that runs the queued tasks when told.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual void post(std::function<void()> task) = 0;
};

// A scheduler for tests and tools: tasks wait until runPending().
class ManualScheduler : public Scheduler {
public:
    void post(std::function<void()> task) override;
    // Runs the tasks queued so far (and any they queue), in order; returns how many ran.
    int runPending();
    std::size_t pending() const { return tasks_.size(); }

private:
    std::vector<std::function<void()>> tasks_;
};

} // namespace pdv::core
