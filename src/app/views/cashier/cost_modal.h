#pragma once

#include "app/components/busy_dialog.h"
#include "core/models/lookup_records.h"

#include <QString>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pdv::app {

struct AppContext;
class EntriesController;
class MoneyField;
class RequestGate;
class Spinner;

// "NOVO LANÇAMENTO": an expense of the open register. The categories are loaded when it opens (a
// failure is shown beside the list with "Tentar novamente"). "Confirmar" sends the amount, the
// chosen category (0 when none is chosen; the backend then says why it refuses) and the
// "Observações" text as the description, and waits, busy: it closes when the backend accepts and
// keeps everything typed on a refusal. An amount that cannot be read does nothing.
class CostModal : public BusyDialog {
    Q_OBJECT
public:
    explicit CostModal(AppContext& context, QWidget* parent = nullptr);
    ~CostModal() override;

    // A text as the category list shows it: whole up to 38 characters, otherwise its first 38
    // and "...".
    static QString truncateString(const QString& text);

    MoneyField* amountField() const { return amount_; }
    QComboBox* categoryField() const { return categories_; }
    QPlainTextEdit* notesField() const { return notes_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* retryButton() const { return retry_; }
    bool categoriesLoaded() const { return loaded_; }
    bool isBusy() const;

signals:
    // The backend recorded the expense.
    void recorded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadCategories();
    void confirm();
    void setBusy(bool busy);

    AppContext& context_;
    std::shared_ptr<EntriesController> controller_;
    RequestGate* categoriesGate_;
    RequestGate* gate_;
    std::vector<core::Categorie> list_;
    bool loaded_ = false;
    MoneyField* amount_;
    QComboBox* categories_;
    QLabel* categoriesState_;
    QPushButton* retry_;
    QPlainTextEdit* notes_;
    QPushButton* close_;
    QPushButton* confirm_;
    Spinner* spinner_;
};

} // namespace pdv::app
