/*
 * Wires the materials screen together. A StockController fetches the list through a LoadedList,
 * which drives the LoadPanel's loading, empty and error states, and the screen keeps the full
 * answer in allMaterials_. The search field narrows that kept list into the MaterialsListView
 * without fetching again. F5, the list's refresh callback and the new-material dialog each call
 * reload.
 */
#include "app/views/stock/materials_screen.h"

#include "app/application/app_context.h"
#include "app/async/guarded.h"
#include "app/async/loaded_list.h"
#include "app/components/function_keys.h"
#include "app/components/load_panel.h"
#include "app/components/screen_parts.h"
#include "app/controllers/stock_controller.h"
#include "app/navigation/navigator.h"
#include "app/views/stock/materials_list_view.h"
#include "app/views/stock/new_material_dialog.h"
#include "core/log.h"
#include "core/stock/stock_rules.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace pdv::app::stock {

MaterialsScreen::MaterialsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), controller_(new StockController(context, this)),
      search_(app::searchField(this)),
      newButton_(outlinedButton(QStringLiteral("NOVO INSUMO"),
                                QStringLiteral("Cadastrar um insumo (F2)"), this)),
      list_(new MaterialsListView(context, guarded(this, [this] { reload(); }), this)),
      panel_(new LoadPanel(list_, this)) {
    panel_->setEmptyText(QStringLiteral("Nenhum insumo encontrado."));
    setObjectName(QStringLiteral("materialsScreen"));
    auto* column = screenColumn(this);
    column->addLayout(screenHeader(this, QStringLiteral("INSUMOS"), {search_, newButton_}));
    column->addWidget(panel_, 1);

    connect(search_, &QLineEdit::textChanged, this, &MaterialsScreen::filterByName);
    // Enter in the search field hands focus to the table, where Enter then adjusts the current
    // row.
    connect(search_, &QLineEdit::returnPressed, list_->view(),
            [view = list_->view()] { view->setFocus(); });
    connect(newButton_, &QPushButton::clicked, this, &MaterialsScreen::openNewMaterial);
    // The loader is created before the reload call below, since reload goes through it.
    loader_ = new LoadedList(panel_, "stock", "materials", this);
    bindKeys(this, {
                       {QKeySequence::Find, [this] { search_->setFocus(); }},
                       {QKeySequence(Qt::Key_F2), [this] { openNewMaterial(); }},
                       {QKeySequence(Qt::Key_F5), [this] { reload(); }},
                   });
    setFocusProxy(search_);
    reload();
}

void MaterialsScreen::reload() {
    // The request captures the controller pointer instead of this. The answer handler stores the
    // full list and reapplies the current search text, so the filter stays applied across every
    // reload.
    loader_->load<std::vector<core::Material>>(
        [controller = controller_](auto answer) { controller->materials(std::move(answer)); },
        [this](std::vector<core::Material> materials) {
            allMaterials_ = std::move(materials);
            filterByName(search_->text());
        });
}

void MaterialsScreen::filterByName(const QString& text) {
    // The list view gets only the filtered result; allMaterials_ is what later keystrokes filter
    // again.
    list_->setMaterials(core::filterByName(allMaterials_, text.toStdString()));
}

void MaterialsScreen::openNewMaterial() {
    auto* dialog = new NewMaterialDialog(context_, guarded(this, [this] { reload(); }));
    // Closed without a new material: the list is fetched again all the same.
    connect(dialog, &Dialog::finished, this, [this](int result) {
        // An accepted dialog has already reloaded through its creation callback, so only the other
        // outcomes reload here, giving one fetch per close.
        if (result != Dialog::Accepted)
            reload();
    });
    context_.navigator.push(dialog);
}

} // namespace pdv::app::stock
