/*
 * Runs the window where the user makes tables of number series and looks after the stored ones. On
 * the first tab, clicks on a board of 1 to 90 build a series text in Label1, a button moves it to
 * List1, and saving hands the name and that list to FormazioniFile. On the second tab List2 shows
 * the stored tables and List3 the series of the selected one. After a write the lists are read
 * back from the file through CaricaFormazioni. m_riempimento silences the lists' signals while
 * code fills them, and the disabled state of Command4[0] stands for "a new table is being typed".
 */
#include "tables/PersonaliF.h"
#include "core/Tastiera.h"
#include "core/TastoEsc.h"
#include "core/Twip.h"
#include "core/PulsanteACapo.h"
#include "core/Dialoghi.h"
#include "core/Principale.h"
#include "tables/FormazioniFile.h"
#include "core/MenuExtended.h"
#include "core/Stato.h"
#include "ui/Caratteri.h"
#include "ui/GrigliaFissa.h"
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMetaObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

namespace {
// The tab strip's height: places on a tab page are given from the top of the whole tab control.
int pagina(int twips) { return twip(twips - 330); }

// The board's two cell colours: green for a chosen number, white for a free one. coloraCella picks
// between them from m_scelto.
const QColor Verde(0, 255, 0);
const QColor Bianco(255, 255, 255);


// Both the new table and the rename look for a taken name before they write; this gives them the
// file functions' own wording for Doppione.
QString messaggioDoppione() { return FormazioniFile::messaggio(FormazioniFile::Esito::Doppione); }

// A number as the input boxes take it: a plain decimal number, blanks around it allowed.
bool valoreNumerico(const QString &testo, double &valore)
{
    bool ok = false;
    valore = testo.trimmed().toDouble(&ok);
    return ok;
}
}

