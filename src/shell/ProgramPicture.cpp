#include "shell/ProgramPicture.h"

#include <QPainter>
#include <QSvgRenderer>

// The pictures live in a static library, whose resources are registered only
// when asked for. (The resource macro declares a global function, so this one
// stays outside any namespace.)
static void registerPictures() {
    // The static's initializer runs once, at the first call, so later calls cost nothing.
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)registered;
}

namespace valembra {

namespace {

QString glyphName(ToolGlyph glyph) {
    switch (glyph) {
        case ToolGlyph::New:
            return QStringLiteral("new");
        case ToolGlyph::Open:
            return QStringLiteral("open");
        case ToolGlyph::Save:
            return QStringLiteral("save");
        case ToolGlyph::Copy:
            return QStringLiteral("copy");
        case ToolGlyph::Paste:
            return QStringLiteral("paste");
        case ToolGlyph::Results:
            return QStringLiteral("results");
    }
    return {};
}

const QString programIconFile = QStringLiteral(":/pictures/valembra.svg");

}  // namespace

QPixmap programPicture(QSize size) {
    registerPictures();
    QPixmap picture(size);
    // A new pixmap's contents are undefined, so it is cleared before the picture is painted over
    // it.
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(programIconFile);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return picture;
}

QIcon programIcon() {
    registerPictures();
    return QIcon(programIconFile);
}

QIcon toolGlyph(ToolGlyph glyph) {
    registerPictures();
    // One stem serves both images: ToolGlyph::Save gives ":/pictures/save.svg" and
    // ":/pictures/save-disabled.svg".
    const QString stem = QStringLiteral(":/pictures/") + glyphName(glyph);
    QIcon icon;
    icon.addFile(stem + QStringLiteral(".svg"), QSize(), QIcon::Normal);
    icon.addFile(stem + QStringLiteral("-disabled.svg"), QSize(), QIcon::Disabled);
    return icon;
}

}  // namespace valembra
