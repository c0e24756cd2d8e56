#pragma once
// The main window's child windows by their names ("DieciStat", "Archivio", ...): a menu item shows
// the open window instead of a second one, and "Chiudi Finestre" closes each through its own closing.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include <QMdiArea>
#include <QMdiSubWindow>

class RegistroFinestre : public QObject
{
    Q_OBJECT
public:
    using Fabbrica = std::function<QWidget *()>;

    // A single-instance window. `voceMenu` is the objectName of the menu action that opens it:
    // disabled while the window is open.
    void registra(const QString &nome, Fabbrica fabbrica, const QString &voceMenu = {});
    bool registrato(const QString &nome) const;
    QString voceMenu(const QString &nome) const;
    QStringList nomi() const;

    void impostaArea(QMdiArea *area);
    QMdiArea *area() const { return m_area; }

    // Shows the window: loads it when needed, otherwise brings the open one to the front.
    // `primaDiMostrare`, when given, runs on the window before it shows (a top-level window then maps
    // at the size it is given there, with no change of size while the desktop places it); false leaves
    // it hidden.
    using PrimaDiMostrare = std::function<bool(QWidget *)>;
    QWidget *mostra(const QString &nome, const PrimaDiMostrare &primaDiMostrare = {});
    QWidget *trova(const QString &nome) const;
    // A new instance from the registered factory, not tracked as single-instance (system windows and
    // their filter dialogs, which live in slots).
    QWidget *crea(const QString &nome) const;
    bool aperta(const QString &nome) const { return trova(nome) != nullptr; }

    // Adds a window as a child of the main window (multi-instance windows use it directly).
    // A dialog or tool window (Qt::Dialog, Qt::Tool, ...) stays a separate top-level window.
    QMdiSubWindow *aggiungiFiglia(QWidget *finestra, const QString &nome = {});
    QWidget *finestraAttiva() const; // the active child window's widget

    // Closes every child window through its own closing; false when one refuses (the rest stay open).
    // `tranne`, when given, stays open (the window whose command is running closes at its end).
    bool chiudiTutte(const QWidget *tranne = nullptr);

signals:
    void aperta_(const QString &nome);
    void chiusa(const QString &nome);

private:
    void dimentica(const QString &nome, QObject *finestra);
    struct Voce
    {
        Fabbrica fabbrica;
        QString voceMenu;
    };
    QHash<QString, Voce> m_voci;
    QHash<QString, QPointer<QWidget>> m_aperte;
    QList<QPointer<QWidget>> m_separate; // top-level windows opened through the registry
    QPointer<QMdiArea> m_area;
    QPointer<QMdiSubWindow> m_attiva; // the active child window before the latest activation
};

RegistroFinestre &Finestre();

// Maximises a child window inside the main window. The window keeps at least the room of its
// controls, so that on a small screen the area scrolls to them instead of cutting them off.
void massimizzaFiglia(QWidget *finestra);
// The area's scroll bars at their start, so that a window placed at the area's corner lies at the corner
// of what the area scrolls over, whatever scrolling the other windows had.
void scorrimentoAllInizio(QMdiArea *area);
// The room a separate window has on the screen of the program, its frame left aside.
QSize spazioPerFinestra(const QWidget *finestra);
// A screen narrower than 1024 pixels (800 x 600), or a main window's area lower than the largest
// designed window (1024 x 600): there the largest windows take a tighter layout, so that down to
// 800 x 600 every control shows without scrolling the main window's area (a lower area scrolls to the
// control with the keyboard: FuocoInVista). Elsewhere they keep the designed layout where the area
// shows it whole (telaioNellArea).
bool schermoStretto();
// What the main window's area shows of its child windows, frames included, without scroll bars; an
// invalid size without the main window.
QSize spazioDellArea();
// The frame that the area puts around a child window: title bar and borders.
QMargins corniceFiglia();
// Whether the area shows a child window's frame of this size whole (true without the main window).
bool telaioNellArea(QSize telaio);
