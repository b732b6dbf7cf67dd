#pragma once

#include "app/components/dialog_parts.h"
#include "app/navigation/dialog.h"
#include "app/style/icons.h"

#include <QColor>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace pdv::app {

// A notice or a question about the work at hand: an icon (the blue question mark unless set), a
// centred bold title, centred lines of text under it and a row of buttons at the bottom, some on
// the left and the others on the right. The buttons press with Enter when they have the focus;
// which one has it when the dialog opens is the caller's choice (setFocusProxy).
class NoticeDialog : public Dialog {
    Q_OBJECT
public:
    enum class Side { Left, Right };

    explicit NoticeDialog(const QString& title, QWidget* parent = nullptr);

    void setIcon(Icon icon, const QColor& colour, int size);
    // A centred, wrapped line of plain text under the title (under the last line added).
    QLabel* addLine(const QString& text);
    // A button of the bottom row, after those already on its side: `Tone::Text` for a text
    // button, any other tone for the filled main one.
    QPushButton* addButton(const QString& text, kit::Tone tone, Side side = Side::Right);

    QString title() const;

private:
    QVBoxLayout* layout_;
    QLabel* icon_;
    QLabel* title_;
    QHBoxLayout* actions_;
    int leftButtons_ = 0;
};

} // namespace pdv::app
