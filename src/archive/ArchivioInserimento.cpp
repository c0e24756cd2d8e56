/*
 * Opens an empty entry dated from the last draw, fills it from the keyboard, the clipboard or a
 * web page, and hands it over for storing once checked. ArchivioOccupato at 1 marks an entry in
 * progress: it lets digits into the grids, makes the cursor wrap between rows and makes the
 * commands ask before dropping data. The web path puts its numbers on the clipboard and then
 * follows the clipboard path. Digits typed in a cell are held in CifreInserite and counted by
 * NumeroCifre, which start afresh whenever the cursor moves.
 */
#include "archive/Archivio.h"
#include "archive/ArchivioParti.h"
#include "core/Twip.h"
#include "core/PulsanteACapo.h"
#include "archive/ArchivioIcona.h"
#include "archive/ComandiServer.h"
#include "archive/RiscritturaArchivio.h"
#include "core/ArchivioFile.h"
#include "core/Dialoghi.h"
#include "core/Loading.h"
#include "core/ConfermaArchiviazione.h"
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


// Entering a new draw: by hand, from the clipboard or from the server.

using namespace archivio;
bool Archivio::chiediPerdita(const QString &testo)
{
    return Dialoghi().messaggio(testo + QStringLiteral("\nVuoi continuare?"), TitoloProgramma(), IconaMessaggio::Errore,
                                PulsantiMessaggio::SiNo, Risposta::No) == Risposta::Si;
}

void Archivio::Inserisci_Click()
{
    Stato &s = App();
    // Refusing here leaves the open entry untouched. Callers that have already asked set
    // ArchivioOccupato to 0 first, so the question does not come up twice.
    if (s.ArchivioOccupato == 1 && !chiediPerdita(QStringLiteral("Attenzione:i dati che hai inserito andranno persi !")))
        return;
    s.ArchivioOccupato = 1;
    abilitaNavigazione(false);
    VScroll1->setValue(1);
    NumeroCifre = 0;
    Label1->clear();

    // The lists start from the date of the last draw (today's on an empty archive).
    RecordEstrazione ultima;
    if (!m_memoria.vuoto()) {
        ultima = m_memoria.ultima();
        s.EstrazioneCorrente = m_memoria.totale();
        s.DatiEstrazione = ultima;
    } else {
        const QDate oggi = QDate::currentDate();
        ultima.Giorno = qint16(oggi.day());
        ultima.Mese = qint16(oggi.month());
        ultima.Anno = qint16(oggi.year());
    }
    ClipB->setEnabled(true);
    Combo2[2]->clear();
    // Eleven years, starting from that of the last draw: 2020 gives 2020 to 2030.
    for (int i = 0; i <= 10; ++i)
        Combo2[2]->addItem(QString::number(ultima.Anno + i));

    mostraListeData();
    selezionaValore(Combo2[1], ultima.Mese);
    Combo2[2]->setCurrentIndex(0);
    // The day list depends on month and year and comes back set to day 1, so the day can be chosen
    // only after this call.
    ScriviGiorni(ultima.Mese, ultima.Anno);
    selezionaValore(Combo2[0], ultima.Giorno);

    setWindowTitle(QStringLiteral("Inserisci Estrazione"));
    apriGrigliaVuota(QStringLiteral(" ") + giornoBreve(dataEstrazione(ultima)));
    MSFlexGrid3->setEnabled(true);
    MSFlexGrid3->setCurrentCell(0, 1);
    Label3->clear();
    Label4->clear();
}

// A day 31 asked of a 30-day list lands on 30. An empty list is left alone.
void Archivio::selezionaValore(QComboBox *c, int valore)
{
    // The first item that reads as the value; the last one when none does.
    for (int i = 0; i < c->count(); ++i)
        if (Importa::valoreCella(c->itemText(i)) == valore) {
            c->setCurrentIndex(i);
            return;
        }
    if (c->count() > 0)
        c->setCurrentIndex(c->count() - 1);
}

void Archivio::scriviGiornoSettimana()
{
    const QDate d(Importa::valoreCella(Combo2[2]->currentText()), Importa::valoreCella(Combo2[1]->currentText()),
                  Importa::valoreCella(Combo2[0]->currentText()));
    impostaCella(MSFlexGrid1, 0, 5, QStringLiteral(" ") + giornoBreve(d));
}

