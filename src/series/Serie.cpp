#include "series/Serie.h"
#include "core/TastoEsc.h"
#include "core/Twip.h"
#include "core/Dialoghi.h"
#include "core/Principale.h"
#include "core/MenuExtended.h"
#include "core/RegistroFinestre.h"
#include "core/SerieCorrente.h"
#include "core/Stato.h"
#include "series/Chiamate.h"
#include "series/Ricerca2.h"
#include "series/SerieFile.h"
#include "core/Appunti.h"
#include "ui/Caratteri.h"
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
const QString RigaVuota = QStringLiteral("  Non sono presenti Serie in Archivio ");

}

QPushButton *Serie::pulsante(QWidget *contenitore, const QString &nome, const QString &testo, const QString &suggerimento,
                             int x, int y, int l, int a)
{
    auto *b = new QPushButton(testo, contenitore);
    b->setObjectName(nome);
    b->setToolTip(suggerimento);
    b->setGeometry(twip(x), twip(y), twip(l), twip(a));
    b->setFont(Caratteri::dellApplicazione(QStringLiteral("Verdana"), 9.75));
    return b;
}

Serie::Serie(QWidget *parent)
    : FinestraFiglia(Sistemazione::InAlto, parent)
{
    setObjectName(QStringLiteral("Serie"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gestione Serie"));
    setFixedSize(twip(10995), twip(5610));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);

    auto cornice = [this](QWidget *dentro, const QString &nome, const QString &titolo, QRect g, QColor sfondo, QColor testo) {
        auto *f = new QGroupBox(titolo, dentro);
        f->setObjectName(nome);
        f->setGeometry(g);
        f->setStyleSheet(QStringLiteral("QGroupBox#%1 { background: %2; border: 1px solid #808080; margin-top: 8px; }"
                                        "QGroupBox#%1::title { subcontrol-origin: margin; left: 8px; color: %3; }")
                             .arg(nome, sfondo.name(), testo.name()));
        // Bold captions; the controls inside have fonts of their own.
        QFont grassetto = f->font();
        grassetto.setBold(true);
        f->setFont(grassetto);
        return f;
    };
    Frame7 = cornice(this, QStringLiteral("Frame7"), QStringLiteral("Archivio Serie"), QRect(0, 0, twip(10935), twip(2415)),
                     QColor(192, 192, 192), QColor(0, 0, 255));
    Combo1 = new QComboBox(Frame7);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setGeometry(twip(240), twip(360), twip(10455), twip(390));
    Combo1->setFont(Caratteri::dellApplicazione(QStringLiteral("Verdana"), 11.25));
    Combo1->setStyleSheet(QStringLiteral("QComboBox, QComboBox QAbstractItemView { color: #00ffff; background: #404040; }"
                                         "QComboBox:focus { background: rgb(0,0,160); }"));

    Frame1 = cornice(Frame7, QStringLiteral("Frame1"), QStringLiteral("Opzioni Archivio :"), QRect(twip(240), twip(840), twip(10455), twip(1335)),
                     QColor(192, 192, 192), palette().color(QPalette::WindowText));
    Command1[1] = pulsante(Frame1, QStringLiteral("Command1(1)"), QStringLiteral("Elimina"), QStringLiteral("Elimina serie selezionata"), 360, 360, 1335, 735);
    Command1[2] = pulsante(Frame1, QStringLiteral("Command1(2)"), QStringLiteral("Svuota"), QStringLiteral("Elimina tutte le serie dall'archivio"), 1920, 360, 1335, 735);
    Command1[4] = pulsante(Frame1, QStringLiteral("Command1(4)"), QStringLiteral("Gioca"), QStringLiteral("Visualizza su schedina la Serie selezionata"), 3480, 360, 1335, 735);
    Command1[0] = pulsante(Frame1, QStringLiteral("Command1(0)"), QStringLiteral("Elabora"), QStringLiteral("Elabora serie selezionata da Archivio"), 5040, 360, 1335, 735);
    Command2[0] = pulsante(Frame1, QStringLiteral("Command2(0)"), QString(), QStringLiteral("Guida in Linea"), 6600, 360, 1335, 735);
    Command2[0]->setIcon(MenuExtended::icona(QStringLiteral("help")));
    Command2[0]->setIconSize(QSize(32, 32));
    Command4 = pulsante(Frame1, QStringLiteral("Command4"), QString(), QStringLiteral("Aggiorna Archivio"), 8760, 360, 1335, 735);
    Command4->setIcon(MenuExtended::icona(QStringLiteral("aggiorna")));
    Command4->setIconSize(QSize(32, 32));

    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(0, twip(2400), twip(10935), twip(375));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setFont(Caratteri::dellApplicazione(QString(), 12, true));
    Label5->setStyleSheet(QStringLiteral("color: #00ffff; background: #404040;"));

    Frame8 = cornice(this, QStringLiteral("Frame8"), QStringLiteral("Inserisci Serie"), QRect(0, twip(2760), twip(10935), twip(2805)),
                     QColor(224, 224, 224), QColor(0, 0, 255));
    List1 = new QListWidget(Frame8);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twip(120), twip(360), twip(5655), twip(2355));
    List1->setFont(Caratteri::dellApplicazione(QString(), 8.25));
    List1->setFlow(QListView::TopToBottom);
    List1->setWrapping(true);
    List1->setResizeMode(QListView::Adjust);
    List1->setUniformItemSizes(true);
    List1->setTextElideMode(Qt::ElideNone);
    // Ten columns of nine numbers, filling the list without scrolling.
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setStyleSheet(QStringLiteral("QListWidget { background: #c0c0c0; border: 1px solid #808080; }"
                                        "QListWidget::item { padding: 0px; margin: 0px; }"
                                        "QListWidget::indicator { width: 11px; height: 11px; }"));
    List1->setGridSize(QSize((twip(5655) - 2) / 10, (twip(2355) - 2) / 9));
    List1->installEventFilter(this);

    Command1[8] = pulsante(Frame8, QStringLiteral("Command1(8)"), QStringLiteral("Incolla"), QStringLiteral("Seleziona numeri dagli appunti"), 5880, 360, 1575, 855);
    Label6 = new QLabel(QStringLiteral("0"), Frame8);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(twip(6120), twip(1560), twip(855), twip(735));
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setFont(Caratteri::dellApplicazione(QStringLiteral("Verdana"), 27.75, true));
    Label6->setStyleSheet(QStringLiteral("color: #0000ff; background: #e0e0e0;"));
    Command2[1] = pulsante(Frame8, QStringLiteral("Command2(1)"), QStringLiteral("Elabora"), QStringLiteral("Elabora serie inserita"), 7560, 360, 1575, 855);
    Command2[2] = pulsante(Frame8, QStringLiteral("Command2(2)"), QStringLiteral("Cancella"), QStringLiteral("Elimina elementi selezionati"), 7560, 1440, 1575, 855);
    Command2[3] = pulsante(Frame8, QStringLiteral("Command2(3)"), QStringLiteral("Salva In Archivio "), QStringLiteral("Salva Serie in Archivio"), 9240, 360, 1575, 855);
    Command2[3]->setFont(Caratteri::dellApplicazione(QStringLiteral("Verdana"), 8.25));
    Command1[6] = pulsante(Frame8, QStringLiteral("Command1(6)"), QStringLiteral("Chiudi"), QStringLiteral("Chiudi Finestra"), 9240, 1440, 1575, 855);
    for (int i : {1, 2, 3})
        Command2[i]->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    Command1[8]->setStyleSheet(QStringLiteral("background: #c0c0c0;"));
    Command1[6]->setStyleSheet(QStringLiteral("background: #c0c0c0;"));

    for (int i : {0, 1, 2, 4, 6, 8})
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    for (int i : {0, 1, 2, 3})
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    connect(Command4, &QPushButton::clicked, this, &Serie::CaricaSerieArchivio);
    // "Salva In Archivio " is the window's cancel button: Esc presses it, and its question keeps checked
    // numbers from being dropped unseen. With none checked it is disabled, and Esc closes as "Chiudi".
    collegaEsc(this, [this] { (Command2[3]->isEnabled() ? Command2[3] : Command1[6])->click(); });

    if (Principale *m = FinestraPrincipale()) {
        connect(m, &Principale::dateAggiornate, this, &Serie::PrelevaData);
        connect(m, &Principale::serieSalvata, this, &Serie::CaricaSerieArchivio);
    }

    // Load.
    legaVoceMenu(QStringLiteral("Serie"));
    m_riempimento = true;
    for (int n = 1; n <= 90; ++n) {
        auto *it = new QListWidgetItem(QString::number(n), List1);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    m_riempimento = false;
    connect(List1, &QListWidget::itemChanged, this, &Serie::List1_ItemCheck);
    CaricaSerieArchivio();
    for (int i : {1, 2, 3})
        Command2[i]->setEnabled(false);
    Label5->clear();
}

Serie::~Serie() = default;

QList<int> Serie::numeriSpuntati() const
{
    QList<int> out;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked)
            out.append(i + 1);
    return out;
}

