#pragma once
// A long run on the user-interface thread: a development, a scrutiny, a print, a statistics table, a
// rewrite of the archive, a wait for the server. While an ElaborazioneInCorso lives the windows go
// on painting and the stop button of the progress window works, but every other click, key or wheel
// turn is thrown away: not kept for later, since a click given during the run would act, once the
// run ends, on whatever the window then shows under the pointer. (Close requests are events the
// program makes too: see chiediChiusura; closing the progress window is its stop button.)
//
// Runs nest; the input is let through again when the outermost run ends. A question that the run
// itself asks (a modal dialog shown during it) takes its answer as usual, its access keys included.
//
// The progress window has the keyboard (Loading::apri), and Esc given to any window of the program
// stops the run as its stop button does. A close asked meanwhile (a window's close box, "Esci",
// "Chiudi Finestre", the main window's close) asks whether to stop the run; on Yes the run stops so and
// the close is carried out once it has ended.
//
// A run disables its window (and the main window), which takes the keyboard focus away from it. The
// outermost run remembers where the focus was as it began and puts it back as it ends, when it is
// still lost then: to the same control if it can take it, otherwise to the first control of its
// window. Esc and the other keys of the window work again without a click. A window the run opened
// for the user keeps the focus it took; attivaAllaFine() names one that has yet to take it.
#include <functional>

class QAction;
class QObject;
class QWidget;

class ElaborazioneInCorso
{
public:
    // Begin it before the run disables anything: the focus is taken as it is at this moment.
    ElaborazioneInCorso();
    // Puts the focus back, throws away the input that came while the run did not look at events, then
    // lets input through.
    ~ElaborazioneInCorso();
    ElaborazioneInCorso(const ElaborazioneInCorso &) = delete;
    ElaborazioneInCorso &operator=(const ElaborazioneInCorso &) = delete;

    // Lets pending events run (painting, timers, the network, the stop button) and drops the user's
    // input. Outside a run the call is a short run of its own, which leaves the focus alone.
    static void eventi();
    static bool attiva();

    // The window that the running command opened for the user (a list of its results): it takes the
    // focus as the outermost run ends, instead of the window that ran. Outside a run, at once.
    static void attivaAllaFine(QWidget *finestra);

    // The progress window has taken the keyboard. As the outermost run ends, the window that gets the
    // focus back is activated again whatever the toolkit believes is active by then: the window system
    // reports the progress window's activation, and where the keyboard went once it closed, only later,
    // and without a window manager the keyboard would stay with the screen, where no key of a window
    // (Esc) works until a click.
    static void progressoConTastiera();

    // A command that closes windows or the program ("Esci", "Chiudi Finestre"): given during a run by
    // its shortcut, its toolbar button or its place on the menu bar, it is a close request.
    static void comandoDiChiusura(QAction *azione);
    // A close request during a run. When the run can be stopped (its progress window shows) the user is
    // asked at once whether to stop it (No by default); on Yes the run stops as by its stop button and
    // `chiusura` runs from the event loop once the run has ended and no question is open, if `oggetto`
    // still lives. A run that cannot be stopped keeps its windows: the request is dropped. Outside a
    // run `chiusura` runs at once.
    static void chiediChiusura(QObject *oggetto, std::function<void()> chiusura);

    // The window a widget belongs to for the user: a child window of the main window, or a top-level
    // window.
    static QWidget *finestraDi(QWidget *w);
    // Tests: called as the outermost run begins (`finita` false) and once it has ended (`finita` true,
    // the focus put back), with the window that had the focus as it began (nullptr when none had it).
    static void impostaOsservatore(std::function<void(QWidget *finestra, bool finita)> osservatore);
};
