// The payment dialog and the card dialog driven by the keyboard, as an operator pays: cart rows
// built from the sandbox's catalogue, the general discount, a card in three instalments, cash with
// change, then the sale posted, issued and its receipt read back.
#include "app/components/amount_line_edit.h"
#include "app/components/load_panel.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/warning_dialog.h"
#include "app/views/payment/card_payment_dialog.h"
#include "app/views/payment/completion/post_sale_dialog.h"
#include "app/views/payment/payment_dialog.h"
#include "app/views/sale/discount_dialog.h"
#include "sale_flow_fixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace pdv::app::sale_flow_test {
namespace {

using test_support::settle;
using test_support::waitFor;

// The summary's money text as the dialog shows it ("R$", a no-break space, the figure).
QString money(const char* figure) {
    // Builds the text that summaryValue returns for a money row, so expectations compare whole
    // strings, e.g. money("50,00") for "A PAGAR" after 90,00 of a 140,00 total is paid by card.
    return QStringLiteral("R$\u00A0") + QString::fromUtf8(figure);
}

// Helpers that drive a PaymentDialog as the operator does, mostly by sending keys to its amount
// field; every test calls signInTo first, since open passes the cashierId it sets.
class PaymentDialogTest : public SaleFlowTest {
protected:
    // The dialog loads its payment methods after it is pushed, so this waits for the five method
    // buttons before any test presses Alt+digit; settle then lets focus and selection reach the
    // amount field.
    PaymentDialog* open(std::vector<core::CartRow> rows) {
        auto* modal = new PaymentDialog(context(), std::move(rows), professionalId("Ana Souza"),
                                        std::nullopt, cashierId);
        navigator().push(modal);
        EXPECT_TRUE(waitFor([&] { return modal->methodButtons().size() == 5; }));
        settle();
        return modal;
    }

    // Types digits into the amount field, as the operator does after the text was selected.
    void type(PaymentDialog* modal, const char* digits) {
        // Selecting first makes the keys replace the text instead of appending to it; the digits
        // are read as cents, so "9000" becomes 90,00 and "1000" 10,00.
        modal->amountField()->selectAll();
        QTest::keyClicks(modal->amountField(), digits);
    }

    // Keys go to the amount field, where focus sits, so the dialog's shortcuts (F4, F10, Escape,
    // Alt+digit) fire as they would for the operator; settle lets any dialog they open appear.
    void key(PaymentDialog* modal, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(modal->amountField(), Qt::Key(key), modifiers);
        settle();
    }

    // Matches the visible button text exactly; nullptr when no method has that name.
    QPushButton* methodNamed(PaymentDialog* modal, const QString& name) {
        for (auto* button : modal->methodButtons()) {
            if (button->text() == name)
                return button;
        }
        return nullptr;
    }

    // F4, the amount typed in the discount dialog, "Aplicar".
    void generalDiscount(PaymentDialog* modal, const char* digits) {
        key(modal, Qt::Key_F4);
        // F4 opens the discount dialog on top of the payment dialog; the ASSERT stops the helper
        // if it did not.
        auto* dialog = harness->topDialog<DiscountDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->reasonField(), nullptr) << "no reason for the general discount";
        dialog->amountField()->selectAll();
        QTest::keyClicks(dialog->amountField(), digits);
        // With 150,00 due and "1000" typed, Apply takes 10,00 off, which the first test reads back
        // as a TOTAL of 140,00.
        QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
        settle();
    }

    // The amount typed, Alt+2 ("Cartão de Crédito"), instalments with the Up key, the first
    // brand, Enter.
    void payByCard(PaymentDialog* modal, const char* digits, int instalments) {
        // The amount is typed before Alt+2 so the card dialog is opened for that amount, 90,00 in
        // the first test.
        type(modal, digits);
        key(modal, Qt::Key_2, Qt::AltModifier);
        auto* card = harness->topDialog<CardPaymentDialog>();
        ASSERT_TRUE(card);
        // Eight brand buttons mean the brand grid has loaded; clicking before then would find no
        // button.
        ASSERT_TRUE(waitFor([&] { return card->brandButtons().size() == 8; }));
        // The count starts at one, so each Up adds one: three instalments take two presses, which
        // the next line checks.
        for (int i = 1; i < instalments; ++i)
            QTest::keyClick(card->nsuField(), Qt::Key_Up);
        EXPECT_EQ(card->instalments(), instalments);
        QTest::mouseClick(card->brandButtons().front(), Qt::LeftButton);
        QTest::keyClicks(card->nsuField(), "123456");
        // Enter may close and delete the card dialog, so a guarded pointer lets the check accept
        // either a deleted or a finished dialog.
        QPointer<CardPaymentDialog> open(card);
        QTest::keyClick(card->nsuField(), Qt::Key_Return);
        EXPECT_TRUE(!open || open->isFinished());
        settle();
    }

