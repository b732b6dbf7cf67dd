/*
 * Builds the new-expense dialog: a money field, a category combo filled from the API, a notes
 * editor and close/confirm buttons. Two gates split the work. categoriesGate_ carries the category
 * load, and gate_ carries the create request. Only gate_'s busyChanged reaches setBusy, so loading
 * categories never locks the dialog. loaded_ ties the two together: the combo is enabled only
 * after a successful load and while no create is pending. An EntriesController is put in the
 * context's registry here and removed in the destructor.
 */
#include "app/views/cashier/cost_modal.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/amount_line_edit.h"
#include "app/components/dialog_parts.h"
#include "app/components/money_field.h"
#include "app/components/spinner.h"
#include "app/controllers/controller_registry.h"
#include "app/controllers/entry_controller.h"
#include "app/style/theme.h"
#include "core/api/api_service.h"
#include "core/cashier/cash_texts.h"
#include "core/log.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// Bold caption placed above each input.
QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

} // namespace

// Goes through std::string to reuse the core truncation rule, then converts back.
QString CostModal::truncateString(const QString& text) {
    return kit::fromStd(core::cashier::truncateString(text.toStdString()));
}

CostModal::CostModal(AppContext& context, QWidget* parent)
    : BusyDialog(parent), context_(context),
      controller_(context.controllers.put(std::make_shared<EntriesController>(context))),
      categoriesGate_(new RequestGate(this)), gate_(new RequestGate(this)),
      amount_(new MoneyField(QString(), QStringLiteral("R$"), this)),
      categories_(new QComboBox(this)), categoriesState_(new QLabel(this)),
      retry_(kit::button(QStringLiteral("Tentar novamente"), kit::Tone::Text, this)),
      notes_(new QPlainTextEdit(this)),
      close_(kit::button(QStringLiteral("Fechar"), kit::Tone::Text, this)),
      confirm_(kit::button(QStringLiteral("Confirmar"), kit::Tone::Primary, this)),
      spinner_(new Spinner(theme::primary, 22, this)) {
    setMinimumWidth(460);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(kit::title(QStringLiteral("NOVO LANÇAMENTO"), this));
    layout->addWidget(caption(QStringLiteral("Informe um Valor"), this));
    layout->addWidget(amount_);
    layout->addWidget(caption(QStringLiteral("Informe a categoria"), this));
    categories_->setPlaceholderText(QStringLiteral("Selecione uma Categoria"));
    categories_->setMinimumHeight(40);
    // Index -1 means no category is preselected, so the placeholder shows.
    categories_->setCurrentIndex(-1);
    layout->addWidget(categories_);
    auto* state = new QHBoxLayout;
    categoriesState_->setWordWrap(true);
    categoriesState_->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    state->addWidget(categoriesState_, 1);
    state->addWidget(retry_);
    // The error text and retry button stay hidden until a category load fails.
    categoriesState_->hide();
    retry_->hide();
    layout->addLayout(state);
    layout->addWidget(caption(QStringLiteral("Informe a descrição"), this));
    notes_->setPlaceholderText(QStringLiteral("Observações"));
    // Tab moves on to the next control instead of typing a tab character.
    notes_->setTabChangesFocus(true);
    notes_->setMinimumHeight(90);
    notes_->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { border: 1px solid #AEB8BF; border-radius: 6px; padding: 6px; }"));
    layout->addWidget(notes_, 1);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(spinner_);
    spinner_->hide();
    actions->addStretch(1);
    actions->addWidget(close_);
    actions->addWidget(confirm_);
    layout->addLayout(actions);
    close_->setToolTip(QStringLiteral("Esc"));
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &CostModal::confirm);
    connect(retry_, &QPushButton::clicked, this, &CostModal::loadCategories);
    // Only the create request drives the busy look; the category gate is not connected.
    connect(gate_, &RequestGate::busyChanged, this, &CostModal::setBusy);
    setFocusProxy(amount_);
    // Categories start loading at construction, before the dialog is shown.
    loadCategories();
}

CostModal::~CostModal() {
    context_.controllers.remove(controller_);
}

bool CostModal::isBusy() const {
    return gate_->isBusy();
}

void CostModal::showEvent(QShowEvent* event) {
    BusyDialog::showEvent(event);
    // The zero-delay timer sets focus after the show event has finished. Using the edit as the
    // context object drops the call if the edit is destroyed first.
    QTimer::singleShot(0, amount_->edit(),
                       [edit = amount_->edit()] { edit->setFocus(Qt::OtherFocusReason); });
}

void CostModal::loadCategories() {
    categoriesState_->hide();
    retry_->hide();
    // The combo stays disabled until a load succeeds, and the placeholder reports the loading.
    categories_->setEnabled(false);
    categories_->setPlaceholderText(QStringLiteral("Carregando categorias..."));
    context_.api.getCategories(categoriesGate_->bind(
        categoriesGate_->next(), [this](core::ApiResult<std::vector<core::Categorie>> answer) {
            categories_->setPlaceholderText(QStringLiteral("Selecione uma Categoria"));
            // On failure loaded_ is unchanged and the combo stays disabled. Retry runs this method
            // again.
            if (!answer) {
                core::logLine("cashier", "categories not loaded: " + answer.error().describe());
                categoriesState_->setText(
                    QStringLiteral("Não foi possível carregar as categorias."));
                categoriesState_->show();
                retry_->show();
                return;
            }
            // list_ keeps the same order as the combo items, so confirm can map the combo index
            // straight to a category.
            list_ = std::move(*answer);
            categories_->clear();
            for (const auto& category : list_) {
                const QString name = kit::fromStd(category.name.value_or(""));
                // A category with no name shows as empty text. The shown text may be truncated,
                // while the tooltip holds the full name.
                categories_->addItem(truncateString(name));
                categories_->setItemData(categories_->count() - 1, name, Qt::ToolTipRole);
            }
            categories_->setCurrentIndex(-1);
            // If a create is already pending the combo stays disabled; setBusy re-enables it later
            // because loaded_ is now true.
            categories_->setEnabled(!gate_->isBusy());
            loaded_ = true;
        }));
}

void CostModal::confirm() {
    if (isFinished() || gate_->isBusy())
        return;
    const auto amount = core::cashier::readTypedAmount(amount_->text().toStdString());
    if (!amount)
        return;
    const int index = categories_->currentIndex();
    // Nothing chosen (index -1), an index past list_, or a category without an id all send 0.
    const std::int64_t categoryId = index >= 0 && std::size_t(index) < list_.size()
                                        ? list_[std::size_t(index)].id.value_or(0)
                                        : 0;
    // If the gate refuses a new ticket, nothing is sent.
    const auto ticket = gate_->tryBegin();
    if (!ticket)
        return;
    controller_->create(categoryId, notes_->toPlainText().toStdString(), *amount,
                        gate_->bind(*ticket, [this](bool accepted) {
                            // On a refusal the dialog stays open with the amount, category and
                            // notes as typed.
                            if (!accepted)
                                return;
                            // recorded is emitted before accept, so listeners reload while the
                            // dialog is still open.
                            emit recorded();
                            accept();
                        }));
}

void CostModal::setBusy(bool busy) {
    spinner_->setVisible(busy);
    confirm_->setEnabled(!busy);
    close_->setEnabled(!busy);
    amount_->edit()->setReadOnly(busy);
    notes_->setReadOnly(busy);
    // The combo is enabled only when idle and after categories have loaded.
    categories_->setEnabled(!busy && loaded_);
    setLocked(busy);
}

} // namespace pdv::app
