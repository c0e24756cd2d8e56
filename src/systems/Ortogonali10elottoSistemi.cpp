/*
 * Builds the page on which the numbers, the catalogue entry, the conditions and the stake are
 * chosen, and answers its controls. A click on the grid changes m_scelta, whose list and count go
 * to Label1 and Label4; the count moves the hidden Combo2, whose signal refills the catalogue in
 * Combo1, whose own signal retitles the frame. The conditions live in m_cond: the apri methods
 * copy them into a dialog, the Salva methods read the dialog back and recolour the buttons. A
 * change of the numbers resets conditions, so numbers come first and conditions after. While
 * m_inCorso is set, the grid and its clearing button do nothing.
 */
#include "systems/Ortogonali10elotto.h"
#include "systems/Ortogonali10elottoParti.h"
#include "core/Tastiera.h"
#include "core/Twip.h"
#include "slips/ModelloSchedina.h"
#include "slips/SchedinaSistema.h"
#include "core/Combinatoria.h"
#include "core/Dialoghi.h"
#include "slips/VistaSchedina.h"
#include "core/Loading.h"
#include "core/MenuExtended.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "systems/Catalogo.h"
#include "systems/Costi.h"
#include "systems/FileSistema.h"
#include "systems/FiltroDialoghi.h"
#include "systems/ListaSviluppo.h"
#include "systems/SpoglioFinestre.h"
#include "systems/Sviluppo.h"
#include "systems/SviluppoModel.h"
#include "ui/Collegamenti.h"
#include "ui/GrigliaFissa.h"
#include "ui/StampaQt.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>


// The tab "Sistemi": the choice of numbers, the catalogue and the conditions.

using namespace ortogonali;

