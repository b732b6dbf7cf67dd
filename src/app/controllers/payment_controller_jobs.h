#pragma once

// For the files of PaymentController's operations only: the device-job template.

#include "app/application/app_context.h"
#include "app/async/blocking_worker.h"
#include "app/controllers/payment_controller.h"
#include "core/log.h"

#include <exception>
#include <string>

namespace pdv::app {

// A job that throws still ends the busy state; its result is then R{} (logged).
template <class R>
void PaymentController::runDeviceJob(std::function<R()> job, std::function<void(R)> done) {
    deviceJobStarted();
    context_.devices.run<R>(
        this,
        [job = std::move(job)]() -> R {
            try {
                return job();
            } catch (const std::exception& error) {
                core::logLine("sale",
                              std::string("trabalho do SAT/impressora falhou: ") + error.what());
                return R{};
            }
        },
        [this, done = std::move(done)](R result) {
            deviceJobEnded();
            done(std::move(result));
        });
}

} // namespace pdv::app
