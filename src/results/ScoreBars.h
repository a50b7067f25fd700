#pragma once
// The bar behind a score, as the results window and the group window draw
// it on screen and on paper: a fraction of the score cell's width. How long
// each bar is comes from the run's presentation (BarLengths.h).

#include <QStyledItemDelegate>

class QPainter;
class QRectF;

namespace valembra {

// The score cells carry the length of their bar, as a fraction, in this role.
inline constexpr int scoreBarRole = Qt::UserRole + 1;

// Fills `fraction` of the cell's width, less a small margin, from the left:
// the text of the score is drawn over it.
void paintScoreBar(QPainter& painter, const QRectF& cell, double fraction);

// Draws a cell's bar (scoreBarRole), then its text.
class ScoreBarDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace valembra