void Ortogonali10elotto::costruisciSistemi(QWidget *pagina)
{
    // On a narrow screen the tab is lower: the grid's rows and the margins are a little tighter, and
    // the instructions below the grid go on down beside the row of "Chiudi", so that they still show whole.
    const bool stretto = schermoStretto();
    auto *griglia = new QGridLayout(pagina);
    griglia->setContentsMargins(6, stretto ? 4 : 6, 6, stretto ? 6 : 40);
    griglia->setHorizontalSpacing(6);
    griglia->setVerticalSpacing(stretto ? 3 : 4);

    // Frame "Pronostico": the grid of the 90 numbers.
    auto *Frame4 = cornice(QStringLiteral("Pronostico"), QStringLiteral("Frame4"), pagina);
    // Ten rows by eleven columns make 110 cells, 20 more than there are numbers. Which cell
    // belongs to which number is known only to SceltaNumeri, so no position is worked out here.
    MSFlexGrid1 = grigliaFissa(10, 11, Frame4, QStringLiteral("MSFlexGrid1"));
    const int lato = 27, alto = stretto ? 21 : 23;
    for (int c = 0; c < 11; ++c)
        MSFlexGrid1->setColumnWidth(c, lato);
    for (int r = 0; r < 10; ++r)
        MSFlexGrid1->setRowHeight(r, alto);
    // The size follows from the cells plus two pixels: 11 * 27 + 2 = 299 wide, and 232 high with
    // rows of 23 or 212 with rows of 21. A change of the cell sizes needs no other change here.
    MSFlexGrid1->setFixedSize(11 * lato + 2, 10 * alto + 2);
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, &Ortogonali10elotto::clicGriglia);
    // The keyboard ends in the same method as the mouse, so the check on a run in progress and the
    // limit on the numbers hold for both.
    numeriDaTastiera(MSFlexGrid1, [this](int r, int c) { clicGriglia(r, c); });
    Command2 = pulsante(QStringLiteral("Command2"), QStringLiteral("Deseleziona"), Frame4);
    connect(Command2, &QPushButton::clicked, this, &Ortogonali10elotto::Deseleziona);
    auto *Frame8 = cornice(QStringLiteral("In Gioco"), QStringLiteral("Frame8"), Frame4);
    Label4 = etichetta(QStringLiteral("Label4"), QStringLiteral("0"), Frame8);
    auto *Frame44 = cornice(QStringLiteral("Par/Dis"), QStringLiteral("Frame44"), Frame4);
    Label21 = etichetta(QStringLiteral("Label21"), QStringLiteral("0 - 0"), Frame44);
    for (auto [f, l] : {std::pair{Frame8, Label4}, std::pair{Frame44, Label21}}) {
        auto *v = new QVBoxLayout(f);
        v->setContentsMargins(4, 0, 4, 2);
        l->setAlignment(Qt::AlignCenter);
        QFont fb = l->font();
        fb.setBold(true);
        l->setFont(fb);
        v->addWidget(l);
    }
    auto *v4 = new QVBoxLayout(Frame4);
    v4->setContentsMargins(twip(300) - 8, 4, 6, 6);
    v4->addWidget(MSFlexGrid1);
    auto *basso = new QHBoxLayout;
    basso->addWidget(Command2);
    basso->addStretch();
    basso->addWidget(Frame44);
    basso->addWidget(Frame8);
    v4->addLayout(basso);
    // The frame takes rows 0 to 3 of the first column, beside the list, the catalogue, the
    // integral count and the row of conditions and stake.
    griglia->addWidget(Frame4, 0, 0, 4, 1);

    // List, catalogue, integral count.
    auto *Frame3 = cornice(QStringLiteral("Lista Elementi Sistema"), QStringLiteral("Frame3"), pagina);
    Label1 = etichetta(QStringLiteral("Label1"), QString(), Frame3);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setMinimumHeight(40);
    auto *v3 = new QVBoxLayout(Frame3);
    v3->setContentsMargins(6, 2, 6, 4);
    v3->addWidget(Label1);
    griglia->addWidget(Frame3, 0, 1, 1, 2);

    Frame2 = cornice(QStringLiteral("Sistemi disponibili con 11 numeri"), QStringLiteral("Frame2"), pagina);
    Combo1 = new QComboBox(Frame2);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Yellow on black closed and open, and as wide as its longest entry. In the open list the current
    // entry is black on yellow, as the mouse or the arrows move it: the list draws its entries as list
    // items (a combo box's own menu-like entries ignore the list's selection colours).
    Combo1->setItemDelegate(new QStyledItemDelegate(Combo1));
    Combo1->setStyleSheet(QStringLiteral("QComboBox, QComboBox QAbstractItemView { color: rgb(255,255,0); background-color: black; }"
                                         "QComboBox:focus { background-color: rgb(0,0,160); }"
                                         "QComboBox QAbstractItemView { selection-color: black;"
                                         " selection-background-color: rgb(255,255,0); }"));
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QFont fc(QStringLiteral("MS Sans Serif"));
    fc.setPointSizeF(9.75);
    Combo1->setFont(fc);
    auto *v2 = new QVBoxLayout(Frame2);
    v2->setContentsMargins(6, 2, 6, 4);
    v2->addWidget(Combo1);
    griglia->addWidget(Frame2, 1, 1, 1, 2);
    // The element count lives in a frame that is never shown.
    auto *Frame7 = cornice(QStringLiteral("Elementi :"), QStringLiteral("Frame7"), pagina);
    Combo2 = new QComboBox(Frame7);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Frame7->hide();
    // Entry i of Combo2 stands for 11 + i numbers, as impostaLabel4 relies on. The user can't
    // reach this box; its index is moved by code alone, and this signal is what keeps the
    // catalogue in step with it.
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { aggiornaCatalogo(); });
    // The title is worked out from Combo2 but is refreshed by a change of Combo1. That is why
    // aggiornaCatalogo takes care to let one change of index through after each refill.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
        Frame2->setTitle(Catalogo::DidascaliaCatalogo(int(SceltaNumeri::valore(Combo2->currentText()))));
    });

    auto *riga2 = new QHBoxLayout;
    Label13_1 = cornicetta(riga2, QStringLiteral("Combinazioni Integrali"), QStringLiteral("Frame23(1)"),
                           QStringLiteral("Label13(1)"), QStringLiteral("0"), pagina);
    Command4 = pulsante(QStringLiteral("Command4"), QStringLiteral("Elabora"), pagina, QStringLiteral("Elabora Sistema"));
    Command4->setMinimumHeight(stretto ? 30 : 36);
    connect(Command4, &QPushButton::clicked, this, &Ortogonali10elotto::Elabora);
    riga2->addWidget(Command4);
    griglia->addLayout(riga2, 2, 1, 1, 2);

    // Conditions.
    auto *Frame1 = cornice(QStringLiteral("Condizioni"), QStringLiteral("Frame1"), pagina);
    Command15 = pulsante(QStringLiteral("Command15"), QStringLiteral("Fisse"), Frame1);
    Command24 = pulsante(QStringLiteral("Command24"), QStringLiteral("Gruppi"), Frame1);
    Command16 = pulsante(QStringLiteral("Command16"), QStringLiteral("Pari/Dispari"), Frame1);
    Command17 = pulsante(QStringLiteral("Command17"), QStringLiteral("Consecutivi"), Frame1);
    Command1 = pulsante(QStringLiteral("Command1"), QStringLiteral("Annulla Condizioni"), Frame1,
                        QStringLiteral("Annulla Condizioni Attive"));
    auto *g1 = new QGridLayout(Frame1);
    g1->setContentsMargins(6, 2, 6, 4);
    g1->addWidget(Command15, 0, 0);
    g1->addWidget(Command24, 0, 1);
    g1->addWidget(Command16, 1, 0);
    g1->addWidget(Command17, 1, 1);
    g1->addWidget(Command1, 2, 0, 1, 2);
    connect(Command15, &QPushButton::clicked, this, &Ortogonali10elotto::apriFisse);
    connect(Command24, &QPushButton::clicked, this, &Ortogonali10elotto::apriGruppi);
    connect(Command16, &QPushButton::clicked, this, &Ortogonali10elotto::apriPariDispari);
    connect(Command17, &QPushButton::clicked, this, &Ortogonali10elotto::apriConsecutivi);
    // The order matters: AzzeraConePari changes the conditions without touching the buttons, and
    // AzzeraGrupeFis then recolours all four. The other way round, two buttons could keep a stale
    // colour.
    connect(Command1, &QPushButton::clicked, this, [this] {
        AzzeraConePari();
        AzzeraGrupeFis();
    });
    griglia->addWidget(Frame1, 3, 1);

    // Stake per column.
    auto *Frame26 = cornice(QStringLiteral("Imposta costo colonna"), QStringLiteral("Frame26"), pagina);
    auto *g26 = new QGridLayout(Frame26);
    g26->setContentsMargins(6, 2, 6, 4);
    // Six boxes in two rows of three: box 4 goes to row 4 / 3 = 1, column 4 % 3 = 1.
    for (int i = 0; i < 6; ++i) {
        Check2[i] = new QCheckBox(QString::fromLatin1(Costi::DidascaliePuntata[i]), Frame26);
        Check2[i]->setObjectName(QStringLiteral("Check2(%1)").arg(i));
        g26->addWidget(Check2[i], i / 3, i % 3);
        // The signal is clicked and not toggled: controllaPuntata puts a refused box back with
        // setChecked, which emits toggled but not clicked, so the handler isn't entered again
        // through the signal.
        connect(Check2[i], &QCheckBox::clicked, this, [this, i] { controllaPuntata(i); });
    }
    auto *Frame27 = cornice(QStringLiteral("Totale colonna:"), QStringLiteral("Frame27"), Frame26);
    Label18 = etichetta(QStringLiteral("Label18"), QString(), Frame27);
    Label18->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *Label22 = etichetta(QStringLiteral("Label22"), QStringLiteral("€"), Frame27);
    auto *h27 = new QHBoxLayout(Frame27);
    h27->setContentsMargins(6, 0, 6, 2);
    h27->addWidget(Label18, 1);
    h27->addWidget(Label22);
    g26->addWidget(Frame27, 2, 0, 1, 3);
    griglia->addWidget(Frame26, 3, 2);

    // Run state and the instruction text.
    auto *stato = new QHBoxLayout;
    Label11 = etichetta(QStringLiteral("Label11"), QString(), pagina);
    Label19 = etichetta(QStringLiteral("Label19"), QStringLiteral("Colonne:"), pagina);
    Label20 = etichetta(QStringLiteral("Label20"), QString(), pagina);
    // The live count and its caption stay hidden until a run starts; AzzeraVariabili shows them,
    // and a finished run or the next click on the grid hides them again.
    Label19->hide();
    Label20->hide();
    stato->addWidget(Label11);
    stato->addStretch();
    stato->addWidget(Label19);
    stato->addSpacing(6);
    stato->addWidget(Label20);
    griglia->addLayout(stato, 4, 1, 1, 2);
    auto *Label23 = etichetta(QStringLiteral("Label23"), TestoLabel23, pagina);
    Label23->setWordWrap(true);
    QFont f23 = Label23->font();
    f23.setPointSizeF(f23.pointSizeF() - 1);
    Label23->setFont(f23);
    // The instructions take the width of the grid above them, not a width of their own.
    Label23->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (stretto) {
        // The row of "Chiudi" stays free on the right.
        griglia->addItem(new QSpacerItem(0, 30, QSizePolicy::Minimum, QSizePolicy::Fixed), 6, 1, 1, 2);
        Label23->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // On a narrow screen the text covers rows 4 to 6, so it also runs beside the spacer placed in
    // row 6; otherwise it stops at row 5.
    griglia->addWidget(Label23, 4, 0, stretto ? 3 : 2, 1);
    // Row 5 takes up the spare height, so the frames above keep their natural size when the page
    // is taller than they need.
    griglia->setRowStretch(5, 1);
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(2, 1);
}

