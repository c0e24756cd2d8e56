/*
 * Shows the ledger in a grid, totals what the filters let through, and adds or deletes entries
 * through ContabilitaFile. Carica is the full reload: it leaves entry mode, reads the file, resets
 * the filters and goes through Calcola to CalcolaEuro, which rebuilds the grid, the totals and the
 * row-to-record map. ModoInserimento separates browsing, where the boxes mirror the current row,
 * from typing, where the grid must not touch them. SalvaC and Elimina write first and then run
 * Imposta and Carica, in that order, since Imposta stops the grid's painting and CalcolaEuro
 * starts it again.
 */
#include "slips/Contabilita.h"
#include "core/Tastiera.h"
#include "core/TastoEsc.h"
#include "core/Twip.h"
#include <algorithm>
#include "core/Dialoghi.h"
#include "core/ConfermaArchiviazione.h"
#include "core/Principale.h"
#include "core/MenuExtended.h"
#include "core/Stato.h"
#include "slips/ContabilitaFile.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The position is the month's number and 0 stands for no filter: CalcolaEuro passes the index of
// Combo2 straight on as the month.
const char *const Mesi[] = {"Tutti", "Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno",
                            "Luglio", "Agosto", "Settembre", "Ottobre", "Novembre", "Dicembre"};

// Sizes come in twips and are converted here; the parent widget owns the new frame.
QGroupBox *cornice(QWidget *dentro, const QString &nome, const QString &titolo, int x, int y, int l, int a)
{
    auto *f = new QGroupBox(titolo, dentro);
    f->setObjectName(nome);
    f->setGeometry(twip(x), twip(y), twip(l), twip(a));
    return f;
}

QLineEdit *casella(QWidget *dentro, const QString &nome, int x, int y, int l, int a)
{
    auto *t = new QLineEdit(dentro);
    t->setObjectName(nome);
    t->setGeometry(twip(x), twip(y), twip(l), twip(a));
    t->setAlignment(Qt::AlignCenter);
    return t;
}

// The note in the box has line feeds; the ledger keeps the Windows line ends.
// A tab pasted into the note is stored as a blank.
QString notaPerFile(QString t)
{
    // Existing pairs are folded to single line feeds first; otherwise "a\r\nb" would come out as
    // "a\r\r\nb".
    return t.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\n'), QLatin1String("\r\n"))
        .replace(QLatin1Char('\t'), QLatin1Char(' '));
}
QString notaPerCasella(QString t) { return t.replace(QLatin1String("\r\n"), QLatin1String("\n")); }
} // namespace

