/*
 * The quick-item strip of the sale screen: catalogue cards, filler placeholders, a search card and
 * a shimmering loading row, all laid out on a grid widget inside a LoadPanel. rebuild() deletes
 * every card and creates the placeholders, search card and loading row that core::quickItemLayout
 * asks for. setCatalogue() then adds the item cards, and place() positions everything and fixes
 * the widget height. One timer advances phase_, which every PlaceholderCard reads through a
 * pointer, so all shimmer bands move together. updateAnimation() runs the timer only while
 * something shimmers on screen.
 */
#include "app/views/sale/quick_items_area.h"

#include "app/application/app_context.h"
#include "app/components/load_panel.h"
#include "app/platform/image_loader.h"
#include "app/style/icons.h"
#include "app/style/theme.h"
#include "core/sale/cart_entry.h"
#include "core/sale/sale_screen_rules.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>

namespace pdv::app {

namespace {

constexpr int kGap = 8;
constexpr int kCardHeight = 100;
constexpr int kLoadingHeight = 56;
constexpr int kRadius = 8;
const QString kPackagedPicture = QStringLiteral(":/assets/images/image_default.jpg");

// Draws the focus ring 1 px inside the edge, so the 2 px pen is not clipped by the widget border.
void paintFocus(QPainter& painter, const QWidget* widget) {
    if (!widget->hasFocus())
        return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(theme::accent, 2));
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1), kRadius, kRadius);
}

// Only Return and Enter are handled here. Space is left to QAbstractButton's own key handling.
bool isActivationKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// The name, price and availability texts are computed once here from the copied item. Later
// changes to the catalogue do not reach the card.
CardItem::CardItem(const core::Item& item, QWidget* parent)
    : QAbstractButton(parent), item_(item), available_(core::isQuickItemAvailable(item)),
      name_(QString::fromStdString(core::cardNameText(item.name.value_or("")))),
      price_(QString::fromStdString(core::cardPriceText(item))),
      availability_(QString::fromStdString(core::cardAvailabilityText(item))) {
    setObjectName(QStringLiteral("cardItem"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QString::fromStdString(item.name.value_or("")));
}

void CardItem::setPicture(const QPixmap& picture) {
    picture_ = picture;
    // A null pixmap, such as a failed load with no fallback, switches the card to the error-icon
    // state.
    pictureState_ = picture.isNull() ? PictureState::Failed : PictureState::Shown;
    update();
}

bool CardItem::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The tooltip shows the full name, which may be shortened on the card, for 3000 ms while
        // the pointer stays inside the card.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           QString::fromStdString(item_.name.value_or("")), this, rect(), 3000);
        return true;
    }
    return QAbstractButton::event(event);
}

