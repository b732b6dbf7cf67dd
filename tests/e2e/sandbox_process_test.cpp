// The test-support launcher itself: it starts the sandbox, reads its address, sets faults and
// resets state. Checked with plain Qt requests, independent of the client code.
#include "support/sandbox_process.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using pdv::test::SandboxProcess;

// Holds what `send` saw. `status` stays 0 when no HTTP status line arrived, and `error` is set
// when the connection broke instead.
struct RawAnswer {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
};

// Blocks until one request finishes by running a local event loop on the reply's finished signal.
// Each call makes its own manager, so no connection is kept between calls, and any HTTP verb can
// be sent through sendCustomRequest.
RawAnswer send(const QString& url, const QByteArray& method, const QByteArray& body = {}) {
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Status, error and body are read before the reply is released; deleteLater is enough because
    // the manager, its parent, is destroyed when the function returns.
    RawAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                     reply->error(), reply->readAll()};
    reply->deleteLater();
    return answer;
}

// The demo account's sign-in body, which the sandbox accepts after start and after reset.
const QByteArray kSignIn = R"({"email":"caixa@kavrin.com.br","password":"kavrin123"})";

// A fresh sandbox must listen on loopback and answer the demo sign-in with 201 and the user inside
// content.user.
TEST(SandboxProcess, StartsOnLoopbackAndAnswersTheDemoSignIn) {
    SandboxProcess sandbox;
    ASSERT_TRUE(sandbox.isRunning()) << sandbox.error().toStdString();
    EXPECT_TRUE(sandbox.baseUrl().startsWith("http://127.0.0.1:"));
    RawAnswer answer = send(sandbox.baseUrl() + "/auth/v1/signin", "POST", kSignIn);
    EXPECT_EQ(answer.status, 201);
    auto user = QJsonDocument::fromJson(answer.body)["content"]["user"];
    EXPECT_EQ(user["name"].toString(), "Caixa Kavrin");
}

TEST(SandboxProcess, FaultsReplaceOrDropTheAnswerForTheirCountThenClear) {
    SandboxProcess sandbox;
    ASSERT_TRUE(sandbox.isRunning()) << sandbox.error().toStdString();
    const QString signIn = sandbox.baseUrl() + "/auth/v1/signin";

    // failNext replaces the next matching answer with the given status and body, exactly as
    // written.
    ASSERT_TRUE(sandbox.failNext("POST", "/auth/v1/signin", 503, R"({"messages":["fora"]})"));
    RawAnswer failed = send(signIn, "POST", kSignIn);
    EXPECT_EQ(failed.status, 503);
    EXPECT_EQ(failed.body, R"({"messages":["fora"]})");
    EXPECT_EQ(send(signIn, "POST", kSignIn).status, 201) << "a fault applies once by default";

    // dropNext closes the connection without an answer, so the reply reports a network error
    // rather than a status.
    ASSERT_TRUE(sandbox.dropNext("POST", "/auth/v1/signin"));
    EXPECT_NE(send(signIn, "POST", kSignIn).error, QNetworkReply::NoError);

    // A count of 0 keeps the fault in place, which is why clearFaults is needed before sign-in
    // succeeds again.
    ASSERT_TRUE(sandbox.failNext("POST", "/auth/v1/signin", 500, {}, 0));
    EXPECT_EQ(send(signIn, "POST", kSignIn).status, 500);
    EXPECT_EQ(send(signIn, "POST", kSignIn).status, 500) << "times 0 lasts until cleared";
    ASSERT_TRUE(sandbox.clearFaults());
    EXPECT_EQ(send(signIn, "POST", kSignIn).status, 201);
}

// A request sent on a socket of its own: everything the sandbox wrote back before closing.
QByteArray exchangeOnSocket(const QString& baseUrl, const QByteArray& request) {
    // Uses a raw socket so the test sees exactly which bytes, if any, came back. It reads until
    // the sandbox closes the socket or 5 seconds pass with no data. The final readAll picks up
    // what arrived just before the close.
    const QUrl url(baseUrl);
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port()));
    // Returns a non-empty marker so that a failed connection cannot pass as an empty answer.
    if (!socket.waitForConnected(5000))
        return "not connected";
    socket.write(request);
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        answer += socket.readAll();
    return answer + socket.readAll();
}

// drop_after_handling lets the sandbox process the request and then close without writing. The
// test signs in first because opening a register needs the token and company header.
TEST(SandboxProcess, AFaultCanStoreTheRequestThenDropItsAnswerBeforeAnyByte) {
    SandboxProcess sandbox;
    ASSERT_TRUE(sandbox.isRunning()) << sandbox.error().toStdString();
    RawAnswer signedIn = send(sandbox.baseUrl() + "/auth/v1/signin", "POST", kSignIn);
    const QByteArray token =
        QJsonDocument::fromJson(signedIn.body)["content"]["user"]["token"].toString().toUtf8();
    ASSERT_TRUE(sandbox.setFault(
        {{"method", "POST"}, {"path", "/private/v1/cashiers"}, {"drop_after_handling", true}}));
    const QByteArray body = R"({"start_amount": 50.0})";
    const QByteArray answer = exchangeOnSocket(
        sandbox.baseUrl(), "POST /private/v1/cashiers HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                           "Content-Type: application/json\r\nX-Company-Id: 1\r\n"
                           "Authorization: " +
                               token + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                               "\r\n\r\n" + body);
    // An empty answer means not even a status line was written.
    EXPECT_TRUE(answer.isEmpty()) << answer.toStdString();

    // The register was opened all the same.
    QNetworkAccessManager manager;
    // A 200 from check_cashier shows the dropped request still took effect on the server side.
    QNetworkRequest check{QUrl(sandbox.baseUrl() + "/private/v1/cashiers/check_cashier")};
    check.setRawHeader("Authorization", token);
    check.setRawHeader("X-Company-Id", "1");
    QNetworkReply* reply = manager.get(check);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    reply->deleteLater();
}

// Changing the password makes the demo sign-in fail with 401, and reset must bring it back to 201.
TEST(SandboxProcess, ResetRestoresTheDemoPassword) {
    SandboxProcess sandbox;
    ASSERT_TRUE(sandbox.isRunning()) << sandbox.error().toStdString();
    RawAnswer signedIn = send(sandbox.baseUrl() + "/auth/v1/signin", "POST", kSignIn);
    QString token = QJsonDocument::fromJson(signedIn.body)["content"]["user"]["token"].toString();

    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(sandbox.baseUrl() + "/private/v1/users/change_password")};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("Authorization", token.toUtf8());
    request.setRawHeader("X-Company-Id", "1");
    QNetworkReply* reply =
        manager.post(request, R"({"password":"kavrin123","new_password":"outra2024"})");
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // ASSERT, since the 401 check that follows only means something once the change was accepted.
    ASSERT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    reply->deleteLater();
    EXPECT_EQ(send(sandbox.baseUrl() + "/auth/v1/signin", "POST", kSignIn).status, 401);

    ASSERT_TRUE(sandbox.reset());
    EXPECT_EQ(send(sandbox.baseUrl() + "/auth/v1/signin", "POST", kSignIn).status, 201);
}

} // namespace
