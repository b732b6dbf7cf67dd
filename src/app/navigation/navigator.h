#pragma once

#include "app/navigation/route.h"

#include <QObject>
#include <QPointer>
#include <QVector>
#include <functional>

class QStackedWidget;
class QWidget;

namespace pdv::app {

class Dialog;
class DialogLayer;
class MessageBar;

// Shows one page at a time in the window, a stack of dialogs over it, and message bars at the
// bottom. Pages and dialogs handed to it become its to delete.
class Navigator : public QObject {
    Q_OBJECT
public:
    // `window` is the top-level widget; `pages` the area of it where pages are shown.
    Navigator(QWidget* window, QStackedWidget* pages);
    ~Navigator() override;

    QWidget* window() const { return window_; }

    // Builds the page of a route; the application object installs it.
    using RouteBuilder = std::function<QWidget*(const Route& route)>;
    void setRouteBuilder(RouteBuilder builder) { routeBuilder_ = std::move(builder); }
    // Opens the page of `route` (replaceAll, replacePage or pushPage by `history`) and returns it;
    // nullptr, with a log line, when no builder knows the route.
    QWidget* open(const Route& route, History history = History::Clear);

    // Closes every dialog, drops every page and shows `page`: the history is cleared.
    void replaceAll(QWidget* page);
    // Replaces the topmost page (the pages below and the dialogs stay).
    void replacePage(QWidget* page);
    // Shows `page` over the current one, keeping it beneath.
    void pushPage(QWidget* page);

    // Shows `dialog` over everything and returns it.
    Dialog* push(Dialog* dialog);
    // Closes the topmost dialog as "back"; without dialogs, the topmost page when one is beneath.
    // Returns whether something closed.
    bool pop();
    // Closes every dialog and every page above the first one.
    void popToFirst();
    // Closes every dialog as "back", topmost first; the pages stay.
    void rejectDialogs();

    QWidget* currentPage() const;
    int pageCount() const;
    Dialog* topDialog() const;
    int dialogCount() const;
    QVector<Dialog*> dialogs() const;

    // A short message at the bottom of the window for `milliseconds`.
    void showMessage(const QString& text, int milliseconds = 4000);
    MessageBar* messageBar() const;

signals:
    void pageChanged(QWidget* page);
    void dialogsChanged();
    // Each text the message bar shows: a later one may replace it before anyone has read it.
    void messageShown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeLayer(DialogLayer* layer);
    void closeAllDialogs();
    void dropPagesAbove(int keep);
    void focusTop();

    QWidget* window_;
    QStackedWidget* pages_;
    QVector<QPointer<DialogLayer>> layers_;
    QPointer<MessageBar> bar_;
    RouteBuilder routeBuilder_;
};

} // namespace pdv::app