// Builds and connects the widgets first and loads last. ImpostaForm has to run before anything
// colours the board, because it creates the cell items that coloraCella uses without a null check.
PersonaliF::PersonaliF(QWidget *parent)
    : FinestraFiglia(Sistemazione::InAlto, parent)
{
    attivaInAlto(false);
    setObjectName(QStringLiteral("PersonaliF"));
    // Closing deletes the window, so it has to be created with new, and no pointer to it may be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gestione Tabelle"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *tab0 = new QWidget;
    auto *tab1 = new QWidget;
    SSTab1->addTab(tab0, QStringLiteral("Gestione Tabelle"));
    SSTab1->addTab(tab1, QStringLiteral("Archivio Tabelle"));

    // Makes a titled frame. The style sheet selects by object name, so the border and colours stay
    // on this frame and do not reach the widgets inside it; for that, setObjectName must get the
    // same name as the selector.
    auto cornice = [](QWidget *dentro, const QString &nome, const QString &titolo, QRect g, QColor sfondo = QColor(),
                      QColor testo = QColor()) {
        auto *f = new QGroupBox(titolo, dentro);
        f->setObjectName(nome);
        f->setGeometry(g);
        // A frame with a colour of its own shows its caption inside that colour, where a light caption
        // ("Serie:" in yellow) stays readable.
        QString stile = sfondo.isValid()
            ? QStringLiteral("QGroupBox#%1 { border: 1px solid #808080; margin-top: 0px; %2 }"
                             "QGroupBox#%1::title { subcontrol-origin: padding; subcontrol-position: top left; left: 8px; top: 1px; %3 }")
            : QStringLiteral("QGroupBox#%1 { border: 1px solid #808080; margin-top: 8px; %2 }"
                             "QGroupBox#%1::title { subcontrol-origin: margin; left: 8px; %3 }");
        // The three-argument arg() fills every %1, %2 and %3 in one pass. A colour that was not
        // given is invalid and leaves an empty text, so the default look remains.
        stile = stile.arg(nome, sfondo.isValid() ? QStringLiteral("background: %1;").arg(sfondo.name()) : QString(),
                          testo.isValid() ? QStringLiteral("color: %1;").arg(testo.name()) : QString());
        f->setStyleSheet(stile);
        QFont grassetto = f->font();
        grassetto.setBold(true);
        f->setFont(grassetto);
        return f;
    };
    auto pulsante = [](QWidget *dentro, const QString &nome, const QString &testo, const QString &suggerimento, QRect g) {
        auto *b = new PulsanteACapo(testo, dentro);
        b->setObjectName(nome);
        b->setToolTip(suggerimento);
        b->setGeometry(g);
        b->setFont(Caratteri::dellApplicazione(QStringLiteral("Verdana"), 8.25));
        return b;
    };

    // Tab 0: the board and the new table.
    Frame4 = cornice(tab0, QStringLiteral("Frame4"), QStringLiteral("Inserimento Elementi"), QRect(twip(240), pagina(360), twip(3855), twip(4215)));
    // Ten rows by eleven columns: row 0 and column 0 are blank headers that select whole lines,
    // and the 9 by 10 cells left hold the numbers 1 to 90.
    MSFlexGrid1 = grigliaFissa(10, 11, Frame4, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFrameShape(QFrame::NoFrame);
    // Two digits must fit a 20-pixel cell.
    MSFlexGrid1->setFont(Caratteri::dellApplicazione(QString(), 7));
    MSFlexGrid1->setTextElideMode(Qt::ElideNone);
    MSFlexGrid1->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px; }"));
    // The headers' smallest section size is lowered before the widths and heights are set, so that
    // cells this small are within what the headers allow.
    MSFlexGrid1->horizontalHeader()->setMinimumSectionSize(1);
    MSFlexGrid1->verticalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < 11; ++c)
        MSFlexGrid1->setColumnWidth(c, twip(300));
    for (int r = 0; r < 10; ++r)
        MSFlexGrid1->setRowHeight(r, twip(300));
    // The size is a multiple of the converted cell size, not a conversion of the total: 11 columns
    // of 20 pixels make exactly 220, with no rounding difference that would cut the last cell or
    // leave a strip.
    MSFlexGrid1->setGeometry(twip(200), twip(400), 11 * twip(300), 10 * twip(300));

    Command2 = new QPushButton(QStringLiteral("Deseleziona"), Frame4);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twip(200), twip(400) + 10 * twip(300) + twip(100), twip(1335), twip(252));
    Label6 = new QLabel(Frame4);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(twip(3090), twip(3720), twip(600), twip(375));
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setFont(Caratteri::dellApplicazione(QString(), 12, true));
    Label6->setStyleSheet(QStringLiteral("color: #000000; background: #c0c0c0;"));

    Frame3 = cornice(tab0, QStringLiteral("Frame3"), QStringLiteral("Nominativo Tabella :"), QRect(twip(4080), pagina(360), twip(4812), twip(1095)),
                     QColor(128, 128, 128));
    Text1 = new QLineEdit(Frame3);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twip(480), twip(480), twip(3855), twip(372));
    Text1->setFont(Caratteri::dellApplicazione(QStringLiteral("MS Sans Serif"), 12));
    Text1->setStyleSheet(QStringLiteral("color: #000000; background: #ffffff;"));
    Frame1 = cornice(tab0, QStringLiteral("Frame1"), QStringLiteral("Serie in Tabella:"), QRect(twip(4080), pagina(1440), twip(4812), twip(3135)));
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twip(120), twip(360), twip(4572), twip(2595));
    Frame2 = cornice(tab0, QStringLiteral("Frame2"), QStringLiteral("Serie:"), QRect(twip(240), pagina(4560), twip(8655), twip(855)),
                     QColor(0x40, 0x40, 0x40), QColor(255, 255, 0));
    Label1 = new QLabel(Frame2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twip(360), twip(360), twip(8055), twip(375));
    Label1->setFont(Caratteri::dellApplicazione(QStringLiteral("MS Sans Serif"), 9.75, true));
    Label1->setStyleSheet(QStringLiteral("border: 1px solid #000000; background: #808080; color: %1;")
                              .arg(palette().color(QPalette::HighlightedText).name()));

    // Places a button in the right-hand column. The tops passed below are 720 twips apart and a
    // button is 615 high, which leaves a gap of 105.
    auto destra = [&](int y) { return QRect(twip(9240), pagina(y), twip(1092), twip(615)); };
    Command1 = pulsante(tab0, QStringLiteral("Command1"), QStringLiteral("Chiudi"), QStringLiteral("Chiudi Finestra"), destra(480));
    Command3 = pulsante(tab0, QStringLiteral("Command3"), QString(), QStringLiteral("Guida in Linea"), destra(1200));
    Command3->setIcon(MenuExtended::icona(QStringLiteral("help")));
    Command3->setIconSize(QSize(24, 24));
    Command4[0] = pulsante(tab0, QStringLiteral("Command4(0)"), QStringLiteral("Nuova Tabella"), QStringLiteral("Attiva inserimento Tabella"), destra(1920));
    Command4[1] = pulsante(tab0, QStringLiteral("Command4(1)"), QStringLiteral("Salva"), QStringLiteral("Salva Tabella inserita"), destra(2640));
    Command4[1]->setIcon(MenuExtended::icona(QStringLiteral("save")));
    Command4[2] = pulsante(tab0, QStringLiteral("Command4(2)"), QStringLiteral("Annulla"), QStringLiteral("Annulla inserimento"), destra(3360));
    Command4[2]->setIcon(MenuExtended::icona(QStringLiteral("chiudi")));
    Command4[4] = pulsante(tab0, QStringLiteral("Command4(4)"), QStringLiteral("Cancella Listato"), QStringLiteral("Elimia tutte le Serie inserite"), destra(4080));
    Command4[3] = pulsante(tab0, QStringLiteral("Command4(3)"), QStringLiteral("Aggiungi Serie"), QStringLiteral("Aggiunge Serie alla Tabella"), destra(4800));
    for (QPushButton *b : {Command4[0], Command4[4], Command4[3]})
        b->setStyleSheet(QStringLiteral("font-size: 7pt;"));

    // Tab 1: the stored tables.
    Frame5 = cornice(tab1, QStringLiteral("Frame5"), QStringLiteral("Archivio Tabelle"), QRect(twip(120), pagina(600), twip(4695), twip(3015)));
    List2 = new QListWidget(Frame5);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setGeometry(twip(120), twip(360), twip(4455), twip(2400));
    Frame6 = cornice(tab1, QStringLiteral("Frame6"), QStringLiteral("Serie in Tabella"), QRect(twip(4800), pagina(600), twip(5775), twip(4815)));
    List3 = new QListWidget(Frame6);
    List3->setObjectName(QStringLiteral("List3"));
    List3->setGeometry(twip(240), twip(360), twip(5295), twip(4335));
    // Places a button in the block of two rows by three columns under the tables' list; columns
    // are 1560 twips apart, rows 840.
    auto sotto = [&](int x, int y) { return QRect(twip(x), pagina(y), twip(1400), twip(735)); };
    Command6[1] = pulsante(tab1, QStringLiteral("Command6(1)"), QString(), QStringLiteral("Guida In Linea"), sotto(120, 3840));
    Command6[1]->setIcon(MenuExtended::icona(QStringLiteral("help")));
    Command6[1]->setIconSize(QSize(24, 24));
    Command6[4] = pulsante(tab1, QStringLiteral("Command6(4)"), QStringLiteral("Elimina Serie"), QStringLiteral("Elimina la serie selezionata"), sotto(1680, 3840));
    Command6[5] = pulsante(tab1, QStringLiteral("Command6(5)"), QStringLiteral("Elimina Tabella"), QStringLiteral("Elimina la tabella selezionata"), sotto(3240, 3840));
    Command6[0] = pulsante(tab1, QStringLiteral("Command6(0)"), QStringLiteral("Chiudi"), QStringLiteral("Chiudi Finestra"), sotto(120, 4680));
    Command6[7] = pulsante(tab1, QStringLiteral("Command6(7)"), QStringLiteral("Aggiungi Serie"), QStringLiteral("Aggiunge una serie alla tabella selezionata"), sotto(1680, 4680));
    Command6[6] = pulsante(tab1, QStringLiteral("Command6(6)"), QStringLiteral("Rinomina Tabella"), QStringLiteral("Rinomina la tabella selezionata"), sotto(3240, 4680));
    // The block under the tables' list holds the window's buttons: Tab reaches the series' list on the
    // right before them.
    rigaDeiPulsanti({Command6[1], Command6[4], Command6[5], Command6[0], Command6[7], Command6[6]});

    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, &PersonaliF::cliccaTabellone);
    // Keyboard choices go through the same method as clicks, so the limit of 20 and the sorting
    // hold for both.
    numeriDaTastiera(MSFlexGrid1, [this](int r, int c) { cliccaTabellone(r, c); });
    connect(Command1, &QPushButton::clicked, this, &PersonaliF::chiudi);
    connect(Command2, &QPushButton::clicked, this, &PersonaliF::Deseleziona);
    connect(Command3, &QPushButton::clicked, this, &PersonaliF::guida);
    for (int i = 0; i < 5; ++i)
        connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    // Places 2 and 3 of Command6 get no button, so the loop names its indices and must not run
    // over the whole range.
    for (int i : {0, 1, 4, 5, 6, 7})
        connect(Command6[i], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
    // Two signals lead to CaricaSerieF: currentRowChanged covers moves by keyboard and by code,
    // itemClicked a click on the row that is already current. Running twice for one click does no
    // harm, as the list is rebuilt from empty each time.
    connect(List2, &QListWidget::itemClicked, this, [this] { CaricaSerieF(); });
    connect(List2, &QListWidget::currentRowChanged, this, [this] { CaricaSerieF(); });
    connect(List3, &QListWidget::itemChanged, this, &PersonaliF::List3_ItemCheck);
    // "Chiudi" of the second tab is the window's cancel button.
    collegaEsc(this, [this] { Command6[0]->click(); });

    // Load.
    legaVoceMenu(QStringLiteral("PersonaliF"));
    prendiIconaPrincipale();
    ImpostaForm();
    CaricaFormazioni();
    Label6->clear();
}

