#pragma once

#include "core/fiscal/sat_environment.h"

#include <QString>
#include <string>

namespace pdv::core {
class ApiService;
class HttpClient;
class SessionStore;
} // namespace pdv::core

namespace pdv::app {

class BlockingWorker;
class ConnectivityWatcher;
class ControllerRegistry;
class ImageLoader;
class Navigator;
class RequestGate;
class ShellScreens;

// Where receipts and reports are printed: the spooler kind ("windows", "cups" or "directory") and
// the folder of the directory spooler. Empty kind: the platform's default.
struct PrintSetup {
    std::string spooler;
    std::string folder;
};

// How fiscal documents are issued and kept: the installation's five SAT values, the SAT library
// folder (empty: data/assets/dlls under the working directory) and the folder that keeps the
// fiscal documents (empty: the user's application-data folder).
struct FiscalSetup {
    core::SatEnvironment environment;
    std::string satLibraryDir;
    std::string dataDir;
};

// What every screen, dialog and controller reaches: the session store, the backend, the navigation,
// the registry of shared controllers, pictures, connection changes, the shell's working screens,
// the worker for blocking device and printer calls, the gate of the requests that change who is
// signed in where, the program's version and the postal-code service's address. All of it lives as
// long as the application object.
struct AppContext {
    core::SessionStore& session;
    core::HttpClient& http;
    core::ApiService& api;
    Navigator& navigator;
    ControllerRegistry& controllers;
    ImageLoader& images;
    ConnectivityWatcher& connectivity;
    ShellScreens& screens;
    BlockingWorker& devices;
    // Sign-in and the company switch both write the session's token and company: one at a time.
    RequestGate& sessionChange;
    QString version;
    // Set at start-up from the settings (--spooler, --spooler-dir).
    PrintSetup printing = {};
    // The postal-code service's base URL (the `--postal-code-url` setting); the backend's address
    // until the start-up sets it.
    std::string postalCodeUrl;
    // Set at start-up from the settings (the SAT values, --sat-library-dir).
    FiscalSetup fiscal = {};
    // The installation's default product picture (a web address; the setting of that name).
    QString productPictureUrl;
};

} // namespace pdv::app
