/*
 * Keeps pages in the QStackedWidget and each dialog in its own DialogLayer, listed in `layers_`
 * with the topmost last. One MessageBar is made on the first message. A change of page emits
 * `pageChanged` and a change of dialogs emits `dialogsChanged`. After most changes the focus goes
 * to the top dialog, or to the current page when there is no dialog, unless the focus is already
 * inside it. A dialog leaves through its `finished` signal, which removes its layer, so closing
 * from outside goes through `reject`. Window resizes are filtered so the layers and the bar keep
 * covering the window.
 */
#include "app/navigation/navigator.h"

#include "app/navigation/dialog.h"
#include "app/navigation/dialog_layer.h"
#include "app/navigation/message_bar.h"
#include "app/navigation/ui_trace.h"
#include "core/log.h"

#include <QEvent>
#include <QStackedWidget>
#include <QTimer>
#include <string>

namespace pdv::app {

namespace {

// Where the focus goes in a dialog that opens, or in the page or dialog that is on top again when
// the focus has nowhere to go back to: the focus proxy it names; else its first field, so that
// typing lands somewhere; else its first control that Tab reaches; else itself.
QWidget* focusTarget(QWidget* target) {
    // A proxy hidden for now (a table behind its loading look) cannot take the focus.
    if (auto* proxy = target->focusProxy();
        proxy && proxy->isVisibleTo(target) && proxy->isEnabled())
        return target;
    QWidget* control = nullptr;
    for (auto* widget = target->nextInFocusChain(); widget && widget != target;
         widget = widget->nextInFocusChain()) {
        if (!target->isAncestorOf(widget) || !widget->isVisibleTo(target) || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        // A text field wins over any earlier control: a dialog with a button before a line edit
        // focuses the line edit.
        if (widget->inherits("QLineEdit") || widget->inherits("QAbstractSpinBox") ||
            widget->inherits("QTextEdit") || widget->inherits("QPlainTextEdit"))
            return widget;
        if (!control)
            control = widget;
    }
    return control ? control : target;
}

} // namespace

Navigator::Navigator(QWidget* window, QStackedWidget* pages)
    : QObject(window), window_(window), pages_(pages) {
    // Resize events of the window are watched to resize the layers and to place the bar again.
    window_->installEventFilter(this);
}

Navigator::~Navigator() = default;

QWidget* Navigator::open(const Route& route, History history) {
    // When no builder is installed, the route is handled like one no builder knows.
    QWidget* page = routeBuilder_ ? routeBuilder_(route) : nullptr;
    if (!page) {
        core::logLine("navigation", "no page for route " + std::to_string(int(route.page)));
        return nullptr;
    }
    switch (history) {
    case History::Clear:
        replaceAll(page);
        break;
    case History::ReplaceTop:
        replacePage(page);
        break;
    case History::Keep:
        pushPage(page);
        break;
    }
    return page;
}

void Navigator::replaceAll(QWidget* page) {
    closeAllDialogs();
    dropPagesAbove(0);
    pages_->addWidget(page);
    pages_->setCurrentWidget(page);
    traceUi("page", page);
    emit pageChanged(page);
    focusTop();
}

void Navigator::replacePage(QWidget* page) {
    // The new page is made current before the old one is removed, so removing the old page never
    // briefly shows the page beneath.
    auto* old = currentPage();
    pages_->addWidget(page);
    pages_->setCurrentWidget(page);
    if (old) {
        pages_->removeWidget(old);
        old->hide();
        // `deleteLater` lets a call that began inside the old page return before the page is
        // destroyed.
        old->deleteLater();
    }
    traceUi("page", page);
    emit pageChanged(page);
    focusTop();
}

void Navigator::pushPage(QWidget* page) {
    pages_->addWidget(page);
    pages_->setCurrentWidget(page);
    traceUi("page", page);
    emit pageChanged(page);
    focusTop();
}

Dialog* Navigator::push(Dialog* dialog) {
    // The layer is a child of the window and the dialog sits in the layer's layout, so deleting
    // the layer deletes the dialog too.
    auto* layer = new DialogLayer(dialog, window_);
    layers_.append(layer);
    // With the layer as context, the connection goes away with the layer. DialogLayer connected
    // `giveFocusBack` first, so the focus goes back before the layer is removed.
    connect(dialog, &Dialog::finished, layer, [this, layer] { removeLayer(layer); });
    layer->show();
    layer->raise();
    // The message bar is raised above the new layer, so a message stays readable over the dialog.
    if (bar_)
        bar_->raise();
    focusTarget(dialog)->setFocus(Qt::OtherFocusReason);
    traceUi("dialog", dialog);
    // A field that asks for focus when it is shown takes it after this.
    emit dialogsChanged();
    return dialog;
}

bool Navigator::pop() {
    if (auto* dialog = topDialog()) {
        dialog->reject();
        return true;
    }
    // The first page is never popped; with one page left and no dialog, `pop` returns false.
    if (pages_->count() > 1) {
        auto* top = currentPage();
        pages_->removeWidget(top);
        top->hide();
        top->deleteLater();
        pages_->setCurrentIndex(pages_->count() - 1);
        emit pageChanged(currentPage());
        focusTop();
        return true;
    }
    return false;
}

void Navigator::popToFirst() {
    closeAllDialogs();
    dropPagesAbove(1);
    if (pages_->count() > 0) {
        pages_->setCurrentIndex(0);
        emit pageChanged(currentPage());
    }
}

void Navigator::rejectDialogs() {
    // `topDialog` skips finished dialogs, so each pass reaches the next one down until none is
    // left.
    while (auto* dialog = topDialog())
        dialog->reject();
}

QWidget* Navigator::currentPage() const {
    return pages_->currentWidget();
}

MessageBar* Navigator::messageBar() const {
    return bar_;
}

int Navigator::pageCount() const {
    return pages_->count();
}

Dialog* Navigator::topDialog() const {
    for (auto it = layers_.crbegin(); it != layers_.crend(); ++it) {
        // A layer may already be deleted (null pointer) or still hold a finished dialog waiting
        // for its removal; both are skipped.
        if (*it && (*it)->dialog() && !(*it)->dialog()->isFinished())
            return (*it)->dialog();
    }
    return nullptr;
}

int Navigator::dialogCount() const {
    return static_cast<int>(dialogs().size());
}

QVector<Dialog*> Navigator::dialogs() const {
    QVector<Dialog*> result;
    for (const auto& layer : layers_) {
        if (layer && layer->dialog() && !layer->dialog()->isFinished())
            result.append(layer->dialog());
    }
    return result;
}

void Navigator::showMessage(const QString& text, int milliseconds) {
    if (!bar_)
        bar_ = new MessageBar(window_);
    bar_->showText(text, milliseconds);
    emit messageShown(text);
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        for (const auto& layer : layers_) {
            if (layer)
                layer->setGeometry(window_->rect());
        }
        if (bar_)
            bar_->place();
    }
    return QObject::eventFilter(watched, event);
}

void Navigator::removeLayer(DialogLayer* layer) {
    layers_.removeAll(layer);
    layer->hide();
    layer->deleteLater();
    emit dialogsChanged();
    focusTop();
}

void Navigator::closeAllDialogs() {
    // The list is cleared before the dialogs end, so listeners of their `finished` signals already
    // see no dialogs from `topDialog` and `dialogs`.
    const auto layers = layers_;
    layers_.clear();
    for (const auto& layer : layers) {
        if (!layer)
            continue;
        layer->hide();
        if (auto* dialog = layer->dialog())
            dialog->reject(); // listeners hear the dialog end as "back"
        layer->deleteLater();
    }
    if (!layers.isEmpty())
        emit dialogsChanged();
}

void Navigator::dropPagesAbove(int keep) {
    // With `keep` 0 every page goes (`replaceAll`); with 1 the first page stays (`popToFirst`).
    while (pages_->count() > keep) {
        auto* page = pages_->widget(pages_->count() - 1);
        pages_->removeWidget(page);
        page->hide();
        page->deleteLater();
    }
}

void Navigator::focusTop() {
    QWidget* target = topDialog();
    if (!target)
        target = currentPage();
    // When the focus is already inside the target, it stays put, for example in the field the
    // operator was typing in. A window with no focus widget always gets the target's focus.
    if (target && !target->isAncestorOf(window_->focusWidget()))
        focusTarget(target)->setFocus(Qt::OtherFocusReason);
}

} // namespace pdv::app
