/*
 * Gives a text document a fixed paper resolution, then draws it as one tall strip, moving and
 * clipping that strip so each output page shows its own slice.
 */
#include "results/PagedText.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTextDocument>
#include <cmath>

namespace valembra {

PaperLayout::PaperLayout(QTextDocument& document) : device_(1, 1, QImage::Format_RGB32) {
    // 96 / 0.0254 is 3779.5, rounded to 3780. The image is a single pixel because only its
    // resolution matters to the layout.
    const int dotsPerMetre = static_cast<int>(std::lround(paperDotsPerInch / 0.0254));
    device_.setDotsPerMeterX(dotsPerMetre);
    device_.setDotsPerMeterY(dotsPerMetre);
    document.documentLayout()->setPaintDevice(&device_);
}

void paintTextPages(QTextDocument& document, QPainter& painter, QPagedPaintDevice& device,
                    QSizeF body, double scale, const std::function<void(int, int)>& foot) {
    const int pages = document.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            device.newPage();
        }
        painter.save();
        painter.scale(scale, scale);
        // Set in layout pixels, after scaling: with a body 1000 high, page 2 shows 2000 to 3000,
        // moved up by 2000.
        const QRectF clip(QPointF(0, page * body.height()), body);
        painter.translate(0, -clip.top());
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        if (foot) {
            foot(page, pages);
        }
    }
}

}  // namespace valembra
