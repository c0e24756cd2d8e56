#pragma once
// What the windows of every subsystem ask of the main window and of the help. The main window, built
// on top of every subsystem, implements it; the windows below it know only this interface.
#include <QMainWindow>

class BarraRicerca;

class Principale : public QMainWindow
{
    Q_OBJECT
public:
    // The one main window of the run from construction to destruction.
    explicit Principale(QWidget *parent = nullptr);
    ~Principale() override;

    virtual BarraRicerca *barraRicerca() const = 0;
    // The menu item that opens the registered window `finestra` ("Serie", "DieciStat", ...): a window
    // disables it while it is loaded and enables it again as it closes.
    virtual void abilitaVoceFinestra(const QString &finestra, bool abilita) = 0;
    // After an archive change: the item "Display" gets its check mark (the status bar is left as it is).
    virtual void spuntaDisplay() = 0;

    // The procedures other windows call: reading the settings and the archive again after a restore,
    // the search interval, the status bar, the links and the menu icons.
    virtual void ImpostazioniIniziali() = 0;
    virtual void CaricaIni() = 0;
    virtual void AggiornaRicerca() = 0;
    virtual void DecrementaRicerca() = 0;
    virtual void AggiornaBarraStato() = 0;
    virtual void CaricaWeb() = 0;
    virtual void ImpostaIconeMenu() = 0;
    virtual void ExecuteLink(const QString &sLinkTo) = 0;
    // Saves the series of the active series search window and shows the series window.
    virtual void SalvaS() = 0;
    // The help window at a topic (its contents when the topic is empty).
    virtual void mostraGuida(const QString &argomento) = 0;

signals:
    // The search interval changed (the statistics and series windows take its dates).
    void dateAggiornate();
    // SalvaS wrote a series and showed the series window, which lists the archive again.
    void serieSalvata();
};

// The one main window of the run (nullptr before it exists and in logic tests).
Principale *FinestraPrincipale();

// A help button: the help window at its topic, through the main window (nothing without one).
void mostraGuida(const QString &argomento);