// ---- Choice of numbers ----

void Ortogonali10elotto::coloraCella(int numero, bool scelto)
{
    // A number without an item in the table is passed over, so the caller needn't check the cell
    // first.
    if (QTableWidgetItem *it = MSFlexGrid1->item(SceltaNumeri::rigaDi(numero), SceltaNumeri::colonnaDi(numero)))
        it->setBackground(scelto ? Verde : Bianco);
}

// One click can stand for several numbers. Each is switched by itself: a chosen one is taken out,
// a free one is put in, so a click on a mixed set turns it round instead of making it uniform.
void Ortogonali10elotto::clicGriglia(int riga, int colonna)
{
    if (m_inCorso)
        return;
    // Painting is held back until the whole click is worked through. Both ways out of the loop
    // must switch it on again, or the grid would stay frozen.
    MSFlexGrid1->setUpdatesEnabled(false);
    // The conditions refer to the numbers chosen so far, so they are reset before the choice
    // changes. The buttons take their final colours in OrdinaElementi, which calls AzzeraGrupeFis
    // again after both resets.
    AzzeraGrupeFis();
    AzzeraConePari();
    Label19->hide();
    Label20->hide();
    for (int n : SceltaNumeri::numeriDelClic(riga, colonna)) {
        switch (m_scelta.alterna(n)) {
        case SceltaNumeri::Esito::Tolto:
            coloraCella(n, false);
            // Zero marks an empty place in Fisse; apriFisse skips such places when it lists the
            // fixed numbers.
            for (int &f : m_cond.Fisse)
                if (f == n)
                    f = 0;
            Label1->setText(m_scelta.lista());
            impostaLabel4(QString::number(m_scelta.quantita()));
            break;
        case SceltaNumeri::Esito::Scelto:
            coloraCella(n, true);
            Label1->setText(m_scelta.lista());
            impostaLabel4(QString::number(m_scelta.quantita()));
            break;
        // The first refusal ends the click: the numbers switched before it stay switched, the rest
        // are not tried. The choice is still sorted, so list, counts and colours agree with what
        // was accepted.
        case SceltaNumeri::Esito::Rifiutato:
            Avviso(QStringLiteral("Inserire massimo 30 elementi"));
            MSFlexGrid1->setUpdatesEnabled(true);
            OrdinaElementi();
            return;
        }
    }
    OrdinaElementi();
    MSFlexGrid1->setUpdatesEnabled(true);
}