// Builds every control before the closing calls to Imposta and Carica, which use them all. The
// parent widgets own the controls; the members are plain pointers to them.
Contabilita::Contabilita(QWidget *parent)
    : FinestraFiglia(Sistemazione::InAlto, parent)
{
    attivaInAlto(false);
    setObjectName(QStringLiteral("Contabilita"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Contabilità"));
    setFixedSize(twip(10725), twip(4710));

    MSFlexGrid1 = new QTableWidget(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setColumnCount(5);
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setTabKeyNavigation(false); // Tab leaves the grid; the arrows move inside it
    cellaIncorniciata(MSFlexGrid1);              // on the selected row, the keyboard's cell shows
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(twip(255));
    // Mouse presses reach a table's viewport and not the table itself, so the filter for the right
    // button has to sit there.
    MSFlexGrid1->viewport()->installEventFilter(this);
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, [this] { RigaCliccata(); });
    // The arrows show the row they reach as a click does.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this](int riga, int, int prima) {
        // Moving sideways within a row changes nothing to show. When a combo box refills the grid,
        // the focus is elsewhere and the boxes are left as they are.
        if (riga != prima && MSFlexGrid1->hasFocus())
            RigaCliccata();
    });
    // The Menu key and Shift+F10 are the right button: they delete the current row.
    collegaTastoMenu(MSFlexGrid1, [this] { Elimina(); });

    Frame8 = cornice(this, QStringLiteral("Frame8"), QStringLiteral("Note :"), 0, 3360, 5000, 1320);
    Note = new QPlainTextEdit(Frame8);
    Note->setObjectName(QStringLiteral("Text5(5)"));
    Note->setGeometry(twip(120), twip(270), twip(4760), twip(960));
    Note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the note for the next control: a tab character has no place in the ledger.
    Note->setTabChangesFocus(true);

    Frame4 = cornice(this, QStringLiteral("Frame4"), QStringLiteral("Inserimento"), 5100, 0, 3000, 3300);
    Frame5 = cornice(Frame4, QStringLiteral("Frame5"), QStringLiteral("Data (gg/mm/aaaa)"), 120, 240, 2760, 720);
    Text5[0] = casella(Frame5, QStringLiteral("Text5(0)"), 120, 300, 540, 330);
    Text5[1] = casella(Frame5, QStringLiteral("Text5(1)"), 780, 300, 540, 330);
    Text5[2] = casella(Frame5, QStringLiteral("Text5(2)"), 1440, 300, 1200, 330);
    Text5[0]->setMaxLength(2);
    Text5[1]->setMaxLength(2);
    Text5[2]->setMaxLength(4);
    Frame6 = cornice(Frame4, QStringLiteral("Frame6"), QStringLiteral("Importo Giocata :"), 120, 1020, 2760, 720);
    Text5[3] = casella(Frame6, QStringLiteral("Text5(3)"), 120, 300, 2520, 330);
    Frame7 = cornice(Frame4, QStringLiteral("Frame7"), QStringLiteral("Importo Vincita :"), 120, 1800, 2760, 720);
    Text5[4] = casella(Frame7, QStringLiteral("Text5(4)"), 120, 300, 2520, 330);
    for (QLineEdit *t : Text5) {
        t->setStyleSheet(QStringLiteral("QLineEdit { background: #404040; color: #ffffff; }"));
        t->setContextMenuPolicy(Qt::NoContextMenu); // no paste around the key checks
        // The filter recognises a box by its place in Text5, so the order of that array decides
        // which key rules apply.
        t->installEventFilter(this);
    }

    // One index serves as object name, slot in Command1 and argument of Command1_Click, which
    // keeps the three in step. A button must be made here before Command1[i] is used below.
    auto pulsante = [this](QWidget *dentro, int i, const QString &testo, const QString &suggerimento, int x, int y, int l, int a) {
        auto *b = new QPushButton(testo, dentro);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setToolTip(suggerimento);
        b->setGeometry(twip(x), twip(y), twip(l), twip(a));
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[i] = b;
    };
    pulsante(Frame4, 3, QStringLiteral("Salva"), QStringLiteral("Salva"), 120, 2580, 1320, 540);
    pulsante(Frame4, 4, QStringLiteral("Annulla"), QStringLiteral("Annulla Inserimento"), 1560, 2580, 1320, 540);
    pulsante(this, 2, QStringLiteral("Inserisci"), QStringLiteral("Inserisci Giocata"), 5100, 3480, 1800, 600);
    pulsante(this, 1, QString(), QStringLiteral("Guida in Linea"), 7020, 3480, 960, 600);
    Command1[1]->setIcon(MenuExtended::icona(QStringLiteral("help")));
    Command1[1]->setIconSize(QSize(28, 28));
    pulsante(this, 0, QStringLiteral("Chiudi"), QStringLiteral("Chiudi Finestra"), 8200, 3480, 2400, 600);
    // Esc takes the same path as a click on "Chiudi".
    collegaEsc(this, [this] { Command1[0]->click(); });
    rigaDeiPulsanti({Command1[2], Command1[1], Command1[0]});
    // An entry is typed in the order it is read: date, amounts, note, then "Salva"; the note box, at the
    // bottom, would otherwise come after "Salva".
    ordineDelTab({Text5[4], Note, Command1[3]});

    Frame1 = cornice(this, QStringLiteral("Frame1"), QStringLiteral("Bilancio"), 8200, 0, 2520, 3300);
    Frame2 = cornice(Frame1, QStringLiteral("Frame2"), QStringLiteral("Anno :"), 120, 240, 2280, 660);
    Combo1 = new QComboBox(Frame2);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twip(120), twip(270), twip(2040), twip(330));
    Frame3 = cornice(Frame1, QStringLiteral("Frame3"), QStringLiteral("Mese :"), 120, 960, 2280, 660);
    Combo2 = new QComboBox(Frame3);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(twip(120), twip(270), twip(2040), twip(330));
    for (const char *m : Mesi)
        Combo2->addItem(QString::fromUtf8(m));
    // `activated` reports the user's choices and not changes made by code, so refilling the combo
    // boxes in Carica does not start a calculation for each step.
    connect(Combo1, &QComboBox::activated, this, [this] { if (Combo1->isEnabled()) Calcola(); });
    connect(Combo2, &QComboBox::activated, this, [this] { if (Combo2->isEnabled()) Calcola(); });

    // The totals are display only: read-only and out of the focus chain, so Tab passes them by.
    auto totale = [this](const QString &nome, const QString &etichetta, int y) {
        auto *l = new QLabel(etichetta, Frame1);
        l->setGeometry(twip(120), twip(y), twip(900), twip(330));
        auto *t = casella(Frame1, nome, 1020, y, 1380, 330);
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(128, 128, 128); color: #ffffff; }"));
        return t;
    };
    Text1 = totale(QStringLiteral("Text1"), QStringLiteral("Giocate"), 1800);
    Text2 = totale(QStringLiteral("Text2"), QStringLiteral("Vincite"), 2280);
    Text3 = totale(QStringLiteral("Text3"), QStringLiteral("Bilancio"), 2760);

    // Imposta sets up the columns and suspends painting; Carica fills the grid and, through
    // CalcolaEuro, resumes it.
    Imposta();
    Carica();
}

