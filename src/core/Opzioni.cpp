/*
 * Builds the options window, fills its four tabs from the shared state and the settings file, and
 * carries the user's choices back to both. Nothing the user changes on the tabs counts until
 * "Applica": cmdApply_Click() checks the values first, then updates the shared state, then
 * rewrites the settings file, so a failed save still leaves the new values valid for the session.
 * The signals connected in costruisci() keep the displays in step with their bars, and carica()
 * relies on them. The two number fields also pass through eventFilter(), which decides when they
 * can be edited and which keys reach them.
 */
#include "core/Opzioni.h"
#include "core/Appunti.h"
#include "core/BarraRicerca.h"
#include "core/BarraScorrimento.h"
#include "core/Dialoghi.h"
#include "core/Immagini.h"
#include "core/Impostazioni.h"
#include "core/ModificaArchivio.h"
#include "core/FileSicuro.h"
#include "core/Principale.h"
#include "core/OpzioniLogica.h"
#include "core/PostoCornice.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "core/Tastiera.h"
#include "core/TastoEsc.h"
#include "core/Twip.h"
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace OpzioniLogica;

namespace {

// Digits only, and the empty text passes too, so a click can clear the field. Dropping text and
// the context menu are shut off here; eventFilter() deals with the keyboard's way of pasting.
QLineEdit *campoNumero(QWidget *padre, const QString &nome)
{
    auto *t = new QLineEdit(padre);
    t->setObjectName(nome);
    t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), t));
    t->setDragEnabled(false);
    t->setAcceptDrops(false);
    t->setContextMenuPolicy(Qt::NoContextMenu);
    // Nine digits reach 999999999 at most, which still fits a 32-bit int.
    t->setMaxLength(9);
    return t;
}

QLineEdit *display(QWidget *padre, const QString &nome)
{
    // Centred text in the window-background colour on black.
    auto *t = new QLineEdit(padre);
    t->setObjectName(nome);
    t->setReadOnly(true);
    // Without focus the display stays out of the Tab order; its text changes only through the bar
    // beside it.
    t->setFocusPolicy(Qt::NoFocus);
    t->setAlignment(Qt::AlignCenter);
    t->setFixedWidth(twip(1100));
    QPalette p = t->palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, padre->palette().color(QPalette::Window));
    t->setPalette(p);
    return t;
}

// An arrow moves the value by 1 and a click in the trough by 10; both ends of the range can be
// reached.
QScrollBar *barra(QWidget *padre, const QString &nome, int minimo, int massimo)
{
    auto *b = new BarraScorrimento(Qt::Vertical, padre);
    b->setObjectName(nome);
    b->setRange(minimo, massimo);
    b->setSingleStep(1);
    b->setPageStep(10);
    b->setFixedSize(twip(255), twip(600));
    return b;
}

// What "Applica" would write, as the controls stand.
Valori valoriDi(const Opzioni &w, int inizio, qint64 spoglio)
{
    Valori v;
    // The start is passed in because the window shows only a quantity: cmdApply_Click() derives it
    // from Text1, while AggiungiLink() passes the start already in force for its trial.
    v.EstrazioneIniziale = inizio;
    v.Link0 = w.Text14->text();
    v.Link1 = w.Text5->text();
    // The links are taken in list order, so a link removed with "Elimina Link" is simply absent
    // from the new values.
    for (int i = 0; i < w.List1->count(); ++i)
        v.LinkUtente << w.List1->item(i)->text();
    v.Spoglio = int(spoglio);
    v.MargineSuperiore = w.VScroll2->value();
    v.MargineSinistro = w.VScroll3->value();
    v.Marcatore = w.VScroll12->value();
    // No control of this window edits this value, so it is carried over from the shared state.
    v.SfondoTesto = App().SfondoTesto;
    return v;
}

} // namespace

Opzioni::Opzioni(QWidget *parent) : FinestraFiglia(Sistemazione::Propria, parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Opzioni"));
    setWindowIcon(Immagini::icona(QStringLiteral("opzioni")));
    // The order matters: carica() writes into the controls made here and needs their signals
    // connected, or the margin and marker displays would stay empty.
    costruisci();
    carica();
}

