/*
 * Lists the register's sales so the operator can say whether a sale whose sending was cut off was
 * stored. load() asks the API for the sales of the draft's cashier through a RequestGate, sorts
 * them newest first, fills the RecordTableModel and preselects the first row that
 * core::looksLikeDraft matches. The LoadPanel around the table moves between loading, content and
 * failure, and updateButtons reads that state: the two decision buttons work only on loaded
 * content. Confirming emits saleFound with the chosen id or saleNotThere and then accepts, while
 * "Fechar" rejects without emitting either signal.
 */
#include "app/views/sales/completion/post_check_dialog.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/load_panel.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "app/tables/record_table_model.h"
#include "core/api/api_service.h"
#include "core/text/date_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace pdv::app {

namespace {

// The salesman is read as loose JSON. Anything other than an object holding a string "name" gives
// an empty cell and never throws.
QString salesmanName(const core::Sale& sale) {
    if (sale.salesman && sale.salesman->is_object() && sale.salesman->contains("name") &&
        (*sale.salesman)["name"].is_string())
        return QString::fromStdString((*sale.salesman)["name"].get<std::string>());
    return {};
}

// An item without a name still adds an empty entry, so the list keeps one slot per item.
QString itemsText(const core::Sale& sale) {
    QStringList names;
    for (const auto& item : sale.saleItems)
        names << QString::fromStdString(item.itemName.value_or(""));
    return names.join(QStringLiteral(", "));
}

} // namespace

PostCheckDialog::PostCheckDialog(AppContext& context, core::SaleDraft draft, QWidget* parent)
    : Dialog(parent), context_(context), draft_(std::move(draft)), gate_(new RequestGate(this)),
      table_(new QTableView(this)), found_(new QPushButton(QStringLiteral("É esta venda"), this)),
      notThere_(new QPushButton(QStringLiteral("Não está na lista"), this)),
      refresh_(new QPushButton(QStringLiteral("Atualizar"), this)) {
    // Not dismissible, so the operator has to pick one of the buttons to leave.
    setDismissible(false);
    setMinimumWidth(680);
    const auto& header = draft_.header;
    // Shared by the "Confere" column. It captures this, so the column reads draft_ on every
    // repaint and needs no copy of the draft.
    const auto looksLike = [this](const core::Sale& sale) {
        return core::looksLikeDraft(sale, draft_);
    };
    model_ = new RecordTableModel<core::Sale>(
        {{QStringLiteral("#"),
          [](const core::Sale& s) { return QString::number(s.id.value_or(0)); }},
         {QStringLiteral("Horário"),
          [](const core::Sale& s) {
              return s.createdAt ? QString::fromStdString(core::timeText(*s.createdAt)) : QString();
          }},
         {QStringLiteral("Profissional/Vendedor"), salesmanName},
         {QStringLiteral("Itens"), itemsText},
         RecordColumn<core::Sale>::money(QStringLiteral("Total"),
                                         [](const core::Sale& s) { return s.total; }),
         {QStringLiteral("Confere"),
          [looksLike](const core::Sale& s) {
              return looksLike(s) ? QStringLiteral("igual ao carrinho") : QString();
          }}},
        this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Venda não confirmada"), this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* text = new QLabel(
        QStringLiteral("A conexão caiu depois que a venda de %1 foi enviada: não se sabe se ela "
                       "foi registrada. Confira as vendas deste caixa. Se ela estiver na lista, "
                       "escolha-a e toque em \"É esta venda\"; se não estiver, toque em \"Não está "
                       "na lista\" e finalize a venda de novo.")
            .arg(QString::fromStdString(core::moneyText(header.total))),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);

    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 3 is "Itens", the one column that stretches. All other columns size to their
    // contents.
    table_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    table_->setMinimumHeight(220);
    // The panel wraps the table, so its loading and failure views replace the table in the layout.
    panel_ = new LoadPanel(table_, this);
    layout->addWidget(panel_, 1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    close->setProperty("role", "text");
    notThere_->setProperty("role", "outlined");
    found_->setProperty("role", "primary");
    refresh_->setProperty("role", "text");
    refresh_->setIcon(icons::icon(Icon::Refresh, theme::accent, 18));
    actions->addWidget(close);
    actions->addWidget(refresh_);
    actions->addStretch();
    // Every button gets the hand cursor. Only the two decision buttons are added here, after the
    // stretch, which keeps "Fechar" and "Atualizar" on the left and puts "Não está na lista" then
    // "É esta venda" on the right.
    for (auto* button : {close, refresh_, notThere_, found_}) {
        button->setCursor(Qt::PointingHandCursor);
        if (button == notThere_ || button == found_)
            actions->addWidget(button);
    }
    layout->addLayout(actions);

    connect(close, &QPushButton::clicked, this, &Dialog::reject);
    connect(notThere_, &QPushButton::clicked, this, [this] {
        emit saleNotThere();
        accept();
    });
    connect(found_, &QPushButton::clicked, this, [this] {
        const auto rows = table_->selectionModel()->selectedRows();
        // Nothing happens without a selected row, or when the selected sale has no id, because
        // saleFound needs a real id.
        const core::Sale* sale = rows.isEmpty() ? nullptr : model_->recordAt(rows.first().row());
        if (!sale || !sale->id)
            return;
        emit saleFound(*sale->id);
        accept();
    });
    // A retry from the failure view and a tap on "Atualizar" both run load() again, so the list
    // can be refreshed while the server may still be storing the sale.
    connect(panel_, &LoadPanel::retryRequested, this, &PostCheckDialog::load);
    connect(refresh_, &QPushButton::clicked, this, &PostCheckDialog::load);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PostCheckDialog::updateButtons);
    // Runs before the first answer. The panel is not showing content yet, so both decision buttons
    // start disabled.
    updateButtons();
    load();
}

int PostCheckDialog::matchingRow() const {
    const auto& records = model_->records();
    const auto match = std::ranges::find_if(
        records, [this](const core::Sale& sale) { return core::looksLikeDraft(sale, draft_); });
    return match == records.end() ? -1 : int(match - records.begin());
}

void PostCheckDialog::load() {
    panel_->showLoading();
    context_.api.getSaleByCashier(
        draft_.header.cashier_id,
        gate_->bind(gate_->next(), [this](core::ApiResult<std::vector<core::Sale>> answer) {
            // On failure the panel shows the message with its retry, and the table and buttons are
            // left as they were.
            if (!answer)
                return panel_->showFailure(
                    QStringLiteral("Não foi possível carregar as vendas do caixa. Verifique a "
                                   "conexão e tente novamente."));
            auto sales = std::move(*answer);
            // Sorted by descending id, for example ids 12, 40, 7 become 40, 12, 7. Sales without
            // an id count as 0 and end up last.
            std::ranges::sort(sales, std::greater{},
                              [](const core::Sale& sale) { return sale.id.value_or(0); });
            model_->setRecords(std::move(sales));
            panel_->showContent();
            // Preselecting the likely match only highlights it. The operator still has to tap "É
            // esta venda".
            if (const int row = matchingRow(); row >= 0)
                table_->selectRow(row);
            updateButtons();
        }));
}

void PostCheckDialog::updateButtons() {
    // A selection left over from an earlier list only counts once the panel is showing content
    // again.
    const bool loaded = panel_->state() == LoadPanel::State::Content;
    found_->setEnabled(loaded && table_->selectionModel()->hasSelection());
    notThere_->setEnabled(loaded);
}

} // namespace pdv::app