// Follows which child window was active before this one, to tell a return from another child apart
// from other activations. It needs the area, so it can be set up only once the window has its
// frame.
void Contabilita::sistemaTelaio(QMdiSubWindow *sub)
{
    FinestraFiglia::sistemaTelaio(sub);
    if (QMdiArea *area = sub->mdiArea()) {
        // The window active at this moment is the starting point; it may be null when there is
        // none.
        m_ultimaAttiva = area->activeSubWindow();
        // Each return to this window from another child reloads it, dropping an entry in progress.
        connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *attiva) {
            // The area reports null when no child is active, for instance when the application
            // loses the focus. Skipping it keeps the last real child remembered, so coming back
            // from another program does not reload and an entry in progress survives.
            if (!attiva)
                return;
            const bool ritorno = attiva == sub && m_ultimaAttiva != sub && !m_ultimaAttiva.isNull();
            // The QPointer turns null when the child it points to is destroyed, so a null here can
            // mean that the other window was closed. It is also null if no child was active at the
            // start, and m_primaAttivazione rules that case out.
            const bool altraChiusa = attiva == sub && m_ultimaAttiva.isNull() && m_primaAttivazione;
            // Both members change only after the two tests above, which need their previous
            // values.
            m_ultimaAttiva = attiva;
            m_primaAttivazione = true;
            if (ritorno || altraChiusa)
                Carica();
        });
    }
}

// Empties the grid and leaves its painting off, so a call must be followed by Carica or Calcola,
// or the grid stays frozen.
void Contabilita::Imposta()
{
    MSFlexGrid1->setGeometry(0, 0, twip(5000), twip(3300));
    MSFlexGrid1->setRowCount(0);
    MSFlexGrid1->setUpdatesEnabled(false);
    // The widths add up to 400 + 1200 + 3 × 1100 = 4900 twips, within the grid's 5000.
    MSFlexGrid1->setColumnWidth(0, twip(400));
    // The date 100 twips wider than the other columns, so that dd/mm/yyyy shows whole; the grid still
    // holds every column.
    for (int c = 1; c <= 4; ++c)
        MSFlexGrid1->setColumnWidth(c, twip(c == 1 ? 1200 : 1100));
    MSFlexGrid1->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Data"), QStringLiteral("Giocata"), QStringLiteral("Vincita"), QStringLiteral("Note")});
}

// Clears the five boxes and the note and sets whether the user may type in them. Read-only boxes
// can still be filled by code, which RigaCliccata relies on.
void Contabilita::svuotaCaselle(bool modificabili)
{
    for (QLineEdit *t : Text5) {
        t->clear();
        t->setReadOnly(!modificabili);
    }
    Note->clear();
    Note->setReadOnly(!modificabili);
}

// Both colours come from the application's palette and not from the note's current one, so two
// calls with the same argument give the same result instead of swapping back.
void Contabilita::coloriNote(bool invertiti)
{
    QPalette p = Note->palette();
    const QPalette base = QApplication::palette(Note);
    p.setColor(QPalette::Base, invertiti ? base.color(QPalette::Text) : base.color(QPalette::Base));
    p.setColor(QPalette::Text, invertiti ? base.color(QPalette::Base) : base.color(QPalette::Text));
    Note->setPalette(p);
}

