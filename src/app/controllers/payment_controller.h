#pragma once

#include "core/agenda/appointment_sale.h"
#include "core/api/api_error.h"
#include "core/models/sale.h"
#include "core/sale/sale_draft.h"
#include "core/sale/sale_journal.h"
#include "core/sale/sale_journal_file.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QTimer;

namespace pdv::core {
class RandomSource;
struct AuthorizedCfe;
namespace print {
struct PrintedReceipt;
enum class ReceiptKind;
} // namespace print
} // namespace pdv::core

namespace pdv::app {

struct AppContext;
class Dialog;
class SaleCompletionDialogs;

// What became of a post, told to the payment dialog. One post may be told more than once:
// Unconfirmed first (the connection dropped after the sale was sent), then Posted (the operator
// found it among the register's sales) or Released (it is not there: finishing again is safe).
enum class PostOutcome { Posted, Refused, Unconfirmed, Released };

// Carries a sale from the payment dialog through its fiscal life: posting and the post-sale
// dialog, the fiscal issue (CF-e on the unit's SAT device or NFC-e by the backend), the fiscal and
// non-fiscal receipts, cancellation and the e-mail of the fiscal document. Every operation starts
// its work and returns at once; outcomes are dialogs and message bars (docs/payment.md lists
// them). Device and spooler calls run on `context.devices`, one at a time, behind a busy card.
//
// One instance per application, from the controller registry:
//
//     PaymentController::shared(context)->emitNfe(sale.id.value_or(0));
//
// The session's company is read at each operation, so a unit switch takes effect at once.
class PaymentController : public QObject {
    Q_OBJECT
public:
    explicit PaymentController(AppContext& context, QObject* parent = nullptr);
    ~PaymentController() override;

    // The application's instance (made and placed in the registry when there is none).
    static std::shared_ptr<PaymentController> shared(AppContext& context);

    // The dialogs the completion shows (set once at start-up by the application). Without them
    // the operations still run, and what they would show is only logged.
    void setDialogs(std::unique_ptr<SaleCompletionDialogs> dialogs);

    using PostProgress = std::function<void(PostOutcome)>;
    // Posts the sale (createSale) with the cart's sale attempt key, written to the journal first.
    // Posted: the post-sale dialog. Refused: "Erro" / "Não foi possível realizar a venda!" (a
    // refused connection: the sale was not sent; an ended session: the sign-in says so). Unknown
    // outcome: the check by the attempt's key; until the operator settles it, the same cart is not
    // posted again (a second create of the same cart, however it is paid, opens the check
    // instead). `progress` is called on the user-interface thread.
    void create(core::SaleDraft draft, PostProgress progress = {});

    // The journal of the session's operator and unit (see core/sale/sale_journal.h), kept in the
    // application-data folder. The sale screen's cart goes to it at every change.
    void cartChanged(const core::CartInProgress& cart);
    // What the sale screen offers when it opens, and the cart the journal keeps.
    core::StartOffer startOffer();
    core::CartInProgress journalCart();
    // Opens the check of the posts the last run left unsettled, one after the other; `done` is
    // called when the last check closes (however it closed).
    void checkPostsInFlight(std::function<void()> done);
    // A post whose outcome is unknown waits for the operator: opens its check again (true).
    bool reviewUnconfirmedPost();
    // The attempt key of the cart in progress (empty until it is first finished).
    std::string attemptKey();
    // The sale the backend stored under an attempt key, if any (the check of an unknown post).
    void saleAttempt(
        const std::string& key,
        std::function<void(std::expected<std::optional<core::Sale>, core::ApiError>)> done) const;

    // Codes read while a paid cart is locked wait for the next sale screen.
    void keepCodeForNextSale(const QString& code) { codesForNextSale_ << code; }
    QStringList takeCodesForNextSale() { return std::exchange(codesForNextSale_, {}); }
    // A sale started from an appointment: the next sale screen built takes it and starts filled.
    void startFromAppointment(core::AppointmentSale sale) { fromAppointment_ = std::move(sale); }
    std::optional<core::AppointmentSale> takeAppointmentSale() {
        return std::exchange(fromAppointment_, std::nullopt);
    }

    // Issues the sale's fiscal document by the unit's way: the CF-e through the SAT device, or
    // the NFC-e through the backend; then prints the fiscal receipt. A second issue of a sale
    // while one runs is refused, and a sale whose CF-e is already kept never reaches the device
    // again.
    void emitNfe(std::int64_t saleId);
    // Prints the fiscal receipt from the sale's authorizationXml.
    void printCfe(core::Sale sale);
    // Prints the receipt without fiscal value of the sale.
    void printCupom(std::int64_t saleId);
    // Shows the receipt without fiscal value of the sale on screen, as the printer would print
    // it, with "Imprimir" ("Ver recibo").
    void showReceipt(std::int64_t saleId);
    // Cancels the sale: on the SAT device first while its window is open, then at the backend,
    // which is told exactly once. `done` (optional) hears whether the backend cancelled it, just
    // before the outcome is shown (so a caller closing its dialogs leaves the outcome on top).
    void cancelSale(core::Sale sale, std::string reason, std::function<void(bool)> done = {});
    // E-mails the fiscal document; `done` (optional) hears whether it was sent.
    void nfeEmail(std::int64_t saleId, std::string email, std::function<void(bool)> done = {});

    // Sends again every CF-e the device authorised that the backend has not taken yet (of the
    // session's unit), except `leaveOut`. Done at the first shell of each unit and after each sale.
    void sendPendingCfes(std::optional<std::int64_t> leaveOut = std::nullopt);
    // A home shell opened: the first time in this run for the session's unit, the pending CF-e
    // are sent again ("at the next start").
    void shellOpened();

