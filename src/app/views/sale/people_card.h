#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QPixmap>
#include <optional>

class QLabel;

namespace pdv::app {

struct AppContext;

// One person of the sale: a round picture (or the computer icon of a counter sale) and the name.
class PersonRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit PersonRow(bool tappable, QWidget* parent = nullptr);

    void setPerson(const QString& name, bool boldName);
    void setPicture(const QPixmap& picture);
    // The computer icon instead of a picture (a counter sale).
    void setComputer();
    QString name() const { return text(); }
    bool showsComputer() const { return computer_; }

    QSize sizeHint() const override { return {220, 52}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool tappable_;
    bool bold_ = false;
    bool computer_ = false;
    QPixmap picture_;
};

// The right-hand card: "OPERADOR", "PROFISSIONAL" (tap: the professional picker), "CLIENTE"
// (tap: the customer picker), then "SUBTOTAL", "DESCONTO" and "TOTAL A PAGAR" aligned right.
class PeopleCard : public QFrame {
    Q_OBJECT
public:
    explicit PeopleCard(AppContext& context, QWidget* parent = nullptr);

    // An empty or null name shows "SELECIONAR OPERADOR" / "SELECIONAR PROFISSIONAL".
    void setOperator(const std::optional<QString>& name, const QString& photo);
    void setProfessional(const std::optional<QString>& name, const QString& photo);
    // No id: the computer icon and "VENDA BALCÃO".
    void setCustomer(std::optional<qint64> id, const std::optional<QString>& name);
    void setTotals(double subtotal, double discount, double total);

    PersonRow* operatorRow() const { return operator_; }
    PersonRow* professionalRow() const { return professional_; }
    PersonRow* customerRow() const { return customer_; }
    QString subtotalText() const;
    QString discountText() const;
    QString totalText() const;

signals:
    void professionalRequested();
    void customerRequested();

private:
    void loadPicture(PersonRow* row, const QString& photo);

    AppContext& context_;
    PersonRow* operator_;
    PersonRow* professional_;
    PersonRow* customer_;
    QLabel* subtotal_;
    QLabel* discount_;
    QLabel* total_;
};

} // namespace pdv::app
