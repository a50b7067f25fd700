/*
 * Paints a translucent bar behind a cell's text, as long as the fraction in scoreBarRole says.
 */
#include "results/ScoreBars.h"

#include <QPainter>
#include <algorithm>

namespace valembra {

void paintScoreBar(QPainter& painter, const QRectF& cell, double fraction) {
    // The negated test also turns away NaN, not only zero and negatives.
    if (!(fraction > 0)) {
        return;
    }
    const double margin = cell.height() / 8;
    QRectF bar = cell.adjusted(margin, margin, -margin, -margin);
    // A fraction of 1.5 is drawn as a full bar.
    bar.setWidth(bar.width() * std::min(fraction, 1.0));
    painter.fillRect(bar, QColor(120, 160, 225, 140));
}

void ScoreBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QVariant length = index.data(scoreBarRole);
    if (length.isValid()) {
        paintScoreBar(*painter, option.rect, length.toDouble());
    }
    QStyledItemDelegate::paint(painter, option, index);
}

}  // namespace valembra
