#pragma once

#include "app/components/amount_dialog.h"
#include "core/models/lookup_records.h"

#include <QString>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace pdv::app {

struct AppContext;
class RegisterController;
class RequestGate;

// "NOVO LANÇAMENTO": an expense of the open register. The categories are loaded when it opens (a
// failure is shown beside the list with "Tentar novamente"). "Confirmar" without a category says
// "Selecione uma categoria." under the list and sends nothing (the backend refuses an expense
// without one); with one it sends the amount, the category and the "Observações" text as the
// description, and waits, busy: it closes when the backend accepts and keeps everything typed on
// a refusal.
class ExpenseDialog : public AmountDialog {
    Q_OBJECT
public:
    explicit ExpenseDialog(AppContext& context, QWidget* parent = nullptr);

    // A text as the category list shows it: whole up to 38 characters, otherwise its first 38
    // and "...".
    static QString truncateString(const QString& text);

    QComboBox* categoryField() const { return categories_; }
    QPlainTextEdit* notesField() const { return notes_; }
    QPushButton* closeButton() const { return cancelButton(); }
    QPushButton* retryButton() const { return retry_; }
    // What is wrong with the category, empty when nothing is shown.
    QString categoryError() const;
    bool categoriesLoaded() const { return loaded_; }

signals:
    // The backend recorded the expense.
    void recorded();

protected:
    void send(double amount, Done done) override;
    void whenAccepted() override;
    void busyChanged(bool busy) override;
    bool checkFields() override;

private:
    void loadCategories();

    std::shared_ptr<RegisterController> controller_;
    RequestGate* categoriesGate_;
    std::vector<core::EntryCategory> list_;
    bool loaded_ = false;
    QComboBox* categories_;
    QLabel* categoriesState_;
    QLabel* categoryError_;
    QPushButton* retry_;
    QPlainTextEdit* notes_;
};

} // namespace pdv::app