// Brings what is shown into line with m_scelta after a change. The count is read from Label4 and
// not from m_scelta, so the caller must have set Label4 already; otherwise the integral
// combinations would be those of the earlier count.
void Ortogonali10elotto::OrdinaElementi()
{
    AzzeraGrupeFis();
    // The limits are applied while the value is still 64 bits wide, so the conversion to int can't
    // overflow: -3 would become 0 and 1000 would become 255.
    const int n = int(qBound(qint64(0), SceltaNumeri::valore(Label4->text()), qint64(255)));
    m_nOrdinato = n;
    Label13_1->setText(SceltaNumeri::combinazioniIntegrali(n));
    m_scelta.ordina();
    Label1->setText(m_scelta.lista());
    impostaLabel4(QString::number(m_scelta.quantita()));
    Label21->setText(m_scelta.pariDispari());
}

// Writes the empty state straight into the labels instead of going through OrdinaElementi, since
// there is nothing to sort or count.
void Ortogonali10elotto::Deseleziona()
{
    if (m_inCorso)
        return;
    MSFlexGrid1->setUpdatesEnabled(false);
    m_scelta.deseleziona();
    for (int n = 1; n <= 90; ++n)
        coloraCella(n, false);
    Label1->clear();
    // A count of 0 is below 11, so impostaLabel4 changes the label alone and the catalogue goes on
    // showing the last valid count.
    impostaLabel4(QStringLiteral("0"));
    Label21->setText(QStringLiteral("0 - 0"));
    AzzeraGrupeFis();
    Label13_1->setText(QStringLiteral("0"));
    MSFlexGrid1->setUpdatesEnabled(true);
}

