#include "archive/Archivio.h"
#include "archive/ArchivioParti.h"
#include "core/Twip.h"
#include "core/PulsanteACapo.h"
#include "archive/ArchivioIcona.h"
#include "archive/ComandiServer.h"
#include "archive/RiscritturaArchivio.h"
#include "core/ArchivioFile.h"
#include "core/Dialoghi.h"
#include "core/ElaborazioneInCorso.h"
#include "core/Loading.h"
#include "core/ConfermaArchiviazione.h"
#include "core/Principale.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "core/Appunti.h"
#include "ui/Rete.h"
#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>


using namespace archivio;
// Correction, insertion and deletion of stored draws.

bool Archivio::domanda(const QString &testo, Risposta predefinito)
{
    return Dialoghi().messaggio(testo, TitoloProgramma(), IconaMessaggio::Nessuna, PulsantiMessaggio::SiNo, predefinito)
           == Risposta::Si;
}

void Archivio::Command3_Click()
{
    const qint32 n = VScroll1->value();
    if (!domanda(QStringLiteral("Modificare Estrazione Visualizzata N° %1").arg(n), Risposta::Si))
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{Frame1, Frame2, Command1, Ultima, Command5})
        w->setEnabled(false);
    ModificaEstrazione();
}

void Archivio::Command5_Click()
{
    if (riscritturaConfermata(Riscrittura::Tipo::Inserimento,
                              QStringLiteral("Inserire estrazione mancante dopo l'estrazione visualizzata N° %1"), Risposta::Si,
                              QStringLiteral("Non è possibile inserire estrazioni prima dell'estrazione visualizzata")))
        ModificaEstrazioneMancante();
}

void Archivio::Command8_Click()
{
    if (riscritturaConfermata(Riscrittura::Tipo::Eliminazione, QStringLiteral("Eliminare estrazione N° %1"), Risposta::No,
                              QStringLiteral("Non è possibile eliminare estrazioni entro questa data")))
        EliminaEstrazione();
}

bool Archivio::riscritturaConfermata(Riscrittura::Tipo tipo, const QString &domandaN, Risposta predefinita,
                                     const QString &rifiuto)
{
    const qint32 n = VScroll1->value();
    if (!domanda(domandaN.arg(n), predefinita))
        return false;
    if (!Riscrittura::ammessa(tipo, n)) {
        Dialoghi().messaggio(rifiuto, TitoloProgramma(), IconaMessaggio::Nessuna, PulsantiMessaggio::OkAnnulla, Risposta::Ok);
        return false;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Frame1, Frame2, Command1, Ultima, Command3, Command8})
        w->setEnabled(false);
    return true;
}

void Archivio::apriDateModifica(const RecordEstrazione &r)
{
    // The draw's year and the ten after it.
    {
        const QSignalBlocker blocco(Combo2[2]);
        Combo2[2]->clear();
        for (int i = 0; i <= 10; ++i)
            Combo2[2]->addItem(QString::number(r.Anno + i));
        Combo2[2]->setCurrentIndex(-1);
    }
    mostraListeData();
    // The date row becomes the entry's: "Data:", the lists, the weekday.
    sospendi(true);
    scriviData();
    for (int c = 2; c <= 4; ++c)
        impostaCella(MSFlexGrid1, 0, c, QString());
    unisciCelle();
    sospendi(false);
    selezionaValore(Combo2[1], r.Mese);
    Combo2[2]->setCurrentIndex(0);
    ScriviGiorni(r.Mese, r.Anno);
    selezionaValore(Combo2[0], r.Giorno);
    scriviGiornoSettimana();
    unisciCelle();
    MSFlexGrid1->setEnabled(true);
    if (!MSFlexGrid3->isHidden())
        MSFlexGrid3->setEnabled(true);
}

// What every change of a stored draw starts with: the question when an edit is open, the busy flag,
// the bar locked on the draw on screen. False when the user keeps the open edit.
bool Archivio::occupaPerModifica()
{
    if (ModificaInCorso && !chiediPerdita(QStringLiteral("Attenzione:i dati che hai inserito andranno persi !")))
        return false;
    ModificaInCorso = true;
    m_modificaN = VScroll1->value();
    App().ArchivioOccupato = 1;
    VScroll1->setEnabled(false);
    NumeroCifre = 0;
    Label1->clear();
    Label3->clear();
    Label4->clear();
    return true;
}

// Modifying and inserting also read the draw on screen into the shared buffer.
bool Archivio::iniziaModifica(ModoModifica modo)
{
    if (!occupaPerModifica())
        return false;
    m_modo = modo;
    App().EstrazioneCorrente = m_modificaN;
    LeggiEstrazione();
    return true;
}

