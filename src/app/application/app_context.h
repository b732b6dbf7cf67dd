#pragma once

#include <QString>

namespace pdv::core {
class ApiService;
class HttpClient;
class SessionStore;
} // namespace pdv::core

namespace pdv::app {

class ConnectivityWatcher;
class ControllerRegistry;
class ImageLoader;
class Navigator;

// What every screen, dialog and controller reaches: the session store, the backend, the navigation,
// the registry of shared controllers, pictures, connection changes and the program's version. All
// of it lives as long as the application object.
struct AppContext {
    core::SessionStore& session;
    core::HttpClient& http;
    core::ApiService& api;
    Navigator& navigator;
    ControllerRegistry& controllers;
    ImageLoader& images;
    ConnectivityWatcher& connectivity;
    QString version;
};

} // namespace pdv::app
