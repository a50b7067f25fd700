// The main window's commands as one table: where each stands in the menus
// and the tool bar, its caption, hint and keys, what it does and what enables
// it. The menus, the tool bar and the enabled states are made from it.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStatusTipEvent>
#include <QStyleOptionMenuItem>
#include <QToolBar>
#include <QToolButton>
#include <optional>

#include "editor/DocumentWindow.h"
#include "shell/MainWindow.h"
#include "shell/ProgramPicture.h"

namespace valembra {

namespace {

// The values index the list of menus built in createCommands, so their order must match the rows
// of its `menus` table: Menu::Result is 2 and stands for the third row, "&Résultat".
enum class Menu { File, Edit, Result, Utilities, Window, Help };

// What stands in a menu above an item.
enum class Above {
    Nothing,
    Separator,
    // A separator, then the recent documents closed by their own separator.
    RecentFiles,
};

// An item's button on the tool bar: its glyph, its hint (tooltip and status
// bar) and the room left before it.
struct ToolButton {
    ToolGlyph glyph;
    // UTF-8. An empty text is allowed and means that the button shows no hint at all, not that it
    // falls back on the caption.
    const char* hint;
    // In pixels; 0 puts the button directly against the one before it.
    int gap;
};

// The menus show no pictures, yet a menu leaves room for them as soon as one
// of its items has one for the tool bar: this style leaves none.
class MenuWithoutPictures final : public QProxyStyle {
public:
    // On a style of the same name as the program's.
    explicit MenuWithoutPictures(QObject* owner) : QProxyStyle(QApplication::style()->name()) {
        // QWidget::setStyle takes no ownership, so the parent is what deletes this style.
        setParent(owner);
    }

