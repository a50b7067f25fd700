/*
 * QFile's own name encoding is used in both directions, so names match what Qt itself opens.
 */
#include "platform/FilePath.h"

#include <QByteArray>
#include <QFile>

namespace valembra {

std::string systemPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString displayedPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace valembra
