/*
 * Shows the board of the 90 numbers for the draw picked on a scroll bar, with the highlighting
 * chosen in the frame beside it. The bar, "Aggiorna" and the highlight frame lead to
 * Command4_Click, which reads a snapshot of the archive, computes the board from it, runs the
 * passes over that board and then redraws. The window works on its own m_tabellone and hands the
 * grid a copy, so those steps must keep their order. The draw in use is also written to the shared
 * Stato, as cursor and draw buffer.
 */
#include "stats10/Dieci.h"
#include "core/ArchivioFile.h"
#include "core/BarraScorrimento.h"
#include "core/Dialoghi.h"
#include "core/Principale.h"
#include "core/Stato.h"
#include "core/Twip.h"
#include "ui/Caratteri.h"
#include "stats10/CorniceEvidenzia.h"
#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace {
const QString Titolo = QStringLiteral("Tabellone Analitico");

constexpr int LarghezzaNumero = 400, LarghezzaBordo = 800;
} // namespace

// Answers the view from its own copy of the board, so a change to Dieci::m_tabellone shows only
// after the next imposta.
class ModelloTabellone : public ModelloAspetto
{
public:
    using ModelloAspetto::ModelloAspetto;
    Tabellone t;
    void imposta(const Tabellone &nuovo) { reimposta([&] { t = nuovo; }); }
    AspettoCella cella(int r, int c) const override { return aspettoCella(t, r, c); }
    int righeDati() const override { return int(t.righe.size()); }
    int colonne() const override { return ColonneTabellone; }
};

// The model is created in the base's initializer and fetched back through model(). The static_cast
// holds because this constructor chose the type; giving the view another model would leave
// m_modello on the old one.
GrigliaTabellone::GrigliaTabellone(QWidget *parent)
    : GrigliaAspetto(new ModelloTabellone, [](int c) {
        // The first and the last column are the board's borders and get the wider measure.
        return c == 0 || c == ColonneTabellone - 1 ? LarghezzaBordo : LarghezzaNumero;
    }, parent)
    , m_modello(static_cast<ModelloTabellone *>(model()))
{
}

void GrigliaTabellone::imposta(const Tabellone &t) { m_modello->imposta(t); }
const Tabellone &GrigliaTabellone::tabellone() const { return m_modello->t; }
int GrigliaTabellone::righe() const { return int(m_modello->t.righe.size()) + 1; }

// The controls must exist before Form_Load, which fills them and starts the first build.
Dieci::Dieci(QWidget *parent)
    : TabelloneEvidenziato(parent)
{
    setObjectName(QStringLiteral("Dieci"));
    costruisci();
    Form_Load();
}

Dieci::~Dieci() = default;