    // Only the measuring of menu items is changed; the other sizes go to the base style with their
    // option untouched.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        // The cast gives null for an option of another kind, or for none, and the call then falls
        // through to the plain one below.
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            item && type == CT_MenuItem) {
            // The option is const and belongs to the caller, so the icon width is cleared in a
            // copy.
            QStyleOptionMenuItem plain(*item);
            plain.maxIconWidth = 0;
            return QProxyStyle::sizeFromContents(type, &plain, size, widget);
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

}  // namespace

// Builds the menus first, then the empty tool bar, then one action per row of `commands`. Rows are
// walked in order, so a row's position decides both where the item stands in its menu and where
// its button stands on the bar. The lists it fills are only appended to, so it is meant to run
// once per window.
void MainWindow::createCommands() {
    struct MenuEntry {
        const char* caption;
        const char* hint;
    };
    const MenuEntry menus[] = {
        {"&Fichier", "Commandes liées aux menus"},
        {"&Edition", ""},
        {"&Résultat", ""},
        {"&Utilitaires", ""},
        {"Fe&nêtre", "Commandes de fenêtres telles que Mosaïque et Cascade"},
        {"&Aide", "Rubriques d'aide"},
    };
    struct Command {
        // Becomes the action's object name, by which QObject::findChild can reach it; plain
        // Latin-1, unlike the caption and hint, which are UTF-8.
        const char* name;
        Menu menu;
        Above above;
        const char* caption;
        // The status-bar text of the menu item. The tool button has its own in ToolButton, and
        // eventFilter keeps the two apart.
        const char* hint;
        // In the portable text of QKeySequence, "; " between two.
        const char* keys;
        // Takes no argument: the connection drops the checked state that QAction::triggered
        // carries.
        void (MainWindow::*handler)();
        // Stored beside the action and read again at each updateActions.
        Rule rule;
        // A row that leaves this out gets a menu item only.
        std::optional<ToolButton> button = std::nullopt;
    };
    // Ctrl+C, Ctrl+X and Ctrl+V are the cell commands', with their older
    // partners Ctrl+Inser, Maj+Suppr and Maj+Inser; "Co&pier" and "C&oller"
    // keep none. A grid's editor and the comments field take these keys
    // first, and choose between their text and the cells (StringGrid.h).
    const Command commands[] = {
        {"newAction", Menu::File, Above::Nothing, "&Nouveau", "Créer un nouveau fichier", "Ctrl+N",
         &MainWindow::onNewTriggered, Rule::Always, ToolButton{ToolGlyph::New, "", 5}},
        {"openAction", Menu::File, Above::Nothing, "&Ouvrir", "Ouvrir un fichier existant",
         "Ctrl+O", &MainWindow::onOpenTriggered, Rule::Always,
         ToolButton{ToolGlyph::Open, "Ouvrir", 0}},
        {"importAction", Menu::File, Above::Nothing, "&Importer...",
         "Ouvrir un classeur ou un tableau CSV dans un nouveau document", "",
         &MainWindow::onImportTriggered, Rule::Always},
        {"groupDecisionAction", Menu::File, Above::Nothing, "&Décision à plusieurs...",
         "Réunir les documents de plusieurs personnes sur un même choix", "",
         &MainWindow::onGroupDecisionTriggered, Rule::Always},
        {"closeAction", Menu::File, Above::Nothing, "&Fermer", "Fermer fichier en cours", "Ctrl+W",
         &MainWindow::onCloseTriggered, Rule::Document},
        {"saveAction", Menu::File, Above::Separator, "&Enregistrer",
         "Enregistrer le fichier en cours", "Ctrl+S", &MainWindow::onSaveTriggered, Rule::Document,
         ToolButton{ToolGlyph::Save, "Enregistrer", 0}},
        {"saveAsAction", Menu::File, Above::Nothing, "Enregistrer &sous...",
         "Enregistrer le fichier en cours sous...", "Ctrl+Shift+S", &MainWindow::onSaveAsTriggered,
         Rule::Document},
        {"exportAction", Menu::File, Above::Nothing, "E&xporter le document...",
         "Enregistrer le document en classeur .xlsx ou .ods", "", &MainWindow::onExportTriggered,
         Rule::Document},
        {"reportAction", Menu::File, Above::Nothing, "&Rapport...",
         "Écrire ou imprimer le rapport de décision du document", "",
         &MainWindow::onReportTriggered, Rule::Document},
        {"quitAction", Menu::File, Above::RecentFiles, "&Quitter", "Quitter l'application",
         "Ctrl+Q", &MainWindow::onQuitTriggered, Rule::Always},
        {"cutCellsAction", Menu::Edit, Above::Nothing, "Co&uper les cases",
         "Copier les cases choisies, puis les vider", "Ctrl+X; Shift+Del",
         &MainWindow::onCutCellsTriggered, Rule::Document},
        {"copyCellsAction", Menu::Edit, Above::Nothing, "Copier les &cases",
         "Copier les cases choisies dans le Presse-papiers, pour un tableur", "Ctrl+C; Ctrl+Ins",
         &MainWindow::onCopyCellsTriggered, Rule::Document},
        {"pasteCellsAction", Menu::Edit, Above::Nothing, "Co&ller les cases",
         "Coller le texte du Presse-papiers dans les cases, à partir du curseur",
         "Ctrl+V; Shift+Ins", &MainWindow::onPasteCellsTriggered, Rule::Document},
        {"selectAllCellsAction", Menu::Edit, Above::Nothing, "&Tout sélectionner",
         "Choisir toutes les cases de la page", "Ctrl+A", &MainWindow::onSelectAllCellsTriggered,
         Rule::Document},
        {"copyPageAction", Menu::Edit, Above::Separator, "Co&pier", "Copier dans le Presse-papiers",
         "", &MainWindow::onCopyPageTriggered, Rule::Document,
         ToolButton{ToolGlyph::Copy, "Copier", 8}},
        {"pastePageAction", Menu::Edit, Above::Nothing, "C&oller",
         "Coller depuis le Presse-papiers", "", &MainWindow::onPastePageTriggered,
         Rule::PageClipboard, ToolButton{ToolGlyph::Paste, "Coller", 0}},
        {"deleteRowAction", Menu::Edit, Above::Separator, "&Supprimer ligne", "Supprimer une ligne",
         "", &MainWindow::onDeleteRowTriggered, Rule::Document},
        {"insertRowAction", Menu::Edit, Above::Nothing, "&Insérer ligne", "Insérer une ligne", "",
         &MainWindow::onInsertRowTriggered, Rule::Document},
        {"nextEmptyCellAction", Menu::Edit, Above::Separator, "Case &vide suivante",
         "Aller à la case vide suivante de la page", "F3", &MainWindow::onNextEmptyCellTriggered,
         Rule::Document},
        {"proposeAction", Menu::Edit, Above::Nothing, "Proposer depuis les &notations",
         "Remplir les comparaisons et classements vides d'après les notations", "",
         &MainWindow::onProposeTriggered, Rule::Document},
        {"confirmProposalsAction", Menu::Edit, Above::Nothing, "Con&firmer les propositions",
         "Garder comme saisies les propositions de la page", "",
         &MainWindow::onConfirmProposalsTriggered, Rule::Document},
        {"nextQuestionAction", Menu::Edit, Above::Nothing, "&Question suivante",
         "Aller à la case dont la réponse départagerait le plus le premier choix", "F4",
         &MainWindow::onNextQuestionTriggered, Rule::Document},
        {"undoAction", Menu::Edit, Above::Separator, "&Annuler", "Annuler la dernière modification",
         "Ctrl+Z", &MainWindow::onUndoTriggered, Rule::Undo},
        {"redoAction", Menu::Edit, Above::Nothing, "&Rétablir", "Rétablir la modification annulée",
         "Ctrl+Y; Ctrl+Shift+Z", &MainWindow::onRedoTriggered, Rule::Redo},
        {"showResultsAction", Menu::Result, Above::Nothing, "&Afficher", "Afficher les résultats",
         "", &MainWindow::onShowResultsTriggered, Rule::Document,
         ToolButton{ToolGlyph::Results, "Afficher résultats", 7}},
        {"calendarAction", Menu::Utilities, Above::Nothing, "&Calendrier", "Calendrier", "",
         &MainWindow::onCalendarTriggered, Rule::Always},
        {"calculatorAction", Menu::Utilities, Above::Nothing, "C&alculatrice", "Calculatrice", "",
         &MainWindow::onCalculatorTriggered, Rule::Always},
        {"clockAction", Menu::Utilities, Above::Nothing, "&Horloge", "Horloge", "",
         &MainWindow::onClockTriggered, Rule::Always},
        {"cascadeAction", Menu::Window, Above::Nothing, "&Cascade",
         "Disposer les fenêtre de façon qu'elles se recouvrent", "",
         &MainWindow::onCascadeTriggered, Rule::Document},
        {"tileAction", Menu::Window, Above::Nothing, "&Mosaïque",
         "Disposer les fenêtre sans recouvrement", "", &MainWindow::onTileTriggered,
         Rule::Document},
        {"arrangeIconsAction", Menu::Window, Above::Nothing, "&Réorganiser les icônes",
         "Disposer les icônes en bas de la fenêtre principale", "",
         &MainWindow::onArrangeIconsTriggered, Rule::Document},
        {"minimizeAllAction", Menu::Window, Above::Nothing, "&Tout réduire",
         "Réduire toutes les fenêtres", "", &MainWindow::onMinimizeAllTriggered, Rule::Document},
        {"guideAction", Menu::Help, Above::Nothing, "&Guide d'utilisation",
         "Guide d'utilisation de Valembra", "F1", &MainWindow::onGuideTriggered, Rule::Always},
        {"aboutAction", Menu::Help, Above::Nothing, "&A propos", "", "",
         &MainWindow::onAboutTriggered, Rule::Always},
    };

    // Filled in the order of `menus`, and complete before any command is added, since each row
    // looks up its menu here by number.
    std::vector<QMenu*> menuOf;
    for (const MenuEntry& entry : menus) {
        menuOf.push_back(addMenu(QString::fromUtf8(entry.caption), QString::fromUtf8(entry.hint)));
    }
    // One style serves all the menus; the window owns it.
    auto* menuStyle = new MenuWithoutPictures(this);
    for (QMenu* menu : menuOf) {
        menu->setStyle(menuStyle);
    }
    fileMenu_ = menuOf[static_cast<int>(Menu::File)];
    windowMenu_ = menuOf[static_cast<int>(Menu::Window)];
    // Must come before the loop, where addToolButton puts its buttons on toolBar_.
    createToolBar();
    for (const Command& command : commands) {
        QMenu* menu = menuOf[static_cast<int>(command.menu)];
        if (command.above != Above::Nothing) {
            menu->addSeparator();
        }
        // For the "&Quitter" row this gives two separators in a row, the recent documents having
        // their place between them. The second is kept in recentFilesEnd_ and starts hidden, as
        // nothing stands above it yet.
        if (command.above == Above::RecentFiles) {
            recentFilesEnd_ = menu->addSeparator();
            recentFilesEnd_->setVisible(false);
        }
        // The menu owns the action, so the pointers kept in actions_ hold as long as the menu
        // lives.
        QAction* action = menu->addAction(QString::fromUtf8(command.caption));
        action->setObjectName(QString::fromLatin1(command.name));
        action->setStatusTip(QString::fromUtf8(command.hint));
        // "Ctrl+X; Shift+Del" becomes two shortcuts, of which the menu shows the first. An empty
        // text leaves the action without keys.
        if (*command.keys != '\0') {
            action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(command.keys)));
        }
        // Menu item, keys and tool button share this one action, so they run the same handler and
        // are enabled or disabled together.
        connect(action, &QAction::triggered, this, command.handler);
        actions_.push_back({action, command.rule});
        if (command.button) {
            addToolButton(*action, command.button->glyph, QString::fromUtf8(command.button->hint),
                          command.button->gap);
        }
    }
    // Only after the loop, once the "&Quitter" row has set recentFilesEnd_.
    fillRecentFiles();
    // Emitted just before each opening, so the menu is brought up to date every time it is shown.
    connect(windowMenu_, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);
}

