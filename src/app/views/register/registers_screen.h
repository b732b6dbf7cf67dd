#pragma once

#include <QWidget>

namespace pdv::app {

struct AppContext;
class RegistersListView;
class LoadPanel;
class LoadedList;

// "CAIXAS", the shell's screen at position 5 ("Caixas" under "Financeiro"): the unit's registers
// in a paged table, loaded when the screen opens (loading look; a failure shown with "Tentar
// novamente", never an empty list). The magnifier opens `RegisterDetailsDialog`, which loads the
// register's position; the arrow of the most recent register asks `ReopenRegisterDialog`.
class RegistersScreen : public QWidget {
    Q_OBJECT
public:
    explicit RegistersScreen(AppContext& context, QWidget* parent = nullptr);

    LoadPanel* panel() const { return panel_; }
    RegistersListView* list() const { return list_; }

public slots:
    void reload();

private:
    AppContext& context_;
    LoadedList* loader_ = nullptr;
    RegistersListView* list_;
    LoadPanel* panel_;
};

} // namespace pdv::app
