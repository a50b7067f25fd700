#include "platform/SystemSettings.h"

#include <QLocale>
#include <QString>

namespace valembra {

namespace {

// The long time format without its time zone ("t"), which the program never shows.
std::string withoutTimeZone(QString format) {
    format.remove(QLatin1Char('t'));
    return format.trimmed().toStdString();
}

}  // namespace

RegionalSettings systemRegionalSettings() {
    const QLocale locale = QLocale::system();
    RegionalSettings settings;
    const QString decimal = locale.decimalPoint();
    settings.decimalSeparator = decimal == QStringLiteral(".") ? '.' : ',';
    settings.longTimeFormat = withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    settings.dateSeparator = dateSeparatorOf(locale.dateFormat(QLocale::ShortFormat).toStdString());
    for (int month = 1; month <= 12; ++month) {
        settings.longMonthNames[month - 1] =
            locale.standaloneMonthName(month, QLocale::LongFormat).toStdString();
    }
    for (int day = 0; day < 7; ++day) {
        const int qtDay = day == 0 ? 7 : day;  // Qt counts Monday as 1, Sunday as 7
        settings.shortDayNames[day] = locale.dayName(qtDay, QLocale::ShortFormat).toStdString();
    }
    return settings;
}

}  // namespace valembra
