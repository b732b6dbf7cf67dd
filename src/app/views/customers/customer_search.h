#pragma once

#include "core/models/customer.h"

#include <QObject>
#include <QString>
#include <cstddef>
#include <vector>

class QLabel;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class RequestGate;

// The customer search of the customers screen and of the customer picker: the text as typed, a
// request for every change of at least `minimum` characters (sent exactly as typed), and only
// the answer to the latest request applied, so a late answer to an older text never replaces a
// newer one. `view()` says what the list area shows.
class CustomerSearch : public QObject {
    Q_OBJECT
public:
    enum class View {
        Hint,      // nothing typed
        Loading,   // the first answer is awaited
        Failed,    // the latest request failed: "Tentar novamente"
        NoResults, // "Nenhum resultado encontrado"
        Results,
    };

    CustomerSearch(AppContext& context, std::size_t minimum, QObject* parent = nullptr);

    // A change of the search text.
    void setText(const QString& text);
    // Sends the last request's text again (after a failure).
    void retry();

    QString text() const { return text_; }
    const std::vector<core::Customer>& results() const { return results_; }
    View view() const;
    bool isSearching() const;

signals:
    // The view or the results changed.
    void changed();
    // The results were replaced by an answer.
    void answered();

private:
    void run(const QString& text);

    AppContext& context_;
    std::size_t minimum_;
    RequestGate* gate_;
    QString text_;
    QString requested_;
    std::vector<core::Customer> results_;
    bool answeredOnce_ = false;
    bool failed_ = false;
};

// Shows a search's view in a list area: the hint or "Nenhum resultado encontrado" in `message`
// in place of `panel`, or the panel with its loading look, with "Não foi possível pesquisar os
// clientes..." and "Tentar novamente", or with the list.
void showCustomerSearchView(CustomerSearch::View view, QLabel* message, LoadPanel* panel);

} // namespace pdv::app
