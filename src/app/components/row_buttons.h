#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QTableView;
class QWidget;

namespace pdv::app {

// The buttons of a table's action column ("AJUSTE", the magnifier, the reopen arrow, the cancel and
// mail icons): real buttons placed in the cells of the rows the view shows, so they take clicks,
// the Tab key, screen readers and tests' clicks like any button. Only the rows in sight carry
// widgets (a long list costs what its visible rows cost); a row scrolled into sight gets its
// widget then. They are made again whenever the rows change (a new answer, a sort, a page turn),
// by `make`, given the row of the view; `make` may return nullptr for a row without actions. For a
// paged table only the page's ten rows carry widgets.
class RowButtons : public QObject {
    Q_OBJECT
public:
    using Make = std::function<QWidget*(int viewRow)>;

    RowButtons(QTableView* view, int column, Make make);

    // Builds the widgets again now (after something `make` reads changed, such as the session's
    // open register).
    void rebuild();

    // The widget of a view row (made now if the row is out of sight), or nullptr.
    QWidget* widgetAt(int viewRow) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeInSight() const;
    QWidget* place(int viewRow) const;

    QPointer<QTableView> view_;
    int column_;
    Make make_;
};

} // namespace pdv::app