    // F10, then the post-sale dialog's " EMITIR NFE" and the printed receipt.
    std::int64_t finishAndIssue(PaymentDialog* modal) {
        QPointer<PaymentDialog> open(modal);
        // F10 posts the sale; on success the payment dialog closes and the post-sale dialog opens.
        key(modal, Qt::Key_F10);
        EXPECT_TRUE(waitFor([&] { return harness->topDialog<PostSaleDialog>() != nullptr; }));
        EXPECT_TRUE(!open || open->isFinished()) << "the payment dialog closed once posted";
        // The posted sale's id is read from the session key "idXML"; -1 stands for a missing
        // value.
        const std::int64_t saleId = harness->session.readInt("idXML").value_or(-1);
        // The spies are created before F2 so neither signal can be emitted before they listen.
        QSignalSpy printed(controller().get(), &PaymentController::printFinished);
        QSignalSpy sent(controller().get(), &PaymentController::cfeSent);
        QTest::keyClick(harness->topDialog<PostSaleDialog>(), Qt::Key_F2);
        EXPECT_TRUE(waitFor([&] { return printed.count() > 0; }, 15000));
        // Only a unit whose company uses SAT sends a CF-e, so cfeSent is awaited there alone;
        // printing is awaited everywhere, with up to 15 s each.
        if (core::sessionCompany(harness->session).value_or(core::Company{}).isUsingSat == true) {
            EXPECT_TRUE(waitFor([&] { return sent.count() > 0; }, 15000));
        }
        return saleId;
    }
};

TEST_F(PaymentDialogTest, AnNfceSaleIsPaidByKeyboardWithBothDiscountsACardAndChange) {
    signInTo(kNfceUnit);
    auto* modal = open({row("Shampoo Hidratante 300ml", 2, 4.7), row("Óleo para Barba 30ml", 1),
                        row("Corte Masculino", 1)});
    // The amount field starts at the whole due, selected, so the first digits typed replace it.
    EXPECT_EQ(modal->amountField()->text(), "150,00");
    EXPECT_TRUE(waitFor([&] { return harness->window().focusWidget() == modal->amountField(); }));
    EXPECT_EQ(modal->amountField()->selectedText(), "150,00") << "typing replaces it";
    EXPECT_EQ(modal->summaryValue("DESCONTO NOS ITENS"), money("4,70"));

    generalDiscount(modal, "1000");
    EXPECT_EQ(modal->summaryValue("TOTAL"), money("140,00"));
    EXPECT_EQ(modal->amountField()->text(), "140,00");

    // 140,00 − 90,00 on the card leaves 50,00 due.
    payByCard(modal, "9000", 3);
    EXPECT_EQ(modal->summaryValue("A PAGAR"), money("50,00"));
    type(modal, "6000");
    // 60,00 is above the 50,00 due: Dinheiro stays enabled and PIX does not.
    EXPECT_TRUE(methodNamed(modal, "Dinheiro")->isEnabled());
    EXPECT_FALSE(methodNamed(modal, "PIX")->isEnabled()) << "only cash takes more than is due";
    key(modal, Qt::Key_1, Qt::AltModifier);
    // 60,00 handed over − 50,00 due = 10,00 change.
    EXPECT_EQ(modal->summaryValue("TROCO"), money("10,00"));
    EXPECT_EQ(modal->paymentTexts(),
              QStringList({"Cartão de Crédito R$ 90,00", "Dinheiro R$ 60,00"}));
    // The card's line shows its instalments and the brand chosen (the first of the grid).
    const auto notes = modal->findChildren<QLabel*>(QStringLiteral("paymentNote"));
    // Only the card payment carries a note, so exactly one label is expected.
    ASSERT_EQ(notes.size(), 1);
    const QString cardNote = notes.front()->text();
    EXPECT_TRUE(cardNote.startsWith(QStringLiteral("3x "))) << cardNote.toStdString();
    EXPECT_TRUE(modal->finishButton()->isEnabled());

    const std::int64_t saleId = finishAndIssue(modal);
    const core::Sale stored = sale(saleId);
    EXPECT_EQ(stored.status, "ISSUED");
    EXPECT_DOUBLE_EQ(stored.total, 140.0);
    ASSERT_EQ(stored.salePayments.size(), 2u);
    EXPECT_EQ(stored.salePayments[0].parcels, 3);
    EXPECT_EQ(stored.salePayments[0].nsu, "123456") << "the NSU typed in the card dialog";
    ASSERT_TRUE(stored.salePayments[0].cardBrandName) << "the brand travelled with the payment";
    // The note on screen and the stored payment name the same brand, so it was kept from the
    // dialog through the post.
    EXPECT_EQ(cardNote, "3x " + QString::fromStdString(*stored.salePayments[0].cardBrandName));
    EXPECT_DOUBLE_EQ(stored.salePayments[0].amount, 90.0);
    EXPECT_DOUBLE_EQ(stored.salePayments[1].amount, 60.0) << "as handed over; 10,00 back";
    ASSERT_EQ(receiptFiles().size(), 1);
    EXPECT_EQ(figure(receipt(0), "TOTAL"), "R$ 98,00") << "the products less their discounts";
}

