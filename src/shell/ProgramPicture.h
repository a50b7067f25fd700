#pragma once
// The program's picture: a podium of three ranked bars, drawn at any size.

#include <QPixmap>

QPixmap programPicture(QSize size);
