/*
 * Runs the materials screen. The full list is fetched through the API, kept whole in
 * allMaterials_, and narrowed by name into the list view on each change of the search text. Each
 * fetch takes a ticket from the RequestGate, and the LoadPanel switches between loading, failure
 * and content. Reloads come from retry, F5, the list view's callback after an adjustment, and the
 * new-material dialog, both through its callback and when it closes without being accepted.
 */
#include "app/views/materials/mymaterials.h"

#include "app/application/app_context.h"
#include "app/async/guarded.h"
#include "app/async/request_gate.h"
#include "app/components/load_panel.h"
#include "app/components/screen_parts.h"
#include "app/navigation/navigator.h"
#include "app/views/materials/mymaterials_list_view.h"
#include "app/views/materials/new_materials.h"
#include "core/api/api_service.h"
#include "core/log.h"
#include "core/stock/stock_rules.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace pdv::app::materials {

// Members are initialised in their header order. `list_` is declared before `panel_`, so it exists
// when the panel wraps it. The list view gets a guarded callback that reloads the screen.
Mymaterials::Mymaterials(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), gate_(new RequestGate(this)),
      search_(app::searchField(this)),
      newButton_(outlinedButton(QStringLiteral("NOVO INSUMO"),
                                QStringLiteral("Cadastrar um insumo (F2)"), this)),
      list_(new MymaterialsListView(context, guarded(this, [this] { _refreshTable(); }), this)),
      panel_(new LoadPanel(list_, this)) {
    setObjectName(QStringLiteral("materialsScreen"));
    auto* column = screenColumn(this);
    column->addLayout(screenHeader(this, QStringLiteral("INSUMOS"), {search_, newButton_}));
    column->addWidget(panel_, 1);

    connect(search_, &QLineEdit::textChanged, this, &Mymaterials::_filterProducts);
    // Enter in the search field moves focus to the table, so the operator can go on with the
    // keyboard.
    connect(search_, &QLineEdit::returnPressed, list_->view(),
            [view = list_->view()] { view->setFocus(); });
    connect(newButton_, &QPushButton::clicked, this, &Mymaterials::openNewMaterial);
    connect(panel_, &LoadPanel::retryRequested, this, &Mymaterials::_fetchProducts);
    addShortcuts(this, {
                           {QKeySequence::Find, [this] { search_->setFocus(); }},
                           {QKeySequence(Qt::Key_F2), [this] { openNewMaterial(); }},
                           {QKeySequence(Qt::Key_F5), [this] { _fetchProducts(); }},
                       });
    // Focusing the screen puts the caret in the search field.
    setFocusProxy(search_);
    _fetchProducts();
}

void Mymaterials::_fetchProducts() {
    panel_->showLoading();
    context_.api.getMymaterials(
        gate_->bind(gate_->next(), [this](core::ApiResult<std::vector<core::Mymaterial>> result) {
            // On failure, allMaterials_ keeps the previous list, and the panel shows the failure
            // in place of the table.
            if (!result) {
                core::logLine("stock", "materials failed: " + result.error().describe());
                panel_->showFailure();
                return;
            }
            allMaterials_ = std::move(*result);
            // Re-applying the current search text keeps a reload from resetting the view. If "far"
            // is typed, only matching materials are shown again after the reload.
            _filterProducts(search_->text());
            panel_->showContent();
        }));
}

void Mymaterials::_filterProducts(const QString& text) {
    // Filtering builds a new list for the view from allMaterials_ and leaves the full list
    // untouched, so clearing the text shows everything again.
    list_->setMaterials(core::filterByName(allMaterials_, text.toStdString()));
}

void Mymaterials::_refreshTable() {
    _fetchProducts();
}

void Mymaterials::openNewMaterial() {
    // An accepted dialog reloads through this guarded callback. The finished handler below covers
    // the other outcome, so the list is fetched again either way.
    auto* dialog = new NewMaterials(context_, guarded(this, [this] { _refreshTable(); }));
    // Closed without a new material: the list is fetched again all the same.
    connect(dialog, &Dialog::finished, this, [this](int result) {
        if (result != Dialog::Accepted)
            _fetchProducts();
    });
    context_.navigator.push(dialog);
}

} // namespace pdv::app::materials