// Label4 is the place where the window keeps its count, and changes to it pass through here so
// that Combo2 follows.
void Ortogonali10elotto::impostaLabel4(const QString &testo)
{
    // Only a real change of the count moves the element count (and so refills the catalogue).
    if (Label4->text() == testo)
        return;
    Label4->setText(testo);
    // From 11 to 30 the index is the count less 11: 11 gives 0, 15 gives 4, 30 gives 19. Above 30
    // the last entry is taken. Below 11 Combo2 isn't moved, as no entry stands for so few numbers.
    const qint64 v = SceltaNumeri::valore(testo);
    if (v > 30)
        Combo2->setCurrentIndex(Combo2->count() - 1);
    else if (v >= 11)
        Combo2->setCurrentIndex(int(v - 11));
}

// Refills the catalogue for the count in Combo2 and ends with its first entry selected. It runs
// from the signal of Combo2, so a catalogue entry chosen before a change of count is lost.
void Ortogonali10elotto::aggiornaCatalogo()
{
    const int n = int(SceltaNumeri::valore(Combo2->currentText()));
    {
        // A combo box selects its first entry by itself when entries are added to an empty one.
        // With the signals blocked, neither that nor the clearing reaches the handler that sets
        // the title.
        QSignalBlocker b(Combo1);
        Combo1->clear();
        Combo1->addItems(Catalogo::VociCatalogo(n));
        // Back to no selection, so that the step to entry 0 below is a real change. Without it the
        // index would be 0 already, no signal would go out and the title would keep the old count.
        Combo1->setCurrentIndex(-1);
    }
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
}

// ---- Conditions ----

void Ortogonali10elotto::coloraPulsante(QPushButton *b, bool attiva)
{
    // The property records the state beside the colour. An empty style sheet gives the button back
    // its normal look.
    b->setProperty("attiva", attiva);
    b->setStyleSheet(attiva ? QStringLiteral("QPushButton { background-color: rgb(0,192,0); }") : QString());
}

// The colours derive from the four flags of m_cond alone, so this has to follow every change to
// them.
void Ortogonali10elotto::aggiornaColoriCondizioni()
{
    coloraPulsante(Command15, m_cond.CondizioneFisse);
    coloraPulsante(Command16, m_cond.CondizionePariDispari);
    coloraPulsante(Command17, m_cond.CondizioneConsecutivi);
    coloraPulsante(Command24, m_cond.CondizioneGruppi);
}

