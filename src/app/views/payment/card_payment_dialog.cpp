/*
 * Runs the card step of a payment. It shows the instalment count with its arrows and Up/Down keys,
 * a grid of card brands fetched through SaleScreenController, an NSU field, and confirm and
 * cancel. count_ drives the count and per-instalment labels through refreshInstalments. brands_,
 * brandButtons_ and logos_ share one index and are rebuilt together by showBrands; paintBrands
 * redraws every button from chosen_ and logos_. confirm checks the input through core::confirmCard
 * and hands the details to onConfirm_ before accepting.
 */
#include "app/views/payment/card_payment_dialog.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/components/load_panel.h"
#include "app/controllers/sale_screen_controller.h"
#include "app/navigation/feedback.h"
#include "app/platform/image_loader.h"
#include "app/platform/qt_text.h"
#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// Row 0 of the grid holds the "no brands" label, so brand i goes to row 1 + i / 4, column i % 4.
// Brand 5, for example, lands in row 2, column 1.
constexpr int kBrandsPerRow = 4;
// Every logo is drawn on an 88×44 canvas, so all brand icons have the same size whatever the image
// size.
const QSize kLogoSize(88, 44);

// The logo scaled into the brand button, at half opacity unless it is the chosen brand.
QPixmap logoLook(const QPixmap& logo, bool chosen) {
    QPixmap canvas(kLogoSize);
    canvas.fill(Qt::transparent);
    // A null logo gives the empty transparent canvas, so the button shows only the brand name.
    if (logo.isNull())
        return canvas;
    const QPixmap scaled = logo.scaled(kLogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&canvas);
    painter.setOpacity(chosen ? 1.0 : 0.5);
    // Centres the scaled logo on the canvas. A logo scaled to 60×44 is drawn at x = (88 − 60) / 2
    // = 14, y = 0.
    painter.drawPixmap((kLogoSize.width() - scaled.width()) / 2,
                       (kLogoSize.height() - scaled.height()) / 2, scaled);
    return canvas;
}

} // namespace