TEST_F(PaymentDialogTest, ASatSaleIsPaidIssuedAndItsReceiptTotalsWhatWasPaid) {
    // A SAT unit, so issuing goes through the emulated device and waits for cfeSent.
    signInTo(kSatUnit);
    // 3 × 19,90 − 2,70 + 29,90 = 86,90; 6,90 off the sale: 80,00.
    auto* modal = open({row("Gel Fixador 250g", 3, 2.7), row("Óleo para Barba 30ml", 1)});
    generalDiscount(modal, "690");
    EXPECT_EQ(modal->summaryValue("TOTAL"), money("80,00"));
    // 80,00 − 45,00 by card leaves 35,00; 40,00 in cash gives 5,00 change.
    payByCard(modal, "4500", 3);
    type(modal, "4000");
    key(modal, Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(modal->summaryValue("TROCO"), money("5,00"));

    const std::int64_t saleId = finishAndIssue(modal);
    const core::Sale stored = sale(saleId);
    EXPECT_EQ(stored.status, "ISSUED");
    // A CF-e access key has 44 digits.
    EXPECT_EQ(stored.accessKey.value_or("").size(), 44u);
    ASSERT_EQ(receiptFiles().size(), 1);
    const auto lines = receipt(0);
    EXPECT_EQ(figure(lines, "TOTAL"), "R$ 80,00") << "the CF-e totals what the customer paid";
    // The receipt prints method names without accents.
    EXPECT_NE(lineStartingWith(lines, "Cartao de Credito"), "");
    EXPECT_NE(lineStartingWith(lines, "Dinheiro"), "");
}

TEST_F(PaymentDialogTest, PaymentsAreAddedRemovedAndKeptWhenThePostIsRefused) {
    signInTo(kNfceUnit);
    // Barba and the gel total 54,90, and with no payment yet the sale cannot be finished.
    auto* modal = open({row("Barba", 1), row("Gel Fixador 250g", 1)});
    EXPECT_FALSE(modal->finishButton()->isEnabled());

    // With "0" typed, Alt+4 adds a PIX payment of zero instead of refusing it.
    type(modal, "0");
    key(modal, Qt::Key_4, Qt::AltModifier); // PIX
    EXPECT_EQ(modal->paymentTexts(), QStringList({"PIX R$ 0"})) << "a payment of 0 is added";
    // Removing it gives the amount field the full 54,90 again.
    QTest::mouseClick(modal->paymentDeleteButtons().front(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(modal->paymentTexts().isEmpty());
    EXPECT_EQ(modal->amountField()->text(), "54,90");

    // Alt+4 with nothing typed pays the field's 54,90, leaving 0,00 due.
    key(modal, Qt::Key_4, Qt::AltModifier);
    EXPECT_EQ(modal->summaryValue("A PAGAR"), money("0,00"));
    EXPECT_EQ(modal->amountField()->text(), "0,00");
    EXPECT_TRUE(modal->finishButton()->isEnabled());
    EXPECT_FALSE(modal->generalDiscountButton()->isVisible()) << "nothing left to discount";

    // The sandbox answers the next POST to the sale endpoint with a 500, so the post fails.
    ASSERT_TRUE(harness->sandbox.failNext("POST", "/private/v1/pos", 500));
    // keyClick without settle, so the checks below see the dialog while the request is still under
    // way.
    QTest::keyClick(modal->amountField(), Qt::Key_F10);
    EXPECT_TRUE(modal->isPosting());
    EXPECT_FALSE(modal->finishButton()->isEnabled()) << "a second press posts nothing";
    ASSERT_TRUE(waitFor([&] { return harness->topDialog<MessageDialog>() != nullptr; }));
    EXPECT_EQ(harness->topDialog<MessageDialog>()->text(), "Não foi possível realizar a venda!");
    // A refused post leaves the dialog open and out of the posting state, with the payment as it
    // was.
    EXPECT_FALSE(modal->isFinished());
    EXPECT_FALSE(modal->isPosting());
    EXPECT_EQ(modal->paymentTexts(), QStringList({"PIX R$ 54,90"})) << "nothing typed is lost";
    harness->topDialog<MessageDialog>()->accept();
    settle();

    // Escape asks before the payments entered are thrown away; Escape on the question keeps them,
    // Enter confirms.
    QTest::keyClick(modal->amountField(), Qt::Key_Escape);
    // Answering the question may delete it, hence the guarded pointer.
    QPointer<QuestionDialog> question = harness->topDialog<QuestionDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->question(), "Deseja descartar os pagamentos informados?");
    EXPECT_FALSE(modal->isFinished());
    // Escape on the question dismisses it without confirming, so the dialog and its payment stay.
    QTest::keyClick(question->okButton(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(!question || question->isFinished());
    EXPECT_FALSE(modal->isFinished());
    EXPECT_EQ(modal->paymentTexts(), QStringList({"PIX R$ 54,90"}));
    QTest::keyClick(modal->amountField(), Qt::Key_Escape);
    // The first question may still be leaving the dialog layer: wait for the one just asked.
    ASSERT_TRUE(waitFor([&] {
        auto* asked = harness->topDialog<QuestionDialog>();
        return asked && !asked->isFinished();
    }));
    question = harness->topDialog<QuestionDialog>();
    // Enter confirms the discard and closes the payment dialog; nothing was posted, so the
    // register has no sales.
    QTest::keyClick(question->okButton(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return modal->isFinished(); }));
    EXPECT_TRUE(registerSales().empty());
}

TEST_F(PaymentDialogTest, CashTypedFastThenAltOnePaysExactlyWhatWasTyped) {
    signInTo(kNfceUnit);
    // Shortcuts act only in the active window, so the window is activated before keys are sent.
    harness->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness->window()));
    auto* modal = open({row("Barba", 1), row("Gel Fixador 250g", 1)});
    // Waiting for the selection to hold 54,90 ensures the first typed digit replaces it.
    ASSERT_TRUE(waitFor([&] { return modal->amountField()->selectedText() == "54,90"; }));

    // Keys 70 ms apart, stamped as a keyboard stamps them and offered to the shortcuts first, as
    // the window system delivers them. The sale screen's barcode reader listens under the dialog.
    quint64 at = 100000;
    // Sends each key to the focused widget as a shortcut override first; only when no shortcut
    // takes it is a key press, stamped with the running timestamp, delivered.
    const auto deliver = [&](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QWidget* target = harness->window().focusWidget();
        ASSERT_NE(target, nullptr);
        if (!qt_sendShortcutOverrideEvent(target, at, key, modifiers, text)) {
            QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
            press.setTimestamp(at);
            QCoreApplication::sendEvent(target, &press);
        }
        at += 70;
    };
    // The digits "2000" make 20,00.
    for (const char digit : std::string("2000"))
        deliver(Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QLatin1Char(digit)));
    deliver(Qt::Key_Alt, Qt::AltModifier, {});
    // Alt+1 is Dinheiro; it must pay the 20,00 typed with no digit lost to the barcode reader.
    deliver(Qt::Key_1, Qt::AltModifier, QStringLiteral("1"));
    // Waits past one more key interval before reading the result.
    QTest::qWait(120);
    settle();
    EXPECT_EQ(modal->paymentTexts(), QStringList({"Dinheiro R$ 20,00"}));
    // 54,90 − 20,00 leaves 34,90 in the field.
    EXPECT_EQ(modal->amountField()->text(), "34,90") << "no digit arrived after the payment";

    // Tab reaches the first method, Space presses it.
    ASSERT_TRUE(waitFor([&] { return harness->window().focusWidget() == modal->amountField(); }));
    // From the amount field, Tab reaches the first method button, Dinheiro; Space adds the
    // remaining 34,90 in cash.
    QTest::keyClick(modal->amountField(), Qt::Key_Tab);
    EXPECT_EQ(harness->window().focusWidget(), methodNamed(modal, "Dinheiro"));
    QTest::keyClick(harness->window().focusWidget(), Qt::Key_Space);
    settle();
    EXPECT_EQ(modal->paymentTexts(), QStringList({"Dinheiro R$ 20,00", "Dinheiro R$ 34,90"}));

    // With payments entered, Escape asks before discarding instead of closing.
    QTest::keyClick(modal->amountField(), Qt::Key_Escape);
    EXPECT_NE(harness->topDialog<QuestionDialog>(), nullptr);
}