void Serie::CaricaSerieArchivio()
{
    Combo1->clear();
    const QString file = SerieFile::percorso();
    SerieFile::creaSeMancante(file);
    QString errore;
    const QVector<RecordSerie> tutte = SerieFile::leggiTutte(file, &errore);
    if (!errore.isEmpty())
        Avviso(QStringLiteral("L'archivio delle serie non può essere letto:\n") + errore, IconaMessaggio::Errore);
    for (int i = 0; i < tutte.size(); ++i)
        Combo1->addItem(SerieFile::rigaArchivio(tutte[i], i + 1));
    const bool presenti = !tutte.isEmpty();
    if (!presenti)
        Combo1->addItem(RigaVuota);
    Combo1->setCurrentIndex(Combo1->count() - 1);
    for (int i : {0, 1, 2, 4})
        Command1[i]->setEnabled(presenti);
}

void Serie::PrelevaData() {}

void Serie::List1_ItemCheck(QListWidgetItem *item)
{
    if (m_riempimento)
        return;
    int conta = 0;
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->checkState() != Qt::Checked)
            continue;
        ++conta;
        Label6->setText(QString::number(conta));
        if (conta == 21) {
            item->setCheckState(Qt::Unchecked); // runs this handler again with the 20 that remain
            Avviso(QStringLiteral("Inserire massimo venti elementi"));
            return;
        }
    }
    Label5->clear();
    if (conta == 0) {
        for (int i : {2, 3, 1})
            Command2[i]->setEnabled(false);
        Label6->setText(QStringLiteral("0"));
        return;
    }
    for (int i : {2, 3, 1})
        Command2[i]->setEnabled(true);
    QString testo;
    for (int n : numeriSpuntati())
        testo += QString::number(n) + QLatin1Char(' ');
    Label5->setText(testo);
}