void Ortogonali10elotto::AzzeraGrupeFis()
{
    m_cond.AzzeraGrupeFis();
    aggiornaColoriCondizioni();
}

// Leaves the buttons as they are. Callers rely on a later AzzeraGrupeFis, direct or through
// OrdinaElementi, to show the change.
void Ortogonali10elotto::AzzeraConePari() { m_cond.AzzeraConePari(); }

// The common gate of the condition dialogs: there must be a list, and at least 11 numbers in it.
// It tells the user the reason itself, so the callers just return.
bool Ortogonali10elotto::controlliCondizioni()
{
    if (Label1->text().isEmpty()) {
        Avviso(QStringLiteral("Inserire Pronostico"));
        return false;
    }
    if (SceltaNumeri::valore(Label4->text()) < 11) {
        Avviso(MessaggiSviluppo::PochiElementi);
        return false;
    }
    return true;
}

// Gives the checked numbers for the dialogs that list them, or nothing after a warning already
// shown. The list is read again from the text of Label1, and the checked form goes back to the
// window, so dialog and window show the same numbers.
std::optional<SceltaNumeri::Verifica> Ortogonali10elotto::numeriPerCondizione()
{
    if (!controlliCondizioni())
        return std::nullopt;
    const SceltaNumeri::Verifica v = SceltaNumeri::verificaElementi(Label1->text());
    if (v.ElementiNonConformi) {
        Avviso(MessaggiSviluppo::NonConformi);
        return std::nullopt;
    }
    Label1->setText(v.lista);
    impostaLabel4(QString::number(v.QuantitaElementi));
    return v;
}

// The elements count from 1, and the bound of 90 keeps the index within the numbers of the game.
// The reset comes first, so a dialog opened before doesn't list its numbers twice.
void Ortogonali10elotto::elencaNumeri(FiltroListe *d, const SceltaNumeri::Verifica &v)
{
    d->reimposta();
    for (int i = 1; i <= qMin(v.QuantitaElementi, 90); ++i)
        d->List1->addItem(QString::number(v.Elementi[i]));
}

// Fills the dialog from m_cond and waits in exec. What the user changes there reaches m_cond
// through SalvaPresenze, not on the return from this method.
void Ortogonali10elotto::apriFisse()
{
    const std::optional<SceltaNumeri::Verifica> v = numeriPerCondizione();
    if (!v)
        return;
    FiltroPresenzeSuper10 *d = dialogoPresenze(slot());
    if (!d)
        return;
    elencaNumeri(d, *v);
    if (!m_cond.CondizioneFisse) {
        d->Check1->setChecked(false);
        coloraPulsante(Command15, false);
        // With the condition off, leftover numbers are wiped as well, so they don't come back when
        // it is next switched on.
        m_cond.Fisse.fill(0);
        d->List2->clear();
    } else {
        d->Check1->setChecked(true);
        coloraPulsante(Command15, true);
        for (int i = 1; i <= 90; ++i)
            if (m_cond.Fisse[i] != 0)
                d->List2->addItem(QString::number(m_cond.Fisse[i]));
    }
    d->exec();
}

void Ortogonali10elotto::apriPariDispari() { apriConteggi(true); }
void Ortogonali10elotto::apriConsecutivi() { apriConteggi(false); }

