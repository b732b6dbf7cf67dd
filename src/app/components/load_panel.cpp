#include "app/components/load_panel.h"

#include "app/components/skeleton_placeholder.h"
#include "app/navigation/ui_trace.h"
#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pdv::app {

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

    content_->setParent(this);
    stack_->addWidget(skeleton_);
    stack_->addWidget(content_);
    stack_->addWidget(failure_);
    stack_->setCurrentWidget(skeleton_);
    connect(retry_, &QPushButton::clicked, this, &LoadPanel::retryRequested);
}

void LoadPanel::showLoading() {
    if (contentShownOnce_ && state_ != State::Failed) {
        state_ = State::Content;
        return;
    }
    state_ = State::Loading;
    stack_->setCurrentWidget(skeleton_);
}

void LoadPanel::showContent() {
    state_ = State::Content;
    contentShownOnce_ = true;
    stack_->setCurrentWidget(content_);
    traceUiWithin("loaded", this);
}

void LoadPanel::showFailure(const QString& text) {
    state_ = State::Failed;
    failureText_->setText(text);
    stack_->setCurrentWidget(failure_);
}

QString LoadPanel::failureText() const {
    return failureText_->text();
}

} // namespace pdv::app