// Brings the window back to browsing with the file's present content. An entry being typed is lost
// and both filters return to "Tutti".
void Contabilita::Carica()
{
    // This must come before RigaCliccata below, which does nothing while entry mode is on.
    ModoInserimento = false;
    Combo1->setEnabled(false);
    Combo2->setEnabled(false);
    Frame5->hide();
    Frame6->hide();
    Frame7->hide();
    coloriNote(false);
    svuotaCaselle(false);
    setWindowTitle(QStringLiteral("Contabilità"));
    Combo1->clear();
    Combo1->addItem(QStringLiteral("Tutti"));

    QString errore;
    if (!ContabilitaFile::creaSeMancante(ContabilitaFile::percorso(), &errore))
        Avviso(QStringLiteral("Impossibile creare il registro delle giocate.\n") + errore, IconaMessaggio::Errore);
    const ContabilitaFile::Registro registro = ContabilitaFile::leggiRegistro(ContabilitaFile::percorso());
    const QVector<RecordGiocata> &voci = registro.voci;
    // Counts the entries up to the first damaged one, not the records in the file; SalvaC derives
    // the new entry's position from it. The reader stops at 32767, so the value fits.
    NumeroGiocate = qint16(voci.size());
    m_danno = registro.descrizione();
    m_leggibile = registro.errore.isEmpty();
    Combo1->addItems(ContabilitaFile::anni(voci));

    Combo1->setEnabled(true);
    Combo2->setEnabled(true);
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
    Calcola();
    // CalcolaEuro has left the last row current, so its details are the ones shown.
    RigaCliccata();
    MSFlexGrid1->setFocus();
    // Told once for each damage found, not at every activation (the message box itself reactivates the window).
    if (m_danno != m_dannoMostrato) {
        // Noted before the box opens, so that a reload set off while it is open finds the damage
        // already told and does not open a second one.
        m_dannoMostrato = m_danno;
        if (!m_danno.isEmpty())
            Avviso(m_danno, IconaMessaggio::Avviso);
    }
}

void Contabilita::Calcola()
{
    CalcolaEuro();
    Combo1->setEnabled(true);
    Combo2->setEnabled(true);
}

// Reads the ledger from disk again at each call, so a change of filter also picks up the file's
// current state. m_record is rebuilt with the rows: if a filter lets through records 4 and 9, the
// grid numbers them 1 and 2 and m_record holds 4 and 9.
void Contabilita::CalcolaEuro()
{
    MSFlexGrid1->setUpdatesEnabled(false);
    MSFlexGrid1->setRowCount(0);
    // Index 0 is "Tutti" and becomes 0, which `calcola` takes as every year.
    const qint64 anno = Combo1->currentIndex() > 0 ? ContabilitaFile::valoreNumerico(Combo1->currentText()) : 0;
    // A combo box without a selection gives -1, treated here as all months.
    const int mese = qMax(0, Combo2->currentIndex());
    const ContabilitaFile::Bilancio b =
        ContabilitaFile::calcola(ContabilitaFile::leggiTutte(ContabilitaFile::percorso()), anno, mese);

    MSFlexGrid1->setRowCount(int(b.righe.size()));
    m_record.clear();
    for (int r = 0; r < b.righe.size(); ++r) {
        const ContabilitaFile::Riga &riga = b.righe[r];
        const QString celle[] = {QString::number(r + 1), riga.data, riga.giocata, riga.vincita, riga.note};
        for (int c = 0; c < 5; ++c) {
            auto *it = new QTableWidgetItem(celle[c]);
            if (c == 0) {
                it->setTextAlignment(Qt::AlignCenter);
                it->setBackground(QColor(192, 192, 192));
            }
            // The table takes ownership of the item and deletes it when the rows are cleared.
            MSFlexGrid1->setItem(r, c, it);
        }
        m_record.append(riga.record);
    }
    // The last listed entry becomes current; rows keep the order of the file, which need not be
    // that of the dates.
    if (!b.righe.isEmpty())
        MSFlexGrid1->setCurrentCell(int(b.righe.size()) - 1, 1);

    // Red marks a loss. `negativo` uses the same half-cent limit as `euro`, so a balance shown as
    // zero stays white.
    Text3->setStyleSheet(QStringLiteral("QLineEdit { background: #000000; color: %1; }")
                             .arg(b.negativo() ? QStringLiteral("#ff0000") : QStringLiteral("#ffffff")));
    MSFlexGrid1->setUpdatesEnabled(true);
    Text1->setText(ContabilitaFile::euro(b.giocate));
    Text2->setText(ContabilitaFile::euro(b.vincite));
    Text3->setText(ContabilitaFile::euro(b.saldo()));
}

