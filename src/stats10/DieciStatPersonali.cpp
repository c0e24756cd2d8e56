// The "Personali" tab of the statistics window: the personal tables, their series and their statistics.
#include "stats10/DieciStat.h"
#include "core/Loading.h"
#include "core/Stato.h"
#include "stats10/DieciStatParti.h"
#include "stats10/GrigliaFlex.h"
#include "stats10/TabelleNumeri.h"
#include "tables/FormazioniFile.h"
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

using dieciStat::corsaDelCalcolo;
using dieciStat::StrisciaSchede;

void DieciStat::svuotaPersonali()
{
    Combo4->clear();
    List1->clear();
    List2->clear();
    MSFlexGrid4->hide();
}

void DieciStat::CaricaFormazioni()
{
    QPointer<DieciStat> io(this);
    Combo4->blockSignals(true);
    Combo4->clear();
    Combo4->blockSignals(false);
    // A missing file is created empty; a damaged one, or one that cannot be opened, gives no table.
    const FormazioniFile::Elenco e = FormazioniFile::CaricaFormazioni(FormazioniFile::percorso());
    if (e.esito != FormazioniFile::Esito::Ok || e.nomi.isEmpty()) {
        svuotaPersonali();
        return;
    }
    Combo4->setEnabled(false);
    Combo4->blockSignals(true);
    Combo4->addItems(e.nomi);
    Combo4->setCurrentIndex(0);
    Combo4->blockSignals(false);
    Combo4_Click(); // choosing the first name computes its table
    if (io)
        Combo4->setEnabled(!m_occupata);
}

void DieciStat::CaricaSerieF()
{
    List2->clear();
    List1->clear();
    const QStringList serie = FormazioniFile::CaricaSerieF(FormazioniFile::percorso(), Combo4->currentText());
    for (int k = 1; k <= serie.size(); ++k) {
        const QString voce = voceSerie(serie[k - 1], k);
        List2->addItem(voce);
        List1->addItem(voce);
    }
}

void DieciStat::Combo4_Click()
{
    if (m_occupata || m_chiusa)
        return;
    if (Combo4->count() == 0) {
        List1->clear();
        List2->clear();
        MSFlexGrid4->hide();
        return;
    }
    CaricaSerieF();
    Command4->click();
}

void DieciStat::Command4_Click()
{
    if (m_occupata || m_chiusa)
        return;
    const auto corsa = corsaDelCalcolo(InCaricamento);
    QPointer<DieciStat> io(this);
    impostaOccupata(true);
    MSFlexGrid4->hide();
    MSFlexGrid4->pulisci();
    if (ElaboraFormazione() && io && !m_chiusa)
        ElaboraRITARDO();
    if (io)
        impostaOccupata(false);
}

bool DieciStat::ElaboraFormazione()
{
    const int n = List2->count();
    if (n == 0) {
        MSFlexGrid4->hide();
        return true;
    }
    return VisualizzaTabella(n, Combo4->currentText());
}

bool DieciStat::VisualizzaTabella(int conta, const QString &nome)
{
    QPointer<DieciStat> io(this);
    if (!InCaricamento) {
        ElaborazioneInCorso::eventi();
        if (!io || m_chiusa)
            return false;
    }
    m_schemaPersonali = grigliaPersonaliVuota(conta, nome);
    if (m_stretto) {
        // Below the strip, as wide as its columns or the page.
        MSFlexGrid4->resize(twip(m_schemaPersonali.larghezzaControllo), MSFlexGrid4->height());
        disponi();
        return true;
    }
    // As high as the tab control less twice its top, then beside the frame, 100 twips in.
    MSFlexGrid4->resize(twip(m_schemaPersonali.larghezzaControllo),
                        qMax(0, SSTab1->height() - 2 * (MSFlexGrid4->y() + twip(StrisciaSchede))));
    MSFlexGrid4->move(Frame7->x() + Frame7->width() + twip(100), Frame7->y() + twip(100));
    return true;
}

bool DieciStat::ElaboraRITARDO()
{
    QPointer<DieciStat> io(this);
    if (!InCaricamento) {
        ElaborazioneInCorso::eventi();
        if (!io || m_chiusa)
            return false;
    }
    const int n = List2->count();
    if (n == 0)
        return true;
    QStringList voci;
    for (int i = 0; i < n; ++i)
        voci << List2->item(i)->text();
    Stato &s = App();
    QPointer<Loading> progresso = Loading::apri(n);
    if (progresso)
        progresso->impostaValore(0);
    const Istantanea10 ist = leggiIstantanea10(s.PercorsoLotto, s.EstrazioneIniziale, s.EstrazioneFinale);
    const QVector<ContatoriGruppo> contatori = CalcolaPersonali(voci, ist, [&](int i) {
        if (!InCaricamento)
            ElaborazioneInCorso::eventi();
        if (progresso && progresso->isVisible())
            progresso->impostaValore(i);
        return bool(io) && !m_chiusa;
    });
    if (progresso)
        progresso->chiudi();
    if (!io || m_chiusa)
        return false;
    if (ist.letta && ist.a >= ist.da) {
        s.EstrazioneCorrente = ist.a + 1;
        s.DatiEstrazione = ist.ultima;
    }
    GrigliaDati g = m_schemaPersonali;
    riempiGrigliaPersonali(g, contatori);
    MSFlexGrid4->imposta(g);
    MSFlexGrid4->show();
    return true;
}

void DieciStat::MSFlexGrid4_RowColChange(int riga)
{
    if (MSFlexGrid4->isVisible() && List1->count() > 0 && riga > 2 && riga - 3 < List1->count())
        List1->setCurrentRow(riga - 3);
}