void CardItem::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(event)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void CardItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!available_)
        painter.setOpacity(0.5);
    QPainterPath frame;
    // The half-pixel inset keeps the 1 px border drawn on this path crisp.
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(frame, theme::surface);
    painter.save();
    painter.setClipPath(frame);
    switch (pictureState_) {
    case PictureState::Loading:
        painter.fillRect(rect(), theme::pictureBackdrop);
        break;
    case PictureState::Shown: {
        if (!ownPicture_) {
            // The default picture as a thumbnail on a light card: the card stays as lively as
            // one with a photo.
            painter.fillRect(rect(), theme::hoverTint);
            // On a 100 px tall card the thumbnail side is min(44, 50) = 44. It sits in the
            // bottom-right corner with an 8 px margin.
            const int side = qMin(44, height() / 2);
            const QRect thumb(width() - side - 8, height() - side - 8, side, side);
            QPainterPath rounded;
            rounded.addRoundedRect(QRectF(thumb), 6, 6);
            painter.setClipPath(rounded, Qt::IntersectClip);
            painter.drawPixmap(thumb, picture_.scaled(thumb.size() * devicePixelRatioF(),
                                                      Qt::KeepAspectRatioByExpanding,
                                                      Qt::SmoothTransformation));
            break;
        }
        // Cover-and-crop at device-pixel size. On a 150×100 card at ratio 1, a 300×300 picture
        // scales to 150×150. The source rect then becomes (0,25,150,100), which is the centred
        // strip.
        const QSize target = size() * devicePixelRatioF();
        const QPixmap scaled =
            picture_.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRect source((scaled.width() - target.width()) / 2,
                           (scaled.height() - target.height()) / 2, target.width(),
                           target.height());
        // Multiplying keeps the unavailable half opacity: 0.5·0.6 = 0.3. The next line puts back
        // the card's base opacity.
        painter.setOpacity(painter.opacity() * 0.6);
        painter.drawPixmap(rect(), scaled, source);
        painter.setOpacity(available_ ? 1.0 : 0.5);
        break;
    }
    case PictureState::Failed: {
        painter.fillRect(rect(), theme::windowBackground);
        const int side = 28;
        painter.drawPixmap(width() - side - 8, height() - side - 8,
                           icons::pixmap(Icon::Error, theme::mutedText, side, devicePixelRatioF()));
        break;
    }
    }
    // A light veil at the top keeps the texts legible over any picture.
    QLinearGradient veil(0, 0, 0, height());
    veil.setColorAt(0, theme::withAlpha(theme::surface, 200));
    veil.setColorAt(0.75, theme::withAlpha(theme::surface, 90));
    veil.setColorAt(1, theme::withAlpha(theme::surface, 0));
    painter.fillRect(rect(), veil);
    // Restoring drops the picture clip, so the texts and border below are drawn unclipped.
    painter.restore();

    const QRect text = rect().adjusted(8, 6, -8, -6);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(theme::text);
    const QFontMetrics metrics(bold);
    const QRect nameRect = metrics.boundingRect(text, Qt::TextWordWrap | Qt::AlignLeft, name_);
    // The name box is capped at two line heights, so a long name cannot push the price and
    // availability lines down further.
    const QRect nameShown(text.left(), text.top(), text.width(),
                          qMin(nameRect.height(), 2 * metrics.lineSpacing()));
    painter.drawText(nameShown, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, name_);
    painter.setFont(font());
    const QFontMetrics plain(font());
    int y = nameShown.bottom() + 2;
    painter.drawText(QRect(text.left(), y, text.width(), plain.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, price_);
    y += plain.height();
    painter.setPen(available_ ? theme::success : theme::danger);
    painter.drawText(QRect(text.left(), y, text.width(), plain.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, availability_);
    // The border and focus ring are drawn at full opacity even on an unavailable card.
    painter.setOpacity(1.0);
    painter.setPen(QPen(theme::quickCardBorder, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(frame);
    paintFocus(painter, this);
}

PlaceholderCard::PlaceholderCard(const qreal* phase, QWidget* parent)
    : QWidget(parent), phase_(phase) {
    setObjectName(QStringLiteral("placeholderCard"));
    // Placeholders ignore the mouse, so clicks fall through to whatever lies beneath them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PlaceholderCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor grey(0xE3, 0xE7, 0xEA);
    const QColor light(0xF4, 0xF6, 0xF7);
    // One band for the whole area: each card shows its own part of it.
    const QWidget* area = parentWidget() ? parentWidget() : this;
    const qreal width = qMax(1, area->width());
    // The gradient is set in the parent's coordinates, shifted by −x(). For an area 600 px wide
    // with this card at x=300 and phase 0.5, the light centre falls at the card's left edge.
    QLinearGradient band(-x(), 0, width - x(), 0);
    const qreal centre = *phase_;
    band.setColorAt(0, grey);
    // The stops are clamped to 0..1. Because the phase runs from −0.3 to 1.3, the whole band
    // slides fully off each side before it wraps around.
    band.setColorAt(qBound(0.0, centre - 0.12, 1.0), grey);
    band.setColorAt(qBound(0.0, centre, 1.0), light);
    band.setColorAt(qBound(0.0, centre + 0.12, 1.0), grey);
    band.setColorAt(1, grey);
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

SearchCard::SearchCard(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("searchCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setText(QStringLiteral("Pesquisar\nItem"));
    setToolTip(QStringLiteral("Pesquisar item (F2)"));
    setAccessibleName(QStringLiteral("Pesquisar Item"));
}

void SearchCard::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(event)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SearchCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    // The hover fill depends on underMouse() at paint time.
    painter.fillPath(frame, underMouse() ? theme::hoverTint : theme::surface);
    painter.setPen(QPen(theme::quickCardBorder, 1));
    painter.drawPath(frame);
    const int side = 28;
    const QFontMetrics metrics(font());
    // The icon, a 4 px gap and two text lines form one block, centred vertically on the card.
    const int block = side + 4 + 2 * metrics.height();
    int y = (height() - block) / 2;
    painter.drawPixmap((width() - side) / 2, y,
                       icons::pixmap(Icon::Search, theme::primary, side, devicePixelRatioF()));
    y += side + 4;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(theme::primary);
    painter.drawText(QRect(0, y, width(), metrics.height()), Qt::AlignCenter,
                     QStringLiteral("Pesquisar"));
    painter.drawText(QRect(0, y + metrics.height(), width(), metrics.height()), Qt::AlignCenter,
                     QStringLiteral("Item"));
    painter.setFont(font());
    painter.setPen(theme::mutedText);
    // The F2 shortcut hint sits in the bottom-right corner, 8 px from the right edge and 4 px from
    // the bottom.
    painter.drawText(rect().adjusted(0, 0, -8, -4), Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("F2"));
    paintFocus(painter, this);
}

QuickItemsArea::QuickItemsArea(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), grid_(new QWidget), animation_(new QTimer(this)) {
    setObjectName(QStringLiteral("quickItems"));
    panel_ = new LoadPanel(grid_, this);
    panel_->setGeometry(rect());
    panel_->showContent();
    // The timer fires every 40 ms and adds 0.025 each time. One sweep from −0.3 to 1.3 takes 64
    // ticks, about 2.6 s.
    animation_->setInterval(40);
    connect(animation_, &QTimer::timeout, this, [this] {
        phase_ += 0.025;
        if (phase_ > 1.3)
            phase_ = -0.3;
        for (auto* card : placeholders_)
            card->update();
        for (auto* card : loadingRow_)
            card->update();
    });
    connect(panel_, &LoadPanel::retryRequested, this, &QuickItemsArea::retryRequested);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Starts with the layout for an empty catalogue, which is the loading look until setCatalogue
    // or showFailure is called.
    rebuild(0);
}

void QuickItemsArea::setCatalogue(const std::vector<core::Item>& catalogue) {
    // rebuild() creates the placeholders and search card but never the item cards; those are added
    // below.
    rebuild(catalogue.size());
    if (catalogue.empty()) {
        // An empty catalogue is said in words, not shown as a loading look that never ends.
        for (auto* card : loadingRow_) {
            card->hide();
            card->deleteLater();
        }
        loadingRow_.clear();
        // The label replaces the cards. heightFor() then returns kLoadingHeight while it exists.
        empty_ = new QLabel(QStringLiteral("Nenhum item no catálogo desta unidade."), grid_);
        empty_->setProperty("role", "muted");
        empty_->setAlignment(Qt::AlignCenter);
        empty_->show();
    }
    const auto layout = core::quickItemLayout(catalogue.size());
    // Card i stands for catalogue[i], so itemTapped reports an index into the catalogue passed to
    // this call.
    for (std::size_t i = 0; i < layout.cards; ++i) {
        auto* card = new CardItem(catalogue[i], grid_);
        const int index = int(i);
        connect(card, &QAbstractButton::clicked, this, [this, index] { emit itemTapped(index); });
        cards_.push_back(card);
        const bool ownPicture = catalogue[i].photo && !catalogue[i].photo->empty();
        card->setOwnPicture(ownPicture);
        // Without a photo of its own, the card uses the installation's product picture URL. If
        // that is empty too, the packaged default is set at once, skipping the loader.
        const QString url =
            ownPicture ? QString::fromStdString(*catalogue[i].photo) : context_.productPictureUrl;
        if (url.isEmpty()) {
            card->setPicture(packagedPicture(kPackagedPicture));
        } else {
            // No fallback: a picture that cannot be loaded shows the error icon.
            context_.images.load(url, QString(), card,
                                 [card](const QPixmap& picture) { card->setPicture(picture); });
        }
    }
    // Keyboard order follows the cards' order on screen.
    QWidget* previous = nullptr;
    for (auto* card : cards_) {
        if (previous)
            setTabOrder(previous, card);
        previous = card;
    }
    if (previous && search_)
        setTabOrder(previous, search_);
    panel_->showContent();
    // place() runs before the cards are shown, so they first appear already at their final
    // geometry.
    place();
    for (auto* card : cards_)
        card->show();
}

void QuickItemsArea::showLoading() {
    rebuild(0);
    panel_->showContent();
    place();
}

void QuickItemsArea::showFailure() {
    // Passing false leaves out the loading row. With size 0 there are no placeholders either, so
    // the failure message stands alone.
    rebuild(0, false);
    panel_->showFailure(QStringLiteral("Não foi possível carregar os itens. Verifique a conexão e "
                                       "tente novamente."));
    updateGeometry();
    // The height is set here directly, because place() is not called in this path. heightFor()
    // gives 176 while the panel is in its failed state.
    setFixedHeight(heightFor(width()));
    updateAnimation();
}

void QuickItemsArea::rebuild(std::size_t catalogueSize, bool loadingLook) {
    std::vector<QWidget*> old(cards_.begin(), cards_.end());
    old.insert(old.end(), placeholders_.begin(), placeholders_.end());
    old.insert(old.end(), loadingRow_.begin(), loadingRow_.end());
    for (auto* card : old) {
        // Old widgets are hidden at once and deleted later by the event loop. Item cards are
        // always removed; setCatalogue recreates them.
        card->hide();
        card->deleteLater();
    }
    cards_.clear();
    placeholders_.clear();
    loadingRow_.clear();
    if (search_) {
        search_->hide();
        search_->deleteLater();
        search_ = nullptr;
    }
    if (empty_) {
        empty_->hide();
        empty_->deleteLater();
        empty_ = nullptr;
    }
    const auto layout = core::quickItemLayout(catalogueSize);
    // The cards and their placeholders show only once the catalogue holds items.
    if (catalogueSize > 0) {
        for (std::size_t i = 0; i < layout.placeholders; ++i)
            placeholders_.push_back(new PlaceholderCard(&phase_, grid_));
        if (layout.searchCard) {
            search_ = new SearchCard(grid_);
            connect(search_, &QAbstractButton::clicked, this, &QuickItemsArea::searchRequested);
        }
    }
    if (layout.loadingRow && loadingLook) {
        for (std::size_t i = 0; i < core::quickItemLoadingRow; ++i)
            loadingRow_.push_back(new PlaceholderCard(&phase_, grid_));
    }
    for (auto* card : placeholders_)
        card->show();
    for (auto* card : loadingRow_)
        card->show();
    if (search_)
        search_->show();
}

int QuickItemsArea::placeholderCount() const {
    return int(placeholders_.size());
}

int QuickItemsArea::loadingRowCount() const {
    return int(loadingRow_.size());
}

bool QuickItemsArea::isPlaceholderAnimating() const {
    return animation_->isActive();
}

int QuickItemsArea::heightFor(int width) const {
    if (panel_->state() == LoadPanel::State::Failed)
        return 176;
    if (empty_)
        return kLoadingHeight;
    // Six columns from 520 px wide, otherwise four. With 11 cards and a search card at 600 px,
    // that gives 6 columns and 2 rows: 2·100+8 = 208. A loading row below adds 8+56 = 264.
    const int columns = width >= 520 ? 6 : 4;
    const int cards = int(cards_.size() + placeholders_.size()) + (search_ ? 1 : 0);
    const int rows = (cards + columns - 1) / columns;
    int height = rows * kCardHeight + qMax(0, rows - 1) * kGap;
    if (!loadingRow_.empty())
        height += (rows > 0 ? kGap : 0) + kLoadingHeight;
    return height;
}

QSize QuickItemsArea::sizeHint() const {
    // The hint is computed for at least 600 px of width, so a narrow or not-yet-sized widget still
    // reports the six-column height.
    return {600, heightFor(qMax(width(), 600))};
}

QSize QuickItemsArea::minimumSizeHint() const {
    return {300, heightFor(qMax(width(), 300))};
}

void QuickItemsArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel always covers the whole area, because the grid and the failure message live inside
    // it.
    panel_->setGeometry(rect());
    place();
}

void QuickItemsArea::place() {
    const int width = qMax(1, this->width());
    const int wanted = heightFor(width);
    // The fixed height is set only when it changes, which avoids a needless relayout on every
    // resize.
    if (height() != wanted || minimumHeight() != wanted)
        setFixedHeight(wanted);
    const int columns = width >= 520 ? 6 : 4;
    // At 600 px wide: (600 − 5·8) / 6 = 93 px per card.
    const int cardWidth = (width - (columns - 1) * kGap) / columns;
    std::vector<QWidget*> group;
    // The order is item cards, then placeholders, then the search card, so the search card always
    // takes the last cell.
    for (auto* card : cards_)
        group.push_back(card);
    for (auto* card : placeholders_)
        group.push_back(card);
    if (search_)
        group.push_back(search_);
    int bottom = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const int column = int(i) % columns;
        const int row = int(i) / columns;
        const QRect cell(column * (cardWidth + kGap), row * (kCardHeight + kGap), cardWidth,
                         kCardHeight);
        group[i]->setGeometry(cell);
        bottom = cell.bottom() + 1;
    }
    if (empty_)
        empty_->setGeometry(0, 0, width, kLoadingHeight);
    if (!loadingRow_.empty()) {
        const int top = group.empty() ? 0 : bottom + kGap;
        const int count = int(loadingRow_.size());
        // The loading row splits the full width among its cards. Twelve cards at 600 px get (600 −
        // 11·8) / 12 = 42 px each.
        const int small = (width - (count - 1) * kGap) / count;
        for (int i = 0; i < count; ++i)
            loadingRow_[std::size_t(i)]->setGeometry(i * (small + kGap), top, small,
                                                     kLoadingHeight);
    }
    // Called after every placement, so the timer follows whatever the rebuild left on screen.
    updateAnimation();
}

void QuickItemsArea::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateAnimation();
}

void QuickItemsArea::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Stopping on hide keeps a hidden area from repainting 25 times a second.
    animation_->stop();
}

void QuickItemsArea::updateAnimation() {
    // The timer runs only while the area is visible, not failed, and has at least one placeholder
    // or loading-row card to shimmer.
    const bool wanted = isVisible() && panel_->state() != LoadPanel::State::Failed &&
                        (!placeholders_.empty() || !loadingRow_.empty());
    if (wanted && !animation_->isActive())
        animation_->start();
    else if (!wanted)
        animation_->stop();
}

} // namespace pdv::app
