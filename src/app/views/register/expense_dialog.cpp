/*
 * Records an expense of the open register. The constructor lays out the category list under the
 * amount field and starts loading categories; their order in list_ matches the combo rows one to
 * one. checkFields refuses a confirm without a valid row, and send maps the chosen row to its
 * category id and sends it with the notes. While the base dialog is busy, the notes and the list
 * are locked. The list becomes usable only after a successful load, and a failed load can be
 * retried.
 */
#include "app/views/register/expense_dialog.h"

#include "app/async/request_gate.h"
#include "app/components/dialog_parts.h"
#include "app/controllers/register_controller.h"
#include "app/style/theme.h"
#include "core/log.h"
#include "core/register/cash_texts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

QString ExpenseDialog::truncateString(const QString& text) {
    // Converts through std::string so the shared core rule decides where the text is cut.
    return kit::fromStd(core::cashier::truncateString(text.toStdString()));
}

ExpenseDialog::ExpenseDialog(AppContext& context, QWidget* parent)
    : AmountDialog({.title = QStringLiteral("NOVO LANÇAMENTO"),
                    .prefix = QStringLiteral("R$"),
                    .minimumWidth = 460,
                    .spacing = 10,
                    .enterConfirms = false},
                   parent),
      controller_(RegisterController::shared(context)), categoriesGate_(new RequestGate(this)),
      categories_(new QComboBox(this)), categoriesState_(new QLabel(this)),
      categoryError_(new QLabel(QStringLiteral("Selecione uma categoria."), this)),
      retry_(kit::button(QStringLiteral("Tentar novamente"), kit::Tone::Text, this)),
      notes_(new QPlainTextEdit(this)) {
    QVBoxLayout* column = fields();
    column->insertWidget(0, kit::caption(QStringLiteral("Informe um Valor"), this));
    column->addWidget(kit::caption(QStringLiteral("Informe a categoria"), this));
    categories_->setPlaceholderText(QStringLiteral("Selecione uma Categoria"));
    categories_->setMinimumHeight(40);
    // Index -1 leaves no category chosen, so the placeholder shows and the operator must pick one.
    categories_->setCurrentIndex(-1);
    column->addWidget(categories_);
    categoryError_->setStyleSheet(theme::sheet("color: {danger};"));
    categoryError_->hide();
    column->addWidget(categoryError_);
    // Any change of selection hides the error that checkFields showed.
    connect(categories_, &QComboBox::currentIndexChanged, categoryError_, &QLabel::hide);
    column->addLayout(kit::failureRow(categoriesState_, retry_));
    column->addWidget(kit::caption(QStringLiteral("Informe a descrição"), this));
    notes_->setPlaceholderText(QStringLiteral("Observações"));
    notes_->setMinimumHeight(90);
    kit::styleNotes(notes_);
    column->addWidget(notes_, 1);
    connect(retry_, &QPushButton::clicked, this, &ExpenseDialog::loadCategories);
    loadCategories();
}

void ExpenseDialog::loadCategories() {
    categoriesState_->hide();
    retry_->hide();
    // The list is disabled during the request. After a failure it stays disabled and only the
    // retry button is offered.
    categories_->setEnabled(false);
    categories_->setPlaceholderText(QStringLiteral("Carregando categorias..."));
    controller_->categories(categoriesGate_->bind(
        categoriesGate_->next(), [this](core::ApiResult<std::vector<core::EntryCategory>> answer) {
            categories_->setPlaceholderText(QStringLiteral("Selecione uma Categoria"));
            if (!answer) {
                core::logLine("cashier", "categories not loaded: " + answer.error().describe());
                categoriesState_->setText(
                    QStringLiteral("Não foi possível carregar as categorias."));
                categoriesState_->show();
                retry_->show();
                return;
            }
            // list_ is replaced whole and the combo is rebuilt in the same order, so row i is
            // list_[i]. A missing name gives an empty row; each row shows the cut name as its text
            // and the full name as its tooltip.
            list_ = std::move(*answer);
            categories_->clear();
            for (const auto& category : list_) {
                const QString name = kit::fromStd(category.name.value_or(""));
                categories_->addItem(truncateString(name));
                categories_->setItemData(categories_->count() - 1, name, Qt::ToolTipRole);
            }
            categories_->setCurrentIndex(-1);
            loaded_ = true;
            // Enabled only when no send is running; busyChanged applies the same rule later.
            categories_->setEnabled(!isBusy());
        }));
}

QString ExpenseDialog::categoryError() const {
    return categoryError_->isHidden() ? QString() : categoryError_->text();
}

bool ExpenseDialog::checkFields() {
    const int index = categories_->currentIndex();
    // Index -1 (nothing picked) and any row beyond list_ fail this check; the error is shown and
    // focus moves to the list.
    if (index >= 0 && std::size_t(index) < list_.size())
        return true;
    categoryError_->show();
    categories_->setFocus(Qt::OtherFocusReason);
    return false;
}

void ExpenseDialog::send(double amount, Done done) {
    const int index = categories_->currentIndex();
    // Repeats the bounds check. A row outside list_, or a category without an id, sends 0.
    const std::int64_t categoryId = index >= 0 && std::size_t(index) < list_.size()
                                        ? list_[std::size_t(index)].id.value_or(0)
                                        : 0;
    controller_->recordEntry(categoryId, notes_->toPlainText().toStdString(), amount,
                             std::move(done));
}

void ExpenseDialog::whenAccepted() {
    // The signal is emitted before accept(), so receivers act while the dialog still exists.
    emit recorded();
    accept();
}

void ExpenseDialog::busyChanged(bool busy) {
    notes_->setReadOnly(busy);
    // A list whose load failed stays disabled even when nothing is busy, because loaded_ is still
    // false.
    categories_->setEnabled(!busy && loaded_);
}

} // namespace pdv::app
