#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QTimer;

namespace pdv::app {

class KeyCapButton;

// The sale screen's bottom bar: text buttons separated by " | ", each with its key —
// "PESQUISAR ITEM" (F2), "ALTERAR PROFISSIONAL" (F4), "ALTERAR CLIENTE" (F3), "POSIÇÃO DO CAIXA"
// (F8) — and the code control: "INSERIR CÓDIGO" (F6), replaced for 5 seconds after each code by
// "CÓDIGO: " and the code.
class SaleBottomBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int codeShownMs = 5000;

    explicit SaleBottomBar(QWidget* parent = nullptr);

    // Shows "CÓDIGO: " + code for 5 seconds from now (a later code starts the 5 seconds again).
    void showCode(const QString& code);
    // The code shown, or an empty text while the "INSERIR CÓDIGO" button is shown.
    QString scannedCode() const { return scannedCode_; }
    QString codeText() const;

    KeyCapButton* searchButton() const { return search_; }
    KeyCapButton* professionalButton() const { return professional_; }
    KeyCapButton* customerButton() const { return customer_; }
    KeyCapButton* positionButton() const { return position_; }
    KeyCapButton* codeButton() const { return code_; }
    QLabel* codeLabel() const { return codeLabel_; }
    QTimer* codeTimer() const { return codeTimer_; }

private:
    void clearCode();

    KeyCapButton* search_;
    KeyCapButton* professional_;
    KeyCapButton* customer_;
    KeyCapButton* position_;
    KeyCapButton* code_;
    QLabel* codeLabel_;
    QTimer* codeTimer_;
    QString scannedCode_;
};

} // namespace pdv::app