TEST_F(PaymentDialogTest, ThreePaymentsShowWithoutScrollingAt1366By768) {
    signInTo(kNfceUnit);
    auto& window = harness->window();
    // The window leaves the maximised state so the geometry below is applied.
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(QRect(0, 0, 1366, 768));
    ASSERT_TRUE(waitFor([&] { return window.size() == QSize(1366, 768); }));
    auto* modal = open({row("Barba", 1), row("Gel Fixador 250g", 1)});
    // Three payments of 10,00 each stay below the 54,90 due, so every method is still enabled.
    for (int method : {Qt::Key_1, Qt::Key_4, Qt::Key_5}) { // cash, PIX, gift card
        type(modal, "1000");
        key(modal, method, Qt::AltModifier);
    }
    ASSERT_EQ(modal->paymentTexts().size(), 3);
    settle();
    auto* area = modal->paymentsArea();
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    const QRect seen = area->viewport()->rect();
    for (auto* remove : modal->paymentDeleteButtons()) {
        // Each delete button, mapped into viewport coordinates, must lie wholly within the visible
        // area.
        const QRect at(remove->mapTo(area->viewport(), QPoint(0, 0)), remove->size());
        EXPECT_TRUE(seen.contains(at)) << at.y() << " in " << seen.height();
    }
    // The whole dialog, its buttons included, lies inside the window.
    const QRect dialog(modal->mapTo(&window, QPoint(0, 0)), modal->size());
    EXPECT_TRUE(window.rect().contains(dialog));
}

TEST_F(PaymentDialogTest, MethodsThatDoNotLoadSayWhyAndLoadAgain) {
    signInTo(kNfceUnit);
    // The failure is armed before the dialog is built, because the dialog asks for its methods
    // when it opens.
    ASSERT_TRUE(harness->sandbox.failNext("GET", "/private/v1/company_payment_methods/list", 500));
    auto* modal = new PaymentDialog(context(), {row("Barba", 1)}, professionalId("Ana Souza"),
                                    std::nullopt, cashierId);
    navigator().push(modal);
    // A failed load leaves the panel in its Failed state with no method buttons; Retry asks again
    // and shows all five.
    ASSERT_TRUE(waitFor([&] { return modal->methodPanel()->state() == LoadPanel::State::Failed; }));
    EXPECT_TRUE(modal->methodButtons().isEmpty());
    QTest::mouseClick(modal->methodPanel()->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return modal->methodButtons().size() == 5; }));
}

} // namespace
} // namespace pdv::app::sale_flow_test
