#pragma once
// The commands that talk to the network: the download server's address from the settings, and every
// retrieval under the progress window, whose stop button ends it at once.
#include "core/ElaborazioneInCorso.h"
#include "ui/Rete.h"
#include <QUrl>
#include <QWidget>

namespace ComandiServer {

// While it lives: the progress window with its stop button (InterrompiElaborazione), the only
// control that takes input; the windows go on repainting. `massimo` 0 gives a bar that moves
// without an end.
class Attesa
{
public:
    explicit Attesa(int massimo = 0);
    ~Attesa();
    Attesa(const Attesa &) = delete;
    Attesa &operator=(const Attesa &) = delete;
    void avanza(int fatti);

private:
    ElaborazioneInCorso m_corsa;
};


// The download server's address; invalid after telling the user why (none set, not http or https).
QUrl server();

// The page of the latest draw, retrieved under the progress window.
Http::Risposta scaricaPagina(const QUrl &indirizzo);

// "Preleva Archivio dal Web" up to the swap of the archive folder, `finestra` being the archive
// window (it stays open for the refresh that follows; every other window is closed before the
// archive changes). True when the archive folder was replaced.
bool PrelevaArchivioDalWeb(QWidget *finestra);

} // namespace ComandiServer