// The hint goes on the menu's own action, so it appears when the menu's title is pointed at, not
// one of its items.
QMenu* MainWindow::addMenu(const QString& caption, const QString& hint) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->menuAction()->setStatusTip(hint);
    return menu;
}

// Flat buttons of 25 x 25 pixels, 4 pixels from the top of a bar 33 pixels
// high, each after the room its table entry leaves, with nothing drawn
// around them.
void MainWindow::createToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("toolPanel"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(16, 16));
    // 4 pixels above, 25 of button and 4 below make the 33; change one and the others must follow.
    toolBar_->setFixedHeight(33);
    // No spacing from the layout, so the gaps of the table are the only room between buttons.
    toolBar_->layout()->setSpacing(0);
    toolBar_->layout()->setContentsMargins(0, 4, 0, 4);
    toolBar_->setStyleSheet(
        QStringLiteral("QToolBar { border: none; padding: 0px; spacing: 0px; }"));
    addToolBar(toolBar_);
}

// Needs toolBar_ to exist, and appends at its right end. With the table's gaps the buttons start
// at 5, 30, 55, 88, 113 and 145 pixels from the left: Save ends at 80, and Copy's gap of 8 puts it
// at 88.
void MainWindow::addToolButton(QAction& action, ToolGlyph glyph, const QString& hint, int gap) {
    // An empty widget of fixed width serves as the gap; the tool bar becomes its owner.
    if (gap > 0) {
        auto* room = new QWidget(toolBar_);
        room->setFixedSize(gap, 25);
        toolBar_->addWidget(room);
    }
    // The icon holds a normal and a disabled image, so the picture follows the action's enabled
    // state without further code.
    action.setIcon(toolGlyph(glyph));
    action.setIconVisibleInMenu(false);  // the menus show no pictures
    // Left unset, both texts are derived by QAction from the caption. That is why an empty hint
    // also needs eventFilter to hold the tooltip back.
    if (!hint.isEmpty()) {
        // The button's tooltip and spoken name, which the menus do not show.
        action.setToolTip(hint);
        action.setIconText(hint);
    }
    toolBar_->addAction(&action);
    // The tool bar makes this button inside addAction, so it can be asked for only afterwards.
    QWidget* button = toolBar_->widgetForAction(&action);
    button->setFixedSize(25, 25);
    button->installEventFilter(this);
    // The entry pairs the button with its hint; eventFilter finds it by comparing addresses.
    toolHints_.emplace_back(button, hint);
}