void Archivio::ModificaEstrazione()
{
    if (!iniziaModifica(ModoModifica::Modifica))
        return;
    const qint32 n = m_modificaN;
    apriDateModifica(m_memoria.estrazione(n));
    MSFlexGrid1->setFocus();
    if (MSFlexGrid1->currentRow() < 2)
        MSFlexGrid1->setCurrentCell(2, 1);
}

void Archivio::ModificaEstrazioneMancante()
{
    if (!iniziaModifica(ModoModifica::Inserimento))
        return;
    const qint32 n = m_modificaN;

    apriGrigliaVuota(QString());
    apriDateModifica(m_memoria.estrazione(n));
    MSFlexGrid3->setCurrentCell(0, 1);
}

bool Archivio::ControllaModifica()
{
    // The date first: between the draws before and after it (a correction may keep its own date; an
    // inserted draw may not take draw n's). Then the numbers typed, then the rest of the archive's rule.
    Riscrittura::Richiesta r;
    r.tipo = m_modo == ModoModifica::Inserimento ? Riscrittura::Tipo::Inserimento : Riscrittura::Tipo::Modifica;
    r.n = m_modificaN;
    MemorizzaEstrazioneMod(r.estrazione, r.nazionale);
    bool perLaData = false;
    const QString regola = Riscrittura::controlla(r, m_memoria.totale(), [this](qint32 i) { return m_memoria.estrazione(i); },
                                                  &perLaData);
    if (perLaData) {
        Avviso(regola, IconaMessaggio::Avviso);
        return false;
    }
    const bool conNazionale = m_modificaN >= PrimaEstrazioneNazionale;
    const Importa::EsitoControllo esito = Importa::controllaInserimento(celle(), conNazionale);
    if (!esito.ok) {
        segnalaCella(esito);
        App().CodiceArchiviazione = 1;
        ConfermaArchiviazione(1);
        return false;
    }
    if (!regola.isEmpty()) {
        Avviso(regola, IconaMessaggio::Avviso);
        return false;
    }
    return true;
}

void Archivio::MemorizzaEstrazioneMod(RecordEstrazione &estrazione, RecordNazionale &nazionale) const
{
    const qint16 g = qint16(qMin(Importa::valoreCella(Combo2[0]->currentText()), 32767));
    const qint16 m = qint16(qMin(Importa::valoreCella(Combo2[1]->currentText()), 32767));
    const qint16 a = qint16(qMin(Importa::valoreCella(Combo2[2]->currentText()), 32767));
    const Importa::Celle c = celle();
    estrazione = RecordEstrazione{};
    estrazione.Giorno = g;
    estrazione.Mese = m;
    estrazione.Anno = a;
    for (int w = 1; w <= NumeroRuote; ++w)
        for (int p = 1; p <= PosizioniRuota; ++p)
            estrazione.setNumero(p, w, qint16(qMin(Importa::valoreCella(c.ruote[(w - 1) * PosizioniRuota + (p - 1)]), 32767)));
    nazionale = RecordNazionale{};
    nazionale.Giorno = g;
    nazionale.Mese = m;
    nazionale.Anno = a;
    for (int p = 0; p < PosizioniRuota; ++p)
        nazionale.Numeri[p] = qint16(qMin(Importa::valoreCella(c.nazionale[p]), 32767));
}

void Archivio::Command6_Click()
{
    if (!ModificaInCorso || m_modo == ModoModifica::Nessuna)
        return;
    if (!domanda(QStringLiteral("Vuoi Salvare la Modifica ?"), Risposta::No))
        return;
    if (!ControllaModifica())
        return;
    SalvaModifica();
}

void Archivio::SalvaModifica()
{
    eseguiRiscrittura(int(m_modo == ModoModifica::Inserimento ? Riscrittura::Tipo::Inserimento : Riscrittura::Tipo::Modifica));
}

void Archivio::EliminaEstrazione()
{
    if (!occupaPerModifica())
        return;
    eseguiRiscrittura(int(Riscrittura::Tipo::Eliminazione));
}

