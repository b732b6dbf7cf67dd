/*
 * Holds posted tasks in a vector; runPending moves the queue out before each pass, so tasks posted
 * while running wait for the next pass, and it loops until a pass posts nothing.
 */
#include "core/session/scheduler.h"

namespace pdv::core {

void ManualScheduler::post(std::function<void()> task) {
    tasks_.push_back(std::move(task));
}

int ManualScheduler::runPending() {
    int ran = 0;
    while (!tasks_.empty()) {
        auto batch = std::move(tasks_);
        tasks_.clear();
        for (auto& task : batch) {
            task();
            ++ran;
        }
    }
    return ran;
}

} // namespace pdv::core
