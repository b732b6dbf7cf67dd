/*
 * Runs the check for a sale post whose outcome is unknown. The constructor builds the notice and
 * calls ask(). ask() shows a waiting text, hides the answer buttons and asks
 * PaymentController::saleAttempt for the sale stored under the attempt key.
 * core::judgeAttemptLookup turns the answer into a CheckResult, and showVerdict() shows the one
 * button that fits it. asking_ and verdict_ are the state the button handlers share: an answer
 * button acts only when its verdict is current and no lookup is out.
 */
#include "app/views/payment/completion/post_check_dialog.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/controllers/payment_controller.h"
#include "app/controllers/payment_setup.h"
#include "core/log.h"
#include "core/text/date_text.h"
#include "core/text/money_text.h"

#include <QLabel>
#include <QPushButton>

namespace pdv::app {

namespace {

// Builds the Stored text from the backend's sale. An item without a name adds an empty name, the
// time appears only when createdAt is set, and a missing id shows as 0. For example, sale 42 with
// items A and B gives "venda #42 de <total>, às <time> (A, B)".
QString storedSaleText(const core::Sale& sale) {
    QStringList names;
    for (const auto& item : sale.saleItems)
        names << QString::fromStdString(item.itemName.value_or(""));
    QString when;
    if (sale.createdAt)
        when =
            QStringLiteral(", às %1").arg(QString::fromStdString(core::timeText(*sale.createdAt)));
    // The id fills %1 first; %2 to %4 are filled in one multi-argument call, so a "%n" inside the
    // total or the item names is not substituted again.
    return QStringLiteral("O sistema registrou esta venda: venda #%1 de %2%3 (%4). Continue com "
                          "ela: não finalize a venda de novo.")
        .arg(sale.id.value_or(0))
        .arg(QString::fromStdString(core::moneyText(sale.total)), when, names.join(", "));
}

} // namespace

PostCheckDialog::PostCheckDialog(AppContext& context, core::AttemptInFlight attempt,
                                 std::vector<std::int64_t> knownSales, const QString& whatHappened,
                                 QWidget* parent)
    : NoticeDialog(QStringLiteral("Venda não confirmada"), parent), context_(context),
      attempt_(std::move(attempt)), knownSales_(std::move(knownSales)),
      gate_(new RequestGate(this)) {
    // Not dismissible: a click beside the dialog must not drop an undecided sale.
    setDismissible(false);
    setMinimumWidth(480);
    setMaximumWidth(600);
    addLine(whatHappened);
    // An empty line kept as outcome_; ask() and showVerdict() rewrite it.
    outcome_ = addLine({});
    outcome_->setObjectName(QStringLiteral("checkOutcome"));
    outcome_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Fechar is never hidden by ask() or showVerdict(), so the operator can always leave without
    // deciding.
    close_ = addButton(QStringLiteral("Fechar"), kit::Tone::Text, Side::Left);
    refresh_ = addButton(QStringLiteral("Consultar de novo"), kit::Tone::Text, Side::Left);
    notThere_ = addButton(QStringLiteral("Finalizar de novo"), kit::Tone::Primary);
    found_ = addButton(QStringLiteral("Continuar com esta venda"), kit::Tone::Primary);

    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(refresh_, &QPushButton::clicked, this, &PostCheckDialog::ask);
    connect(notThere_, &QPushButton::clicked, this, [this] {
        // Refuses a press unless the current verdict is NotStored and no lookup is out, for
        // example a click that lands after "Consultar de novo" started a new lookup.
        if (verdict_ != core::CheckVerdict::NotStored || asking_)
            return;
        emit saleNotThere();
        // The signal is emitted before accept(), so listeners act while the dialog is still open.
        accept();
    });
    connect(found_, &QPushButton::clicked, this, [this] {
        if (verdict_ != core::CheckVerdict::Stored || asking_)
            return;
        emit saleFound(foundSaleId_);
        accept();
    });
    // The first lookup starts at once. verdict_ begins as CannotAsk, but asking_ is already true,
    // so no answer button can act before the reply.
    ask();
}

QString PostCheckDialog::outcomeText() const {
    return outcome_->text();
}

void PostCheckDialog::ask() {
    asking_ = true;
    outcome_->setText(QStringLiteral("Consultando o sistema..."));
    for (auto* button : {found_, notThere_, refresh_})
        button->hide();
    // While waiting, focus goes to Fechar, the only button left visible.
    setFocusProxy(close_);
    PaymentController::shared(context_)->saleAttempt(
        attempt_.key,
        gate_->bind(gate_->next(),
                    [this](std::expected<std::optional<core::Sale>, core::ApiError> answer) {
                        // createdAt is converted with instantOf only when the lookup succeeded and
                        // returned a sale that has a creation time; otherwise judgeAttemptLookup
                        // receives nullopt.
                        std::optional<std::int64_t> createdAt;
                        if (answer && answer->has_value() && (*answer)->createdAt)
                            createdAt = instantOf(*(*answer)->createdAt);
                        const auto result =
                            core::judgeAttemptLookup(answer, attempt_, knownSales_, createdAt);
                        // A non-empty reason is only logged; the verdict alone decides what is
                        // shown.
                        if (!result.reason.empty())
                            core::logLine("sale", "the unconfirmed sale could not be checked: " +
                                                      result.reason);
                        showVerdict(result);
                    }));
}

void PostCheckDialog::showVerdict(const core::CheckResult& result) {
    asking_ = false;
    verdict_ = result.verdict;
    // For each verdict exactly one of the three answer buttons is made visible.
    found_->setVisible(result.verdict == core::CheckVerdict::Stored);
    notThere_->setVisible(result.verdict == core::CheckVerdict::NotStored);
    refresh_->setVisible(result.verdict == core::CheckVerdict::CannotAsk);
    switch (result.verdict) {
    case core::CheckVerdict::Stored:
        // This branch dereferences result.sale, so a Stored result must carry a sale. A sale
        // without an id gives 0.
        foundSaleId_ = result.sale->id.value_or(0);
        outcome_->setText(storedSaleText(*result.sale));
        setFocusProxy(found_);
        break;
    case core::CheckVerdict::NotStored:
        outcome_->setText(QStringLiteral("O sistema não registrou esta venda. Finalize a venda de "
                                         "novo: ela não será registrada duas vezes."));
        setFocusProxy(notThere_);
        break;
    case core::CheckVerdict::CannotAsk:
        outcome_->setText(QStringLiteral(
            "Não foi possível consultar o sistema. Nada foi enviado de novo e o carrinho continua "
            "aqui. Verifique a conexão e toque em \"Consultar de novo\"."));
        setFocusProxy(refresh_);
        break;
    }
    // Focus moves to the proxy chosen in the switch, so the keyboard lands on the button that fits
    // the verdict.
    focusProxy()->setFocus(Qt::OtherFocusReason);
}

} // namespace pdv::app
