/*
 * A pick-a-professional dialog that shows each person as a tile with a round picture and a wrapped
 * name, built on a flat list model and a custom tile delegate. The constructor builds the view
 * inside a LoadPanel and calls load(). load() asks SaleScreenController for the list and, on
 * success, resets the model, selects the first tile and requests each avatar. Each avatar lands in
 * the model by row through setPicture. A click, or Return, Enter or Space caught by eventFilter,
 * goes to choose(), which accepts the dialog and then calls the Selected callback.
 */
#include "app/views/sale/professional_picker.h"

#include "app/application/app_context.h"
#include "app/async/guarded.h"
#include "app/async/request_gate.h"
#include "app/components/dialog_parts.h"
#include "app/components/load_panel.h"
#include "app/controllers/sale_screen_controller.h"
#include "app/platform/image_loader.h"
#include "app/style/theme.h"
#include "app/views/sale/round_picture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

constexpr int kPickerAvatar = 64;
const QSize kTile(128, 124);
const QString kPickerDefaultAvatar = QStringLiteral(":/assets/images/avatar-default.jpg");

// A tile: the round picture, the name under it (two lines at most).
class TileDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return kTile; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The 4 px inset leaves a gap between neighbouring tiles in the grid. The accent outline
        // appears only when the tile is both selected and focused. A tile that is only hovered
        // gets a fill and no pen.
        const QRect tile = option.rect.adjusted(4, 4, -4, -4);
        const bool selected = option.state & QStyle::State_Selected;
        if (selected || (option.state & QStyle::State_MouseOver)) {
            painter->setPen(selected && (option.state & QStyle::State_HasFocus)
                                ? QPen(theme::accent, 2)
                                : Qt::NoPen);
            painter->setBrush(selected ? theme::hoverTint : theme::personHover);
            painter->drawRoundedRect(tile, 8, 8);
        }
        // With the 128×124 tile starting at (0,0), the inset tile runs from (4,4) to (123,119).
        // The avatar then sits at y 12..75, and the text box starts at y 81 with a height of
        // 119−75−6 = 38.
        const QRect avatar(tile.center().x() - kPickerAvatar / 2, tile.top() + 8, kPickerAvatar,
                           kPickerAvatar);
        const auto picture = index.data(Qt::DecorationRole).value<QPixmap>();
        // A row whose picture has not arrived yet gets a null pixmap from the model, so it shows a
        // plain backdrop circle.
        if (picture.isNull()) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(theme::pictureBackdrop);
            painter->drawEllipse(avatar);
        } else {
            painter->drawPixmap(avatar, picture);
        }
        painter->setPen(theme::text);
        const QRect text(tile.left() + 4, avatar.bottom() + 6, tile.width() - 8,
                         tile.bottom() - avatar.bottom() - 6);
        const QFontMetrics metrics(option.font);
        const QString name = index.data().toString();
        painter->drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                          metrics.elidedText(name, Qt::ElideRight, text.width() * 2 - 8));
        painter->restore();
    }
};

} // namespace

void ProfessionalsModel::setProfessionals(std::vector<core::Professional> professionals) {
    // The reset also drops every picture, because pictures are keyed by row and rows from the old
    // list would point at different people.
    beginResetModel();
    professionals_ = std::move(professionals);
    pictures_.clear();
    endResetModel();
}

void ProfessionalsModel::setPicture(int row, const QPixmap& picture) {
    // Rejects rows outside the current list. A picture arriving after the list was replaced by a
    // shorter one is dropped here.
    if (row < 0 || row >= rowCount())
        return;
    // The picture is stored already rounded at avatar size, so the delegate only draws it. Only
    // DecorationRole is reported as changed.
    pictures_.insert(row, sales::roundPicture(picture, kPickerAvatar, 2.0));
    emit dataChanged(index(row), index(row), {Qt::DecorationRole});
}

const core::Professional* ProfessionalsModel::professionalAt(int row) const {
    // Returns null for any row out of range, including −1 from an invalid index. Callers use this
    // as their only bounds check.
    return row >= 0 && std::size_t(row) < professionals_.size() ? &professionals_[std::size_t(row)]
                                                                : nullptr;
}

int ProfessionalsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(professionals_.size());
}

QVariant ProfessionalsModel::data(const QModelIndex& index, int role) const {
    const auto* professional = index.isValid() ? professionalAt(index.row()) : nullptr;
    if (!professional)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The display text and the tooltip are both the name. A professional without a name shows
        // an empty string.
        return QString::fromStdString(professional->name.value_or(""));
    case Qt::DecorationRole:
        // Returns a null pixmap for rows not yet loaded, which the delegate draws as a plain
        // circle.
        return pictures_.value(index.row());
    default:
        return {};
    }
}

