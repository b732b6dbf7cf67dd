/*
 * Installs a core log sink that sends each line as a Qt info message under a QLoggingCategory per
 * core category. Each category is created on first use and then cached for the rest of the
 * program.
 */
#include "app/platform/log_bridge.h"

#include "core/log.h"

#include <QLoggingCategory>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace pdv::app {

namespace {

// QLoggingCategory keeps a pointer to its name: each name lives in this map's node, as long as
// the program.
const QLoggingCategory& categoryFor(std::string_view core) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<QLoggingCategory>, std::less<>> categories;
    std::lock_guard lock(mutex);
    // A name that already has the prefix is kept as it is, so "kavrin.http" and "http" both map to
    // one category.
    std::string name =
        core.starts_with("kavrin.") ? std::string(core) : "kavrin." + std::string(core);
    auto it = categories.find(name);
    if (it == categories.end()) {
        // The entry is added first with no category, so the category can point at the key string
        // held in the node. std::map never moves that node.
        it = categories.emplace(name, nullptr).first;
        it->second = std::make_unique<QLoggingCategory>(it->first.c_str());
    }
    return *it->second;
}

} // namespace

void installLogBridge() {
    core::setLogSink([](std::string_view category, std::string_view line) {
        const QLoggingCategory& qtCategory = categoryFor(category);
        if (qtCategory.isInfoEnabled()) {
            QMessageLogger(nullptr, 0, nullptr, qtCategory.categoryName()).info().noquote()
                << QString::fromUtf8(line.data(), qsizetype(line.size()));
        }
    });
}

void removeLogBridge() {
    core::setLogSink({});
}

} // namespace pdv::app
