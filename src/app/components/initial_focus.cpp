/*
 * focusWhenShown attaches a FocusOnShow helper owned by the field, and the helper watches the
 * field's Show events. Each time the field is shown, not just the first time, the helper queues a
 * focus request for the next pass of the event loop. If the focus target is a line edit and
 * Selected was asked for, its whole text is also selected.
 */
#include "app/components/initial_focus.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace pdv::app {

namespace {

class FocusOnShow : public QObject {
public:
    FocusOnShow(QWidget* field, InitialText text) : QObject(field), field_(field), text_(text) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field_ && event->type() == QEvent::Show) {
            // The zero-delay timer runs after the show has finished, and the QPointer skips the
            // work if the field has been deleted in the meantime.
            QTimer::singleShot(0, field_, [field = QPointer<QWidget>(field_), text = text_] {
                if (!field)
                    return;
                field->setFocus(Qt::OtherFocusReason);
                // When the field forwards focus to a proxy, the text is selected in the proxy,
                // since that is the widget that received the focus.
                QWidget* target = field->focusProxy() ? field->focusProxy() : field.data();
                if (auto* edit = qobject_cast<QLineEdit*>(target);
                    edit && text == InitialText::Selected)
                    edit->selectAll();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* field_;
    InitialText text_;
};

} // namespace

void focusWhenShown(QWidget* field, InitialText text) {
    new FocusOnShow(field, text);
}

} // namespace pdv::app