PersonaliF::~PersonaliF() = default;

// Sets the window's fixed size, fills the board and puts the first tab in its starting state:
// nothing chosen, and the name box closed until a new table is begun.
void PersonaliF::ImpostaForm()
{
    SSTab1->setGeometry(twip(50), twip(200), twip(10695), twip(5535));
    // The tab control starts at 50, 200 twips, so the extra 180 and 380 leave margins of 130 on
    // the right and 180 at the bottom.
    setFixedSize(SSTab1->width() + twip(180), SSTab1->height() + twip(380));
    const QColor faccia = palette().color(QPalette::Button);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 11; ++c) {
            auto *it = new QTableWidgetItem;
            it->setTextAlignment(Qt::AlignCenter);
            if (r == 0 || c == 0)
                it->setBackground(faccia);
            else {
                // Row 1 holds 1 to 10 and row 9 holds 81 to 90: row 5, column 7 gives 10 * 4 + 7 =
                // 47. coloraCella reverses this formula and cliccaTabellone repeats it, so the
                // three must change together.
                it->setText(QString::number(10 * (r - 1) + c));
                it->setBackground(Bianco);
            }
            MSFlexGrid1->setItem(r, c, it);
        }
    SSTab1->setCurrentIndex(0);
    // m_scelto is indexed by the number itself, 1 to 90. The cells were just created white, so no
    // recolouring is needed here.
    std::fill(std::begin(m_scelto), std::end(m_scelto), false);
    m_numeroElementi = 0;
    Text1->clear();
    Text1->setEnabled(false);
}

