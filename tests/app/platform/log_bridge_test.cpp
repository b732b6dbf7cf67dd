/*
 * Checks that core log lines reach Qt's message system as info messages while the log bridge is
 * installed: a test handler records each info message with its category, and the expected
 * categories are "kavrin." plus the core name, with a name already starting "kavrin." kept as
 * given; lines logged after the bridge is removed must not reach the handler.
 */
#include "app/platform/log_bridge.h"
#include "core/log.h"

#include <QString>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Kept at namespace scope because Qt takes the handler as a plain function pointer, which cannot
// carry state of its own.
std::vector<std::pair<QString, QString>> captured;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only info messages are kept, so other Qt output during the test cannot change the result.
    if (type == QtInfoMsg) {
        captured.emplace_back(QString::fromUtf8(context.category), message);
    }
}

TEST(LogBridge, CoreLinesGoToKavrinCategories) {
    captured.clear();
    // The previous handler is kept so it can be put back once the test is done.
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    pdv::app::installLogBridge();
    // Non-ASCII UTF-8 text must arrive unchanged.
    pdv::core::logLine("session", "arquivo ileg\xC3\xADvel renomeado");
    pdv::core::logLine("kavrin.sat", "reply 06000|");
    pdv::core::logLine("session", "again");
    pdv::app::removeLogBridge();
    // After removal this line must not be captured.
    pdv::core::logLine("session", "to the console");
    qInstallMessageHandler(previous);

    const std::vector<std::pair<QString, QString>> expected = {
        {"kavrin.session", QString::fromUtf8("arquivo ileg\xC3\xADvel renomeado")},
        {"kavrin.sat", "reply 06000|"},
        {"kavrin.session", "again"},
    };
    EXPECT_EQ(captured, expected);
}

} // namespace
