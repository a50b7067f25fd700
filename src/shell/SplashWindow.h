#pragma once
// The splash window shown while the program starts: no border, the program's
// picture and name on a yellow ground.

#include <QWidget>

namespace valembra {

class SplashWindow final : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);
};

}  // namespace valembra