// Copies the current row from the grid into the boxes without reading the file. While browsing,
// the date and amount frames are hidden, so the note is the part the user sees. Entry mode returns
// at once, which protects what is being typed from clicks on the grid.
void Contabilita::RigaCliccata()
{
    if (MSFlexGrid1->rowCount() == 0 || ModoInserimento)
        return;
    svuotaCaselle(false);
    const int r = MSFlexGrid1->currentRow();
    if (r < 0)
        return;
    auto cella = [this, r](int c) {
        const QTableWidgetItem *it = MSFlexGrid1->item(r, c);
        return it ? it->text() : QString();
    };
    Note->setPlainText(notaPerCasella(cella(4)));
    Text5[4]->setText(cella(3));
    Text5[3]->setText(cella(2));
    const QString data = cella(1);
    // The parts are cut at fixed places: "05/11/2023" gives "05", "11" and "2023". This works
    // because the reader accepts only days and months of two characters; a shorter year simply
    // gives a shorter text.
    Text5[0]->setText(data.mid(0, 2));
    Text5[1]->setText(data.mid(3, 2));
    Text5[2]->setText(data.mid(6, 4));
}

void Contabilita::Command1_Click(int indice)
{
    switch (indice) {
    case 0:
        chiudi();
        break;
    case 1:
        mostraGuida(QStringLiteral("Contabilità"));
        break;
    case 2:
        // Set first, so that from here on a change of row cannot overwrite the boxes.
        ModoInserimento = true;
        svuotaCaselle(true);
        Frame5->show();
        Frame6->show();
        Frame7->show();
        coloriNote(true);
        CifreDigitate = 0;
        Text5[0]->setFocus();
        break;
    case 3:
        // "Salva" stays visible while browsing, when the boxes hold a stored entry; without this
        // test a click would add a copy of it.
        if (ModoInserimento)
            SalvaC();
        break;
    case 4:
        Annulla();
        break;
    }
}

// Undoes what "Inserisci" set up. The boxes stay empty until another row is shown, since the
// current one is not loaded again.
void Contabilita::Annulla()
{
    svuotaCaselle(false);
    Frame5->hide();
    Frame6->hide();
    Frame7->hide();
    coloriNote(false);
    ModoInserimento = false;
}

// Checks the typed entry, then the room in the ledger, then its condition, and only then writes.
// Each refusal returns before the reload, so the typed text is not cleared.
void Contabilita::SalvaC()
{
    RecordGiocata r;
    const ContabilitaFile::EsitoVoce esito =
        ContabilitaFile::preparaVoce(Text5[0]->text(), Text5[1]->text(), Text5[2]->text(), Text5[3]->text(),
                                     Text5[4]->text(), notaPerFile(Note->toPlainText()), r);
    if (esito != ContabilitaFile::EsitoVoce::Valida) {
        // An entry too long for its record is refused like any other invalid entry, boxes kept as typed.
        App().CodiceArchiviazione = 1;
        ConfermaArchiviazione(App().CodiceArchiviazione);
        return;
    }
    // NumeroGiocate is a 16-bit value, and one more than 32767 would overflow it; the reader stops
    // at the same number.
    if (NumeroGiocate >= 32767) {
        Avviso(QStringLiteral("Il registro contiene già il numero massimo di giocate: la giocata non è stata salvata."),
               IconaMessaggio::Avviso);
        return;
    }
    // Unread, the ledger gives no place for the new entry: it could only land on a stored one.
    if (!m_leggibile) {
        Avviso(QStringLiteral("Errore nel salvataggio dei dati\n") + m_danno, IconaMessaggio::Errore);
        return;
    }
    // The new entry would take the place of the damaged record: only when the user says so.
    if (!m_danno.isEmpty()
        && !Chiedi(QStringLiteral("La nuova giocata prenderà il posto dei dati danneggiati.\n") + m_danno
                       + QStringLiteral("\nSalvare comunque?"),
                   Risposta::No))
        return;
    QString errore;
    // The position follows the last readable entry: with 41 read, the new one becomes record 42,
    // which is where a damaged record would be.
    if (!ContabilitaFile::scrivi(ContabilitaFile::percorso(), qint32(NumeroGiocate) + 1, r, &errore)) {
        Avviso(QStringLiteral("Errore nel salvataggio dei dati\n") + errore, IconaMessaggio::Errore);
        return;
    }
    ++NumeroGiocate;
    // Imposta and Carica rebuild the view from the file, and Carica also counts the entries again.
    Imposta();
    Carica();
    Calcola();
}