// A tool button shows its own hint in its tooltip and in the status bar, not
// its menu item's; with none it shows neither and leaves the status bar as
// it is.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto hint = std::find_if(toolHints_.begin(), toolHints_.end(),
                                   [watched](const auto& entry) { return entry.first == watched; });
    if (hint == toolHints_.end()) {
        return QMainWindow::eventFilter(watched, event);
    }
    // The "&Nouveau" button comes here: without this, the tooltip derived from its caption would
    // appear. A button with a hint goes on to the normal handling, which shows the text set by
    // setToolTip.
    if (event->type() == QEvent::ToolTip && hint->second.isEmpty()) {
        return true;
    }
    // Qt sends this event to the button with the action's status tip and passes it up to the
    // window if nobody takes it. For Save that would show "Enregistrer le fichier en cours" where
    // the button's hint is "Enregistrer".
    if (event->type() == QEvent::StatusTip) {
        if (!hint->second.isEmpty()) {
            // Qt announces that the pointer has left by sending an empty tip.
            const bool leaving = static_cast<QStatusTipEvent*>(event)->tip().isEmpty();
            showHint(leaving ? QString() : hint->second);
        }
        // Taken even without a hint, on entering and on leaving alike, so that the window never
        // sees it and the status bar is not touched.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Works out each state afresh from the documents and pageClipboard. It watches nothing itself, so
// a change shows in the menus and on the bar only after the next call.
void MainWindow::updateActions() {
    // Asked of the area and not of currentDocument(), so Rule::Document needs some document window
    // to be open, whichever is in front.
    const bool hasDocument = !mdiArea_->subWindowList().isEmpty();
    const DocumentWindow* child = currentDocument();
    for (const auto& [action, rule] : actions_) {
        // There is no default: a new Rule needs its own case, or its actions keep whatever state
        // they had.
        switch (rule) {
            // Never touched here, so these keep the enabled state a QAction starts with.
            case Rule::Always:
                break;
            case Rule::Document:
                action->setEnabled(hasDocument);
                break;
            case Rule::PageClipboard:
                action->setEnabled(hasDocument && !pageClipboard.empty());
                break;
            // Undo and redo belong to the current document alone; with none, the null pointer
            // disables them.
            case Rule::Undo:
                action->setEnabled(child && child->canUndo());
                break;
            case Rule::Redo:
                action->setEnabled(child && child->canRedo());
                break;
        }
    }
}

}  // namespace valembra
