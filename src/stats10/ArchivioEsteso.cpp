#include "stats10/ArchivioEsteso.h"
#include "core/ArchivioFile.h"
#include "core/BarraScorrimento.h"
#include "core/Dialoghi.h"
#include "core/Principale.h"
#include "core/Stato.h"
#include "core/TastoEsc.h"
#include "core/Twip.h"
#include "ui/Caratteri.h"
#include "stats10/CorniceEvidenzia.h"
#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

constexpr int LarghezzaNumero = 380, LarghezzaBordo = 800;
} // namespace

class ModelloTabellaAnno : public ModelloAspetto
{
public:
    using ModelloAspetto::ModelloAspetto;
    TabellaAnno t;
    void imposta(const TabellaAnno &nuova) { reimposta([&] { t = nuova; }); }
    AspettoCella cella(int r, int c) const override
    {
        const AspettoCellaAnno a = aspettoCella(t, r, c);
        AspettoCella out;
        out.testo = a.testo;
        out.sfondo = a.sfondo;
        out.inchiostro = a.inchiostro;
        return out;
    }
    int righeDati() const override { return righeGriglia(t) - 1; }
    int colonne() const override { return ColonneTabellaAnno; }
};

GrigliaAnno::GrigliaAnno(QWidget *parent)
    : GrigliaAspetto(new ModelloTabellaAnno, [](int c) {
        return c >= 1 && c <= 20 ? LarghezzaNumero : LarghezzaBordo;
    }, parent)
    , m_modello(static_cast<ModelloTabellaAnno *>(model()))
{
    setFont(Caratteri::carattere(QStringLiteral("Arial Unicode MS"), 9));
}

void GrigliaAnno::imposta(const TabellaAnno &t) { m_modello->imposta(t); }
const TabellaAnno &GrigliaAnno::tabella() const { return m_modello->t; }
int GrigliaAnno::righe() const { return righeGriglia(m_modello->t); }

ArchivioEsteso::ArchivioEsteso(QWidget *parent)
    : TabelloneEvidenziato(parent)
{
    setObjectName(QStringLiteral("ArchivioEsteso"));
    costruisci();
    Form_Load();
}

ArchivioEsteso::~ArchivioEsteso() = default;

