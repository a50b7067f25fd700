#pragma once
// The application's standard error box: the message, titled "Valembra".

class QString;
class QWidget;

void showErrorBox(QWidget* parent, const QString& message);
