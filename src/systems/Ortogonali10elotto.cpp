#include "systems/Ortogonali10elotto.h"
#include "core/Tastiera.h"
#include "systems/Ortogonali10elottoParti.h"
#include "core/FileSicuro.h"
#include "core/TastoEsc.h"
#include "core/Twip.h"
#include "slips/ModelloSchedina.h"
#include "slips/SchedinaSistema.h"
#include "core/Combinatoria.h"
#include "core/Dialoghi.h"
#include "slips/VistaSchedina.h"
#include "core/Loading.h"
#include "core/Principale.h"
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
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>


using namespace ortogonali;

namespace {
// The tabbed control in twips. On a narrow screen it is a little smaller, so that the window with its
// frame fits the main window's area, below a window manager's title bar of 30 pixels too.
QSize schedeTwip() { return schermoStretto() ? QSize(10950, 6390) : QSize(11295, 6975); }
}

Ortogonali10elotto::Ortogonali10elotto(QWidget *parent)
    : FinestraFiglia(Sistemazione::Differita, parent), m_schede(schedeTwip())
{
    setObjectName(QStringLiteral("Ortogonali10elotto"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setAutoFillBackground(true);
    SSTab1->setPalette(QApplication::palette());
    QFont ft(QStringLiteral("Verdana"));
    ft.setPointSizeF(8.25);
    SSTab1->tabBar()->setFont(ft);

    auto *sistemi = new QWidget;
    sistemi->setObjectName(QStringLiteral("Sistemi"));
    auto *sviluppo = new QWidget;
    sviluppo->setObjectName(QStringLiteral("Sviluppo"));
    m_paginaSpoglio = new QWidget;
    m_paginaSpoglio->setObjectName(QStringLiteral("Spoglio"));
    m_paginaSchedina = new QWidget;
    m_paginaSchedina->setObjectName(QStringLiteral("Schedina"));
    SSTab1->addTab(sistemi, QStringLiteral("Sistemi"));
    SSTab1->addTab(sviluppo, QStringLiteral("Sviluppo"));
    SSTab1->addTab(m_paginaSpoglio, QStringLiteral("Spoglio"));
    SSTab1->addTab(m_paginaSchedina, QStringLiteral("Schedina"));

    costruisciSistemi(sistemi);
    costruisciSviluppo(sviluppo);
    costruisciSpoglio(m_paginaSpoglio);
    costruisciSchedina(m_paginaSchedina);

    // One help and one "Chiudi" button per tab.
    const QList<QWidget *> pagine{sistemi, sviluppo, m_paginaSpoglio, m_paginaSchedina};
    for (int i = 0; i < 4; ++i) {
        auto *aiuto = pulsante(QStringLiteral("Command3(%1)").arg(i), QString(), pagine[i], QStringLiteral("Guida in Linea"));
        aiuto->setIcon(MenuExtended::icona(QStringLiteral("help")));
        aiuto->setIconSize(QSize(20, 20));
        auto *chiudi = pulsante(QStringLiteral("Command13(%1)").arg(i), QStringLiteral("Chiudi"), pagine[i],
                                QStringLiteral("Chiudi Finestra"));
        connect(aiuto, &QPushButton::clicked, this, [] {
            if (Finestre().registrato(QStringLiteral("HELP")))
                mostraGuida(QStringLiteral("Sistemi condizionati"));
        });
        connect(chiudi, &QPushButton::clicked, this, &Ortogonali10elotto::chiudi);
        rigaDeiPulsanti({aiuto, chiudi});
        // Bottom right of every tab.
        chiudi->setGeometry(twip(m_schede.width()) - 110, twip(m_schede.height()) - 62, 90, 26);
        aiuto->setGeometry(twip(m_schede.width()) - 150, twip(m_schede.height()) - 62, 32, 26);
        chiudi->raise();
        aiuto->raise();
        if (i == 2)
            m_chiudiSpoglio = chiudi;
    }
    // Esc presses the "Chiudi" of the tab "Spoglio" whichever tab is shown; not while a run has
    // disabled the tabs.
    // Only for the window that holds the focus: several system windows share the main window.
    collegaEsc(this, [this] {
        if (SSTab1->isEnabled())
            m_chiudiSpoglio->click();
    });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) {
        m_schedina->vista()->parentWidget()->setVisible(i == 3); // the slip's picture frame
    });

    // Loading the window.
    ImpostaForm();
    AzzeraGrupeFis();
    AzzeraConePari();
    SSTab1->setCurrentIndex(0);
    Check2[1]->setChecked(true);
    controllaPuntata(1);
}

Ortogonali10elotto::~Ortogonali10elotto() = default;

int Ortogonali10elotto::slot() const
{
    bool ok = false;
    const int s = property("Tag").toString().trimmed().toInt(&ok);
    return ok && s > 0 ? s : 0;
}

