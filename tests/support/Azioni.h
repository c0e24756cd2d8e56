#pragma once
// What the window tests do as a user would, through the main window: open a registered window, press
// a button, develop a system.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QVector>
#include <functional>
#include <memory>

class Loading;
class MDIForm1;
class Ortogonali10elotto;
class QMainWindow;
class QMdiSubWindow;
class QWidget;

QWidget *mostra(const char *nome); // the registered window of that name, opened as its menu does
// Clicks the button of that name inside the window and lets the interface work; a missing button
// ends the test run.
void premi(QWidget *finestra, const QString &nome);
// A new system window with the numbers 1 to `numeri` chosen and developed ("Elabora").
Ortogonali10elotto *sistemaSviluppato(MDIForm1 &principale, int numeri);

// A real key given to the window that holds `controllo`, as the window system gives it: through the
// shortcuts to the control with the focus.
void tasto(QWidget *controllo, int chiave, Qt::KeyboardModifiers modificatori = Qt::NoModifier);
// Makes the window of `controllo` the active one, then presses Tab there (real keys) until `controllo`
// has the focus: false when it never takes it.
bool tabFinoA(QWidget *controllo);
// The pixels of the focus frame's colour that the control shows as it is now; inside `dove` (the
// control's coordinates) when given.
int pixelDelFuoco(QWidget *controllo, const QRect &dove = {});

// A main frame with its child-window area, shown, in which the registry opens its windows: for the
// tests of a window that need no MDIForm1.
std::unique_ptr<QMainWindow> cornicePrincipale();
// A system window opened in that frame, in the next slot, with `numeri` chosen on its grid and
// developed ("Elabora").
Ortogonali10elotto *sistemaSviluppatoInCornice(const QVector<int> &numeri);
// The numbers 1 to `quanti`.
QVector<int> primiNumeri(int quanti);
// Twenty numbers (71 to 90) saved as a series in the program folder `cartella`.
void salvaSerie(const QString &cartella);
// That series saved, then "Elabora" of the series window: the search window it opens.
QWidget *serieERicerca(const QString &cartella);

// A click of the window system on the main window's first menu title, as the mouse gives it: true
// when it opens the menu (which is then closed again). A window left blocked by a modal window takes
// no such click.
bool menuSiApre(QMainWindow *finestra);
// A click at `punto` (in the coordinates of the top-level window `finestra`) put in the queue of its
// window, as a click of the window system given while the program does not look at events: it is
// delivered to whatever is at that place when events run next.
void clicInCoda(QWidget *finestra, const QPoint &punto);
// The middle of the close button on the title bar of a child window's frame, as the frame draws it.
QPoint pulsanteDiChiusura(QMdiSubWindow *sub);

// Runs `azione` when the window (or the child-window frame around it) receives its close event, while
// it is still open: what a test wants to know about the moment a window closes.
class AllaChiusura : public QObject
{
public:
    AllaChiusura(QWidget *finestra, std::function<void()> azione);
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    std::function<void()> m_azione;
};

// Watches the progress window while a command runs: once its bar reaches `soglia`, runs `azione` once
// (by default a click on the stop button, as the user gives it) and notes the bar as it was then. One
// progress window (one command) for each object.
class AlValore : public QObject
{
public:
    explicit AlValore(int soglia, std::function<void(Loading *)> azione = {});
    int valore = 0;  // the bar's value when the action ran; 0 until then
    int massimo = 0; // the bar's maximum then

private:
    QTimer m_guardia;
};
