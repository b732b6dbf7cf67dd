#pragma once

#include "app/application/app_context.h"
#include "app/navigation/route.h"

#include <QString>
#include <memory>
#include <string>

class QApplication;
class QWidget;

namespace pdv::app {

class MainWindow;

// The application-wide look and language: title "Kavrin", the program's version, the Fusion style
// with the one light palette, the bundled fonts, and pt_BR as the default locale with the toolkit's
// own pt_BR translations.
void configureApplication(QApplication& app);

// The route table: the sign-in screen ("/", the initial route), the recovery screen and the home
// shell at a position. The Navigator opens them through it. A page is built straight under the
// window's page stack (`parent`): built apart and moved under it afterwards, every widget of the
// page would have its style and fonts worked out twice.
struct AppPages {
    static QWidget* build(const Route& route, AppContext& context, QWidget* parent = nullptr);
    static inline const QString initialRoute = QStringLiteral("/");
};

// The application object: the window, its navigation and the shared services screens reach
// through the AppContext. The HTTP client and the session store are the caller's and must outlive
// it.
class KavrinPDV {
public:
    KavrinPDV(core::HttpClient& http, core::SessionStore& session, std::string backendUrl,
              QString version);
    ~KavrinPDV();
    KavrinPDV(const KavrinPDV&) = delete;
    KavrinPDV& operator=(const KavrinPDV&) = delete;

    AppContext& context() { return *context_; }
    MainWindow& window() { return *window_; }

    // Shows the window at the initial route.
    void show();

private:
    struct Services;
    std::unique_ptr<Services> services_;
    MainWindow* window_;
    std::unique_ptr<AppContext> context_;
};

} // namespace pdv::app