void Archivio::Combo2_Click(int indice)
{
    // An index of -1 means that the list has no choice yet, so there is no date to read.
    if (indice < 0 || indice > 2 || Combo2[indice]->currentIndex() < 0)
        return;
    scriviGiornoSettimana();
    // A new month or year can change the number of days, so the day list is rebuilt, which puts
    // the day back to 1. A change of day rebuilds nothing, and so the calls cannot chase each
    // other.
    if (indice == 1 || indice == 2)
        ScriviGiorni(Importa::valoreCella(Combo2[1]->currentText()), Importa::valoreCella(Combo2[2]->currentText()));
}

void Archivio::ScriviGiorni(int mese, int anno)
{
    const QDate primo(anno, mese, 1);
    // February 2024 gives 29 days. A month or year that makes no valid date gets the full 31.
    const int giorni = primo.isValid() ? primo.daysInMonth() : 31;
    QComboBox *c = Combo2[0];
    {
        const QSignalBlocker blocco(c);
        c->clear();
        for (int g = 1; g <= giorni; ++g)
            c->addItem(QString::number(g));
        // Adding the first item to an empty combo box selects it, so a plain move to 0 would
        // change nothing and signal nothing. Clearing the choice while signals are blocked makes
        // the line below a real change, signalled once with the list complete.
        c->setCurrentIndex(-1);
    }
    c->setCurrentIndex(0);
}

void Archivio::cursoreCambiato(QTableWidget *g, int r, int c)
{
    // Digits belong to one cell only: after any move the next key starts a new number instead of
    // extending the previous one.
    NumeroCifre = 0;
    CifreInserite[1].clear();
    CifreInserite[2].clear();
    if (r < 0 || c < 0)
        return;
    // Fixed cells never hold the cursor.
    if (fissa(g, r, c)) {
        // In the main grid (0, 0) leads to (2, 1) and (5, 0) to (5, 1); the other grid has only
        // row 0 to go to.
        g->setCurrentCell(g == MSFlexGrid1 ? qMax(r, 2) : 0, qMax(c, 1));
        return;
    }
    // Column 6 lies just past the fifth number, and the second digit typed in column 5 brings the
    // cursor there. In the main grid (4, 6) goes on to (5, 1) and (11, 6) returns to (2, 1), while
    // the other grid starts its single row again.
    if (App().ArchivioOccupato == 1 && c == 6) {
        if (g == MSFlexGrid1)
            g->setCurrentCell(r < 11 ? r + 1 : 2, 1);
        else
            g->setCurrentCell(0, 1);
    }
    // Reaching the column past the numbers can make the view scroll sideways to show it, so it is
    // brought back to the left.
    g->horizontalScrollBar()->setValue(0);
}

void Archivio::tastoCifra(QTableWidget *g, QChar cifra)
{
    const int r = g->currentRow(), c = g->currentColumn();
    if (r < 0 || c < 0 || fissa(g, r, c))
        return;
    // Slots 1 and 2 are used, so the count must not pass 2. What brings it back to 0 is
    // cursoreCambiato, run by the move after the second digit: with that signal blocked, a third
    // digit would be written beyond the array. Typing 4 and 7 shows "4", then "47", and the cursor
    // moves on; a single digit stays until the cursor is moved by hand.
    NumeroCifre = quint8(NumeroCifre + 1);
    CifreInserite[NumeroCifre] = cifra;
    impostaCella(g, r, c, CifreInserite[1] + CifreInserite[2]);
    if (NumeroCifre == 2)
        g->setCurrentCell(r, c + 1);
}

bool Archivio::eventFilter(QObject *o, QEvent *e)
{
    auto *g = qobject_cast<QTableWidget *>(o);
    if (g && (g == MSFlexGrid1 || g == MSFlexGrid3)) {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            const QString t = k->text();
            if (!t.isEmpty() && t[0].isPrint()) {
                if (t.size() == 1 && t[0] >= u'0' && t[0] <= u'9' && App().ArchivioOccupato == 1)
                    tastoCifra(g, t[0]);
                // Swallowed even when no entry is open, since the table would otherwise use the
                // character to search its cells and jump to a match.
                return true; // no other character enters anything nor moves the cursor
            }
            // Tab still leads on to the next control.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Backspace)
                return true;
        } else if (e->type() == QEvent::FocusIn && g == MSFlexGrid1 && g->currentRow() >= 0 && g->currentRow() < 2) {
            // Rows 0 and 1 are headings, so focus arriving there is sent to the first row of
            // numbers. The event itself still goes on to the base class.
            g->setCurrentCell(2, qMax(1, g->currentColumn()));
        }
    }
    return FinestraFiglia::eventFilter(o, e);
}

