/*
 * Wraps a content widget in a stacked layout with a skeleton page and a failure page; showLoading,
 * showContent and showFailure pick the page and set state_. When the content holds an item view, a
 * label on that view's viewport carries the empty text, and updateEmpty, run after each state
 * change and on the model's row signals, shows it only in the Content state with no rows.
 * watchModel follows whatever model the view currently has, rewiring those signals when it
 * changes, and viewport resizes keep the label sized. Retry clicks are re-emitted as
 * retryRequested.
 */
#include "app/components/load_panel.h"

#include "app/components/skeleton_placeholder.h"
#include "app/navigation/ui_trace.h"
#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// The list a panel's content shows: the content itself or its first item view, leaving out the
// drop-down lists of its combo boxes.
QAbstractItemView* loadPanelListIn(QWidget* content) {
    // Content that is itself a view is used directly.
    if (auto* view = qobject_cast<QAbstractItemView*>(content))
        return view;
    for (auto* view : content->findChildren<QAbstractItemView*>()) {
        bool inComboBox = false;
        // A view under any combo box is that box's popup list, so the first view found that no
        // combo box contains is the one taken.
        for (QObject* up = view->parent(); up && up != content; up = up->parent())
            inComboBox = inComboBox || qobject_cast<QComboBox*>(up) != nullptr;
        if (!inComboBox)
            return view;
    }
    // Without a view empty_ stays null, so the empty-text methods do nothing or return an empty
    // string.
    return nullptr;
}

} // namespace

QString LoadPanel::defaultEmptyText() {
    return QStringLiteral("Nenhum registro encontrado.");
}

QString LoadPanel::defaultFailureText() {
    return QStringLiteral("Não foi possível carregar os dados. Verifique a conexão e tente "
                          "novamente.");
}

LoadPanel::LoadPanel(QWidget* content, QWidget* parent)
    : QWidget(parent), stack_(new QStackedLayout(this)), content_(content),
      skeleton_(new SkeletonPlaceholder(6, this)), failure_(new QWidget(this)),
      failureText_(new QLabel(failure_)),
      retry_(new QPushButton(QStringLiteral("Tentar novamente"), failure_)) {
    auto* column = new QVBoxLayout(failure_);
    column->addStretch(1);
    auto* icon = new QLabel(failure_);
    icon->setPixmap(icons::pixmap(Icon::WifiOff, theme::mutedText, 40, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    failureText_->setAlignment(Qt::AlignCenter);
    failureText_->setWordWrap(true);
    failureText_->setObjectName(QStringLiteral("loadFailureText"));
    column->addWidget(failureText_);
    retry_->setProperty("role", "outlined");
    retry_->setIcon(icons::icon(Icon::Refresh, theme::accent, 20));
    retry_->setMinimumHeight(36);
    retry_->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(retry_);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);

    // The content is moved under the panel before the stack takes it as a page.
    content_->setParent(this);
    stack_->addWidget(skeleton_);
    stack_->addWidget(content_);
    stack_->addWidget(failure_);
    // The panel opens on the skeleton, matching the default Loading state.
    stack_->setCurrentWidget(skeleton_);
    connect(retry_, &QPushButton::clicked, this, &LoadPanel::retryRequested);

    view_ = loadPanelListIn(content_);
    if (view_) {
        // As a child of the viewport the label lies inside the list's visible area; being
        // transparent to mouse events lets clicks reach the view under it.
        empty_ = new QLabel(defaultEmptyText(), view_->viewport());
        empty_->setObjectName(QStringLiteral("emptyListText"));
        empty_->setAlignment(Qt::AlignCenter);
        empty_->setWordWrap(true);
        empty_->setAttribute(Qt::WA_TransparentForMouseEvents);
        empty_->setStyleSheet(theme::sheet("#emptyListText { color: {mutedText}; "
                                           "font-size: 11pt; background: transparent; }"));
        empty_->hide();
        view_->viewport()->installEventFilter(this);
    }
}

void LoadPanel::setEmptyText(const QString& text) {
    if (empty_)
        empty_->setText(text);
}

QString LoadPanel::emptyText() const {
    return empty_ ? empty_->text() : QString();
}

bool LoadPanel::isShowingEmpty() const {
    return empty_ && !empty_->isHidden();
}

void LoadPanel::watchModel() {
    QAbstractItemModel* model = view_ ? view_->model() : nullptr;
    // Same model, or still none, means nothing to rewire; watched_ is a QPointer, so a deleted
    // model reads as null and a new one compares unequal.
    if (model == watched_)
        return;
    // Drops every connection from the old model to this panel before the new model is wired.
    if (watched_)
        disconnect(watched_, nullptr, this, nullptr);
    watched_ = model;
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &LoadPanel::updateEmpty);
    connect(model, &QAbstractItemModel::layoutChanged, this, &LoadPanel::updateEmpty);
    connect(model, &QAbstractItemModel::rowsInserted, this, &LoadPanel::updateEmpty);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &LoadPanel::updateEmpty);
}

void LoadPanel::updateEmpty() {
    if (!empty_)
        return;
    // The view's model can be set or replaced after construction, so it is re-checked on every
    // update.
    watchModel();
    // The line shows only in Content with no model or zero rows; in Loading or Failed it stays
    // hidden even when the model is empty.
    const bool empty =
        state_ == State::Content && (!view_->model() || view_->model()->rowCount() == 0);
    if (empty) {
        // A 16px inset on each side: a 400x300 viewport puts the label at (16,16), 368x268.
        empty_->setGeometry(view_->viewport()->rect().adjusted(16, 16, -16, -16));
        // Raised so it lies above other children of the viewport.
        empty_->raise();
    }
    empty_->setVisible(empty);
}

bool LoadPanel::eventFilter(QObject* watched, QEvent* event) {
    if (empty_ && watched == view_->viewport() && event->type() == QEvent::Resize)
        empty_->setGeometry(view_->viewport()->rect().adjusted(16, 16, -16, -16));
    return QWidget::eventFilter(watched, event);
}

void LoadPanel::showLoading() {
    // After content has been shown once, a reload only sets Content and keeps the current rows on
    // screen; after a failure the skeleton returns. So showContent then showLoading stays on the
    // rows, while showFailure then showLoading shows the skeleton.
    if (contentShownOnce_ && state_ != State::Failed) {
        state_ = State::Content;
        return;
    }
    state_ = State::Loading;
    stack_->setCurrentWidget(skeleton_);
    updateEmpty();
}

void LoadPanel::showContent() {
    state_ = State::Content;
    contentShownOnce_ = true;
    stack_->setCurrentWidget(content_);
    updateEmpty();
    traceUiWithin("loaded", this);
}

void LoadPanel::showFailure(const QString& text) {
    state_ = State::Failed;
    failureText_->setText(text);
    stack_->setCurrentWidget(failure_);
    updateEmpty();
}

QString LoadPanel::failureText() const {
    return failureText_->text();
}

} // namespace pdv::app