// The mode has no flag of its own: "Nuova Tabella" disables its button, and saving or cancelling
// enables it again. Enabling Command4[0] anywhere else would end the mode.
bool PersonaliF::modalitaNuovaTabella() const { return !Command4[0]->isEnabled(); }

// Finds the cell from the number: 47 gives row 46 / 10 + 1 = 5 and column 46 % 10 + 1 = 7. `n`
// must be 1 to 90, and m_scelto[n] must be set before the call.
void PersonaliF::coloraCella(int n)
{
    MSFlexGrid1->item((n - 1) / 10 + 1, (n - 1) % 10 + 1)->setBackground(m_scelto[n] ? Verde : Bianco);
}

// Turns a click into a list of numbers and flips each one. A plain cell gives one number, a header
// gives its whole line, and the corner gives the diagonal. Label1, m_scelto, the count and the
// cell colour are updated together here.
void PersonaliF::cliccaTabellone(int riga, int colonna)
{
    // The position becomes an index into m_scelto, so a cell outside the 10 by 11 grid is dropped
    // before any number is worked out.
    if (riga < 0 || riga > 9 || colonna < 0 || colonna > 10)
        return;
    MSFlexGrid1->setUpdatesEnabled(false);
    QList<int> celle;
    // The corner takes the diagonal 1, 12, 23 and so on to 89. A column header takes nine numbers,
    // column 3 giving 3, 13 to 83; a row header takes ten, row 2 giving 11 to 20.
    if (riga == 0 && colonna == 0)
        for (int i = 1; i <= 9; ++i)
            celle.append(10 * (i - 1) + i);
    else if (riga == 0)
        for (int i = 1; i <= 9; ++i)
            celle.append(10 * (i - 1) + colonna);
    else if (colonna == 0)
        for (int c = 1; c <= 10; ++c)
            celle.append(10 * (riga - 1) + c);
    else
        celle.append(10 * (riga - 1) + colonna);
    // Each number is flipped by its own state, so a header click on a partly chosen line frees the
    // chosen cells and chooses the others.
    for (int n : celle) {
        if (m_scelto[n]) {
            m_scelto[n] = false;
            // The count is kept from going below 0: adding a series to List1 sets it to 0 while
            // the cells stay chosen, so a cell can be freed when the count is already 0.
            m_numeroElementi = qMax(0, m_numeroElementi - 1);
            coloraCella(n);
            EliminaElementi(n);
            continue;
        }
        // The count is raised before the test and put back to 20 when it passes. With 15 chosen, a
        // row header on ten free cells takes the first five, then the sixth brings the notice and
        // ends the loop; the five stay.
        if (++m_numeroElementi > 20) {
            Avviso(QStringLiteral("Inserire massimo 20 elementi"));
            m_numeroElementi = 20;
            break;
        }
        m_scelto[n] = true;
        coloraCella(n);
        // The number goes at the end with its leading blank, the form numeriSerie reads;
        // OrdinaElementi puts it in its place after the loop.
        Label1->setText(Label1->text() + QLatin1Char(' ') + QString::number(n));
    }
    OrdinaElementi();
    MSFlexGrid1->setUpdatesEnabled(true);
}

