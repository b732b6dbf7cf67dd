#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace pdv::app {

class SkeletonPlaceholder;

// What a list shows while it talks to the backend: the loading look until the first answer, the
// content once it arrived, or, when the load failed, a message with "Tentar novamente" in place of
// the content, so a failure never looks like an empty list. Reloads keep the content on screen
// (the screen's request gate keeps the answers in order).
//
//     panel = new LoadPanel(table, this);
//     connect(panel, &LoadPanel::retryRequested, this, &Screen::load);
//     panel->showLoading();  ...  panel->showContent();  or  panel->showFailure();
class LoadPanel : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Content, Failed };

    static QString defaultFailureText();

    explicit LoadPanel(QWidget* content, QWidget* parent = nullptr);

    // The loading look, unless content is already shown (a reload keeps it).
    void showLoading();
    void showContent();
    void showFailure(const QString& text = defaultFailureText());

    State state() const { return state_; }
    QString failureText() const;
    QPushButton* retryButton() const { return retry_; }
    QWidget* content() const { return content_; }

signals:
    void retryRequested();

private:
    QStackedLayout* stack_;
    QWidget* content_;
    SkeletonPlaceholder* skeleton_;
    QWidget* failure_;
    QLabel* failureText_;
    QPushButton* retry_;
    State state_ = State::Loading;
    bool contentShownOnce_ = false;
};

} // namespace pdv::app
