// The tables of the statistics window's first tab: which option computes which table, the run of each,
// and the re-sorting on a click.
#include "stats10/DieciStat.h"
#include "core/LavoroAParte.h"
#include "core/Loading.h"
#include "core/Stato.h"
#include "stats10/DieciStatParti.h"
#include "stats10/GrigliaFlex.h"
#include "stats10/TabelleNumeri.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QPointer>
#include <QRadioButton>
#include <atomic>

using dieciStat::corsaDelCalcolo;

void DieciStat::Option1_Click(int indice)
{
    Q_UNUSED(indice);
    calcolaSelezionata();
}

void DieciStat::Command1_Click(int indice)
{
    if (indice == 0) {
        calcolaSelezionata();
    } else {
        Combo4_Click();
    }
}

void DieciStat::Combo2_Click()
{
    // Otherwise the capogioco waits for the next computation of its table.
    if (Option1[6]->isChecked() && !InCaricamento)
        calcolaSelezionata();
}

void DieciStat::calcolaSelezionata()
{
    if (m_occupata)
        return;
    const int scelta = m_opzioni[0]->checkedId() >= 0 ? m_opzioni[0]->checkedId() : m_opzioni[1]->checkedId();
    if (scelta < 0)
        return;
    const auto corsa = corsaDelCalcolo(InCaricamento);
    QPointer<DieciStat> io(this);
    MSFlexGrid3->hide();
    impostaOccupata(true);
    if (!InCaricamento) {
        ElaborazioneInCorso::eventi(); // lets the hidden grid disappear on screen
        if (!io)
            return;
        if (m_chiusa) {
            impostaOccupata(false);
            return;
        }
    }
    bool viva = true;
    if (scelta <= 3) {
        viva = calcolaFormazioni(TabellaFormazioni(scelta));
        if (!io)
            return;
        if (viva && !m_chiusa)
            MSFlexGrid3->show();
    } else {
        viva = calcolaNumeri(scelta);
        if (!io)
            return;
        if (viva && !m_chiusa)
            MSFlexGrid3->show();
    }
    impostaOccupata(false);
}

void DieciStat::CalcolaDecine() { calcolaFormazioniDaFuori(TabellaFormazioni::Decine); }
void DieciStat::CalcolaFigure() { calcolaFormazioniDaFuori(TabellaFormazioni::Figure); }
void DieciStat::CalcolaCadenze() { calcolaFormazioniDaFuori(TabellaFormazioni::Cadenze); }
void DieciStat::CalcolaControfigure() { calcolaFormazioniDaFuori(TabellaFormazioni::Controfigure); }
void DieciStat::calcolaFormazioniDaFuori(TabellaFormazioni t) { calcolaDaFuori([this, t] { calcolaFormazioni(t); }); }

void DieciStat::calcolaDaFuori(const std::function<void()> &calcolo)
{
    // Called directly, a table still never runs inside another one nor on a closed window.
    if (m_occupata || m_chiusa)
        return;
    const auto corsa = corsaDelCalcolo(InCaricamento);
    QPointer<DieciStat> io(this);
    impostaOccupata(true);
    calcolo();
    if (io)
        impostaOccupata(false);
}

bool DieciStat::mostraTabella(const Istantanea10 &ist, const GrigliaDati &g)
{
    // The table leaves the shared cursor after the interval's last draw.
    Stato &s = App();
    if (ist.letta && ist.a >= ist.da) {
        s.EstrazioneCorrente = ist.a + 1;
        s.DatiEstrazione = ist.ultima;
    }
    if (InCaricamento)
        return MSFlexGrid3->imposta(g);
    // Thousands of rows take long to fill: the windows go on meanwhile.
    QPointer<DieciStat> io(this);
    return MSFlexGrid3->imposta(g, [&] {
        ElaborazioneInCorso::eventi();
        return bool(io) && !m_chiusa;
    }) && io && !m_chiusa;
}