Importa::Celle Archivio::celle() const
{
    Importa::Celle out;
    for (int w = 1; w <= NumeroRuote; ++w)
        for (int p = 1; p <= PosizioniRuota; ++p) {
            const QTableWidgetItem *it = MSFlexGrid1->item(w + 1, p);
            // Row and column become one running index: with five positions to a row, w 2 and p 3
            // are read from row 3, column 3 into index 7. A cell without an item counts as empty.
            out.ruote[(w - 1) * PosizioniRuota + (p - 1)] = it ? it->text() : QString();
        }
    for (int p = 1; p <= PosizioniRuota; ++p) {
        const QTableWidgetItem *it = MSFlexGrid3->item(0, p);
        out.nazionale[p - 1] = it ? it->text() : QString();
    }
    return out;
}

// The cursor on the first cell the check refused, the digits typed so far dropped; the grid it is in.
QTableWidget *Archivio::segnalaCella(const Importa::EsitoControllo &esito)
{
    QTableWidget *griglia = esito.griglia == 1 ? MSFlexGrid1 : MSFlexGrid3;
    {
        // With signals blocked cursoreCambiato does not run and cannot move the cursor off the
        // refused cell, which is why the digits are reset by hand below.
        const QSignalBlocker blocco(griglia);
        griglia->setCurrentCell(esito.riga, esito.colonna);
    }
    NumeroCifre = 0;
    CifreInserite[1].clear();
    CifreInserite[2].clear();
    return griglia;
}

void Archivio::Salva_Click()
{
    Stato &s = App();
    if (s.ArchivioOccupato != 1)
        return;
    // The date fields are 16 bits wide: 40000 is held at 32767 instead of wrapping to a negative
    // number.
    const qint16 g = qint16(qMin(Importa::valoreCella(Combo2[0]->currentText()), 32767));
    const qint16 m = qint16(qMin(Importa::valoreCella(Combo2[1]->currentText()), 32767));
    const qint16 a = qint16(qMin(Importa::valoreCella(Combo2[2]->currentText()), 32767));
    const Importa::EsitoControllo esito = Importa::controllaInserimento(celle());
    // On a refusal the shared records are not written here, and the entry stays open with its
    // cells as typed.
    if (!esito.ok) {
        QTableWidget *griglia = segnalaCella(esito);
        ConfermaArchiviazione(1);
        griglia->setEnabled(true);
        return;
    }
    s.DatiEstrazione = esito.estrazione;
    // The date is set after the checked record has been copied whole, as the copy would overwrite
    // it.
    s.DatiEstrazione.Giorno = g;
    s.DatiEstrazione.Mese = m;
    s.DatiEstrazione.Anno = a;
    s.DatiNazionale = RecordNazionale{};
    s.DatiNazionale.Giorno = g;
    s.DatiNazionale.Mese = m;
    s.DatiNazionale.Anno = a;
    s.DatiNazionale.NumeroEstrazione = qint16(qMin<qint32>(s.TotaleEstrazioni + 1, 32767));
    for (int p = 0; p < PosizioniRuota; ++p)
        s.DatiNazionale.Numeri[p] = esito.nazionale[p];
    // On Yes this window is closed and a fresh one shown: nothing of it may be used afterwards.
    ConfermaArchiviazione(2);
}

void Archivio::Command7_Click()
{
    Stato &s = App();
    if (s.ArchivioOccupato == 1 && !chiediPerdita(QStringLiteral("Attenzione:i dati che hai inserito andranno persi !")))
        return;
    // Lowered before the last draw is shown, so that the grids already ignore digits and the
    // cursor no longer wraps.
    s.ArchivioOccupato = 0;
    mostraUltimaEstrazione();
}

void Archivio::ClipB_Click()
{
    Stato &s = App();
    if (s.ArchivioOccupato == 1 && !chiediPerdita(QStringLiteral("Attenzione:i dati che hai inserito andranno persi !")))
        return;
    // The user has agreed by now, and with the flag still at 1 Inserisci_Click would ask again.
    s.ArchivioOccupato = 0;
    Inserisci_Click();
    VisualizzaClip();
}

