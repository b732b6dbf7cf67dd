/*
 * Shows a register's position in two columns, with a label/value summary on the left and cash
 * operations, payments and totals on the right, plus a print action. The delegating constructors
 * pick the source: a given list shows its first position at once, while a register id fetches
 * through the LoadedList and can be reloaded. showPosition builds the body, records every shown
 * pair in pairs_ and enables printing. printReport starts a ClosingReportJob and keeps the button
 * disabled until the job emits finished.
 */
#include "app/views/register/register_details_dialog.h"

#include "app/application/app_context.h"
#include "app/async/loaded_list.h"
#include "app/components/dialog_parts.h"
#include "app/components/function_keys.h"
#include "app/components/load_panel.h"
#include "app/controllers/register_controller.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/views/register/closing_report_job.h"
#include "core/log.h"
#include "core/register/position_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// Each detail wraps and can be selected with the mouse; an empty style leaves the label's default
// sheet.
QLabel* detailLabel(const QString& value, QWidget* parent, const QString& style = {}) {
    auto* label = new QLabel(value, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

// Shared label styles. kRed and kSection take their colours from the theme.
const QString kBold = QStringLiteral("font-weight: bold;");
const QString kRed = theme::sheet("color: {danger};");
const QString kSection = theme::sheet("font-weight: bold; font-size: 11pt; color: {primary};");

} // namespace

RegisterDetailsDialog::RegisterDetailsDialog(AppContext& context, QWidget* parent)
    : Dialog(parent), context_(context), closeIcon_(new QToolButton(this)),
      panel_(new LoadPanel(new QScrollArea, this)), body_(new QWidget),
      print_(kit::button(QStringLiteral("IMPRIMIR"), kit::Tone::Outlined, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 16, 16);
    layout->setSpacing(12);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("DETALHES DO CAIXA"), this);
    title->setProperty("role", "title");
    header->addWidget(title, 1);
    closeIcon_->setProperty("role", "icon");
    closeIcon_->setIcon(icons::icon(Icon::Close, theme::text, 24));
    closeIcon_->setIconSize(QSize(24, 24));
    closeIcon_->setMinimumSize(36, 36);
    closeIcon_->setToolTip(QStringLiteral("Fechar (Esc)"));
    closeIcon_->setCursor(Qt::PointingHandCursor);
    header->addWidget(closeIcon_);
    layout->addLayout(header);
    // The cast holds because the panel's content is the QScrollArea passed to it in the
    // initializer list.
    auto* scroll = static_cast<QScrollArea*>(panel_->content());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body_);
    scroll->viewport()->setAutoFillBackground(false);
    body_->setAutoFillBackground(false);
    layout->addWidget(panel_, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    print_->setIcon(icons::icon(Icon::Print, theme::primary, 18));
    actions->addWidget(print_);
    layout->addLayout(actions);
    // Printing stays off until showPosition has a position to print.
    print_->setEnabled(false);
    connect(closeIcon_, &QToolButton::clicked, this, &Dialog::reject);
    connect(print_, &QPushButton::clicked, this, &RegisterDetailsDialog::printReport);
    loader_ = new LoadedList(panel_, "cashier", "register details", this);
    // F6 calls printReport directly. printReport repeats the button's enabled check, so the key
    // cannot start a second job.
    bindKey(
        this, Qt::Key_F6, [this] { printReport(); }, print_);
}

RegisterDetailsDialog::RegisterDetailsDialog(AppContext& context,
                                             std::vector<core::RegisterPosition> positions,
                                             QWidget* parent)
    : RegisterDetailsDialog(context, parent) {
    // With an empty list only the header remains; showEvent sees the hidden panel and picks the
    // small 520x120 size instead of 900x560.
    if (positions.empty()) {
        // Only the header shows.
        panel_->hide();
        print_->hide();
        return;
    }
    // Only the first position is shown. cashierId_ stays unset, so reload does nothing for this
    // dialog.
    showPosition(positions.front());
}

RegisterDetailsDialog::RegisterDetailsDialog(AppContext& context, std::int64_t cashierId,
                                             QWidget* parent)
    : RegisterDetailsDialog(context, parent) {
    cashierId_ = cashierId;
    reload();
}

bool RegisterDetailsDialog::showsBody() const {
    // True only when the panel is visible and in its content state, not while loading or after a
    // failure.
    return !panel_->isHidden() && panel_->state() == LoadPanel::State::Content;
}

void RegisterDetailsDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    kit::fitToWindow(this, panel_->isHidden() ? QSize(520, 120) : QSize(900, 560));
}

