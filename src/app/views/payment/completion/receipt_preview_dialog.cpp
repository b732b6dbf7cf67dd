/*
 * Renders ESC/POS receipt bytes as a monospace preview. core::print::decodeReceipt splits the
 * bytes into lines for the 48-column paper. renderLine turns each line into an HTML fragment and a
 * plain twin with the same padding. The HTML goes into a pre block in a QTextBrowser, and the
 * plain lines into plain_ for receiptText(). The print button exists only when printable, and it
 * emits printRequested before accepting.
 */
#include "app/views/payment/completion/receipt_preview_dialog.h"

#include "app/style/theme.h"
#include "core/print/escpos_decoder.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace pdv::app {

namespace {

// Paper width in characters; it goes to the decoder and sets the padding, the rule and the view's
// minimum width.
constexpr int kColumns = 48;

// One line twice: HTML with escaping and bold tags for display, and plain text with the same
// visible characters.
struct Rendered {
    QString html;
    QString plain;
};

// One printed line: its spans (double-width characters spaced out, as they take two columns),
// placed by its alignment within the paper's 48 columns.
Rendered renderLine(const core::print::ReceiptLine& line) {
    using Kind = core::print::ReceiptLine::Kind;
    switch (line.kind) {
    case Kind::Rule: {
        const QString rule(kColumns, QLatin1Char('-'));
        return {rule.toHtmlEscaped(), rule};
    }
    case Kind::QrCode: {
        const QString mark = QStringLiteral("[ QR Code ]");
        // Centred by integer halving: the mark is 11 characters, so (48 − 11) / 2 = 18 spaces
        // precede it.
        const QString padded = QString((kColumns - mark.size()) / 2, QLatin1Char(' ')) + mark;
        return {QStringLiteral("<b>%1</b>").arg(padded.toHtmlEscaped()), padded};
    }
    case Kind::Cut: {
        const QString cut = QStringLiteral("- - - - - - - - - - - CORTE - - - - - - - - - - -");
        return {QStringLiteral("<span style='color:%1'>%2</span>")
                    .arg(theme::cssColour(theme::receiptCut), cut),
                cut};
    }
    case Kind::Text:
        break;
    }
    QString html;
    QString plain;
    for (const auto& span : line.spans) {
        QString text = QString::fromStdString(span.text);
        // Double-width text takes two columns per character on paper, so each character is
        // followed by a space: "AB" becomes "A B ", which is 4 columns.
        if (span.doubleWidth) {
            QString spaced;
            for (const QChar c : text)
                spaced += c + QLatin1Char(' ');
            text = spaced;
        }
        // plain gets the unescaped text so its length counts columns; an escaped & would be five
        // characters and skew the count.
        plain += text;
        html += span.bold ? QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped())
                          : text.toHtmlEscaped();
    }
    // free is clamped at 0, so a line longer than the paper is shown unpadded. A 20-character line
    // gets (48 − 20) / 2 = 14 spaces when centred and 28 when right-aligned.
    const int free = qMax(0, kColumns - static_cast<int>(plain.size()));
    int left = 0;
    if (line.align == core::print::Align::Center)
        left = free / 2;
    else if (line.align == core::print::Align::Right)
        left = free;
    // Both forms get the same pad, so the HTML and the plain text line up column for column.
    const QString pad(left, QLatin1Char(' '));
    return {pad + html, pad + plain};
}

} // namespace

ReceiptPreviewDialog::ReceiptPreviewDialog(const QString& title, const core::print::Bytes& bytes,
                                           bool printable, QWidget* parent)
    : Dialog(parent), paper_(new QTextBrowser(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, this);
    heading->setProperty("role", "title");
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);

    QStringList html;
    QStringList plain;
    for (const auto& line : core::print::decodeReceipt(bytes, kColumns)) {
        const Rendered rendered = renderLine(line);
        html << rendered.html;
        plain << rendered.plain;
    }
    plain_ = plain.join(QLatin1Char('\n'));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(10);
    paper_->setFont(mono);
    // No wrapping, so an overlong line scrolls instead of breaking the columns.
    paper_->setLineWrapMode(QTextEdit::NoWrap);
    paper_->setHtml(
        QStringLiteral("<pre style='margin:0'>%1</pre>").arg(html.join(QLatin1Char('\n'))));
    paper_->setStyleSheet(theme::sheet(
        "QTextBrowser { background: {surface}; border: 1px solid {softBorder}; padding: 10px; }"));
    const QFontMetrics metrics(mono);
    // Wide enough for 50 'M's of the fixed font, which is 48 columns plus 2 spare, plus the scroll
    // bar and 24 pixels more.
    paper_->setMinimumWidth(metrics.horizontalAdvance(QString(kColumns + 2, QLatin1Char('M'))) +
                            paper_->verticalScrollBar()->sizeHint().width() + 24);
    paper_->setMinimumHeight(320);
    layout->addWidget(paper_, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    close->setProperty("role", "text");
    close->setCursor(Qt::PointingHandCursor);
    actions->addWidget(close);
    connect(close, &QPushButton::clicked, this, &Dialog::reject);
    if (printable) {
        print_ = new QPushButton(QStringLiteral("Imprimir"), this);
        print_->setProperty("role", "primary");
        print_->setCursor(Qt::PointingHandCursor);
        actions->addWidget(print_);
        connect(print_, &QPushButton::clicked, this, [this] {
            emit printRequested();
            accept();
        });
    }
    layout->addLayout(actions);
    setFocusProxy(print_ ? print_ : close);
}

} // namespace pdv::app
