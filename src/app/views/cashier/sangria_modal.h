#pragma once

#include "app/components/busy_dialog.h"

#include <cstdint>
#include <memory>

class QPushButton;

namespace pdv::app {

struct AppContext;
class EntriesController;
class MoneyField;
class RequestGate;
class Spinner;

// "Realizar Sangria" / "Realizar Complemento": a withdrawal or a top-up of the open register, in
// the category the session names ("pickupID", "complementID"). "Realizar" (or Enter) sends the
// amount with an empty description and waits, busy; when the backend accepts, every dialog is
// closed back to the shell (this one, the entries list, the position). An amount that cannot be
// read does nothing. "Fechar" (or Escape) closes this dialog only.
class SangriaModal : public BusyDialog {
    Q_OBJECT
public:
    SangriaModal(AppContext& context, std::int64_t categoryId, const QString& name,
                 QWidget* parent = nullptr);
    ~SangriaModal() override;

    std::int64_t categoryId() const { return categoryId_; }
    MoneyField* amountField() const { return amount_; }
    QPushButton* submitButton() const { return submit_; }
    QPushButton* closeButton() const { return close_; }
    bool isBusy() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void submit();
    void setBusy(bool busy);

    AppContext& context_;
    std::int64_t categoryId_;
    std::shared_ptr<EntriesController> controller_;
    RequestGate* gate_;
    MoneyField* amount_;
    QPushButton* close_;
    QPushButton* submit_;
    Spinner* spinner_;
};

} // namespace pdv::app
