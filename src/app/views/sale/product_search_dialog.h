#pragma once

#include "app/navigation/dialog.h"
#include "core/sale/cart.h"

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class ProductsListView;
class RequestGate;

// `ProductSearchDialog`, the product search (the search card, F2): a search field ("Pesquisar
// Produto", focused) over the result list (`ProductsListView`) and "Fechar". A text longer than 2
// characters asks the backend; only the answer to the latest text is shown (a late answer to an
// older text never replaces a newer one). A failed search shows its message and "Tentar
// novamente" instead of the list. Adding an entry hands the cart item to `onAdd` and closes the
// dialog; a weighed item first asks its weight (the dialog closes with the weight dialog,
// whether or not a weight was given).
class ProductSearchDialog : public Dialog {
    Q_OBJECT
public:
    ProductSearchDialog(AppContext& context, std::function<void(const core::CartItem&)> onAdd,
                        QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    ProductsListView* list() const { return list_; }
    LoadPanel* panel() const { return panel_; }
    QPushButton* closeButton() const { return close_; }
    // The text shown in place of the list ("Digite o nome...", "Nenhum resultado encontrado"),
    // empty while the list is shown.
    QString placeholderText() const;
    QString searchText() const { return searchText_; }

    // Adds the entry at `row` ("Adicionar" or a tap), when its chosen quantity is not 0.
    void addEntry(int row);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchChanged(const QString& text);
    void search();
    void refreshContent();
    void openCombo(int row);

    AppContext& context_;
    std::function<void(const core::CartItem&)> onAdd_;
    RequestGate* gate_;
    QString searchText_;
    QString answeredText_;
    bool answered_ = false;
    QLineEdit* search_;
    ProductsListView* list_;
    QStackedWidget* content_;
    QLabel* message_;
    LoadPanel* panel_;
    QPushButton* close_;
};

} // namespace pdv::app