void ArchivioEsteso::costruisci()
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);

    Frame2 = new QGroupBox(QStringLiteral("Sfoglia Anni :"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(rettangoloTwip(0, 120, 4335, 1095));
    Frame2->setFont(Caratteri::carattere(QStringLiteral("Arial Unicode MS"), 9.75, true));
    Frame2->setAutoFillBackground(true);
    QPalette pf = Frame2->palette();
    pf.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    Frame2->setPalette(pf);
    HScroll1 = new BarraScorrimento(Qt::Horizontal, Frame2);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setGeometry(rettangoloTwip(240, 480, 1935, 255));
    // Dragging the thumb rebuilds once, when it is released.
    HScroll1->setTracking(false);
    HScroll1->setRange(1, 1);
    Label1 = new QLabel(Frame2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(rettangoloTwip(2280, 480, 1575, 255));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(Caratteri::carattere(QStringLiteral("Arial Unicode MS"), 9, true));
    Label1->setAutoFillBackground(true);
    Label1->setStyleSheet(QStringLiteral("QLabel { color: #80FFFF; background: palette(button-text); }"));

    creaEvidenzia(240);

    const QFont verdana = Caratteri::carattere(QStringLiteral("Verdana"), 9.75);
    const char *testi[2] = {"Aggiorna", "Chiudi"};
    const int sinistra[2] = {1560, 120};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(QLatin1String(testi[i]), this);
        b->setObjectName(QStringLiteral("Command3(%1)").arg(i));
        b->setFont(verdana);
        b->setGeometry(rettangoloTwip(sinistra[i], 5040, 1215, 615));
        b->setStyleSheet(QStringLiteral("QPushButton { background: #C0C0C0; }"));
        b->setAttribute(Qt::WA_Hover);
        Command3[size_t(i)] = b;
    }
    creaInfo(QStringLiteral("Archivio esteso"));
    Info->setStyleSheet(QStringLiteral("QPushButton { background: #C0C0C0; }"));

    MSFlexGrid1 = new GrigliaAnno(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    affianca(Frame2, MSFlexGrid1, {Command3[1], Command3[0], Info});
    AggiornaScreen();

    for (QWidget *w : {static_cast<QWidget *>(Command3[0]), static_cast<QWidget *>(Command3[1])})
        w->installEventFilter(this);

    connect(HScroll1, &QScrollBar::valueChanged, this, &ArchivioEsteso::HScroll1_Change);
    connect(Command3[0], &QPushButton::clicked, this, &ArchivioEsteso::Aggiorna);
    connect(Command3[1], &QPushButton::clicked, this, &ArchivioEsteso::chiudi);
    collegaEsc(this, [this] { Command3[1]->click(); }); // Esc presses "Chiudi"
    connect(Frame3, &CorniceEvidenzia::aggiorna, this, &ArchivioEsteso::Aggiorna);
}

void ArchivioEsteso::Form_Load()
{
    legaVoceMenu(QStringLiteral("ArchivioEsteso"));
    Caricato = false;
    prendiIconaPrincipale();
    ImpostazioniIniziali();
    CaricaTabelloneAnno();
    CaricaPersonali();
    setWindowTitle(titolo());
    Caricato = true;
}

QString ArchivioEsteso::titolo() const
{
    return QStringLiteral("Archivio esteso relativo all'anno ") + (m_tabella.anno ? QString::number(m_tabella.anno) : QString());
}

void ArchivioEsteso::ImpostazioniIniziali()
{
    HScroll1->setMinimum(1);
    CaricaAnni();
    HScroll1->setValue(HScroll1->maximum());
    HScroll1_Change(HScroll1->value()); // the date even when the bar did not move
    MSFlexGrid1->dimensiona(25);
    MSFlexGrid1->imposta(TabellaAnno());
    Combo1->clear();
    Combo1->addItems(vociElementi());
    Combo1->setCurrentIndex(0);
    Combo3->setCurrentIndex(0);
}

void ArchivioEsteso::CaricaAnni()
{
    // The whole archive once, only here: each table then reads its own year.
    Stato &s = App();
    m_anni = ::CaricaAnni(ArchivioFile::leggiIntervallo(s.PercorsoLotto, 1, s.TotaleEstrazioni));
    HScroll1->setMaximum(qMax(1, int(m_anni.size())));
}

void ArchivioEsteso::posizionaCursore()
{
    const int slot = HScroll1->value() - 1;
    if (slot < 0 || slot >= m_anni.size())
        return;
    Stato &s = App();
    s.EstrazioneCorrente = m_anni[slot];
    RecordEstrazione r;
    if (ArchivioFile::leggiEstrazione(s.PercorsoLotto, m_anni[slot], r)) {
        s.DatiEstrazione = r;
        Label1->setText(QStringLiteral("%1-%2-%3").arg(r.Giorno).arg(r.Mese).arg(r.Anno));
    }
}

void ArchivioEsteso::HScroll1_Change(int valore)
{
    const int slot = valore - 1;
    if (slot < 0 || slot >= m_anni.size() || m_anni[slot] < 1)
        return;
    posizionaCursore();
    if (Caricato)
        Aggiorna();
}

void ArchivioEsteso::CaricaTabelloneAnno()
{
    Stato &s = App();
    const IntervalloAnno anno = intervalloAnno(m_anni, HScroll1->value() - 1, s.TotaleEstrazioni);
    m_tabella = ::CaricaTabelloneAnno(s.PercorsoLotto, anno);
    // The builder leaves the cursor on the record after the year's last one.
    if (anno.valido())
        s.EstrazioneCorrente = anno.a + 1;
    ridisegna();
}

void ArchivioEsteso::Aggiorna()
{
    CaricaTabelloneAnno();
    m_sospeso = true;
    eseguiPassi();
    m_sospeso = false;
    ridisegna();
    posizionaCursore();
    setWindowTitle(titolo());
}

void ArchivioEsteso::Ultimi()
{
    ::Ultimi(m_tabella);
    ridisegna();
}

void ArchivioEsteso::mostraTabella() { MSFlexGrid1->imposta(m_tabella); }

void ArchivioEsteso::evidenzia(Maschera insieme, qint64 colore) { evidenziaCelle(m_tabella.righe, insieme, colore); }

bool ArchivioEsteso::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Enter || e->type() == QEvent::HoverEnter) {
        if (o == Command3[0])
            Command3[0]->setToolTip(QStringLiteral("Aggiorna Archivio"));
        else if (o == Command3[1])
            Command3[1]->setToolTip(QStringLiteral("Chiudi Finestra"));
    }
    return FinestraFiglia::eventFilter(o, e);
}
