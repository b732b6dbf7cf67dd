/*
 * Shows report text read-only in the system fixed-width font with no wrapping, so the receipt's
 * columns line up as they would on paper. The minimum width is measured from that font, and
 * showEvent sizes the dialog from it through fitAboveMessageBar.
 */
#include "app/views/register/report_preview_dialog.h"

#include "app/components/dialog_parts.h"
#include "app/style/theme.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

ReportPreviewDialog::ReportPreviewDialog(const QString& title, const QString& preview,
                                         QWidget* parent)
    : Dialog(parent), paper_(new QPlainTextEdit(this)),
      close_(kit::button(QStringLiteral("FECHAR"), kit::Tone::Primary, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(kit::title(title, this));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(10);
    paper_->setFont(mono);
    paper_->setReadOnly(true);
    // Long lines keep their layout and scroll sideways instead of breaking.
    paper_->setLineWrapMode(QPlainTextEdit::NoWrap);
    paper_->setPlainText(preview);
    paper_->setStyleSheet(theme::sheet(
        "QPlainTextEdit { background: {paper}; border: 1px solid {paperBorder}; padding: 8px; }"));
    const QFontMetrics metrics(mono);
    // The width is 48 'M' advances plus 48 pixels; with an 8-pixel 'M' that gives 48 × 8 + 48 =
    // 432.
    paper_->setMinimumWidth(metrics.horizontalAdvance(QString(48, QLatin1Char('M'))) + 48);
    layout->addWidget(paper_, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(close_);
    layout->addLayout(actions);
    connect(close_, &QPushButton::clicked, this, &Dialog::accept);
    // Focus goes to the text so the keys scroll it.
    setFocusProxy(paper_);
}

QString ReportPreviewDialog::previewText() const {
    return paper_->toPlainText();
}

void ReportPreviewDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    // Runs after the base show; the size asked for is the paper width plus 40 by 760.
    kit::fitAboveMessageBar(this, QSize(paper_->minimumWidth() + 40, 760));
}

} // namespace pdv::app