// Deletes the grid's current row, which after a right click need not be the row under the pointer.
// The question shows the row number in the grid, while the deletion uses the record number from
// m_record.
void Contabilita::Elimina()
{
    const int r = MSFlexGrid1->currentRow();
    if (MSFlexGrid1->rowCount() == 0 || r < 0)
        return;
    const QTableWidgetItem *numero = MSFlexGrid1->item(r, 0);
    if (!Chiedi(QStringLiteral("Eliminare la giocata ") + (numero ? numero->text() : QString()) + QStringLiteral(" ?"), Risposta::No))
        return;
    QString errore;
    // A row without a record gives 0, which `elimina` refuses.
    if (!ContabilitaFile::elimina(ContabilitaFile::percorso(), ContabilitaFile::percorsoTemporaneo(), recordDellaRiga(r),
                                  &errore))
        Avviso(QStringLiteral("Eliminazione non eseguita: il registro delle giocate non è stato modificato.\n") + errore,
               IconaMessaggio::Errore);
    // The reload also runs after a failure, so the grid shows what the file really holds.
    Imposta();
    Carica();
    Calcola();
}

// Handles a key typed in the day, month or year box and always reports it as consumed: a digit has
// been delivered by hand, and anything else is dropped.
bool Contabilita::tastoData(int casella, QKeyEvent *k)
{
    const QString t = k->text();
    // isDigit also accepts the digits of other scripts; the second test leaves only 0 to 9.
    if (t.size() != 1 || !t[0].isDigit() || t[0].unicode() > '9')
        return true;
    // The digit goes to this box before the focus moves on.
    m_inoltro = true;
    // Sending the key passes through eventFilter again; m_inoltro makes it let the key through
    // instead of coming back here without end.
    QCoreApplication::sendEvent(Text5[casella], k);
    m_inoltro = false;
    ++CifreDigitate;
    const int pieno = casella == 2 ? 4 : 2;
    // Keys are counted, not characters in the box. Typing 0 and 5 as the day reaches 2 and moves
    // to the month; after the fourth digit of the year the focus goes to the stake, Text5[3].
    if (CifreDigitate == pieno) {
        CifreDigitate = 0;
        Text5[casella + 1]->setFocus();
    }
    return true;
}

bool Contabilita::eventFilter(QObject *o, QEvent *e)
{
    if (o == MSFlexGrid1->viewport() && e->type() == QEvent::MouseButtonPress) {
        // The right button deletes the current row without moving the selection.
        if (static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
            Elimina();
            // The press stops here, so the table never sees it and cannot select the row under the
            // pointer.
            return true;
        }
        return false;
    }
    // An object that is not one of the boxes gives 5, which fails the date test and leaves at the
    // later check for 5 or more.
    const int casella = int(std::find(std::begin(Text5), std::end(Text5), o) - std::begin(Text5));
    // A date box reached by Tab, Shift+Tab or a click counts its own digits: those typed in the box
    // before never move the focus on from this one early, nor past the year.
    if (e->type() == QEvent::FocusIn && casella <= 2)
        CifreDigitate = 0;
    if (e->type() != QEvent::KeyPress || m_inoltro)
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    if (casella >= 5)
        return false;
    // Only character keys are checked; Tab, arrows and Delete move and edit as usual.
    if (k->text().isEmpty() || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Delete)
        return false;
    if (casella <= 2)
        return tastoData(casella, k);
    // Text of more than one character becomes a null character, which is refused below.
    const QChar c = k->text().size() == 1 ? k->text()[0] : QChar();
    const bool ammesso = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',');
    // True swallows the key. This checks single characters only: a second comma can be typed, and
    // preparaVoce refuses the amount on saving.
    return !ammesso;
}
