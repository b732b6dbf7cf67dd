#pragma once

#include "app/navigation/dialog.h"
#include "core/models/professional.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPixmap>
#include <functional>
#include <vector>

class QListView;
class QPushButton;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class RequestGate;

// The professionals as tiles: a round picture and the name.
class ProfessionalsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setProfessionals(std::vector<core::Professional> professionals);
    void setPicture(int row, const QPixmap& picture);
    const core::Professional* professionalAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<core::Professional> professionals_;
    QHash<int, QPixmap> pictures_;
};

// "SELECIONE O(A) PROFISSIONAL": the unit's people as tiles (round picture, name). A tap, or Enter
// on the selected tile (arrow keys move), calls back once with (id, name, picture address) and
// closes; "Fechar" or Escape closes without a choice. The list loads when the dialog opens; a
// failed load shows its message and "Tentar novamente" instead of an empty list.
class ProfessionalPicker : public Dialog {
    Q_OBJECT
public:
    using Selected = std::function<void(qint64 id, const QString& name, const QString& photo)>;

    ProfessionalPicker(AppContext& context, Selected onSelected, QWidget* parent = nullptr);

    LoadPanel* panel() const { return panel_; }
    QListView* view() const { return view_; }
    ProfessionalsModel* model() const { return model_; }
    QPushButton* closeButton() const { return close_; }

    void load();
    // Chooses the professional at `row` (a tap on its tile).
    void choose(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& context_;
    Selected onSelected_;
    RequestGate* gate_;
    ProfessionalsModel* model_;
    QListView* view_;
    LoadPanel* panel_;
    QPushButton* close_;
};

} // namespace pdv::app
