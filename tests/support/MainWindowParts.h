#pragma once
// The parts of the main frame a window test reaches: its commands by their
// names ("newAction", "saveAction"...), the tool bar's button of a command,
// the status bar's panels and the document area.

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QtGlobal>

inline QAction* mainAction(const QWidget& main, const char* name) {
    auto* action = main.findChild<QAction*>(QString::fromLatin1(name));
    if (!action) {
        qFatal("The main window has no command %s", name);
    }
    return action;
}

inline QToolButton* mainToolButton(const QWidget& main, const char* command) {
    auto* bar = main.findChild<QToolBar*>();
    auto* button =
        bar ? qobject_cast<QToolButton*>(bar->widgetForAction(mainAction(main, command))) : nullptr;
    if (!button) {
        qFatal("The tool bar has no button for %s", command);
    }
    return button;
}

inline QMdiArea* documentArea(const QWidget& main) {
    return main.findChild<QMdiArea*>();
}

// Panel 0 shows the hints, panel 1 the time.
inline QLabel* statusPanel(const QWidget& main, int panel) {
    auto* label = main.findChild<QLabel*>(panel == 0 ? QStringLiteral("hintPanel")
                                                     : QStringLiteral("timePanel"));
    if (!label) {
        qFatal("The status bar has no panel %d", panel);
    }
    return label;
}

// The recent documents of "&Fichier", newest first.
inline QList<QAction*> recentFileActions(const QWidget& main) {
    QList<QAction*> recent;
    for (QAction* item : main.findChild<QMenuBar*>()->actions().first()->menu()->actions()) {
        if (item->objectName() == QLatin1String("recentFileAction")) {
            recent.append(item);
        }
    }
    return recent;
}
