#pragma once
// Our menu icon layer: draws the main window's menus with icons. A caption ending in "||#" and a key
// shows without that suffix and with the picture of that key; a chosen item still runs its own handler.
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

class QMainWindow;
class QMenu;
class QAction;
class QWidget;

class MenuExtended : public QObject
{
    Q_OBJECT
public:
    // Caption and icon key of a caption that may carry the suffix ("&Guida||#help" -> "&Guida", "help").
    // A caption that carries the suffix more than once shows its text before the first one.
    static QPair<QString, QString> separa(const QString &caption);
    // The 64 pictures by key; a key not held gives a null icon (no picture is drawn).
    static QIcon icona(const QString &chiave);
    static QStringList chiavi();

    // Install on a window: every menu of its menu bar (and popups shown through popup()) is drawn
    // with icons. `percorsoIni` is Impostazioni/MenuDesigner.ini.
    // Returns why the layout file could not be read (empty when it was, or is missing).
    QString installa(QMainWindow *finestra, const QString &percorsoIni);
    void disinstalla();
    bool installato() const { return m_finestra != nullptr; }
    // Opens the menu at the mouse pointer, drawn by the layer. With `pulsante`, the button that asks for
    // it: at the pointer when it rests on the button (a click), otherwise (a key) at the button, below it
    // or, where the screen has no room below, above it, with its first entry highlighted.
    void popup(QMenu *menu, const QWidget *pulsante = nullptr);

    // Applies the caption convention to one menu and its submenus.
    void applica(QMenu *menu);

private:
    void applicaAzione(QAction *a);
    QPointer<QMainWindow> m_finestra;
    bool m_mostraIcone = true;
};

MenuExtended &MenuIcone();
