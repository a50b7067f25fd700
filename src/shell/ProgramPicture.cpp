#include "shell/ProgramPicture.h"

#include <QPainter>

QPixmap programPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    painter.setPen(QPen(QColor(60, 60, 60), std::max(1.0, w / 40)));
    painter.setBrush(QColor(250, 246, 232));
    painter.drawRoundedRect(QRectF(w * 0.04, h * 0.04, w * 0.92, h * 0.92), w * 0.1, h * 0.1);

    // Three bars: the best one in the middle, as on a podium.
    const QColor colours[] = {QColor(70, 110, 190), QColor(214, 160, 40), QColor(150, 150, 150)};
    const qreal heights[] = {0.45, 0.65, 0.3};
    const qreal left[] = {0.14, 0.4, 0.66};
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(colours[i]);
        const qreal top = h * (0.86 - heights[i]);
        painter.drawRect(QRectF(w * left[i], top, w * 0.22, h * heights[i]));
    }
    return picture;
}