void RegisterDetailsDialog::reload() {
    if (!cashierId_)
        return;
    loader_->loadChecked<std::vector<core::RegisterPosition>>(
        [controller = RegisterController::shared(context_), id = *cashierId_](auto answer) {
            controller->position(id, std::move(answer));
        },
        [this](std::vector<core::RegisterPosition> positions) {
            // An empty answer is reported with LoadPanel's default failure text. Otherwise the
            // first position is shown and an empty string is returned.
            if (positions.empty())
                return LoadPanel::defaultFailureText();
            showPosition(positions.front());
            return QString();
        });
}

void RegisterDetailsDialog::showPosition(const core::RegisterPosition& position) {
    // position_ and pairs_ are replaced, so printing and pairs_ both follow the last position
    // shown.
    position_ = position;
    pairs_.clear();
    const auto view = core::cashier::cashierDetails(position);
    auto* columns = new QHBoxLayout(body_);
    columns->setContentsMargins(0, 0, 8, 0);
    columns->setSpacing(32);

    auto* left = new QGridLayout;
    left->setHorizontalSpacing(12);
    left->setVerticalSpacing(10);
    int line = 0;
    // Each summary pair takes one grid row, with the bold label in column 0 and the value in
    // column 1. With three pairs, rows 0 to 2 hold them and row 3 gets the stretch that keeps them
    // at the top.
    for (const auto& [label, value] : view.summary) {
        const QString l = kit::fromStd(label);
        const QString v = kit::fromStd(value);
        pairs_.append({l, v});
        left->addWidget(detailLabel(l, body_, kBold), line, 0, Qt::AlignTop);
        left->addWidget(detailLabel(v, body_), line, 1, Qt::AlignTop);
        ++line;
    }
    left->setColumnStretch(1, 1);
    left->setRowStretch(line, 1);
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    // Each row is also appended to pairs_, so pairs_ lists the left column and then the right one,
    // in display order.
    auto addRow = [&](QVBoxLayout* into, const QString& label, const QString& value,
                      const QString& style, QWidget* parent) {
        pairs_.append({label, value});
        auto* row = new QHBoxLayout;
        row->addWidget(detailLabel(label, parent, style), 1);
        auto* amount = detailLabel(value, parent, style);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(amount);
        into->addLayout(row);
    };
    right->addWidget(detailLabel(QStringLiteral("OPERAÇÕES DE CAIXA"), body_, kSection));
    addRow(right, QStringLiteral("Complemento(s)"), kit::fromStd(view.complement), {}, body_);
    addRow(right, QStringLiteral("Sangria(s)"), kit::fromStd(view.pickup), kRed, body_);
    right->addSpacing(8);
    right->addWidget(detailLabel(QStringLiteral("VENDAS"), body_, kSection));
    auto* card = new QFrame(body_);
    card->setObjectName(QStringLiteral("paymentsCard"));
    card->setStyleSheet(theme::sheet("#paymentsCard { background: {windowBackground}; border: 1px "
                                     "solid {divider}; border-radius: 8px; }"));
    auto* cardRows = new QVBoxLayout(card);
    cardRows->setContentsMargins(12, 8, 12, 8);
    // With no payments the card shows "Nenhuma venda", and that text is not added to pairs_.
    if (view.payments.empty())
        cardRows->addWidget(detailLabel(QStringLiteral("Nenhuma venda"), card,
                                        theme::sheet("color: {mutedText};")));
    for (const auto& [name, total] : view.payments)
        addRow(cardRows, kit::fromStd(name), kit::fromStd(total), {}, card);
    right->addWidget(card);
    addRow(right, QStringLiteral("TOTAL DE VENDAS"), kit::fromStd(view.salesTotal), kBold, body_);
    // The expenses total joins both sheets, so it is bold and in the danger colour.
    addRow(right, QStringLiteral("TOTAL DE DESPESAS"), kit::fromStd(view.expensesTotal),
           kBold + kRed, body_);
    right->addStretch(1);
    columns->addLayout(right, 1);
    panel_->showContent();
    print_->setEnabled(true);
}

void RegisterDetailsDialog::printReport() {
    // A missing position means there is nothing to print; a disabled button means a job is already
    // running.
    if (!position_ || !print_->isEnabled())
        return;
    print_->setEnabled(false);
    auto* job = ClosingReportJob::start(context_, *position_, ClosingReportJob::Show::AtOnce);
    // The button comes back on the job's finished signal, whether or not the report printed.
    connect(job, &ClosingReportJob::finished, this, [this] { print_->setEnabled(true); });
}

} // namespace pdv::app