void Dieci::costruisci()
{
    setWindowTitle(Titolo);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);

    Frame1 = new QGroupBox(QStringLiteral("Sfoglia Estrazione :"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(rettangoloTwip(0, 120, 4335, 1095));
    Frame1->setAutoFillBackground(true);
    QPalette pf = Frame1->palette();
    pf.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    Frame1->setPalette(pf);
    auto *barra = new BarraScorrimento(Qt::Horizontal, Frame1);
    // PageUp and PageDown as on every bar of draws; a click on the track moves ten.
    barra->impostaPaginaTastiera(BarraScorrimento::PaginaEstrazioni);
    HScroll2 = barra;
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    HScroll2->setGeometry(rettangoloTwip(240, 480, 1695, 255));
    // Only the bar's change is handled: dragging the thumb rebuilds once, when it is released.
    HScroll2->setTracking(false);
    // A placeholder until ImpostazioniIniziali sets the real number of draws. It also puts the
    // value at 1, from where the jump to the last draw counts as a change.
    HScroll2->setRange(1, 1);
    HScroll2->setPageStep(10);
    Label2 = new QLabel(Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(rettangoloTwip(2160, 480, 1575, 255));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(Caratteri::carattere(font().family(), font().pointSizeF(), true));
    Label2->setAutoFillBackground(true);
    Label2->setStyleSheet(QStringLiteral("QLabel { color: #80FFFF; background: palette(button-text); }"));

    creaEvidenzia(360);

    const QFont verdana = Caratteri::carattere(QStringLiteral("Verdana"), 9.75);
    Command3[2] = new QPushButton(QStringLiteral("Chiudi"), this);
    Command3[2]->setObjectName(QStringLiteral("Command3(2)"));
    Command3[2]->setFont(verdana);
    Command3[2]->setGeometry(rettangoloTwip(120, 5040, 1215, 615));
    Command4 = new QPushButton(QStringLiteral("Aggiorna"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setFont(verdana);
    Command4->setGeometry(rettangoloTwip(1560, 5040, 1215, 615));
    creaInfo(QStringLiteral("Tabellone analitico"));

    MSFlexGrid2 = new GrigliaTabellone(this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    affianca(Frame1, MSFlexGrid2, {Command3[2], Command4, Info});
    AggiornaScreen();

    // Esc is the cancel button's key, in the window and in every control.
    escChiude(true);

    connect(HScroll2, &QScrollBar::valueChanged, this, &Dieci::HScroll2_Change);
    connect(Command4, &QPushButton::clicked, this, &Dieci::Command4_Click);
    connect(Command3[2], &QPushButton::clicked, this, &Dieci::chiudi);
    // The frame's request takes the same full path as the button, so the archive is read again and
    // the board starts without the earlier highlighting.
    connect(Frame3, &CorniceEvidenzia::aggiorna, this, &Dieci::Command4_Click);
}

void Dieci::Form_Load()
{
    legaVoceMenu(QStringLiteral("Dieci"));
    prendiIconaPrincipale();
    ImpostazioniIniziali();
    CaricaPersonali();
}

// Empties the grid, then lets the bar start the build. With 500 draws the value goes from 1 to 500
// and HScroll2_Change runs; with none the range is 1 to 1, the value stays at 1 and the grid keeps
// the empty board.
void Dieci::ImpostazioniIniziali()
{
    MSFlexGrid2->dimensiona(25);
    MSFlexGrid2->imposta(Tabellone());
    // Item 0 of both lists is the heading, for which the frame does not ask for a rebuild.
    Combo1->setCurrentIndex(0);
    Combo3->setCurrentIndex(0);
    const int totale = App().TotaleEstrazioni;
    HScroll2->setRange(1, qMax(1, totale));
    HScroll2->setValue(totale); // its change builds the board of the last draw
}

void Dieci::HScroll2_Change(int valore)
{
    if (valore <= 1)
        return;
    Command4_Click();
}

// Takes the one snapshot that both the board and the passes work from, and puts the picked draw in
// the shared state. If that draw could not be read, the date label is cleared and DatiEstrazione
// keeps its former content, though the cursor has already moved.
void Dieci::leggiSceltaEData()
{
    Stato &s = App();
    const qint32 scelta = HScroll2->value();
    m_istantanea = leggiIstantaneaTabellone(s.PercorsoLotto, scelta);
    s.EstrazioneCorrente = scelta;
    if (m_istantanea.sceltaLetta()) {
        // Draws count from 1 and the list from 0: draw 500 is entry 499.
        const RecordEstrazione &r = m_istantanea.archivio[scelta - 1];
        s.DatiEstrazione = r;
        Label2->setText(QStringLiteral("%1-%2-%3").arg(r.Giorno).arg(r.Mese).arg(r.Anno));
    } else {
        Label2->clear();
    }
}

// The steps inside each ask for a ridisegna of their own, so m_sospeso is held across them and
// dropped just before the closing one. An early return added here would have to clear it.
void Dieci::Command4_Click()
{
    m_sospeso = true;
    leggiSceltaEData();
    VisualizzaTabellone();
    eseguiPassi();
    setWindowTitle(Titolo);
    m_sospeso = false;
    ridisegna();
}

// Replaces the whole board, which drops earlier highlighting, so the passes must come after it.
// The leading :: reaches the free function; the bare name would find this method.
void Dieci::VisualizzaTabellone()
{
    m_tabellone = ::VisualizzaTabellone(m_istantanea);
    lasciaCursore();
    ridisegna();
}

void Dieci::Ultimi()
{
    ::Ultimi(m_tabellone, m_istantanea);
    lasciaCursore();
    ridisegna();
}

// Call it after each walk, since it copies where that walk ended. `ultimaLetta` counts from 1; a
// value outside the archive leaves the draw buffer alone, while the cursor is written in either
// case.
void Dieci::lasciaCursore()
{
    // The walk leaves the shared cursor and draw buffer where it stopped.
    Stato &s = App();
    s.EstrazioneCorrente = m_tabellone.cursore;
    if (m_tabellone.ultimaLetta >= 1 && m_tabellone.ultimaLetta <= m_istantanea.archivio.size())
        s.DatiEstrazione = m_istantanea.archivio[m_tabellone.ultimaLetta - 1];
}

void Dieci::mostraTabella() { MSFlexGrid2->imposta(m_tabellone); }

// Colours the window's own board only; the grid shows it after the next mostraTabella.
void Dieci::evidenzia(Maschera insieme, qint64 colore) { evidenziaCelle(m_tabellone.righe, insieme, colore); }
