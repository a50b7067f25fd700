#pragma once

class QString;
class QWidget;

namespace valembra {

// The application's standard error box: the message, titled "Valembra".

void showErrorBox(QWidget* parent, const QString& message);

}  // namespace valembra