void Archivio::VisualizzaClip()
{
    sospendi(true);
    const Importa::EsitoAppunti esito = Importa::leggiAppunti(Appunti().testo());
    // The reverse of the index in celle(): 7 goes to row 3, column 3. Empty results are skipped,
    // so a partial text leaves the other cells as they were, and whatever was read stays in the
    // grids even when the warning follows.
    for (int i = 0; i < Importa::CelleRuote; ++i)
        if (!esito.celle.ruote[i].isEmpty())
            impostaCella(MSFlexGrid1, i / PosizioniRuota + 2, i % PosizioniRuota + 1, esito.celle.ruote[i]);
    for (int i = 0; i < Importa::CelleNazionale; ++i)
        if (!esito.celle.nazionale[i].isEmpty())
            impostaCella(MSFlexGrid3, 0, i + 1, esito.celle.nazionale[i]);
    sospendi(false);
    if (!esito.valido)
        Avviso(QStringLiteral("Attenzione: gli Appunti potrebbero essere vuoti oppure\ri dati caricati non sono validi, riprova"),
               IconaMessaggio::Avviso);
}

void Archivio::erroreConnessione(const QString &causa)
{
    Dialoghi().messaggio(QStringLiteral("Errore durante il tentativo dell'aggiornamento.\r\n"
                                        "Verificare connessione o contattare l'assistenza per il supporto,riavviare il programma")
                             + (causa.isEmpty() ? QString() : QStringLiteral("\r\n\r\nCausa: ") + causa),
                         QStringLiteral("Error in Aggiornamento da Internet!"), IconaMessaggio::Errore, PulsantiMessaggio::Ok,
                         Risposta::Ok);
}

void Archivio::web_Click()
{
    Stato &s = App();
    // A loopback address as the machine's own is taken to mean that there is no network, and no
    // download is tried.
    if (IndirizzoLocale() == QLatin1String("127.0.0.1")) {
        erroreConnessione();
        return;
    }
    const QString link = s.LinkWeb[0].trimmed();
    if (link.isEmpty()) {
        Avviso(QStringLiteral("La fonte web per aggiornare l'estrazione è assente oppure \n"
                              "potrebbe essere scaduta, verificare il link alla sezione <Opzioni\\Lotto Web> "),
               IconaMessaggio::Avviso);
        return;
    }
    const Http::Risposta risposta = ComandiServer::scaricaPagina(QUrl::fromUserInput(link));
    // Tested before ok, so that an interrupted download ends quietly instead of being reported as
    // a connection error.
    if (risposta.interrotta)
        return;
    if (!risposta.ok) {
        erroreConnessione(risposta.errore);
        return;
    }
    const Importa::EsitoPagina pagina = Importa::leggiPagina(risposta.corpo);
    if (!pagina.ok) {
        erroreConnessione();
        return;
    }
    if (pagina.senzaNumeri) {
        Avviso(QStringLiteral("La pagina web riporta l'estrazione del %1-%2-%3 con tutti i numeri a 0: i numeri non sono "
                              "ancora stati pubblicati.\nNon è stato inserito nulla: riprovare più tardi.")
                   .arg(pagina.giorno)
                   .arg(pagina.mese)
                   .arg(pagina.anno),
               IconaMessaggio::Avviso);
        return;
    }
    if (Dialoghi().messaggio(QStringLiteral("Data estrazione : %1-%2-%3\nPrelevare Estrazione ? ")
                                 .arg(pagina.giorno).arg(pagina.mese).arg(pagina.anno),
                             TitoloProgramma(), IconaMessaggio::Nessuna, PulsantiMessaggio::SiNo, Risposta::Si)
        != Risposta::Si)
        return;
    // Until this point the entry in progress has not been touched, so each earlier return leaves
    // it intact.
    if (s.ArchivioOccupato == 1 && !chiediPerdita(QStringLiteral("Attenzione:i dati che hai inserito andranno persi !")))
        return;
    s.ArchivioOccupato = 0;
    Inserisci_Click();
    // Year and month come before the day, because changing either rebuilds the day list and
    // returns it to 1: a day chosen first would be lost.
    selezionaValore(Combo2[2], pagina.anno);
    selezionaValore(Combo2[1], pagina.mese);
    selezionaValore(Combo2[0], pagina.giorno);
    // Replaces whatever the user had on the clipboard; VisualizzaClip then reads it back as if it
    // had been copied by hand.
    Appunti().impostaTesto(pagina.testoAppunti());
    VisualizzaClip();
}