bool Serie::eventFilter(QObject *o, QEvent *e)
{
    // The space bar first unchecks every number; the list then toggles the focused one.
    if (o == List1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space)
        for (int i = 0; i < List1->count(); ++i)
            List1->item(i)->setCheckState(Qt::Unchecked);
    return FinestraFiglia::eventFilter(o, e);
}

void Serie::Cancella()
{
    for (int i : {1, 2, 3})
        Command2[i]->setEnabled(false);
    for (int i = 0; i < List1->count(); ++i)
        List1->item(i)->setCheckState(Qt::Unchecked);
}

void Serie::CaricaClip()
{
    Stato &s = App();
    s.SerieCorrente = Appunti().testo();
    if (s.SerieCorrente.isEmpty())
        return;
    caricaSerie(App());
    Cancella();
    for (int slot = 1; slot <= 20; ++slot) {
        const int n = s.NumeriSerie[slot];
        if (n >= 1 && n <= 90 && List1->item(n - 1)->checkState() != Qt::Checked)
            List1->item(n - 1)->setCheckState(Qt::Checked);
    }
}

void Serie::SalvaSerie()
{
    if (!Chiedi(QStringLiteral("Salvare Serie in Archivio ?"), Risposta::No))
        return;
    const QString file = SerieFile::percorso();
    QString errore;
    if (!SerieFile::accoda(file, SerieFile::recordDaNumeri(numeriSpuntati()), &errore))
        Avviso(QStringLiteral("Errore nel salvataggio dei dati\n") + errore, IconaMessaggio::Errore);
    CaricaSerieArchivio();
}

void Serie::apriRicerca()
{
    auto *w = new Ricerca2; // the registry makes it a child window of the main window
    App().FinestraRicerca = w;
    Finestre().aggiungiFiglia(w);
}

void Serie::Command1_Click(int indice)
{
    Stato &s = App();
    switch (indice) {
    case 0: // "Elabora" the selected archive line; its parse stops at the S of "    S_"
        s.SerieCorrente = Combo1->currentText();
        caricaSerie(App());
        apriRicerca();
        break;
    case 1: {
        if (!Chiedi(QStringLiteral(" Eliminare Serie selezionata ?"), Risposta::No))
            return;
        QString errore;
        if (!SerieFile::elimina(SerieFile::percorso(), SerieFile::percorsoTemporaneo(), Combo1->currentIndex() + 1, &errore))
            Avviso(QStringLiteral("Errore nel salvataggio dei dati\n") + errore, IconaMessaggio::Errore);
        CaricaSerieArchivio();
        break;
    }
    case 2:
        if (!Chiedi(QStringLiteral(" Eliminare tutte le Serie in Archivio ?"), Risposta::No))
            return;
        if (!SerieFile::svuota(SerieFile::percorso()))
            Avviso(QStringLiteral("Errore nel salvataggio dei dati"), IconaMessaggio::Errore);
        CaricaSerieArchivio();
        break;
    case 4: // "Gioca": the line as shown goes to the play slip through the clipboard
        chiudiSchedina();
        Appunti().impostaTesto(QString());
        s.SerieCorrente = Combo1->currentText();
        Appunti().impostaTesto(s.SerieCorrente);
        schedinaDaAppunti();
        break;
    case 6:
        chiudi();
        break;
    case 8:
        CaricaClip();
        break;
    }
}

void Serie::Command2_Click(int indice)
{
    Stato &s = App();
    switch (indice) {
    case 0:
        mostraGuida(QStringLiteral("Gestione serie"));
        break;
    case 1:
        if (Label6->text().toInt() < 2) {
            Avviso(QStringLiteral("Elaborare Serie con almeno due numeri"));
            return;
        }
        s.SerieCorrente = Label5->text();
        caricaSerie(App());
        apriRicerca();
        break;
    case 2:
        Cancella();
        break;
    case 3:
        if (Label6->text().toInt() < 2) {
            Avviso(QStringLiteral("Inserire Serie con almeno due numeri"));
            return;
        }
        SalvaSerie();
        break;
    }
}