void Ortogonali10elotto::apriConteggi(bool pariDispari)
{
    // The even-count and consecutive-pair dialogs show the same way: the switch and the admitted
    // counts of the window's conditions, then the dialog waits.
    if (!controlliCondizioni())
        return;
    // The two dialogs have different types; the cast to their common base gives both branches of
    // the choice one type.
    FiltroListe *d = pariDispari ? static_cast<FiltroListe *>(dialogoPariDispari(slot())) : dialogoConsecutivi(slot());
    if (!d)
        return;
    const bool attiva = pariDispari ? m_cond.CondizionePariDispari : m_cond.CondizioneConsecutivi;
    const bool *ammessi = pariDispari ? m_cond.PariDispariAmmessi.data() : m_cond.ConsecutiviAmmessi.data();
    // A column of ten numbers holds 0 to 10 even ones, but at most 9 consecutive pairs: 1 to 10 in
    // a row makes 1-2, 2-3 and so on up to 9-10.
    const int ultimo = pariDispari ? 10 : 9;
    coloraPulsante(pariDispari ? Command16 : Command17, attiva);
    d->reimposta();
    d->Check1->setChecked(attiva);
    d->List1->setCurrentRow(0);
    // Row i of List1 stands for the count i, the same index as in the array of admitted counts.
    // The text is copied from that row, so both lists of the dialog word a count alike.
    for (int i = 0; i <= ultimo; ++i)
        if (ammessi[i] && d->List1->item(i))
            d->List2->addItem(d->List1->item(i)->text());
    d->exec();
}

void Ortogonali10elotto::apriGruppi()
{
    const std::optional<SceltaNumeri::Verifica> v = numeriPerCondizione();
    if (!v)
        return;
    FiltroGruppi10 *d = dialogoGruppi(slot());
    if (!d)
        return;
    elencaNumeri(d, *v);
    // Groups count from 1. Row g - 1 of the four lists describes group g: its name, numbers,
    // minimum and maximum. They must grow together, as SalvaGruppi reads them back as parallel
    // lists.
    for (int g = 1; g <= qMin(m_cond.QuantitaGruppi, MassimoGruppi); ++g) {
        d->List3->addItem(QStringLiteral("Gruppo_") + QString::number(g));
        d->Gruppo1[0]->addItem(m_cond.DefinizioneGruppo[g]);
        d->Gruppo1[1]->addItem(QString::number(m_cond.MinGruppo[g]));
        d->Gruppo1[2]->addItem(QString::number(m_cond.MaxGruppo[g]));
    }
    d->Check1->setChecked(m_cond.CondizioneGruppi);
    coloraPulsante(Command24, m_cond.CondizioneGruppi);
    d->setWindowTitle(QStringLiteral("Gruppi  ") + property("Tag").toString());
    d->exec();
}

// The way back from the dialog that apriFisse filled: it is found again by the same slot, and its
// second list and switch go into m_cond.
void Ortogonali10elotto::SalvaPresenze()
{
    FiltroPresenzeSuper10 *d = dialogoPresenze(slot());
    if (!d)
        return;
    m_cond.SalvaPresenze(d->voci(d->List2), d->Check1->isChecked());
    aggiornaColoriCondizioni();
}

void Ortogonali10elotto::SalvaPariDispari() { salvaConteggi(dialogoPariDispari(slot()), &StatoCondizioni::SalvaPariDispari); }
void Ortogonali10elotto::SalvaConsecutivi() { salvaConteggi(dialogoConsecutivi(slot()), &StatoCondizioni::SalvaConsecutivi); }

// Both count dialogs are saved alike; just the method of StatoCondizioni differs and comes in as a
// member pointer. The callers pass the dialog unchecked, so the null test belongs here.
void Ortogonali10elotto::salvaConteggi(FiltroListe *d, SalvaConteggi salva)
{
    if (!d)
        return;
    (m_cond.*salva)(d->voci(d->List2), d->voci(d->List1), d->Check1->isChecked());
    aggiornaColoriCondizioni();
}

void Ortogonali10elotto::SalvaGruppi()
{
    FiltroGruppi10 *d = dialogoGruppi(slot());
    if (!d)
        return;
    // The arguments 0, 1 and 2 are the numbers, minimum and maximum, in the order in which
    // apriGruppi fills them.
    m_cond.SalvaGruppi(d->List3->count(), d->vociGruppo(0), d->vociGruppo(1), d->vociGruppo(2),
                       d->Check1->isChecked());
    aggiornaColoriCondizioni();
    // This dialog is closed from here, after its lists have been read; the other Salva methods
    // leave theirs open.
    d->accept();
}
