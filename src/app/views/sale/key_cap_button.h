#pragma once

#include <QPushButton>

namespace pdv::app {

// A button that shows its keyboard key beside its text (a small "F4" cap), so the operator
// learns the keys from the screen itself. The text stays exactly the action's words.
class KeyCapButton : public QPushButton {
    Q_OBJECT
public:
    KeyCapButton(const QString& text, const QString& key, QWidget* parent = nullptr);

    QString key() const { return key_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int capWidth() const;

    QString key_;
};

} // namespace pdv::app
