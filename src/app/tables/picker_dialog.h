#pragma once

#include "app/components/load_panel.h"
#include "app/navigation/dialog.h"
#include "app/tables/record_table_model.h"

#include <QLineEdit>
#include <QTableView>
#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace pdv::app {

// The frame of every dialog that picks one thing from a list (a product, a professional, a
// customer): the centred title, an optional search field, the list inside a LoadPanel (loading
// look, failure with "Tentar novamente") and "Cancelar". A double click, or Enter on the selected
// row, picks it; Down in the search field moves into the list; Escape closes as "back".
class PickerDialog : public Dialog {
    Q_OBJECT
public:
    struct Options {
        QString title;
        // Empty: no search field.
        QString searchPlaceholder;
    };

    PickerDialog(Options options, QAbstractItemModel* model, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    QTableView* view() const { return view_; }
    LoadPanel* panel() const { return panel_; }
    QPushButton* cancelButton() const { return cancel_; }
    // Room for extra actions (a "Novo Cliente" button, ...) beside "Cancelar".
    QHBoxLayout* actions() const { return actions_; }

    // Picks the row of the view that is selected (or the first); false when the list is empty.
    bool pickCurrent();

signals:
    // The search text changed (the screen runs its search, latest answer wins).
    void searchChanged(const QString& text);
    void retryRequested();
    // A row of the model was picked; the dialog then closes as accepted.
    void rowPicked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick(int row);

    QLineEdit* search_ = nullptr;
    QTableView* view_;
    LoadPanel* panel_;
    QPushButton* cancel_;
    QHBoxLayout* actions_;
};

// A picker over records that hands back the record itself.
//
//     auto* picker = new RecordPicker<core::Professional>(
//         {.title = "PROFISSIONAIS"}, {{"Nome", [](auto& p) { return name(p); }}},
//         [this](const core::Professional& chosen) { setSalesman(chosen); });
//     context.navigator.push(picker);
//     picker->model().setRecords(list);  picker->panel()->showContent();
template <class Record> class RecordPicker : public PickerDialog {
public:
    RecordPicker(Options options, std::vector<RecordColumn<Record>> columns,
                 std::function<void(const Record&)> picked, QWidget* parent = nullptr)
        : PickerDialog(std::move(options), new RecordTableModel<Record>(std::move(columns)),
                       parent) {
        model().setParent(this);
        connect(this, &PickerDialog::rowPicked, this, [this, picked = std::move(picked)](int row) {
            if (const Record* record = model().recordAt(row))
                picked(*record);
        });
    }

    RecordTableModel<Record>& model() const {
        return *static_cast<RecordTableModel<Record>*>(view()->model());
    }

    // Fills the list and shows it.
    void setRecords(std::vector<Record> records) {
        model().setRecords(std::move(records));
        panel()->showContent();
    }
};

} // namespace pdv::app
