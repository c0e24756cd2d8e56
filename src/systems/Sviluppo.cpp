#include "systems/Sviluppo.h"
#include "core/Combinatoria.h"
#include "core/Cp1252.h"
#include "core/Stato.h"
#include "systems/Catalogo.h"
#include "systems/MotoreRidotto.h"
#include "systems/SceltaNumeri.h"
#include "core/FileSicuro.h"
#include <QDir>
#include <QFile>

QString GruppoImpossibile(const StatoCondizioni &s)
{
    if (!s.CondizioneGruppi)
        return {};
    for (int g = 1; g <= qMin(s.QuantitaGruppi, MassimoGruppi); ++g)
        if (s.MinGruppo[g] > s.MaxGruppo[g])
            return QStringLiteral("Il gruppo %1 (%2) ha il punteggio minimo %3 superiore al massimo %4: "
                                  "nessuna colonna può rispettarlo.\nCorreggere la condizione Gruppi.")
                .arg(g)
                .arg(s.DefinizioneGruppo[g])
                .arg(s.MinGruppo[g])
                .arg(s.MaxGruppo[g]);
    return {};
}

ControlloElabora ControllaElabora(const QString &label1, const QString &label4, const QString &combo2,
                                  const StatoCondizioni *condizioni)
{
    ControlloElabora c;
    if (SceltaNumeri::valore(label4) < Catalogo::MinimoElementi || label1.isEmpty()) {
        c.esito = ControlloElabora::PochiElementi;
        c.messaggio = MessaggiSviluppo::PochiElementi;
        return c;
    }
    const SceltaNumeri::Verifica v = SceltaNumeri::verificaElementi(label1);
    if (v.ElementiNonConformi) {
        c.esito = ControlloElabora::NonConformi;
        c.messaggio = MessaggiSviluppo::NonConformi;
        return c;
    }
    c.elementi.assign(v.Elementi.begin() + 1, v.Elementi.begin() + 1 + v.QuantitaElementi);
    c.listaOrdinata = v.lista;
    if (SceltaNumeri::valore(combo2) != v.QuantitaElementi) {
        c.esito = ControlloElabora::QuantitaDiversa;
        c.messaggio = MessaggiSviluppo::QuantitaDiversa;
    } else if (const QString g = condizioni ? GruppoImpossibile(*condizioni) : QString(); !g.isEmpty()) {
        c.esito = ControlloElabora::GruppoImpossibile;
        c.messaggio = g;
    }
    return c;
}

QString PercorsoFileLavoro()
{
    const QString f = App().FileSviluppo;
    return f.isEmpty() ? QString() : App().percorso(f);
}

void EliminaFileLavoro()
{
    const QString p = PercorsoFileLavoro();
    if (!p.isEmpty())
        FileSicuro::rimuovi(p);
}

bool ScriviFileLavoro(const ColonneSviluppate &colonne, const QString &percorso, const std::function<bool()> &continua)
{
    // A scratch file that every command deletes when it ends: written in place, with no sync to disk.
    // Made anew: whatever stood at that name (a pipe would hold the program) is not opened.
    QFile f;
    if (!FileSicuro::apriNuovo(percorso, f).isEmpty())
        return false;
    if (!colonne.scriviTesto([&](const char *dati, qsizetype n) { return f.write(dati, n) == n && (!continua || continua()); }))
        return false;
    return f.flush() && f.error() == QFileDevice::NoError;
}

bool LeggiFileLavoro(const QString &percorso, const std::function<bool(const QByteArray &)> &perRiga)
{
    // Block by block: the work file of a large development is tens of megabytes, and the listing
    // lets events through between its lines.
    QFile f;
    if (!FileSicuro::apri(percorso, f, FileSicuro::Massimo::Sviluppo).isEmpty())
        return false;
    QByteArray inizioRiga; // a line that the block read last did not end
    bool dopoCR = false;   // the block ended with the CR of a line: an LF opening the next is its end
    for (;;) {
        const QByteArray blocco = f.read(1 << 20);
        if (blocco.isEmpty())
            break;
        const qsizetype n = blocco.size();
        qsizetype inizio = dopoCR && blocco.at(0) == '\n' ? 1 : 0;
        dopoCR = false;
        while (inizio < n) {
            const qsizetype fine = blocco.indexOf('\r', inizio);
            if (fine < 0) {
                inizioRiga += blocco.mid(inizio);
                break;
            }
            const QByteArray riga = inizioRiga + blocco.mid(inizio, fine - inizio);
            inizioRiga.clear();
            if (!perRiga(riga))
                return true;
            inizio = fine + 1;
            if (inizio == n)
                dopoCR = true;
            else if (blocco.at(inizio) == '\n')
                ++inizio;
        }
    }
    if (f.error() != QFileDevice::NoError)
        return false;
    if (!inizioRiga.isEmpty())
        perRiga(inizioRiga);
    return true;
}

bool LeggiFileLavoro(const QString &percorso, QStringList &righe)
{
    righe.clear();
    return LeggiFileLavoro(percorso, [&](const QByteArray &r) {
        righe << Cp1252::decodifica(r);
        return true;
    });
}

QString MessaggioErrore(const RisultatoSviluppo &r)
{
    return r.perche.isEmpty() ? MessaggiSviluppo::Errore : MessaggiSviluppo::Errore + QLatin1Char('\n') + r.perche;
}

