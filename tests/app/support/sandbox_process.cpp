/*
 * Starts the sandbox process, learns its address from its first output line, and drives it over
 * HTTP. The constructor finds the executable, starts it on port 0 with the demo seed, then waits
 * for a line. Any failure there leaves baseUrl_ empty and sets error_, which makes isRunning
 * false, so every control call returns false without sending. The fault helpers build JSON objects
 * and post them through control, which runs a local event loop per request under its own timer.
 * The destructor kills the process through stop.
 */
#include "support/sandbox_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace pdv::test {

namespace {

// Used twice: once for the process to start and again for its first line, so a start can take up
// to twice this.
constexpr int kStartTimeoutMs = 15000;
// Each control request waits at most this long for its answer.
constexpr int kControlTimeoutMs = 10000;

} // namespace

QString SandboxProcess::executablePath() {
    QString explicitPath = qEnvironmentVariable("KAVRIN_SANDBOX");
    if (!explicitPath.isEmpty())
        return explicitPath;
    const QString relative = QStringLiteral("/src/sandbox/pdv-sandbox");
    QString binaryDir = qEnvironmentVariable("KAVRIN_BINARY_DIR");
    if (!binaryDir.isEmpty())
        return binaryDir + relative;
    // Test executables live below the build folder: look upwards from the running one.
    QDir dir(QCoreApplication::applicationDirPath());
    // At most six folders upward from the test executable's own; cdUp fails at the filesystem root
    // and ends the search early.
    for (int level = 0; level < 6; ++level) {
        if (QFileInfo(dir.path() + relative).isExecutable())
            return dir.path() + relative;
        if (!dir.cdUp())
            break;
    }
    // This bare name is checked by the constructor as a path relative to the current folder, so
    // the PATH is not searched.
    return QStringLiteral("pdv-sandbox");
}

SandboxProcess::SandboxProcess(const QStringList& extraArgs) {
    const QString program = executablePath();
    if (!QFileInfo(program).isExecutable()) {
        error_ = QStringLiteral("pdv-sandbox not found at ") + program;
        return;
    }
    process_.setProgram(program);
    // Port 0 lets the sandbox choose a free port, which is why the URL has to be read from its
    // output. Extra arguments come after the defaults.
    process_.setArguments(QStringList{"--port", "0", "--seed", "demo"} + extraArgs);
    // Separate channels keep standard error out of readLine, so the first line read is the URL and
    // standard error can be quoted on failure.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start();
    if (!process_.waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("pdv-sandbox did not start: ") + process_.errorString();
        return;
    }
    QDeadlineTimer deadline(kStartTimeoutMs);
    // Waits for a whole line, not just some bytes, and stops early if the process has exited.
    while (!process_.canReadLine() && !deadline.hasExpired()) {
        if (process_.state() != QProcess::Running)
            break;
        // At least 1 ms, so a deadline about to expire never passes 0 or -1; -1 would make
        // waitForReadyRead wait without limit.
        process_.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    }
    // A process that died or stayed silent leaves no line; its standard error says why.
    if (!process_.canReadLine()) {
        error_ = QStringLiteral("pdv-sandbox printed no base URL: ") +
                 QString::fromLocal8Bit(process_.readAllStandardError());
        return;
    }
    baseUrl_ = QString::fromUtf8(process_.readLine()).trimmed();
}

SandboxProcess::~SandboxProcess() {
    stop();
}

void SandboxProcess::stop() {
    // baseUrl_ is kept after a kill, so isRunning stays true and later control calls are still
    // sent, failing at the refused port.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool SandboxProcess::setFault(const QJsonObject& fault) {
    return control("POST", "/__sandbox/faults",
                   QJsonDocument(fault).toJson(QJsonDocument::Compact));
}

// The text is sent as given, with no check that it is JSON.
bool SandboxProcess::setFaultText(const QByteArray& fault) {
    return control("POST", "/__sandbox/faults", fault);
}

bool SandboxProcess::failNext(const QString& method, const QString& path, int status,
                              const QByteArray& body, int times) {
    QJsonObject fault{{"method", method}, {"path", path}, {"status", status}, {"times", times}};
    // A default QByteArray is null and sends no body key, while an empty but non-null one sends an
    // empty body.
    if (!body.isNull())
        fault.insert("body", QString::fromUtf8(body));
    return setFault(fault);
}

bool SandboxProcess::dropNext(const QString& method, const QString& path, int times) {
    return setFault(
        QJsonObject{{"method", method}, {"path", path}, {"drop", true}, {"times", times}});
}

bool SandboxProcess::storeThenDropNext(const QString& method, const QString& path, int times) {
    return setFault(QJsonObject{
        {"method", method}, {"path", path}, {"drop_after_handling", true}, {"times", times}});
}

bool SandboxProcess::clearFaults() {
    return control("DELETE", "/__sandbox/faults", {});
}

bool SandboxProcess::releaseHeld() {
    // The POSTs carry "{}" to match the JSON content type; the DELETE sends nothing.
    return control("POST", "/__sandbox/faults/release", "{}");
}

bool SandboxProcess::reset() {
    return control("POST", "/__sandbox/reset", "{}");
}

// -1 stands for both an unreachable sandbox and an answer without a "content" array, while 0 is a
// real empty list.
int SandboxProcess::faultsLeft() {
    QByteArray answer;
    if (!control("GET", QStringLiteral("/__sandbox/faults"), {}, &answer))
        return -1;
    const QJsonValue list = QJsonDocument::fromJson(answer).object().value("content");
    return list.isArray() ? int(list.toArray().size()) : -1;
}

bool SandboxProcess::control(const QByteArray& method, const QString& path, const QByteArray& body,
                             QByteArray* answer) {
    if (!isRunning())
        return false;
    // The local loop runs every queued event of the process, so the program's own timers and
    // replies can advance during a control call.
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(baseUrl_ + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    // Whichever comes first, the reply finishing or the timer firing, ends the loop.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(kControlTimeoutMs);
    loop.exec();
    // A timed-out request is still unfinished here and counts as a failure.
    bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    if (ok && answer)
        *answer = reply->readAll();
    // Aborting stops a late answer from arriving after the call has already reported failure.
    if (!reply->isFinished())
        reply->abort();
    reply->deleteLater();
    return ok;
}

} // namespace pdv::test