CardPaymentDialog::CardPaymentDialog(AppContext& context, QString value,
                                     std::function<void(const core::PaymentDetails&)> onConfirm,
                                     QWidget* parent)
    : Dialog(parent), context_(context), value_(std::move(value)), onConfirm_(std::move(onConfirm)),
      gate_(new RequestGate(this)),
      amount_(new QLabel(toQString(core::amountToPayText(value_.toStdString())), this)),
      count_label_(new QLabel(this)), instalmentValue_(new QLabel(this)),
      up_(new QPushButton(this)), down_(new QPushButton(this)), grid_(new QWidget(this)),
      gridLayout_(new QGridLayout(grid_)),
      noBrands_(new QLabel(QStringLiteral("Nenhum crédito disponível"), grid_)),
      nsu_(new QLineEdit(this)), cancel_(new QPushButton(QStringLiteral("Cancelar"), this)),
      confirm_(new QPushButton(QStringLiteral("Confirmar"), this)) {
    setMinimumWidth(480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    auto* title = new QLabel(QStringLiteral("Parcelamento"), this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    amount_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    layout->addWidget(amount_);

    auto* instalmentRow = new QHBoxLayout;
    instalmentRow->setSpacing(8);
    instalmentRow->addWidget(new QLabel(QStringLiteral("Parcelas"), this));
    up_->setIcon(icons::icon(Icon::ExpandLess, theme::primary, 22));
    down_->setIcon(icons::icon(Icon::ExpandMore, theme::primary, 22));
    up_->setToolTip(QStringLiteral("Mais uma parcela (seta para cima)"));
    down_->setToolTip(QStringLiteral("Menos uma parcela (seta para baixo)"));
    for (auto* arrow : {up_, down_}) {
        arrow->setProperty("role", "outlined");
        arrow->setFixedWidth(44);
        arrow->setCursor(Qt::PointingHandCursor);
    }
    count_label_->setAlignment(Qt::AlignCenter);
    count_label_->setMinimumWidth(32);
    count_label_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    instalmentRow->addWidget(up_);
    instalmentRow->addWidget(count_label_);
    instalmentRow->addWidget(down_);
    instalmentRow->addSpacing(12);
    instalmentRow->addWidget(instalmentValue_);
    instalmentRow->addStretch();
    layout->addLayout(instalmentRow);

    auto* brandsTitle = new QLabel(QStringLiteral("Créditos disponíveis:"), this);
    brandsTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(brandsTitle);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(8);
    noBrands_->setProperty("role", "muted");
    gridLayout_->addWidget(noBrands_, 0, 0);
    // The panel wraps the grid, so while loading or after a failure, the grid is replaced by the
    // panel's spinner or message.
    panel_ = new LoadPanel(grid_, this);
    panel_->setMinimumHeight(96);
    layout->addWidget(panel_);

    nsu_->setPlaceholderText(QStringLiteral("NSU"));
    nsu_->setMinimumHeight(40);
    nsu_->setStyleSheet(
        theme::sheet("QLineEdit { border: 1px solid {fieldBorder}; border-radius: 6px;"
                     " padding: 0 10px; }"
                     "QLineEdit:focus { border: 2px solid {primary}; }"));
    auto* nsuLabel = new QLabel(QStringLiteral("NSU"), this);
    nsuLabel->setProperty("role", "muted");
    layout->addWidget(nsuLabel);
    layout->addWidget(nsu_);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    cancel_->setProperty("role", "text");
    confirm_->setProperty("role", "primary");
    cancel_->setToolTip(QStringLiteral("Esc"));
    confirm_->setToolTip(QStringLiteral("Enter"));
    for (auto* button : {cancel_, confirm_}) {
        button->setCursor(Qt::PointingHandCursor);
        actions->addWidget(button);
    }
    layout->addLayout(actions);

    connect(up_, &QPushButton::clicked, this, &CardPaymentDialog::addInstallment);
    connect(down_, &QPushButton::clicked, this, &CardPaymentDialog::removeInstallment);
    connect(cancel_, &QPushButton::clicked, this, &Dialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &CardPaymentDialog::confirm);
    connect(nsu_, &QLineEdit::returnPressed, this, &CardPaymentDialog::confirm);
    connect(panel_, &LoadPanel::retryRequested, this, &CardPaymentDialog::fetchCardBrands);
    // With WidgetWithChildrenShortcut, Up and Down change the count wherever the focus sits inside
    // the dialog, including on the NSU field.
    for (const auto& [key, step] :
         {std::pair{Qt::Key_Up, &CardPaymentDialog::addInstallment},
          std::pair{Qt::Key_Down, &CardPaymentDialog::removeInstallment}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this, this, step);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    }
    // The labels show the starting count and instalment value before the first arrow is pressed.
    refreshInstalments();
    fetchCardBrands();
}

void CardPaymentDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    // Focus is set from the event loop, after the show has finished. The first brand gets it if
    // the brands are already there, otherwise the NSU field.
    QTimer::singleShot(0, this, [this] {
        if (!brandButtons_.isEmpty())
            brandButtons_.front()->setFocus(Qt::OtherFocusReason);
        else
            nsu_->setFocus(Qt::OtherFocusReason);
    });
}

void CardPaymentDialog::fetchCardBrands() {
    panel_->showLoading();
    SaleScreenController(context_).cardBrands(
        gate_->bind(gate_->next(), [this](core::ApiResult<std::vector<core::CardBrand>> answer) {
            // On a failed fetch the current brand buttons are left as they are, and the panel
            // shows the message with its retry.
            if (!answer)
                return panel_->showFailure(QStringLiteral(
                    "Não foi possível carregar as bandeiras. Verifique a conexão e tente "
                    "novamente."));
            showBrands(std::move(*answer));
            panel_->showContent();
            // Brands that arrive after the dialog showed take the focus from the untouched NSU,
            // as they have it when they arrive first: arrows, then Enter on a brand, pay by card.
            if (!brandButtons_.isEmpty() && nsu_->hasFocus() && nsu_->text().isEmpty())
                brandButtons_.front()->setFocus(Qt::OtherFocusReason);
        }));
}

void CardPaymentDialog::showBrands(std::vector<core::CardBrand> fetched) {
    // deleteLater removes old buttons after the current event, so a button still handling an event
    // is not destroyed under it.
    for (auto* button : brandButtons_)
        button->deleteLater();
    brandButtons_.clear();
    // Clears the choice so a brand picked before a refetch does not carry over.
    chosen_.reset();
    brands_ = core::orderedBrands(fetched);
    // Each logo starts as a null pixmap and is painted blank until its image arrives.
    logos_.assign(brands_.size(), QPixmap());
    noBrands_->setVisible(brands_.empty());
    for (int i = 0; i < int(brands_.size()); ++i) {
        auto* button = new QToolButton(grid_);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setText(toQString(brands_[std::size_t(i)].name.value_or("")));
        button->setToolTip(button->text());
        button->setIconSize(kLogoSize);
        button->setMinimumSize(104, 84);
        button->setCursor(Qt::PointingHandCursor);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::StrongFocus);
        // Captures the index, not the brand, so choose reads brands_[i] at click time.
        connect(button, &QToolButton::clicked, this, [this, i] { choose(i); });
        gridLayout_->addWidget(button, 1 + i / kBrandsPerRow, i % kBrandsPerRow);
        brandButtons_.append(button);
        const QString url = toQString(brands_[std::size_t(i)].imageUrl.value_or(""));
        context_.images.load(url, QStringLiteral(":/assets/images/image_default.jpg"), this,
                             [this, i, count = brands_.size()](const QPixmap& logo) {
                                 if (brands_.size() != count)
                                     return; // the list was fetched again meanwhile
                                 logos_[std::size_t(i)] = logo;
                                 paintBrands();
                             });
    }
    paintBrands();
}