void Ortogonali10elotto::ImpostaForm()
{
    SSTab1->move(twip(50), twip(50));
    SSTab1->setFixedSize(twip(m_schede.width()), twip(m_schede.height()));
    m_scelta.deseleziona();
    m_cond.Fisse.fill(0);
    m_cond.CondizioneFisse = m_cond.CondizioneConsecutivi = m_cond.CondizionePariDispari = false;
    App().InterrompiElaborazione = false;
    Label11->clear();
    Label17->clear();
    setFixedSize(twip(m_schede.width() + 180) - 6, twip(m_schede.height() + 580) - 30);

    riempiTabellone(MSFlexGrid1, palette().color(QPalette::Button), true);

    List1->clear();
    {
        QSignalBlocker b(Combo2);
        Combo2->clear();
        Combo2->addItems(Catalogo::ConteggiElementi());
        Combo2->setCurrentIndex(-1);
    }
    Combo2->setCurrentIndex(0);

    Label7->clear();
    Label2->setText(QStringLiteral("0"));
    NotaGiocate->clear();
    NotaGiocate->hide();
    Label8->setText(QStringLiteral("0 %"));
    for (QComboBox *c : Combo3)
        c->hide();
    SSTab1->setCurrentIndex(0);
}

void Ortogonali10elotto::costruisciSpoglio(QWidget *pagina)
{
    // The list of the developed numbers, which the archive scrutiny reads.
    auto *Frame25 = cornice(QStringLiteral("Lista Elementi Sistema"), QStringLiteral("Frame25"), pagina);
    Label3 = etichetta(QStringLiteral("Label3"), QString(), Frame25);
    Label3->setWordWrap(true);
    auto *v = new QVBoxLayout(Frame25);
    v->setContentsMargins(6, 0, 6, 4);
    v->addWidget(Label3);
    // The drawn numbers, the scrutiny and the archive scrutiny.
    m_spoglio = new PaginaSpoglio(this, pagina);
    // Near the foot of the tab, never over the frames above it.
    const int sopra = m_spoglio->fondoCornici() + 6;
    Frame25->setGeometry(8, qMax(twip(m_schede.height()) - 130, sopra), twip(m_schede.width()) - 180, Frame25->sizeHint().height());
}

void Ortogonali10elotto::costruisciSchedina(QWidget *pagina)
{
    // The slip tab reads the development as `Testo` shows it, hand edits included, at every use.
    m_schedina = new SchedinaSistema([this] {
        SviluppoSchedine s;
        // Read line by line when asked: a development can hold millions of columns.
        s.quante = colonneSviluppate().righe();
        s.colonna = [this](int k) {
            const ColonneSviluppate &c = colonneSviluppate();
            // A line that does not conform (or one gone since) reaches the printing as a column of
            // eleven, which it refuses; a line without ">" marks nothing.
            if (k < 1 || k > c.righe())
                return QVector<int>(11, 0);
            const ColonnaLetta colonna = LeggiColonna(c.riga(k - 1).toLatin1());
            if (colonna.esito == ColonnaLetta::NonConforme)
                return QVector<int>(11, 0);
            return colonna.elenco();
        };
        const SceltaNumeri::Verifica v = SceltaNumeri::verificaElementi(Label1->text());
        for (int i = 1; i <= v.QuantitaElementi; ++i)
            s.numeriInGioco.append(v.Elementi[i]);
        s.costo = Label10->text();
        return s;
    }, pagina);
    auto *lay = new QVBoxLayout(pagina);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_schedina);
    connect(m_schedina, &SchedinaSistema::mostraTab, this, [this] { SSTab1->setCurrentIndex(3); });
    connect(m_gioca, &QPushButton::clicked, m_schedina, &SchedinaSistema::GiocaSistema);
}

const ColonneSviluppate &Ortogonali10elotto::colonneSviluppate() const { return Testo->modello()->colonne(); }

QString Ortogonali10elotto::numeriSviluppati() const { return Label3->text(); }

bool Ortogonali10elotto::testoVuoto() const { return Testo->modello()->colonne().vuoto(); }

// ---- Frame ----

void Ortogonali10elotto::sistemaTelaio(QMdiSubWindow *sub)
{
    // A fixed border without maximise button, at the top-left corner of the main window's area.
    incorniciaBloccata(sub, true);
}

// ---- Closing ----

void Ortogonali10elotto::closeEvent(QCloseEvent *e)
{
    if (m_inCorso || (m_spoglio && m_spoglio->inCorso())) {
        // A run in progress ends first; the window stays until it has.
        App().InterrompiElaborazione = true;
        e->ignore();
        return;
    }
    m_schedina->Cancel();
    const int s = slot();
    if (s > 0 && s < App().SistemiLiberi.size())
        App().SistemiLiberi[s] = -1;
    if (!App().FileSviluppo.isEmpty())
        FileSicuro::rimuovi(PercorsoFileLavoro());
    FinestraFiglia::closeEvent(e);
}
