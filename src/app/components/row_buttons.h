#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QTableView;
class QWidget;

namespace pdv::app {

// The buttons of a table's action column ("AJUSTE", the magnifier, the cancel and mail icons):
// real buttons placed in the cells of the rows the view shows, so they take clicks, the Tab key
// and tests' clicks like any button. They are made again whenever the rows change (a new answer,
// a sort, a page turn), by `make`, given the row of the view; `make` may return nullptr for a row
// without actions. For a paged table only the page's ten rows carry widgets.
class RowButtons : public QObject {
    Q_OBJECT
public:
    using Make = std::function<QWidget*(int viewRow)>;

    RowButtons(QTableView* view, int column, Make make);

    // Builds the widgets again now (after something `make` reads changed, such as the session's
    // open register).
    void rebuild();

    // The widget of a view row, or nullptr.
    QWidget* widgetAt(int viewRow) const;

private:
    QPointer<QTableView> view_;
    int column_;
    Make make_;
};

} // namespace pdv::app