    bool isIssuing(std::int64_t saleId) const { return issuing_.contains(saleId); }
    // Device or printer work of this controller is running or waiting.
    bool isBusy() const { return deviceJobs_ > 0; }

signals:
    // A post of the sale screen's cart went out: the paid cart is locked until a fresh sale
    // screen replaces it.
    void postStarted();
    // The post ended without a sale (refused, not sent, or the check found none): the cart is the
    // operator's again.
    void postReleased();
    void busyChanged(bool busy);
    // An issue ended (issued: a fiscal document exists for the sale).
    void issueFinished(qint64 saleId, bool issued);
    // A receipt job ended.
    void printFinished(bool printed, const QString& message);
    // The backend answered a CF-e sent to it (reportIssuedCfe): taken, or still pending.
    void cfeSent(qint64 saleId, bool taken);

private:
    // The post-sale flow: the return to a fresh sale screen 2 seconds after an issue or a receipt
    // started. Dialogs of its operations wait for the return (which closes every dialog) and are
    // shown over the fresh sale screen.
    struct Flow {
        bool returned = false;
        std::vector<std::function<void()>> waiting;
    };
    using FlowPtr = std::shared_ptr<Flow>;

    struct Unconfirmed {
        core::SaleDraft draft;
        PostProgress progress;
        core::AttemptInFlight attempt;
        QString whatHappened;
    };

    void posted(const core::SaleDraft& draft, const PostProgress& progress, const std::string& key);
    void notPosted(const core::ApiError& error, const std::string& key,
                   const PostProgress& progress);
    void unconfirmed(Unconfirmed check);
    void openPostCheck();
    void checkNextInFlight(std::shared_ptr<std::function<void()>> done);
    core::SaleJournal& journal();
    void saveJournal(core::JournalWrite write = core::JournalWrite::Atomic);
    void showPostSaleDialog(std::int64_t saleId, std::optional<double> change);
    void returnLater(const FlowPtr& flow);
    void returnToNewSale(const FlowPtr& flow);
    // Shows a dialog now, or after the flow's return when it has not happened yet.
    void present(const FlowPtr& flow, std::function<void()> show);

    void emitNfeIn(std::int64_t saleId, FlowPtr flow);
    void issueOnDevice(core::Sale sale, FlowPtr flow);
    void issueByBackend(core::Sale sale, FlowPtr flow);
    void tellBackendOfCfe(core::Sale sale, core::AuthorizedCfe cfe, FlowPtr flow);
    void sendPendingCfe(core::AuthorizedCfe cfe, std::optional<std::int64_t> companyId,
                        std::expected<core::Sale, core::ApiError> stored);
    void copySentDocument(std::string fileName, std::string document);
    void printCfeIn(core::Sale sale, FlowPtr flow);
    // Prints the extract of a SAT cancellation from the sale's cancelXml (the cancelling CF-e).
    void printCancellation(const core::Sale& sale);
    void printCupomIn(std::int64_t saleId, FlowPtr flow);
    // A receipt job's end: the message bar, or the failure dialog whose "Tentar novamente" runs
    // `retry` (the same print).
    void printed(const core::print::PrintedReceipt& result, core::print::ReceiptKind kind,
                 const QString& title, const FlowPtr& flow, std::function<void()> retry);
    void printFailed(const FlowPtr& flow, const QString& title, const QString& reason,
                     const QString& advice, std::function<void()> retry);
    // An issue that failed: "Cupom Fiscal não emitido", and "Tentar novamente" issues again.
    void issueFailed(const FlowPtr& flow, std::int64_t saleId, const QString& reason,
                     const QString& advice);
    // The kit's failure dialog; without `retry`, no "Tentar novamente".
    void showFailure(const QString& title, const QString& reason, const QString& advice,
                     std::function<void()> retry);
    // The busy state of an NFC-e the backend is issuing.
    void showIssueBusy(std::int64_t saleId, const FlowPtr& flow);
    void endIssueBusy();
    void showReceiptIn(std::int64_t saleId, std::function<void()> print);
    void tellBackendOfCancel(core::Sale sale, std::string reason, std::function<void(bool)> done,
                             bool deviceCancelled);
    void cancelOutcome(bool cancelled, const std::function<void(bool)>& done, bool deviceCancelled);
    void finishIssue(std::int64_t saleId, bool issued);

    // Runs a blocking job on the device worker, counted in the busy state.
    template <class R> void runDeviceJob(std::function<R()> job, std::function<void(R)> done);
    void deviceJobStarted();
    void deviceJobEnded();
    void showBusyCard();
    // The completion's dialogs, or nullptr (logged) when none were set.
    SaleCompletionDialogs* dialogs(const char* what);

    AppContext& context_;
    std::shared_ptr<core::RandomSource> random_;
    std::set<std::int64_t> issuing_;
    std::set<std::int64_t> pendingInFlight_;
    std::set<std::int64_t> unitsResent_;
    std::optional<Unconfirmed> unconfirmed_;
    std::optional<core::SaleJournal> journal_;
    QStringList codesForNextSale_;
    std::optional<core::AppointmentSale> fromAppointment_;
    int deviceJobs_ = 0;
    QTimer* busyDelay_;
    std::unique_ptr<SaleCompletionDialogs> dialogs_;
    QPointer<Dialog> busyCard_;
    QPointer<Dialog> issueBusy_;
};

} // namespace pdv::app
