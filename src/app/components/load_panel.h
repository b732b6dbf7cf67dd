#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractItemModel;
class QAbstractItemView;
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
//
// A list that loaded and holds no rows says so: over the content's table or list (the first item
// view in it) a muted line reads `emptyText` ("Nenhum registro encontrado." unless the screen
// names what is missing), and goes as soon as a row arrives. Every list of the program gets the
// same look from here.
class LoadPanel : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Content, Failed };

    static QString defaultFailureText();
    static QString defaultEmptyText();

    explicit LoadPanel(QWidget* content, QWidget* parent = nullptr);

    // The loading look, unless content is already shown (a reload keeps it).
    void showLoading();
    void showContent();
    void showFailure(const QString& text = defaultFailureText());

    State state() const { return state_; }
    QString failureText() const;
    QPushButton* retryButton() const { return retry_; }
    QWidget* content() const { return content_; }

    void setEmptyText(const QString& text);
    // The loaded list holds no rows and says so.
    bool isShowingEmpty() const;
    QString emptyText() const;

signals:
    void retryRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateEmpty();
    void watchModel();

    QStackedLayout* stack_;
    QWidget* content_;
    SkeletonPlaceholder* skeleton_;
    QWidget* failure_;
    QLabel* failureText_;
    QPushButton* retry_;
    QAbstractItemView* view_ = nullptr; // the list the empty line lies over
    QPointer<QAbstractItemModel> watched_;
    QLabel* empty_ = nullptr;
    State state_ = State::Loading;
    bool contentShownOnce_ = false;
};

} // namespace pdv::app