void Opzioni::costruisci()
{
    // The size comes first because the tabs are centred from width(): 9000 less 8640 leaves 180 on
    // each side, before conversion by twip().
    setFixedSize(twip(9000), twip(6000));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    const int tabW = twip(8640), tabH = twip(4900);
    SSTab1->setGeometry((width() - tabW) / 2, twip(120), tabW, tabH);

    // "Personali"
    auto *personali = new QWidget;
    auto *lp = new QVBoxLayout(personali);
    auto *date = new QGroupBox(QStringLiteral("Date preimpostate"), personali);
    auto *gd = new QGridLayout(date);
    gd->setVerticalSpacing(2);
    const QStringList captions = dateBottoni(), etichette = etichetteDate();
    // One index ties together the caption, the label and the case that quantitaData() computes, so
    // the three must keep the same order, and both lists need at least six entries.
    for (int i = 0; i < 6; ++i) {
        Command1[i] = new QPushButton(captions.at(i), date);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->setFixedWidth(twip(1400));
        gd->addWidget(Command1[i], i, 0);
        gd->addWidget(new QLabel(etichette.at(i), date), i, 1);
        // The index is captured by value: the loop variable is gone by the time a button is
        // clicked.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    gd->setColumnStretch(1, 1);
    lp->addWidget(date);
    auto *periodo = new QGroupBox(QStringLiteral("Periodo ricerca"), personali);
    auto *lpr = new QHBoxLayout(periodo);
    auto *quantita = new QGroupBox(QStringLiteral("Quantita Estrazioni"), periodo);
    auto *lq = new QHBoxLayout(quantita);
    Text1 = campoNumero(quantita, QStringLiteral("Text1"));
    // The field starts closed to typing; eventFilter() opens it on a click or on keyboard focus,
    // and only while the combo stands at IndiceManuale.
    Text1->setReadOnly(true);
    Text1->setFixedWidth(twip(1400));
    Combo1 = new QComboBox(quantita);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(periodi());
    lq->addWidget(Text1);
    lq->addWidget(Combo1);
    lq->addStretch();
    lpr->addWidget(quantita);
    lp->addWidget(periodo);
    lp->addStretch();
    SSTab1->addTab(personali, QStringLiteral("Personali"));
    // The activated signal comes only from a choice by the user, so the setCurrentIndex() calls in
    // carica() and Command1_Click() do not run Combo1_Click() and leave Text1 alone.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });

    // "Schedina"
    auto *schedina = new QWidget;
    auto *ls = new QGridLayout(schedina);
    auto *margini = new QGroupBox(QStringLiteral("Margini Schedina"), schedina);
    auto *gm = new QGridLayout(margini);
    VScroll2 = barra(margini, QStringLiteral("VScroll2"), MargineMinimo, MargineMassimo);
    VScroll3 = barra(margini, QStringLiteral("VScroll3"), MargineMinimo, MargineMassimo);
    Text6 = display(margini, QStringLiteral("Text6"));
    Text16 = display(margini, QStringLiteral("Text16"));
    gm->addWidget(new QLabel(QStringLiteral("Margine Superiore"), margini), 0, 0);
    gm->addWidget(Text6, 0, 1);
    gm->addWidget(VScroll2, 0, 2);
    gm->addWidget(new QLabel(QStringLiteral("Margine Sinistro"), margini), 1, 0);
    gm->addWidget(Text16, 1, 1);
    gm->addWidget(VScroll3, 1, 2);
    gm->setColumnStretch(3, 1);
    ls->addWidget(margini, 0, 0);
    auto *marcatore = new QGroupBox(QStringLiteral("Dimensione Marcatore"), schedina);
    auto *lm = new QHBoxLayout(marcatore);
    VScroll12 = barra(marcatore, QStringLiteral("VScroll12"), MarcatoreMinimo, MarcatoreMassimo);
    Label1_0 = new QLabel(marcatore);
    Label1_0->setObjectName(QStringLiteral("Label1(0)"));
    Label1_0->setFixedWidth(twip(400));
    Label1_0->setAlignment(Qt::AlignCenter);
    auto *riquadro = new QWidget(marcatore); // room for the largest square, so nothing moves
    // The two extra pixels leave a one-pixel border around the largest square, which
    // mostraMarcatore() places at (1, 1).
    riquadro->setFixedSize(twip(MarcatoreMassimo * 8) + 2, twip(MarcatoreMassimo * 8) + 2);
    Shape3 = new QFrame(riquadro);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->setAutoFillBackground(true);
    QPalette nero = Shape3->palette();
    nero.setColor(QPalette::Window, Qt::black);
    Shape3->setPalette(nero);
    lm->addWidget(VScroll12);
    lm->addWidget(Label1_0);
    // Each value framed with the arrows that change it, as the search bar's step.
    corniceComprende(VScroll2, Text6);
    corniceComprende(VScroll3, Text16);
    corniceComprende(VScroll12, Label1_0);
    lm->addWidget(riquadro);
    lm->addStretch();
    ls->addWidget(marcatore, 0, 1);
    auto *orientamento = new QGroupBox(QStringLiteral("Orientamento di stampa"), schedina);
    auto *lo = new QHBoxLayout(orientamento);
    lo->addWidget(new QLabel(QStringLiteral("Verticale"), orientamento));
    ls->addWidget(orientamento, 1, 0);
    Command4 = new QPushButton(QStringLiteral("Predefiniti"), schedina);
    Command4->setObjectName(QStringLiteral("Command4"));
    ls->addWidget(Command4, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    ls->setRowStretch(2, 1);
    SSTab1->addTab(schedina, QStringLiteral("Schedina"));
    // The displays are written only from these signals, so any setValue() that changes a bar, from
    // carica() or "Predefiniti" as well, refreshes its text without further calls.
    connect(VScroll2, &QScrollBar::valueChanged, this, [this](int v) { Text6->setText(testoMargine(v)); });
    connect(VScroll3, &QScrollBar::valueChanged, this, [this](int v) { Text16->setText(testoMargine(v)); });
    connect(VScroll12, &QScrollBar::valueChanged, this, &Opzioni::mostraMarcatore);
    connect(Command4, &QPushButton::clicked, this, &Opzioni::Command4_Click);

    // "Spoglio"
    auto *spoglio = new QWidget;
    auto *lsp = new QVBoxLayout(spoglio);
    auto *quantitaSp = new QGroupBox(QStringLiteral("Quantità Estrazioni"), spoglio);
    auto *lqs = new QHBoxLayout(quantitaSp);
    auto *archivio = new QGroupBox(QStringLiteral("Spoglio Archivio"), quantitaSp);
    auto *la = new QHBoxLayout(archivio);
    Text13 = campoNumero(archivio, QStringLiteral("Text13"));
    Text13->setFixedWidth(twip(1400));
    Command5 = new QPushButton(QStringLiteral("Predefiniti"), archivio);
    Command5->setObjectName(QStringLiteral("Command5"));
    la->addWidget(Text13);
    la->addWidget(Command5);
    la->addStretch();
    lqs->addWidget(archivio);
    lsp->addWidget(quantitaSp);
    lsp->addStretch();
    SSTab1->addTab(spoglio, QStringLiteral("Spoglio"));
    connect(Command5, &QPushButton::clicked, this, &Opzioni::Command5_Click);

    // "Lotto Web"
    auto *web = new QWidget;
    auto *lw = new QGridLayout(web);
    auto *inserimento = new QGroupBox(QStringLiteral("Inserimento Link"), web);
    auto *li = new QVBoxLayout(inserimento);
    Text4 = new QLineEdit(inserimento);
    Text4->setObjectName(QStringLiteral("Text4"));
    Command6[0] = new QPushButton(QStringLiteral("Aggiungi Link"), inserimento);
    Command6[0]->setObjectName(QStringLiteral("Command6(0)"));
    li->addWidget(Text4);
    li->addWidget(Command6[0], 0, Qt::AlignRight);
    li->addStretch();
    lw->addWidget(inserimento, 0, 0);
    auto *attivi = new QGroupBox(QStringLiteral("Link attivi "), web);
    auto *lat = new QVBoxLayout(attivi);
    List1 = new QListWidget(attivi);
    List1->setObjectName(QStringLiteral("List1"));
    Command6[1] = new QPushButton(QStringLiteral("Elimina Link"), attivi);
    Command6[1]->setObjectName(QStringLiteral("Command6(1)"));
    lat->addWidget(List1);
    lat->addWidget(Command6[1], 0, Qt::AlignRight);
    lw->addWidget(attivi, 0, 1);
    auto *ultima = new QGroupBox(
        QStringLiteral("Inserimento Link per aggiornamento ultima estrazione lotto da internet"), web);
    auto *lu = new QVBoxLayout(ultima);
    Text14 = new QLineEdit(ultima);
    Text14->setObjectName(QStringLiteral("Text14"));
    lu->addWidget(Text14);
    lw->addWidget(ultima, 1, 0, 1, 2);
    auto *concorso = new QGroupBox(
        QStringLiteral("Inserimento Link per aggiornamento ultimo concorsoi superenalotto da internet"), web);
    auto *lc = new QVBoxLayout(concorso);
    Text5 = new QLineEdit(concorso);
    Text5->setObjectName(QStringLiteral("Text5"));
    lc->addWidget(Text5);
    lw->addWidget(concorso, 2, 0, 1, 2);
    lw->setRowStretch(0, 1);
    SSTab1->addTab(web, QStringLiteral("Lotto Web"));
    connect(Command6[0], &QPushButton::clicked, this, &Opzioni::AggiungiLink);
    connect(Command6[1], &QPushButton::clicked, this, &Opzioni::EliminaLink);

    // Below the tabs.
    const int btnW = twip(1215), btnH = twip(450), y = SSTab1->geometry().bottom() + twip(150);
    cmdApply = new QPushButton(QStringLiteral("Applica"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setIcon(Immagini::icona(QStringLiteral("help")));
    cmdCancel->setToolTip(QStringLiteral("Guida"));
    cmdOK = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // QRect::right() is the last pixel inside the rectangle, hence the 1: the edge of "Chiudi"
    // then lines up with that of the tabs, and "Applica" is placed leftwards from it.
    const int destra = SSTab1->geometry().right() + 1;
    cmdOK->setGeometry(destra - btnW, y, btnW, btnH);
    cmdApply->setGeometry(destra - 2 * btnW - twip(120), y, btnW, btnH);
    cmdCancel->setGeometry(SSTab1->x(), y, btnH + twip(150), btnH);
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [] { mostraGuida(QStringLiteral("Opzioni")); });
    connect(cmdOK, &QPushButton::clicked, this, &Opzioni::chiudi);
    // Esc goes through the button's own click, so both ways of closing take the same path.
    collegaEsc(this, [this] { cmdOK->click(); });
    rigaDeiPulsanti({cmdCancel, cmdApply, cmdOK});

    // Only these two fields are watched; the link fields keep ordinary editing and pasting.
    for (QLineEdit *t : {Text1, Text13})
        t->installEventFilter(this);
    // Tabbed into, the list's focused link is the selected one that "Elimina Link" takes.
    selezioneSegueFuoco(List1);
}

// Runs once, from the constructor: List1 is filled without being cleared first, so a second call
// would show each link twice.
void Opzioni::carica()
{
    const Stato &s = App();
    Combo1->setCurrentIndex(IndiceManuale);
    Text14->setText(s.LinkWeb[0]);
    Text5->setText(s.LinkWeb[1]);
    // Slots 0 and 1 are the two update links shown in their own fields; the user's links start at
    // 2. Empty slots are skipped, so a row of the list does not tell the slot its link came from.
    for (int i = 2; i < 100; ++i)
        if (!s.LinkWeb[i].isEmpty())
            List1->addItem(s.LinkWeb[i]);
    Text4->setText(QStringLiteral("http://"));
    // Each bar goes to its maximum first, so that its display is filled even when the value is unchanged.
    VScroll12->setValue(VScroll12->maximum());
    // QScrollBar signals valueChanged only for a real change. A stored value equal to the minimum,
    // where a new bar already stands, would otherwise leave its display blank; going through the
    // maximum forces at least one signal.
    VScroll12->setValue(valoreControllo(s.DimensioneMarcatore, MarcatoreMinimo, MarcatoreMassimo, MarcatorePredefinito));
    VScroll3->setValue(VScroll3->maximum());
    // This margin is held as a number and the other two values as text; 17 significant digits let
    // a double pass through text without losing precision.
    VScroll3->setValue(valoreControllo(QString::number(s.MargineSinistro, 'g', 17), MargineMinimo, MargineMassimo,
                                       MargineSinistroPredefinito));
    VScroll2->setValue(VScroll2->maximum());
    VScroll2->setValue(valoreControllo(s.MargineSuperiore, MargineMinimo, MargineMassimo, MargineSuperiorePredefinito));
    Text13->setText(QString::number(s.QuantitaSpoglio));
    CaricaDatiIni();
    SSTab1->setCurrentIndex(0);
}

// "Chiudi" has no side effect on focus, whereas a number field empties the clipboard as soon as it
// gets it.
QWidget *Opzioni::controlloIniziale() const { return cmdOK; }

void Opzioni::CaricaDatiIni()
{
    // The quantity comes from the settings file, not from the start held in the shared state, so
    // after a failed save a newly opened window shows the file's value again.
    Text1->setText(QString::number(quantitaDaFile(Impostazioni::leggiRighe(Impostazioni::percorsoIni()),
                                                  App().TotaleEstrazioni)));
}

void Opzioni::mostraMarcatore(int valore)
{
    Label1_0->setText(QString::number(valore));
    // The side grows by 8 units a step before conversion: a value of 10 gives twip(80). The factor
    // must match the one that sizes the frame around the square in costruisci().
    const int lato = twip(valore * 8);
    Shape3->setGeometry(1, 1, lato, lato);
}

void Opzioni::Combo1_Click()
{
    // A quantity of 0 leaves the number in Text1 as it stands.
    if (const int q = quantitaPeriodo(Combo1->currentIndex()))
        Text1->setText(QString::number(q));
}

void Opzioni::Command1_Click(int indice)
{
    // Back to the manual entry, so the quantity set below can be corrected by hand: with any other
    // entry eventFilter() keeps Text1 read-only.
    Combo1->setCurrentIndex(IndiceManuale);
    // The test is on whether there is a value, not on its size; without one the user is warned and
    // the field falls back to 1.
    if (const auto q = quantitaData(indice, App().TotaleEstrazioni)) {
        Text1->setText(QString::number(*q));
    } else {
        Avviso(messaggioDataImpossibile(), IconaMessaggio::Avviso);
        Text1->setText(QStringLiteral("1"));
    }
}

void Opzioni::Command4_Click()
{
    // Only the controls move here; the shared state and the file keep their values until
    // "Applica".
    VScroll2->setValue(MargineSuperiorePredefinito);
    VScroll3->setValue(MargineSinistroPredefinito);
    VScroll12->setValue(MarcatorePredefinito);
}

void Opzioni::Command5_Click() { Text13->setText(QString::number(SpoglioPredefinito)); }

// The checks run from the cheapest to the one that reads the settings file, and the question comes
// last, so the user confirms only a link that can be added. It goes into the list alone; "Applica"
// stores it.
void Opzioni::AggiungiLink()
{
    if (Text4->text().isEmpty()) {
        Avviso(QStringLiteral("Digitare indirizzo internet"), IconaMessaggio::Avviso);
        return;
    }
    if (List1->count() >= MassimoLinkUtente) {
        Avviso(QStringLiteral("Non è possibile aggiungere altri indirizzi internet: la lista ne contiene già %1")
                   .arg(MassimoLinkUtente),
               IconaMessaggio::Avviso);
        return;
    }
    if (const auto troppo = linkTroppoLungo(Text4->text(), QStringLiteral("L'indirizzo internet"))) {
        Avviso(*troppo, IconaMessaggio::Avviso);
        return;
    }
    // The file "Applica" would write with it must stay one that the next start reads.
    Valori v = valoriDi(*this, App().EstrazioneIniziale, valoreCampo(Text13->text()));
    // The cleaned form is what gets tried, the same one that joins the list below, so the size
    // tested is the size later written.
    v.LinkUtente << linkPulito(Text4->text());
    if (!entraNelFile(Impostazioni::leggiRighe(Impostazioni::percorsoIni()), v)) {
        Avviso(messaggioFilePieno(), IconaMessaggio::Avviso);
        return;
    }
    if (Chiedi(QStringLiteral("Aggiungere il nuovo indirizzo web"), Risposta::Si))
        List1->addItem(linkPulito(Text4->text()));
}

void Opzioni::EliminaLink()
{
    if (List1->count() == 0) {
        Avviso(QStringLiteral("Non sono presenti indirizzi internet da eliminare"), IconaMessaggio::Avviso);
        return;
    }
    const int riga = List1->currentRow();
    // A list can have a current row that is not selected; both are required, so a link that is not
    // highlighted is never removed.
    if (riga < 0 || !List1->currentItem()->isSelected()) {
        Avviso(QStringLiteral("Selezionare l'indirizzo internet da eliminare"), IconaMessaggio::Avviso);
        return;
    }
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete List1->takeItem(riga);
}

// Returns true only when the settings file was written. A refused value returns false with nothing
// changed; a failed save returns false with the shared state already updated.
bool Opzioni::cmdApply_Click()
{
    Stato &s = App();
    const int totale = s.TotaleEstrazioni;
    const qint64 n = valoreCampo(Text1->text());
    const qint64 spoglio = valoreCampo(Text13->text());
    if (const auto messaggio = controlla(n, spoglio, totale)) {
        Avviso(*messaggio, IconaMessaggio::Errore);
        return false;
    }
    // The last n draws, both ends included: with 1000 draws and n = 100 the start is 901, and n =
    // 1000 gives 1.
    const int inizio = int(totale + 1 - n);
    const Valori v = valoriDi(*this, inizio, spoglio);
    if (const auto messaggio = controllaLink(v)) {
        Avviso(*messaggio, IconaMessaggio::Errore);
        return false;
    }

    // The state is set before the bar moves, so whatever reacts to the bar already finds the new
    // start. The main window, its search bar and the scroll bar may each be missing, and then only
    // the state changes.
    s.EstrazioneIniziale = inizio;
    Principale *principale = FinestraPrincipale();
    if (principale && principale->barraRicerca() && principale->barraRicerca()->HScroll1)
        principale->barraRicerca()->HScroll1->setValue(inizio);

    // The whole set of links is rebuilt from the controls, which is how removed links leave the
    // shared state.
    s.LinkWeb = linkWeb(v);
    // The narrowing to 16 bits holds up to 32767 while the field admits nine digits, so the limit
    // has to come from controlla() above.
    s.QuantitaSpoglio = qint16(spoglio);
    s.MargineSuperiore = QString::number(v.MargineSuperiore);
    s.MargineSinistro = v.MargineSinistro;
    s.DimensioneMarcatore = QString::number(v.Marcatore);

    bool letto = false;
    QString errore;
    // The new file is made from the lines of the old one, so it must be read first; when reading
    // fails nothing is written and the existing file is not replaced.
    const QStringList vecchie = Impostazioni::leggiRighe(Impostazioni::percorsoIni(), &letto, &errore);
    bool scritto = false;
    // A file that could not be read says why (a linked folder, a file over its limit), never that lines are missing.
    if (!letto) {
        if (errore.isEmpty())
            errore = FileSicuro::rifiutoCollegamento(Impostazioni::percorsoIni());
        // The general text is a last resort, used when neither the reading nor the link check gave
        // a reason.
        if (errore.isEmpty())
            errore = QStringLiteral("Impossibile leggere il file delle impostazioni");
    } else if (const QStringList mancanti = Impostazioni::chiaviMancanti(vecchie, chiaviRiscritte(v)); !mancanti.isEmpty())
        errore = Impostazioni::nonSalvabile(Impostazioni::percorsoIni(), mancanti);
    else
        scritto = Impostazioni::ScriviRighe(Impostazioni::percorsoIni(), Impostazioni::percorsoTemporaneo(),
                                            righeRiscritte(vecchie, v), &errore);
    // Done whether or not the save succeeded, since the links in the shared state have changed
    // either way.
    if (principale) {
        principale->CaricaWeb();
        principale->ImpostaIconeMenu();
    }
    // The file holds the start now: one a stored draw left waiting in the archive's journal is past.
    if (scritto)
        ModificaArchivio::concludi(s.PercorsoLotto);
    if (!scritto) {
        Avviso(QStringLiteral("Le impostazioni non sono state salvate (%1).\nValgono fino alla chiusura del programma.")
                   .arg(errore),
               IconaMessaggio::Errore);
        return false;
    }
    return true;
}

// Returning true swallows a key; everything else goes on to the base class, also after the field
// has been opened, cleared or closed here.
bool Opzioni::eventFilter(QObject *o, QEvent *e)
{
    auto *campo = qobject_cast<QLineEdit *>(o);
    if (campo && (campo == Text1 || campo == Text13)) {
        switch (e->type()) {
        case QEvent::FocusIn:
            Appunti().impostaTesto(QString()); // nothing to paste into a number field
            // Reached with the keyboard, the field opens to typing as a click opens it; its number
            // stays, selected, so that what is typed replaces it and Tab passes it by unchanged.
            if (const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
                campo == Text1 && (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason))
                campo->setReadOnly(Combo1->currentIndex() != IndiceManuale);
            break;
        case QEvent::MouseButtonPress:
            // A click clears the number to make room for a new one. Text13 does not depend on the
            // combo; Text1 opens only for the manual entry, and otherwise keeps its number.
            if (campo == Text13 || Combo1->currentIndex() == IndiceManuale) {
                campo->setReadOnly(false);
                campo->clear();
            } else {
                campo->setReadOnly(true);
            }
            break;
        case QEvent::KeyPress: {
            const auto *k = static_cast<QKeyEvent *>(e);
            const QString t = k->text();
            // Compared with '0' to '9' directly, because QChar::isDigit() would also accept the
            // digits of other scripts.
            const bool cifra = t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
            const bool stampabile = !t.isEmpty() && t.at(0).isPrint();
            // Backspace, Tab and the arrows carry no printable text and pass. Ctrl+V needs its own
            // test for the same reason: its text, if any, is a control character.
            if ((stampabile && !cifra) || ((k->modifiers() & Qt::ControlModifier) && k->key() == Qt::Key_V))
                return true;
            break;
        }
        default:
            break;
        }
    }
    return FinestraFiglia::eventFilter(o, e);
}

void Opzioni::sistemaTelaio(QMdiSubWindow *sub)
{
    // Fixed border, no maximise button.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                        | Qt::WindowCloseButtonHint);
    sub->setWindowIcon(windowIcon());
    sub->adjustSize();
    // Fixed only after the flags and adjustSize(), so the size held is the one that suits this
    // frame and its contents.
    sub->setFixedSize(sub->size());
    const QScreen *schermo = screen();
    const int larghezzaSchermo = schermo ? schermo->geometry().width() : sub->width();
    // Centred on the screen rather than on the area, then pulled back if it would stick out: with
    // a screen of 1920, a window of 600 and an area of 1200, x goes from 660 to 600.
    int x = larghezzaSchermo / 2 - sub->width() / 2;
    int y = twip(1000);
    // Higher up where the area is low (800 x 600 below a window manager's title bar).
    if (QWidget *area = sub->parentWidget()) {
        x = qMin(x, area->width() - sub->width());
        y = qMin(y, area->height() - sub->height());
    }
    // An area smaller than the window gives a negative position; 0 keeps the title bar and the
    // left edge in view, and the overflow falls to the right and below.
    sub->move(qMax(0, x), qMax(0, y));
    sub->show();
}

void registraFinestraOpzioni(RegistroFinestre &r)
{
    // The key is the same text as the object name set in the constructor, so the two must change
    // together. Each call of the factory makes a new window, which loads its values afresh.
    r.registra(QStringLiteral("frmOptions"), [] { return new Opzioni; }, QStringLiteral("mnuOpzioni"));
}
