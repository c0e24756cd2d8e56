#include "core/ConfermaArchiviazione.h"
#include "core/ArchivioFile.h"
#include "core/ControlloArchivio.h"
#include "core/Dialoghi.h"
#include "core/ElaborazioneInCorso.h"
#include "core/Loading.h"
#include "core/ModificaArchivio.h"
#include "core/Principale.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include <QAction>
#include <QCoreApplication>
#include <QDir>

bool ConfermaArchiviazione(int codice)
{
    Stato &s = App();
    if (codice == 1) {
        Avviso(QStringLiteral("I dati non sono conformi"), IconaMessaggio::Avviso);
        return false;
    }
    if (codice != 2)
        return false;
    // The new draw follows the last one by the archive's rule, or nothing is asked nor stored.
    RecordEstrazione ultima;
    const bool conUltima = s.TotaleEstrazioni >= 1 && ArchivioFile::leggiEstrazione(s.PercorsoLotto, s.TotaleEstrazioni, ultima);
    if (const QString e = ControlloArchivio::collocata(s.TotaleEstrazioni + 1, s.DatiEstrazione, &s.DatiNazionale,
                                                       conUltima ? &ultima : nullptr, nullptr);
        !e.isEmpty()) {
        Avviso(e, IconaMessaggio::Avviso);
        return false;
    }
    if (!Chiedi(QStringLiteral("Archiviare Estrazione ?"), Risposta::No))
        return false;
    // One run from here on: the window keeps painting while the files are written and synced, and
    // takes no other input.
    const ElaborazioneInCorso corsa;
    ElaborazioneInCorso::eventi();
    QWidget *archivio = Finestre().trova(QStringLiteral("Archivio"));
    QString titoloPrima;
    if (archivio) {
        titoloPrima = archivio->windowTitle();
        archivio->setWindowTitle(QStringLiteral("Attendere Elaborazione"));
    }
    QString errore;
    // The start of the interval moves with the new draw: until the settings file holds it, the archive's
    // journal does, and a start after a crash in between writes it there.
    const qint32 inizio = s.EstrazioneIniziale + 1;
    if (!ArchivioFile::accodaEstrazione(s.PercorsoLotto, s.PercorsoNazionale, s.TotaleEstrazioni, s.DatiEstrazione,
                                        s.DatiNazionale, &errore, inizio)) {
        // Neither file changed: the entry stays so the user can try again.
        if (archivio)
            archivio->setWindowTitle(titoloPrima);
        Avviso(QStringLiteral("Archiviazione non eseguita: l'archivio non è stato modificato.\n") + errore,
               IconaMessaggio::Errore);
        return false;
    }
    s.TotaleEstrazioni += 1;
    s.EstrazioneCorrente = s.TotaleEstrazioni;
    s.ArchivioOccupato = 0;
    QDir::setCurrent(s.cartellaProgramma);
    Finestre().chiudiTutte();
    Loading::chiudiSeAperto();
    ContaEstrazioni();
    LeggiEstrazione();
    s.EstrazioneIniziale = inizio;
    // The journal that carries the new start goes only once the settings file holds it: otherwise the
    // next start writes it there.
    if (const QString e = ModificaArchivio::salvaInizioRicerca(s.PercorsoLotto); !e.isEmpty())
        Avviso(e, IconaMessaggio::Errore);
    if (Principale *m = FinestraPrincipale()) {
        m->AggiornaRicerca();
        m->AggiornaBarraStato();
        m->spuntaDisplay();
    }
    Finestre().mostra(QStringLiteral("Archivio"));
    mostraConferma();
    return true;
}