bool Archivio::eseguiRiscrittura(int tipo)
{
    Stato &s = App();
    Riscrittura::Richiesta r;
    r.tipo = Riscrittura::Tipo(tipo);
    r.n = m_modificaN;
    if (r.tipo != Riscrittura::Tipo::Eliminazione)
        MemorizzaEstrazioneMod(r.estrazione, r.nazionale);
    const qint32 totale = ArchivioFile::contaEstrazioni(s.PercorsoLotto);
    QString errore;
    bool ripristinoFallito = false;
    bool ok = false;
    {
        // Nothing the user does while the archive is rewritten acts after it.
        const ElaborazioneInCorso corsa;
        Form41 *progresso = Form41::apri(totale + (r.tipo == Riscrittura::Tipo::Inserimento ? 1 : 0));
        QPointer<Form41> guardia(progresso);
        ok = Riscrittura::riscrivi(
            s.PercorsoLotto, s.PercorsoNazionale, r,
            [guardia](qint32 i) {
                if (guardia)
                    guardia->ProgressBar1->setValue(i);
                ElaborazioneInCorso::eventi();
            },
            &errore, &ripristinoFallito);
        Form41::chiudiSeAperto();
    }
    if (ok) {
        AggiornaArchivioModificato();
        return true;
    }
    // Nothing was stored: back to browsing on the last draw, and the user is told why.
    tornaAllaConsultazione();
    Avviso((ripristinoFallito ? QStringLiteral("Operazione non completata.\n")
                              : QStringLiteral("Operazione non riuscita: l'archivio non è stato modificato.\n"))
               + errore,
           IconaMessaggio::Errore);
    return false;
}

void Archivio::tornaAllaConsultazione()
{
    App().ArchivioOccupato = 0;
    ModificaInCorso = false;
    m_modo = ModoModifica::Nessuna;
    // The last draw is shown afresh, not the draw that was being edited.
    mostraUltimaEstrazione();
}

void Archivio::mostraUltimaEstrazione()
{
    for (QComboBox *c : Combo2)
        c->hide();
    abilitaNavigazione(true);
    MSFlexGrid1->setEnabled(false);
    MSFlexGrid3->setEnabled(false);
    if (VScroll1->value() == VScroll1->maximum())
        mostraEstrazione(VScroll1->maximum());
    else
        VScroll1->setValue(VScroll1->maximum());
    setWindowTitle(TitoloArchivio);
}

// The three date lists over the date row of the grid, the weekday after them. Where the number columns
// are narrow (a narrow screen) the year takes two of them, so that a year shows whole, and the lists
// start a column earlier, "Data:" being in the wide first column: the weekday keeps its own.
void Archivio::mostraListeData()
{
    const int larghezza = MSFlexGrid1->columnWidth(1);
    const int x0 = MSFlexGrid1->x() + MSFlexGrid1->columnViewportPosition(m_stretto ? 1 : 2);
    for (int i = 0; i < 3; ++i) {
        Combo2[i]->setGeometry(x0 + i * larghezza, MSFlexGrid1->y(), i == 2 && m_stretto ? 2 * larghezza : larghezza,
                               MSFlexGrid1->rowHeight(0));
        Combo2[i]->show();
        Combo2[i]->raise();
    }
}

// Every cell of the draw grid empty, its merged cells split and its colours back to the grid's own.
void Archivio::svuotaGriglia()
{
    MSFlexGrid1->clearSpans();
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 7; ++c) {
            QTableWidgetItem *it = cella(MSFlexGrid1, r, c);
            it->setText(QString());
            if (!fissa(MSFlexGrid1, r, c))
                it->setBackground(QBrush());
        }
}

// An empty draw grid ready for a new draw, the cursor on Bari's first number; `giorno` (the day's short
// name) goes in the date row when there is one.
void Archivio::apriGrigliaVuota(const QString &giorno)
{
    sospendi(true);
    svuotaGriglia();
    if (!giorno.isEmpty())
        impostaCella(MSFlexGrid1, 0, 5, giorno);
    Scrivi();
    scriviData();
    unisciCelle();
    sospendi(false);
    MSFlexGrid1->setEnabled(true);
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setCurrentCell(2, 1);
}

void Archivio::Command4_Click()
{
    if (!ModificaInCorso)
        return;
    tornaAllaConsultazione();
}

void Archivio::Command2_Click()
{
    if (ComandiServer::PrelevaArchivioDalWeb(this))
        AggiornaArchivioModificato();
}

void Archivio::AggiornaArchivioModificato()
{
    Stato &s = App();
    setWindowTitle(QStringLiteral("Attendere Elaborazione"));
    ElaborazioneInCorso::eventi();
    ContaEstrazioni();
    s.EstrazioneCorrente = s.TotaleEstrazioni;
    LeggiEstrazione();
    Principale *principale = FinestraPrincipale();
    // The interval ends on the last draw; its start stays where it was and is not saved.
    if (principale)
        principale->AggiornaRicerca();
    s.ArchivioOccupato = 0;
    ModificaInCorso = false;
    m_modo = ModoModifica::Nessuna;
    QDir::setCurrent(s.cartellaProgramma);
    // Every window closes, this one too; it is not opened again.
    Finestre().chiudiTutte();
    // The shared buffer is left on the new last draw, whatever the closing windows read.
    s.EstrazioneCorrente = s.TotaleEstrazioni;
    LeggiEstrazione();
    if (principale) {
        principale->AggiornaBarraStato();
        principale->spuntaDisplay();
    }
    mostraConferma();
}
