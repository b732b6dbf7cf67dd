#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace pdv::test {

// A pdv-sandbox started for one test: "--port 0 --seed demo" on loopback. The base URL is read
// from its first output line; the process is killed when this object goes.
class SandboxProcess {
public:
    // Starts the sandbox at once; `extraArgs` are appended (for example "--feed-version", "9.9.9").
    explicit SandboxProcess(const QStringList& extraArgs = {});
    // No sandbox at all (isRunning() is false): for a program that uses one started elsewhere.
    struct None {};
    explicit SandboxProcess(None) {}
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    // True once the base URL was read; otherwise `error()` says why.
    bool isRunning() const { return !baseUrl_.isEmpty(); }
    QString error() const { return error_; }
    // "http://127.0.0.1:PORT", no trailing slash.
    QString baseUrl() const { return baseUrl_; }

    // Fault switches (see docs/sandbox.md). Each returns true when the sandbox accepted it.
    // `fault` holds "method", "path", "status", "body", "delay_ms", "drop", "drop_after_handling",
    // "times".
    bool setFault(const QJsonObject& fault);
    // The same from the fault's JSON text, for a fault too large to build as a QJsonObject
    // without swelling the caller's memory.
    bool setFaultText(const QByteArray& fault);
    bool failNext(const QString& method, const QString& path, int status,
                  const QByteArray& body = {}, int times = 1);
    bool dropNext(const QString& method, const QString& path, int times = 1);
    // The next `times` matching requests are handled for real (and kept), then their connection
    // closes before any byte of the answer.
    bool storeThenDropNext(const QString& method, const QString& path, int times = 1);
    bool clearFaults();
    // Lets the answers held by a "hold" fault go.
    bool releaseHeld();
    // How many faults are still set (a fault leaves once it was applied its times), or -1 when
    // the sandbox could not be asked.
    int faultsLeft();
    // Back to the demo data and no faults.
    bool reset();
    // Stops the sandbox: its port refuses connections from then on (a backend that is down).
    void stop();

    // Where the executable is looked for: $KAVRIN_SANDBOX, else
    // $KAVRIN_BINARY_DIR/src/sandbox/pdv-sandbox, else src/sandbox/pdv-sandbox in a folder above
    // the running test executable (the build folder).
    static QString executablePath();

private:
    bool control(const QByteArray& method, const QString& path, const QByteArray& body,
                 QByteArray* answer = nullptr);

    QProcess process_;
    QString baseUrl_;
    QString error_;
};

} // namespace pdv::test
