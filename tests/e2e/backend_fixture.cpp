#include "backend_fixture.h"

namespace pdv::e2e {

void BackendTest::SetUp() {
    sandbox = std::make_unique<test::SandboxProcess>();
    ASSERT_TRUE(sandbox->isRunning()) << sandbox->error().toStdString();
    session = std::make_unique<core::SessionStore>(scheduler, storage);
    session->open();
    api = std::make_unique<core::ApiService>(http, *session, sandbox->baseUrl().toStdString());
}

void BackendTest::signIn(const std::string& email) {
    auto result = call<bool>([&](auto done) { api->signin(email, "kavrin123", std::move(done)); });
    ASSERT_TRUE(result.has_value()) << result.error().describe();
}

BackendTest::Raw BackendTest::raw(core::HttpMethod method, const std::string& target,
                                  std::optional<core::Json> body) {
    core::HttpRequest request;
    request.method = method;
    request.url = api->baseUrl() + target;
    request.headers = api->authHeader();
    if (body)
        request.body = body->dump();
    auto answer = call<core::HttpResponse>([&](auto done) {
        http.send(request, [done = std::move(done)](core::HttpResult result) {
            if (result)
                done(std::move(*result));
            else
                done(std::unexpected(core::ApiError::network(result.error().message)));
        });
    });
    if (!answer)
        return {0, nullptr};
    core::Json parsed = core::Json::parse(answer->body, nullptr, false);
    return {answer->status, parsed.is_discarded() ? core::Json(answer->body) : parsed};
}

} // namespace pdv::e2e