// Sorts the series text by counting: it reads the numbers, counts each value and writes them back
// in rising order, repeats included. " 33 5 12" becomes " 5 12 33". It also refreshes the count
// shown in Label6.
void PersonaliF::OrdinaElementi()
{
    const QVector<int> numeri = FormazioniFile::numeriSerie(Label1->text());
    int conta[91] = {};
    // The range test keeps the index inside conta, whose place 0 is unused; a value outside 1 to
    // 90 drops out of the text.
    for (int n : numeri)
        if (n >= 1 && n <= 90)
            ++conta[n];
    QVector<int> ordinati;
    for (int v = 1; v <= 90; ++v)
        for (int i = 0; i < conta[v]; ++i)
            ordinati.append(v);
    Label1->setText(FormazioniFile::testoSerie(ordinati));
    Label6->setText(QString::number(m_numeroElementi));
}

// Takes every occurrence of `n` out of the series text: 12 out of " 5 12 33" leaves " 5 33". The
// cell and the count are the caller's task.
void PersonaliF::EliminaElementi(int n)
{
    QVector<int> numeri = FormazioniFile::numeriSerie(Label1->text());
    numeri.removeAll(n);
    std::sort(numeri.begin(), numeri.end());
    Label1->setText(FormazioniFile::testoSerie(numeri));
}

// Frees the whole board and empties the series being built. Label6 is left blank and not at 0, as
// when the window opens. The series already in List1 are not touched.
void PersonaliF::Deseleziona()
{
    MSFlexGrid1->setUpdatesEnabled(false);
    for (int n = 1; n <= 90; ++n) {
        m_scelto[n] = false;
        coloraCella(n);
    }
    Label1->clear();
    m_numeroElementi = 0;
    Label6->clear();
    MSFlexGrid1->setUpdatesEnabled(true);
}

void PersonaliF::guida()
{
    mostraGuida(QStringLiteral("Gestione tabelle"));
}

