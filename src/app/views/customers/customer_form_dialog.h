#pragma once

#include "app/navigation/dialog.h"
#include "core/customers/customer_form.h"
#include "core/models/customer.h"
#include "core/models/lookup_records.h"

#include <QMap>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace pdv::app {

struct AppContext;
class CustomersController;
class MaskedLineEdit;
class RequestGate;

// The customer form, for a new customer ("NOVO CLIENTE") or an existing one ("EDITAR CLIENTE"):
// person type, name, channel, CPF or CNPJ, birth date, e-mail, phone and the postal address, with
// "Buscar CEP" filling street, district, state, city and country from the postal-code service.
//
// "Enviar" checks the form (core::customerRequest: the required fields, whole numbers for number,
// city, state and channel, a real birth date) and hands it to the shared CustomersController. The
// form stays open and busy until the backend answers: it closes (and emits `saved`) only when the
// backend accepted; on a refusal it stays with every value as typed, under the "Erro" dialog that
// gives the backend's words. One press sends once. "Fechar", Escape or Ctrl+Enter for "Enviar";
// Enter in the CEP field looks it up. A click outside does not close it (nothing typed is lost).
//
// Opened by the customers screen and by the customer picker:
//     auto* form = new CustomerFormDialog(context);            // or CustomerFormDialog(context,
//     customer) connect(form, &CustomerFormDialog::saved, this, [...]);  // optional
//     context.navigator.push(form);
class CustomerFormDialog : public Dialog {
    Q_OBJECT
public:
    explicit CustomerFormDialog(AppContext& context,
                                std::optional<core::Customer> customer = std::nullopt,
                                QWidget* parent = nullptr);
    ~CustomerFormDialog() override;

    bool isEditing() const { return customer_.has_value(); }
    QString title() const;
    // Everything the form holds, as shown.
    core::CustomerFormValues values() const;
    // The text under a field: why it cannot be sent, or that its list did not load.
    QString problemText(core::CustomerField field) const;
    QString captionText(core::CustomerField field) const;
    bool isSending() const;
    bool isLookingUpPostalCode() const;

    QComboBox* personTypeField() const { return personType_; }
    QLineEdit* nameField() const { return name_; }
    QComboBox* channelField() const { return channel_; }
    MaskedLineEdit* taxIdField() const { return taxId_; }
    MaskedLineEdit* birthdateField() const { return birthdate_; }
    QToolButton* birthdateCalendarButton() const { return calendar_; }
    QLineEdit* emailField() const { return email_; }
    MaskedLineEdit* phoneField() const { return phone_; }
    MaskedLineEdit* postalCodeField() const { return postalCode_; }
    QPushButton* postalCodeButton() const { return searchPostalCode_; }
    QLineEdit* streetField() const { return street_; }
    QLineEdit* numberField() const { return number_; }
    QLineEdit* complementField() const { return complement_; }
    QLineEdit* districtField() const { return district_; }
    QComboBox* cityField() const { return city_; }
    QComboBox* stateField() const { return state_; }
    QComboBox* countryField() const { return country_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* sendButton() const { return send_; }

    // "Enviar".
    void send();
    // "Buscar CEP" (also Enter in the CEP field).
    void lookUpPostalCode();

signals:
    // The backend accepted the customer; the form closes.
    void saved();

private:
    struct FieldBox {
        QWidget* box = nullptr;
        QLabel* caption = nullptr;
        QLabel* problem = nullptr;
    };

    FieldBox& addField(core::CustomerField field, const QString& caption, QWidget* input,
                       QWidget* extra = nullptr);
    void buildLayout();
    void fillFrom(const core::CustomerFormValues& values);
    void setPersonType(const QString& type);
    void followPersonType();
    void setProblem(core::CustomerField field, const QString& text, bool retryLink = false);
    void clearProblems();

    void loadStates();
    void loadChannels();
    void loadCities(std::int64_t stateId);
    void applyPostalAnswer(const core::Json& answer);

    void fillStates();
    void fillChannels();
    void fillCities();
    // Shows `value` as selected when one of the items holds it, else the hint.
    static void showValue(QComboBox* combo, const QString& value);
    void setSending(bool sending);
    void openBirthdateCalendar();

    AppContext& context_;
    std::optional<core::Customer> customer_;
    std::shared_ptr<CustomersController> controller_;
    RequestGate* saveGate_;
    RequestGate* postalGate_;
    RequestGate* statesGate_;
    RequestGate* channelsGate_;
    RequestGate* citiesGate_;

    std::vector<core::State> states_;
    std::vector<core::Channel> channels_;
    std::vector<core::City> cities_;
    std::int64_t citiesState_ = 0; // the state whose cities were asked for last
    std::string cityName_;         // the city name of the last postal-code lookup

    // The drop-downs' values (ids as text), kept apart from their items, which arrive later.
    QString personTypeValue_;
    QString channelValue_;
    QString cityValue_;
    QString stateValue_;
    QString countryValue_;

    QLabel* title_;
    QWidget* form_;
    QComboBox* personType_;
    QLineEdit* name_;
    QComboBox* channel_;
    MaskedLineEdit* taxId_;
    MaskedLineEdit* birthdate_;
    QToolButton* calendar_;
    QLineEdit* email_;
    MaskedLineEdit* phone_;
    MaskedLineEdit* postalCode_;
    QPushButton* searchPostalCode_;
    QLineEdit* street_;
    QLineEdit* number_;
    QLineEdit* complement_;
    QLineEdit* district_;
    QComboBox* city_;
    QComboBox* state_;
    QComboBox* country_;
    QPushButton* close_;
    QPushButton* send_;
    QMap<core::CustomerField, FieldBox> fields_;
};

} // namespace pdv::app
