#pragma once

#include <QColor>
#include <QFrame>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace pdv::app {

// The labelled text field of the sign-in and recovery screens: filled, outlined (idle and focused
// border colours), the label inside above the text. A field labelled exactly "Senha" hides its text
// behind bullets and carries an eye that shows and hides it. Enter runs the given action with the
// text. When shown, the field takes the keyboard focus unless another field of the window has it.
class LabelledTextField : public QFrame {
    Q_OBJECT
public:
    using Action = std::function<void(const QString&)>;

    LabelledTextField(const QString& label, const QColor& idleBorder, const QColor& focusedBorder,
                      const QColor& fill, Action onSubmit = {}, QWidget* parent = nullptr);

    QString label() const;
    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return edit_; }
    // Present only for "Senha".
    QToolButton* eyeButton() const { return eye_; }
    bool isObscured() const { return obscured_; }
    void setObscured(bool obscured);

signals:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyLook(bool focused);

    QLabel* label_;
    QLineEdit* edit_;
    QToolButton* eye_ = nullptr;
    QColor idleBorder_;
    QColor focusedBorder_;
    QColor fill_;
    Action onSubmit_;
    bool obscured_ = true;
};

} // namespace pdv::app