bool DieciStat::calcolaFormazioni(TabellaFormazioni t)
{
    QPointer<DieciStat> io(this);
    Stato &s = App();
    const DefinizioneTabella def = definizioneTabella(t);
    // One read of the interval as it is now: moving the bar later changes nothing of this table.
    const Istantanea10 ist = leggiIstantanea10(s.PercorsoLotto, s.EstrazioneIniziale, s.EstrazioneFinale);
    s.InterrompiElaborazione = false;
    const bool conProgresso = !(t == TabellaFormazioni::Decine && InCaricamento);
    QPointer<Loading> progresso;
    if (conProgresso) {
        progresso = Loading::apri(int(def.voci.size()));
        ElaborazioneInCorso::eventi();
        if (!io || m_chiusa) {
            if (progresso)
                progresso->chiudi();
            return false;
        }
    }
    const QVector<ContatoriGruppo> contatori = CalcolaTabellaFormazioni(def, ist, [&](int i) {
        if (progresso && progresso->isVisible())
            progresso->impostaValore(i);
        // While the window opens it is not yet known to the main window: a nested event could open a
        // second copy, and the whole table takes milliseconds, so it lets nothing through then.
        if (!InCaricamento)
            ElaborazioneInCorso::eventi();
        return bool(io) && !m_chiusa;
    });
    if (progresso)
        progresso->chiudi();
    if (!io || m_chiusa)
        return false;
    return mostraTabella(ist, grigliaFormazioni(def, contatori));
}

void DieciStat::ElementiRuota() { calcolaNumeriDaFuori(4); }
void DieciStat::Ambi() { calcolaNumeriDaFuori(5); }
void DieciStat::AmbiCapogioco() { calcolaNumeriDaFuori(6); }
void DieciStat::calcolaNumeriDaFuori(int scelta) { calcolaDaFuori([this, scelta] { calcolaNumeri(scelta); }); }

bool DieciStat::calcolaNumeri(int scelta)
{
    QPointer<DieciStat> io(this);
    Stato &s = App();
    const int capogioco = Combo2->currentIndex() + 1;
    if (scelta != 4)
        s.InterrompiElaborazione = false;
    const qint32 n = qMax<qint32>(1, qint32(s.EstrazioneFinale) + 1 - s.EstrazioneIniziale);
    QPointer<Loading> progresso = Loading::apri(n);
    if (progresso)
        progresso->impostaValore(0);
    if (!InCaricamento)
        ElaborazioneInCorso::eventi();
    if (!io || m_chiusa) {
        if (progresso)
            progresso->chiudi();
        return false;
    }
    // One read of the interval and the pass over it, on a helper thread while the windows go on; while
    // the window opens no event may run, and they run here.
    struct Calcolo
    {
        Istantanea10 ist;
        GrigliaDati griglia;
        TabellaAmbi capogioco;
    };
    std::atomic<int> fatte{0};
    const auto calcola = [&fatte, scelta, capogioco, percorso = s.PercorsoLotto, da = s.EstrazioneIniziale, a = s.EstrazioneFinale] {
        const auto avanza = [&fatte](int w) { fatte.store(w, std::memory_order_relaxed); };
        Calcolo c;
        c.ist = leggiIstantanea10(percorso, da, a);
        if (scelta == 4)
            c.griglia = grigliaEstratti(CalcolaEstratti(c.ist, avanza));
        else if (scelta == 5)
            c.griglia = grigliaAmbi(CalcolaAmbi(c.ist, avanza));
        else
            c.capogioco = CalcolaAmbiCapogioco(c.ist, capogioco, avanza);
        return c;
    };
    Calcolo c = InCaricamento ? calcola() : eseguiAParte(calcola, [&] {
        // The bar moves with the records.
        if (progresso && progresso->isVisible())
            progresso->impostaValore(fatte.load(std::memory_order_relaxed));
        ElaborazioneInCorso::eventi();
    });
    if (!io || m_chiusa) {
        if (progresso)
            progresso->chiudi();
        return false;
    }
    if (progresso && progresso->isVisible())
        progresso->impostaValore(int(c.ist.estratti.size()));
    if (scelta == 6) {
        // The pairs of the capogioco close the progress window before their grid is filled.
        if (progresso)
            progresso->chiudi();
        c.griglia = grigliaAmbiCapogioco(c.capogioco, capogioco);
    }
    // The single numbers and the pairs close the progress window once their grid is complete.
    const bool mostrata = mostraTabella(c.ist, c.griglia);
    if (progresso)
        progresso->chiudi();
    return mostrata;
}

void DieciStat::MSFlexGrid3_Click(int riga, int colonna)
{
    Q_UNUSED(riga);
    GrigliaDati g = MSFlexGrid3->dati();
    if (ordinaSuClick(g, colonna)) {
        MSFlexGrid3->imposta(g);
        MSFlexGrid3->setCurrentCell(1, colonna);
    }
}
