#pragma once

#include "app/platform/qt_http_client.h"
#include "app/platform/qt_scheduler.h"
#include "build_paths.h"
#include "core/api/api_service.h"
#include "core/session/session_storage.h"
#include "core/session/session_store.h"
#include "support/recording_http_client.h"
#include "support/sandbox_process.h"

#include <QEventLoop>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pdv::e2e {

// Unit 1 of the demo data: professional Ana Souza and customer Mariana.
inline constexpr std::int64_t kAna = 3;
inline constexpr std::int64_t kMariana = 101;

// The directory of the emulated device library.
inline std::string emulatorDir() {
    const char* dir = std::getenv("KAVRIN_SAT_EMULATOR_DIR");
    return dir && *dir ? dir : KAVRIN_BINARY_DIR + "/src/sat-emulator";
}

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

// One sandbox with the demo data, the real Qt HTTP client (recorded, so tests see the headers
// that went out), a session store and an ApiService.
//
// `call` runs an operation and waits for its callback on the event loop; `value` does the same
// for an operation that must succeed. `raw` sends a request with the session's headers, for the
// sandbox's own paths and for answers the client has no operation for.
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

    // The value of an operation that must succeed; a failure is reported and gives T{}.
    template <class T, class Start> T value(Start start) {
        core::ApiResult<T> result = call<T>(std::move(start));
        if (!result) {
            ADD_FAILURE() << result.error().describe();
            return T{};
        }
        return std::move(*result);
    }

    // Signs in with a demo account through the real operation.
    void signIn(const std::string& email = "caixa@kavrin.com.br");

    // Opens a register with the real operations and gives its id from currentRegister.
    std::int64_t openRegister(double startAmount);

    // The unit's catalogue item of that exact name (an empty Item when missing).
    core::Item catalogueItem(const std::string& name);

    // A cart row for a catalogue item, as the sale screen fills it.
    static core::CartRow cartRow(const core::Item& item, double quantity, double discount = 0);

    // Posts a sale through createSale and gives the new sale's id, read from the session ("idXML").
    std::int64_t postSale(std::optional<std::int64_t> customerId, std::int64_t cashierId,
                          std::int64_t salesmanId, const std::vector<core::CartRow>& rows,
                          const std::vector<core::PaymentEntry>& payments);

    struct Raw {
        int status = 0;
        core::Json body;
    };
    Raw raw(core::HttpMethod method, const std::string& target,
            std::optional<core::Json> body = std::nullopt);

    std::unique_ptr<test::SandboxProcess> sandbox;
    app::QtHttpClient qtHttp;
    app::test_support::RecordingHttpClient http{qtHttp};
    app::QtScheduler scheduler;
    MemoryStorage storage;
    std::unique_ptr<core::SessionStore> session;
    std::unique_ptr<core::ApiService> api;
};

} // namespace pdv::e2e