// Handles the first tab's buttons by their index in Command4. A check that fails returns before
// anything is changed, so the user can correct the entry and press again.
void PersonaliF::Command4_Click(int indice)
{
    using namespace FormazioniFile;
    switch (indice) {
    case 0:
        // Disabling the button is what starts the new-table mode that modalitaNuovaTabella reads.
        Command4[0]->setEnabled(false);
        Deseleziona();
        Text1->setEnabled(true);
        Text1->clear();
        Text1->setFocus();
        break;
    case 1: {
        const QString nome = Text1->text();
        if (!modalitaNuovaTabella()) {
            Avviso(QStringLiteral("Selezionare <Nuova Tabella>"));
            return;
        }
        if (nome.isEmpty()) {
            Avviso(QStringLiteral("Identificare la Nuova Tabella con un nominativo"));
            return;
        }
        if (List1->count() == 0) {
            Avviso(QStringLiteral("Inserire almeno una Serie"));
            return;
        }
        // The name is checked before the question, so the user is not asked to confirm a save that
        // would be refused. SalvaFormazione makes the same check again when it writes.
        if (NomeTabellaPresente(percorso(), nome)) {
            Avviso(messaggioDoppione());
            return;
        }
        if (!Chiedi(QStringLiteral("Salvare la Tabella :  ") + nome + QStringLiteral(" ?"), Risposta::No))
            return;
        // The texts go to the file as they stand in List1. Room is checked only on saving: name
        // and series share 602 characters, so a name of 10 leaves 592, enough for 74 series as
        // long as " 5 12 33" (8 characters each).
        QStringList serie;
        for (int i = 0; i < List1->count(); ++i)
            serie.append(List1->item(i)->text());
        QString perche;
        const Esito esito = SalvaFormazione(percorso(), nome, serie, &perche);
        if (esito != Esito::Ok) {
            // What was typed stays: a shorter name, or space freed on the disk, and it can be saved.
            avvisaErrore(esito, perche);
            return;
        }
        Command4[0]->setEnabled(true);
        Text1->clear();
        Text1->setEnabled(false);
        List1->clear();
        Label1->clear();
        SSTab1->setCurrentIndex(1);
        CaricaFormazioni();
        break;
    }
    case 2:
        Text1->setEnabled(false);
        Text1->clear();
        Command4[0]->setEnabled(true);
        List1->clear();
        break;
    case 3:
        if (!modalitaNuovaTabella()) {
            Avviso(QStringLiteral("Selezionare <Nuova Tabella>"));
            return;
        }
        // Counts elements by length: one number with its blank takes at most 3 characters (" 12"),
        // while the shortest pair (" 5 7") takes 4.
        if (Label1->text().size() < 4) {
            Avviso(QStringLiteral("Inserire almeno Due elementi"));
            return;
        }
        List1->addItem(Label1->text());
        Label1->clear();
        m_numeroElementi = 0;
        break;
    case 4:
        List1->clear();
        break;
    }
}

// Reads the tables' names again and selects the last one. Callers that want to keep their place
// must note the row before this call, which empties List2, and pass it to selezionaTabella
// afterwards.
void PersonaliF::CaricaFormazioni()
{
    // Clearing and filling List2 can change its current row, which would start CaricaSerieF, and
    // with it a read of the file, halfway through.
    m_riempimento = true;
    List2->clear();
    List3->clear();
    m_riempimento = false;
    const FormazioniFile::Elenco e = FormazioniFile::CaricaFormazioni(FormazioniFile::percorso());
    m_numeroTabelle = int(e.nomi.size());
    // Both lists are already empty here, so after a failed read no old table is left to act on.
    if (e.esito != FormazioniFile::Esito::Ok) {
        Avviso(FormazioniFile::messaggio(e.esito) + (e.perche.isEmpty() ? QString() : QStringLiteral("\n") + e.perche),
               IconaMessaggio::Errore);
        return;
    }
    m_riempimento = true;
    List2->addItems(e.nomi);
    m_riempimento = false;
    if (m_numeroTabelle > 0)
        selezionaTabella(m_numeroTabelle - 1);
}

// Selects a row and loads its series. A row no longer in the list, or -1, is ignored, as can
// happen when the reload failed or returned fewer tables.
void PersonaliF::selezionaTabella(int riga)
{
    if (riga < 0 || riga >= List2->count())
        return;
    List2->setCurrentRow(riga);
    // Called outright because setCurrentRow gives no signal when the row is already the current
    // one.
    CaricaSerieF();
}

// A current item can be unselected, so both are tested; the empty text means "no table".
QString PersonaliF::tabellaSelezionata() const
{
    const QListWidgetItem *it = List2->currentItem();
    return it && it->isSelected() ? it->text() : QString();
}

