#pragma once

#include <QColor>
#include <QPushButton>
#include <functional>

namespace pdv::app {

class Spinner;

// The wide raised button of the sign-in and recovery screens. It holds a text or a spinning
// progress indicator; without an action it is disabled and drawn in the disabled colour.
class ProgressButton : public QPushButton {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    ProgressButton(const QString& text, const QColor& color, const QColor& disabledColor,
                   QWidget* parent = nullptr);

    // An empty action disables the button; when it had the focus, the focus goes back to the
    // control before it (the field the operator was typing in).
    void setAction(Action action);
    // Shows the progress indicator instead of the text.
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    Spinner* spinner() const { return spinner_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLook();
    void handFocusBack();

    QString text_;
    QColor color_;
    QColor disabledColor_;
    Action action_;
    Spinner* spinner_;
    bool busy_ = false;
};

} // namespace pdv::app
