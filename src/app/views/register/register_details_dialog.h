#pragma once

#include "app/navigation/dialog.h"
#include "core/models/register_position.h"

#include <QList>
#include <QPair>
#include <cstdint>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class LoadedList;

// "DETALHES DO CAIXA": the full account of a register, open or closed. Given a position list it
// shows the first element (an empty list shows only the header); given a register id it loads the
// position itself (loading look; a failure shown with "Tentar novamente"). Left: opening, who,
// amounts, closing and notes; right: top-ups, withdrawals, the sales per payment method and the
// totals. The close icon and Escape close it; "IMPRIMIR" (F6) prints the register's report.
class RegisterDetailsDialog : public Dialog {
    Q_OBJECT
public:
    RegisterDetailsDialog(AppContext& context, std::vector<core::RegisterPosition> positions,
                          QWidget* parent = nullptr);
    RegisterDetailsDialog(AppContext& context, std::int64_t cashierId, QWidget* parent = nullptr);

    LoadPanel* panel() const { return panel_; }
    // Every label and value shown, in reading order (left column, then right).
    QList<QPair<QString, QString>> shownPairs() const { return pairs_; }
    bool showsBody() const;
    QToolButton* closeIcon() const { return closeIcon_; }
    QPushButton* printButton() const { return print_; }

public slots:
    void reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    RegisterDetailsDialog(AppContext& context, QWidget* parent);
    void showPosition(const core::RegisterPosition& position);
    void printReport();

    AppContext& context_;
    LoadedList* loader_ = nullptr;
    std::optional<std::int64_t> cashierId_;
    std::optional<core::RegisterPosition> position_;
    QToolButton* closeIcon_;
    LoadPanel* panel_;
    QWidget* body_;
    QPushButton* print_;
    QList<QPair<QString, QString>> pairs_;
};

} // namespace pdv::app