void CardPaymentDialog::choose(int index) {
    chosen_ = brands_[std::size_t(index)];
    paintBrands();
}

void CardPaymentDialog::paintBrands() {
    for (int i = 0; i < brandButtons_.size(); ++i) {
        // A button counts as chosen when its brand equals chosen_. With no choice, every button is
        // unchecked and half-transparent.
        const bool chosen = chosen_ && chosen_ == brands_[std::size_t(i)];
        auto* button = brandButtons_[i];
        // Clicking a checkable button toggles it by itself. Setting the checked state here from
        // chosen_ keeps a second click on the chosen brand from unchecking it.
        button->setChecked(chosen);
        button->setIcon(QIcon(logoLook(logos_[std::size_t(i)], chosen)));
        button->setStyleSheet(
            chosen ? theme::sheet("QToolButton { border: 2px solid {primary}; border-radius: 8px;"
                                  " background: {hoverTint}; font-weight: bold; }")
                   : theme::sheet("QToolButton { border: 1px solid {boxBorder}; border-radius: 8px;"
                                  " background: {surface}; color: {mutedText}; }"
                                  "QToolButton:focus { border: 2px solid {accent}; }"));
    }
}

void CardPaymentDialog::addInstallment() {
    // The new count comes from core. refreshInstalments then updates both labels and the arrows.
    count_ = core::instalmentUp(count_);
    refreshInstalments();
}

void CardPaymentDialog::removeInstallment() {
    count_ = core::instalmentDown(count_);
    refreshInstalments();
}

void CardPaymentDialog::refreshInstalments() {
    count_label_->setText(QString::number(count_));
    instalmentValue_->setText(toQString(core::instalmentValueText(value_.toStdString(), count_)));
    // The arrows are disabled at core::lastInstalment and core::firstInstalment, so neither can be
    // clicked past the bounds.
    up_->setEnabled(count_ < core::lastInstalment);
    down_->setEnabled(count_ > core::firstInstalment);
}

void CardPaymentDialog::confirm() {
    // Guards against a second confirm, such as Enter and a click together, so onConfirm_ runs at
    // most once and only while the dialog is open.
    if (confirmed_ || isFinished())
        return;
    const auto details =
        core::confirmCard(value_.toStdString(), count_, chosen_, nsu_->text().toStdString());
    // On an error, core's message is shown as a warning and the dialog stays open with the count,
    // brand and NSU unchanged.
    if (!details) {
        showWarning(context_.navigator, toQString(details.error()));
        return;
    }
    confirmed_ = true;
    if (onConfirm_)
        onConfirm_(*details);
    accept();
}

void CardPaymentDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Enter on a focused brand button first clicks it to choose that brand, then confirms, so one
    // Enter picks the brand and pays. Enter anywhere else confirms straight away. Other keys go to
    // Dialog.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* brand = qobject_cast<QToolButton*>(focusWidget());
            brand && brandButtons_.contains(brand))
            brand->click();
        confirm();
        return;
    default:
        Dialog::keyPressEvent(event);
    }
}

} // namespace pdv::app
