#pragma once

#include "app/platform/qt_http_client.h"
#include "app/platform/qt_scheduler.h"
#include "core/api/api_service.h"
#include "core/session/session_storage.h"
#include "core/session/session_store.h"
#include "support/sandbox_process.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace pdv::e2e {

// Keeps the session in memory only.
class MemoryStorage : public core::SessionStorage {
public:
    std::optional<std::string> load() override { return text; }
    bool save(const std::string& value) override {
        text = value;
        return true;
    }
    std::optional<std::string> setAside() override { return std::nullopt; }
    std::optional<std::string> text;
};

// One sandbox with the demo data, the real Qt HTTP client, a session store and an ApiService.
// `call` runs an operation and waits for its callback on the event loop; `raw` sends a request
// with the session's headers (for the paths whose operations the client reaches another way).
class BackendTest : public ::testing::Test {
protected:
    void SetUp() override;

    template <class T, class Start> core::ApiResult<T> call(Start start) {
        std::optional<core::ApiResult<T>> result;
        QEventLoop loop;
        start([&](core::ApiResult<T> answer) {
            result = std::move(answer);
            loop.quit();
        });
        if (!result) {
            QTimer::singleShot(15000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (!result)
            return std::unexpected(core::ApiError::network("the test gave up waiting"));
        return std::move(*result);
    }

    // Signs in with a demo account (and, for a unit id, switches to it with the raw path).
    void signIn(const std::string& email = "caixa@kavrin.com.br");

    struct Raw {
        int status = 0;
        core::Json body;
    };
    Raw raw(core::HttpMethod method, const std::string& target,
            std::optional<core::Json> body = std::nullopt);

    std::unique_ptr<test::SandboxProcess> sandbox;
    app::QtHttpClient http;
    app::QtScheduler scheduler;
    MemoryStorage storage;
    std::unique_ptr<core::SessionStore> session;
    std::unique_ptr<core::ApiService> api;
};

} // namespace pdv::e2e
