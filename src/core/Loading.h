#pragma once
// The shared progress window with its stop button, and the thin progress strip.
#include <QPointer>
#include <QWidget>

class QProgressBar;
class QToolButton;

class Loading : public QWidget
{
    Q_OBJECT
public:
    // Shows the progress window (clearing the stop request) with the bar's maximum; returns it. A
    // maximum of 0 makes a bar that moves without an end. It is never modal: during the run that
    // shows it, ElaborazioneInCorso keeps every other input away. Shown during a run it takes the
    // keyboard, its stop button the focus: Space, Return and Esc stop.
    static Loading *apri(int massimo);
    static Loading *corrente();
    // Closes the open progress window as its run ends, which is no stop request.
    static void chiudiSeAperto();
    void chiudi();

    QProgressBar *ProgressBar1 = nullptr;
    QToolButton *Command27 = nullptr;

    void impostaValore(int valore);
    void impostaMassimo(int massimo);
    // The bar with "N di M" written on it: where one pixel of the bar stands for thousands of pages or
    // slips, the count still moves.
    void impostaConteggio(int valore, int totale);

    // The question asked when a window is to close while the run works: "Interrompere l'elaborazione?"
    // unless the run names itself (a print: "Interrompere la stampa?").
    QString domandaDiChiusura() const { return m_domanda; }
    void impostaDomandaDiChiusura(const QString &domanda) { m_domanda = domanda; }

    // The keyboard to the stop button (during a run).
    void prendiTastiera();

protected:
    // Closed any other way than by chiudi() (the window manager, "Chiudi Finestre"): a stop request.
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    explicit Loading(QWidget *parent = nullptr);
    bool m_fine = false;
    QString m_domanda;
};

class Form41 : public QWidget
{
    Q_OBJECT
public:
    static Form41 *apri(int massimo, int valore = 0);
    static Form41 *corrente();
    static void chiudiSeAperto();
    QProgressBar *ProgressBar1 = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    explicit Form41(QWidget *parent = nullptr);
};

// While it lives, the open progress windows (always on top) step aside, so that a question asked during
// their run shows above everything and is answered there; they come back as they were. Their stop
// button has nothing to stop meanwhile: the run waits for the answer.
class ProgressoDaParte
{
public:
    ProgressoDaParte();
    ~ProgressoDaParte();
    ProgressoDaParte(const ProgressoDaParte &) = delete;
    ProgressoDaParte &operator=(const ProgressoDaParte &) = delete;

private:
    QList<QPointer<QWidget>> m_nascoste;
};

// The notice "Aggiornamento Eseguito" (core/Conferma.h); kept here for callers that include this header.
#include "core/Conferma.h"