void PersonaliF::CaricaSerieF()
{
    if (m_riempimento)
        return;
    // Each new item enters List3 at once, so setting its flags and tick would otherwise reach
    // List3_ItemCheck.
    m_riempimento = true;
    List3->clear();
    const QString nome = tabellaSelezionata();
    if (!nome.isEmpty()) {
        const QStringList serie = FormazioniFile::CaricaSerieF(FormazioniFile::percorso(), nome);
        for (int k = 1; k <= serie.size(); ++k) {
            // The number shown after "S." is the `k` that FormazioniFile::EliminaSerie expects. It
            // runs on across records with the same name, so the rows must stay in the order the
            // file gave them.
            auto *it = new QListWidgetItem(serie[k - 1] + QStringLiteral("   S.") + QString::number(k), List3);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
        }
    }
    m_riempimento = false;
}

void PersonaliF::List3_ItemCheck(QListWidgetItem *item)
{
    if (m_riempimento)
        return;
    // setCheckState emits itemChanged again, so without the guard this slot would call itself from
    // its own loop.
    m_riempimento = true;
    // One series at a time: the one acted on stays ticked, whichever way its box was clicked.
    for (int i = 0; i < List3->count(); ++i)
        List3->item(i)->setCheckState(List3->item(i) == item ? Qt::Checked : Qt::Unchecked);
    List3->setCurrentItem(item);
    m_riempimento = false;
}

void PersonaliF::Command6_Click(int indice)
{
    switch (indice) {
    case 0:
        chiudi();
        break;
    case 1:
        guida();
        break;
    case 4:
        EliminaSerie();
        break;
    case 5:
        EliminaTabella();
        break;
    case 6:
        RinominaTabella();
        break;
    case 7:
        AggiungiSerie();
        break;
    }
}

void PersonaliF::EliminaSerie()
{
    using namespace FormazioniFile;
    if (List2->count() == 0) {
        Avviso(QStringLiteral("Non ci sono Tabelle in Archivio"));
        return;
    }
    if (List3->count() == 0) {
        Avviso(QStringLiteral("La Tabella selezionata\nnon contiene alcuna Serie"));
        return;
    }
    // `k` counts from 1, so 0 can mean "nothing ticked". The loop ends at the first ticked row:
    // row 2 gives series 3.
    int k = 0;
    for (int i = 0; i < List3->count() && k == 0; ++i)
        if (List3->item(i)->checkState() == Qt::Checked)
            k = i + 1;
    if (k == 0) {
        Avviso(QStringLiteral("Selezionare una Serie dal Listato"));
        return;
    }
    if (!Chiedi(QStringLiteral(" Eliminare Serie selezionata ?"), Risposta::No))
        return;
    const int posizione = List2->currentRow();
    QString perche;
    // The namespace is written out because this class has a method of the same name, which would
    // be found first in spite of the using line.
    avvisaErrore(FormazioniFile::EliminaSerie(percorso(), percorsoTemporaneo(), tabellaSelezionata(), k, &perche), perche);
    // The file is read again after a failure too, so the lists show what is stored and not what
    // was asked for.
    CaricaFormazioni();
    selezionaTabella(posizione);
}

// Silent on Ok, so it can wrap a write directly. `perche` must stay a reference: callers fill it
// inside the first argument of the same call, and since the order of arguments is not fixed, a
// copy might be taken while still empty.
void PersonaliF::avvisaErrore(FormazioniFile::Esito e, const QString &perche)
{
    if (e != FormazioniFile::Esito::Ok)
        Avviso(FormazioniFile::messaggio(e, perche), IconaMessaggio::Errore);
}

// The steps shared by delete, rename and add: there must be tables, one must be selected, and the
// user must agree. It returns the table's name, or an empty text when any of these fails, on which
// the callers stop.
QString PersonaliF::tabellaDaModificare(const QString &senzaTabelle, const QString &domanda, Risposta predefinita)
{
    if (List2->count() == 0) {
        Avviso(senzaTabelle);
        return {};
    }
    // Without a selection the name would be empty and match the records that hold no table.
    const QString nome = tabellaSelezionata();
    if (nome.isEmpty()) {
        Avviso(QStringLiteral("Selezionare una Tabella dal Listato"));
        return {};
    }
    if (!Chiedi(domanda + nome + QStringLiteral(" ?"), predefinita))
        return {};
    return nome;
}

