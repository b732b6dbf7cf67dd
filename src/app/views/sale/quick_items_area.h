#pragma once

#include "core/models/item.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <vector>

class QLabel;
class QTimer;

namespace pdv::app {

struct AppContext;
class LoadPanel;

// `CardItem`: one catalogue item as a card. The item's own picture fills it at 60 % opacity — a
// grey box while it loads, an error icon when it cannot be loaded —, with the name (cut after 20
// characters), the price and the availability line at the top left. An item without a picture of
// its own (services, as a rule) shows the default product picture as a small thumbnail on a light
// card, so that a grey placeholder filling the card does not make it look disabled. An
// unavailable item is drawn at half opacity. A click, Enter or Space taps it; the tooltip shows
// the whole name for 3 seconds.
class CardItem : public QAbstractButton {
    Q_OBJECT
public:
    enum class PictureState { Loading, Shown, Failed };

    CardItem(const core::Item& item, QWidget* parent = nullptr);

    const core::Item& item() const { return item_; }
    bool isAvailable() const { return available_; }
    QString nameText() const { return name_; }
    QString priceText() const { return price_; }
    QString availabilityText() const { return availability_; }
    PictureState pictureState() const { return pictureState_; }
    void setPicture(const QPixmap& picture);
    // Whether the picture is the item's own (default: yes) or the installation's default one.
    void setOwnPicture(bool own) { ownPicture_ = own; }
    bool hasOwnPicture() const { return ownPicture_; }

    QSize sizeHint() const override { return {150, 100}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    core::Item item_;
    bool available_;
    QString name_;
    QString price_;
    QString availability_;
    QPixmap picture_;
    PictureState pictureState_ = PictureState::Loading;
    bool ownPicture_ = true;
};

// The grey card of the loading look: a light band moves across it while it is shown.
class PlaceholderCard : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderCard(const qreal* phase, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const qreal* phase_;
};

// The card that opens the product search: a search icon and "Pesquisar" / "Item".
class SearchCard : public QAbstractButton {
    Q_OBJECT
public:
    explicit SearchCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The quick-item area above the items table: the first 11 catalogue items as cards, placeholder
// cards up to 11, the search card (7 items or more) and, while the catalogue holds fewer than 5
// items (also while it is still loading), a row of 12 placeholder cards. A failed load shows its
// message and "Tentar novamente" in the area instead of an endless loading look.
class QuickItemsArea : public QWidget {
    Q_OBJECT
public:
    explicit QuickItemsArea(AppContext& context, QWidget* parent = nullptr);

    // The catalogue answered (the first 11 items become cards; the pictures load).
    void setCatalogue(const std::vector<core::Item>& catalogue);
    // Loading again (after "Tentar novamente").
    void showLoading();
    void showFailure();

    LoadPanel* panel() const { return panel_; }
    const std::vector<CardItem*>& cards() const { return cards_; }
    int placeholderCount() const;
    int loadingRowCount() const;
    SearchCard* searchCard() const { return search_; }
    bool isPlaceholderAnimating() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void itemTapped(int index);
    void searchRequested();
    void retryRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The cards for a catalogue of that size; `loadingLook` false leaves the loading row out.
    void rebuild(std::size_t catalogueSize, bool loadingLook = true);
    void place();
    int heightFor(int width) const;
    void updateAnimation();

    AppContext& context_;
    QWidget* grid_;
    LoadPanel* panel_;
    std::vector<CardItem*> cards_;
    std::vector<PlaceholderCard*> placeholders_;
    std::vector<PlaceholderCard*> loadingRow_;
    SearchCard* search_ = nullptr;
    QLabel* empty_ = nullptr;
    QTimer* animation_;
    qreal phase_ = 0;
};

} // namespace pdv::app