ProfessionalPicker::ProfessionalPicker(AppContext& context, Selected onSelected, QWidget* parent)
    : Dialog(parent), context_(context), onSelected_(std::move(onSelected)),
      gate_(new RequestGate(this)), model_(new ProfessionalsModel(this)), view_(new QListView),
      close_(kit::textButton(QStringLiteral("Fechar"), this)) {
    setMinimumSize(640, 440);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(kit::title(QStringLiteral("SELECIONE O(A) PROFISSIONAL"), this));

    view_->setModel(model_);
    view_->setViewMode(QListView::IconMode);
    view_->setFlow(QListView::LeftToRight);
    view_->setWrapping(true);
    view_->setResizeMode(QListView::Adjust);
    view_->setMovement(QListView::Static);
    view_->setUniformItemSizes(true);
    view_->setItemDelegate(new TileDelegate(view_));
    view_->setGridSize(kTile);
    view_->setMouseTracking(true);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setCursor(Qt::PointingHandCursor);
    view_->setStyleSheet(
        theme::sheet("QListView { background: transparent; }"
                     "QListView::item { border-radius: 8px; padding: 4px; }"
                     "QListView::item:selected { background: {hoverTint}; color: {primary}; }"
                     "QListView::item:hover { background: {personHover}; }"));
    // The filter gives this dialog the view's key presses first, so Enter and Space can choose the
    // current tile.
    view_->installEventFilter(this);
    // The view lives inside the LoadPanel, which switches between the list, a loading state and a
    // failure message with a retry action.
    panel_ = new LoadPanel(view_, this);
    layout->addWidget(panel_, 1);
    layout->addLayout(kit::actionsRow(close_, nullptr));

    connect(view_, &QListView::clicked, this,
            [this](const QModelIndex& index) { choose(index.row()); });
    // Retry runs the same load() again.
    connect(panel_, &LoadPanel::retryRequested, this, &ProfessionalPicker::load);
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    // The focus proxy sends the dialog's focus to the list, so the arrow keys work at once.
    setFocusProxy(view_);
    load();
}

void ProfessionalPicker::load() {
    // Each call shows the loading state until the response arrives. The response is routed through
    // the request gate.
    panel_->showLoading();
    SaleScreenController(context_).professionals(gate_->bind(gate_->next(), [this](auto result) {
        // On failure the previous model content is left as it is and only the panel changes.
        if (!result) {
            panel_->showFailure(QStringLiteral("Não foi possível carregar os profissionais. "
                                               "Verifique a conexão e tente novamente."));
            return;
        }
        model_->setProfessionals(std::move(*result));
        panel_->showContent();
        // Selecting the first tile means Enter chooses someone even before the arrow keys are
        // used.
        if (model_->rowCount() > 0)
            view_->setCurrentIndex(model_->index(0));
        view_->setFocus(Qt::OtherFocusReason);
        // One image request per row. A missing avatar URL becomes an empty string, and the default
        // avatar is given as the fallback. Each callback captures its row, so the result goes to
        // that row through setPicture.
        for (int row = 0; row < model_->rowCount(); ++row) {
            const auto* professional = model_->professionalAt(row);
            context_.images.load(
                QString::fromStdString(professional->avatarUrl.value_or("")), kPickerDefaultAvatar,
                model_,
                [model = model_, row](const QPixmap& picture) { model->setPicture(row, picture); });
        }
    }));
}

void ProfessionalPicker::choose(int row) {
    const auto* professional = model_->professionalAt(row);
    // The isFinished check keeps a second click or key press from calling back twice. An invalid
    // row also returns here.
    if (isFinished() || !professional)
        return;
    // The values are copied out before accept(). A missing id becomes 0, and a missing name or URL
    // becomes an empty string.
    const qint64 id = professional->id.value_or(0);
    const QString name = QString::fromStdString(professional->name.value_or(""));
    const QString photo = QString::fromStdString(professional->avatarUrl.value_or(""));
    accept();
    if (onSelected_)
        onSelected_(id, name, photo);
}

bool ProfessionalPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return, Enter and Space choose the current tile and are consumed. Every other key,
        // including the arrows, goes on to the view.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            choose(view_->currentIndex().row());
            return true;
        }
    }
    return Dialog::eventFilter(watched, event);
}

} // namespace pdv::app