void PersonaliF::EliminaTabella()
{
    using namespace FormazioniFile;
    const QString nome = tabellaDaModificare(QStringLiteral("Non ci sono Tabelle in Archivio"),
                                             QStringLiteral(" Eliminare Tabella selezionata "), Risposta::No);
    if (nome.isEmpty())
        return;
    QString perche;
    avvisaErrore(EliminaFormazione(percorso(), percorsoTemporaneo(), nome, &perche), perche);
    // The old row is not restored here: the deleted table is gone from it, so the selection goes
    // to the last table.
    CaricaFormazioni();
}

void PersonaliF::RinominaTabella()
{
    using namespace FormazioniFile;
    const QString nome = tabellaDaModificare(QStringLiteral("Non ci sono Tabelle in Archivio"),
                                             QStringLiteral("Rinominare la Tabella :  "), Risposta::Si);
    if (nome.isEmpty())
        return;
    const std::optional<QString> nuovo = Dialoghi().input(QStringLiteral(" Inserisci nome tabella"), TitoloProgramma(), QString());
    if (!nuovo || nuovo->isEmpty())
        return;
    // Passing the current name leaves the table's own records out of the comparison, which ignores
    // case; "Prova" can therefore become "PROVA".
    if (NomeTabellaPresente(percorso(), *nuovo, nome)) {
        Avviso(messaggioDoppione());
        return;
    }
    QString perche;
    avvisaErrore(RinominaFormazione(percorso(), percorsoTemporaneo(), nome, *nuovo, &perche), perche);
    CaricaFormazioni();
}

// Asks how many numbers the series has, then for each one in turn. The text is built in memory and
// written only at the end, so leaving any of the boxes empty stores nothing.
void PersonaliF::AggiungiSerie()
{
    using namespace FormazioniFile;
    const QString nome = tabellaDaModificare(QStringLiteral("Non ci sono Tabella in Archivio"),
                                             QStringLiteral("Aggiungere una Serie alla Tabella "), Risposta::Si);
    if (nome.isEmpty())
        return;
    const int posizione = List2->currentRow();
    const QString titolo = TitoloProgramma();
    double quanti = 0;
    for (;;) {
        const std::optional<QString> r = Dialoghi().input(QStringLiteral("Di quanti numeri è composta la serie?"), titolo, QString());
        if (!r || r->isEmpty())
            return;
        if (!valoreNumerico(*r, quanti)) {
            Avviso(QStringLiteral("Inserire un valore numerico"), IconaMessaggio::Errore);
            continue;
        }
        if (quanti > 20) {
            Avviso(QStringLiteral("Inserire massimo 20 numeri"), IconaMessaggio::Errore);
            continue;
        }
        break;
    }
    // An element is kept as typed ("07" stays "07"), so only plain digits make a valid series text.
    static const QRegularExpression cifre(QStringLiteral("^[0-9]+$"));
    QString testo;
    // `quanti` is a double and may have a fraction: 2.5 asks for two numbers. With 0 or less the
    // loop does not run.
    for (int i = 1; i <= quanti; ++i) {
        for (;;) {
            const std::optional<QString> r = Dialoghi().input(QStringLiteral("Inserisci elemento N° ") + QString::number(i), titolo, QString());
            if (!r || r->isEmpty())
                return;
            // toInt alone would accept "+7" or " 7" and let the sign or blank into the text, hence
            // the pattern. A number too large for an int gives 0 and fails the range test.
            const int v = r->toInt();
            if (!cifre.match(*r).hasMatch() || v < 1 || v > 90) {
                Avviso(QStringLiteral("Inserire un valore numerico valido"), IconaMessaggio::Errore);
                continue;
            }
            // Numbers are kept in the order typed, and repeats are accepted: 12 then 5 gives " 12
            // 5", with none of the sorting the board does.
            testo += QLatin1Char(' ') + *r;
            break;
        }
    }
    if (testo.isEmpty())
        return; // a count below 1 stores nothing
    QString perche;
    avvisaErrore(AggiungiSerieInFormazione(percorso(), percorsoTemporaneo(), nome, testo, &perche), perche);
    CaricaFormazioni();
    // Adding a series does not change the number or order of the tables, so the noted row is still
    // the same table.
    selezionaTabella(posizione);
}