namespace {
// What the user is told about the table of reduced systems and the section of `titolo`.
QString tabellaRidotti() { return QDir::toNativeSeparators(App().percorso(TabellaImmediatiRelativa)); }

QString perchePerSezione(const EsitoImmediati &e, const QString &titolo, const QByteArray &tabella)
{
    if (e.errore)
        return QStringLiteral("La tabella dei sistemi ridotti %1 è danneggiata:\nsezione \"%2\" (riga %3), riga %4: %5.")
            .arg(tabellaRidotti(), titolo)
            .arg(e.rigaTitolo)
            .arg(e.rigaErrata)
            .arg(e.motivo);
    if (e.rigaTitolo > 0)
        return QStringLiteral("La sezione \"%1\" (riga %2) della tabella dei sistemi ridotti %3 non contiene colonne.")
            .arg(titolo)
            .arg(e.rigaTitolo)
            .arg(tabellaRidotti());
    QString p = QStringLiteral("La tabella dei sistemi ridotti %1 non contiene la sezione \"%2\".").arg(tabellaRidotti(), titolo);
    if (tabella.contains('\0'))
        p += QStringLiteral("\nIl file non è una tabella di testo.");
    else if (e.rigaSimile > 0)
        p += QStringLiteral("\nLa riga %1 differisce dal titolo solo per spazi o maiuscole: il titolo va scritto esattamente, "
                            "senza spazi prima o dopo.")
                 .arg(e.rigaSimile);
    return p;
}
} // namespace

QString NotaTabella(const QString &voce, qint32 righeSezione)
{
    const int decine = Catalogo::DecineVoce(voce);
    if (decine <= 0 || righeSezione <= decine)
        return {};
    return QStringLiteral("la tabella ne gioca %1").arg(righeSezione);
}

RisultatoSviluppo EseguiSviluppo(const IstantaneaSviluppo &istantanea, const GanciMotore &ganci)
{
    RisultatoSviluppo r;
    r.istantanea = istantanea;
    const int n = istantanea.n();
    r.integrale = Catalogo::SviluppoIntegrale(istantanea.indiceVoce, n);

    if (App().FileSviluppo.isEmpty())
        App().FileSviluppo = FileLavoroRelativo;
    const QString percorso = PercorsoFileLavoro();
    auto errore = [&]() {
        FileSicuro::rimuovi(percorso);
        r.esito = RisultatoSviluppo::Errore;
        r.colonne.reset();
        return r;
    };

    // The work file exists from here to the end of the run.
    {
        QFile f;
        if (const QString e = FileSicuro::apriNuovo(percorso, f); !e.isEmpty()) {
            r.perche = e;
            return errore();
        }
    }

    FiltroCompilato filtro;
    int gruppoErrato = 0;
    if (!filtro.compila(istantanea.condizioni, istantanea.elementi, &gruppoErrato)) {
        if (gruppoErrato > 0)
            r.perche = QStringLiteral("La definizione del gruppo %1 (%2) non è valida: vanno scritti i suoi numeri, "
                                      "ciascuno preceduto da un trattino (per esempio -3-7-12).")
                           .arg(gruppoErrato)
                           .arg(istantanea.condizioni.DefinizioneGruppo[gruppoErrato]);
        return errore();
    }
    r.colonne = std::make_shared<ColonneSviluppate>(istantanea.elementi);
    EsitoMotore esito;
    if (r.integrale) {
        esito = Integrale(filtro, n, r.colonne.get(), ganci);
        r.colonne->compatta();
    } else {
        // The title is the entry as the list shows it; a table without its section develops nothing.
        QByteArray tabella;
        QString motivo;
        if (!LeggiTabellaImmediati(App().percorso(TabellaImmediatiRelativa), tabella, &motivo)) {
            r.perche = QStringLiteral("La tabella dei sistemi ridotti %1 non si può leggere: %2.").arg(tabellaRidotti(), motivo);
            return errore();
        }
        const EsitoImmediati ei =
            SviluppaImmediati(tabella, istantanea.voce, istantanea.elementi, filtro, r.colonne.get(), ganci);
        // A section missing, empty or damaged would leave an empty development that nobody explains.
        const bool senzaSezione = ei.rigaTitolo == 0 && istantanea.voce != QLatin1String(Catalogo::NessunSistema);
        if (!ei.interrotto && (ei.errore || senzaSezione || (ei.rigaTitolo > 0 && ei.righeSezione == 0))) {
            r.perche = perchePerSezione(ei, istantanea.voce, tabella);
            return errore();
        }
        esito = ei;
        r.notaGiocate = NotaTabella(istantanea.voce, ei.righeSezione);
    }
    r.ContaColonne = esito.ContaColonne;
    r.candidati = esito.candidati;

    if (esito.interrotto) {
        FileSicuro::rimuovi(percorso);
        r.esito = RisultatoSviluppo::Interrotto;
        r.label7 = MessaggiSviluppo::Interrotta;
        r.notaGiocate.clear();
        r.colonne.reset();
        return r;
    }

    // The accepted columns are already in the store that `Testo` shows, line for line as the work file
    // would hold them: writing them out only to delete the file unread would cost a second per million
    // columns. The empty work file has stood for the run; it goes as after every run.
    FileSicuro::rimuovi(percorso);

    const StatoCondizioni &s = istantanea.condizioni;
    r.fisse = VociFisse(s);
    r.pariDispari = VociPariDispari(s);
    r.consecutivi = VociConsecutivi(s);
    r.gruppi = RigheGruppi(s);
    r.MemoGruppi = MemoCondizioni(s);
    r.label17 = QString::number(r.ContaColonne);
    r.label7 = istantanea.voce;
    r.costi = VisualizzaCosti(r.ContaColonne, Costi::TestoIntegrali(n),
                              istantanea.CostoColonna);
    r.esito = RisultatoSviluppo::Finito;
    return r;
}
