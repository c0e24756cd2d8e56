#include "systems/ArchivioSistemi10eLotto.h"
#include "core/Dialoghi.h"
#include "core/Immagini.h"
#include "core/RegistroFinestre.h"
#include "core/Slot.h"
#include "core/Stato.h"
#include "core/Tastiera.h"
#include "core/TastoEsc.h"
#include "core/Twip.h"
#include "systems/FileSistema.h"
#include "systems/Ortogonali10elotto.h"
#include "ui/Caratteri.h"
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace {
constexpr int LarghezzaFinestra = 2 * 200 + 9135 + 80;
constexpr int AltezzaFinestra = 6465;

// The one picture of every entry: a play slip with a few marks.
QIcon iconaSistema()
{
    // One icon for every entry, not one at each change of folder.
    static const QIcon ic = Immagini::iconaDisegnata(64, [](QPainter &g) {
        g.setPen(QPen(QColor(120, 60, 0), 2));
        g.setBrush(QColor(255, 244, 214));
        g.drawRoundedRect(QRectF(10, 4, 44, 56), 4, 4);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(200, 0, 0));
        g.drawRect(QRectF(10, 4, 44, 10));
        g.setBrush(QColor(60, 60, 60));
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                if ((r * 5 + c) % 3 == 0)
                    g.drawEllipse(QPointF(18 + c * 7, 22 + r * 7), 2.2, 2.2);
    });
    return ic;
}
} // namespace

// ---- Dir1 ----

ElencoCartelle::ElencoCartelle(QWidget *parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("Dir1"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *it) {
        if (it)
            impostaPercorso(it->data(Qt::UserRole).toString());
    });
}

void ElencoCartelle::impostaPercorso(const QString &cartella)
{
    const QString nuovo = QDir::cleanPath(QDir(cartella).absolutePath());
    if (!QDir(nuovo).exists())
        return;
    const bool diverso = nuovo != m_percorso;
    m_percorso = nuovo;
    aggiorna();
    if (diverso)
        emit cambiato();
}

void ElencoCartelle::aggiorna()
{
    clear();
    if (m_percorso.isEmpty())
        return;
    // From the root down to the shown folder.
    QStringList catena;
    QDir d(m_percorso);
    catena.prepend(d.absolutePath());
    while (!d.isRoot() && d.cdUp())
        catena.prepend(d.absolutePath());
    const QIcon aperta = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon chiusa = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QListWidgetItem *corrente = nullptr;
    for (int i = 0; i < catena.size(); ++i) {
        const QString nome = i == 0 ? QDir::toNativeSeparators(catena[i]) : QDir(catena[i]).dirName();
        auto *it = new QListWidgetItem(aperta, QString(i * 2, QLatin1Char(' ')) + nome, this);
        it->setData(Qt::UserRole, catena[i]);
        corrente = it;
    }
    const QString rientro(catena.size() * 2, QLatin1Char(' '));
    for (const QString &sotto : QDir(m_percorso).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto *it = new QListWidgetItem(chiusa, rientro + sotto, this);
        it->setData(Qt::UserRole, QDir(m_percorso).filePath(sotto));
    }
    setCurrentItem(corrente);
}

void ElencoCartelle::focusInEvent(QFocusEvent *e)
{
    QListWidget::focusInEvent(e);
    aggiorna();
}

// ---- The window ----

ArchivioSistemi10eLotto::ArchivioSistemi10eLotto(QWidget *parent)
    : FinestraFiglia(Sistemazione::Differita, parent)
{
    setObjectName(QStringLiteral("ArchivioSistemi10eLotto"));
    setWindowTitle(QStringLiteral("Archivio Sistemi 10eLotto"));

    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(64, 64));
    ListView1->setMovement(QListView::Static);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setWordWrap(true);
    ListView1->setGridSize(QSize(120, 100));
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->viewport()->installEventFilter(this);
    ListView1->installEventFilter(this);
    cellaIncorniciata(ListView1); // the system the keyboard is on, plainly framed

    Frame1 = new QGroupBox(QStringLiteral("Gestione Archivio :"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(Caratteri::corpo(QStringLiteral("Verdana"), 9.75));
    Frame1->resize(twip(9135), twip(1815));
    struct Pulsante
    {
        const char *testo;
        const char *suggerimento;
        int x, y;
    };
    const Pulsante pulsanti[4] = {
        {"Svuota Archivio", "Elimina tutti i sistemi presenti in archivio", 600, 360},
        {"Elimina Sistema", "Elimina il sistema selezionato", 2880, 360},
        {"Visualizza Sistema", "Richiama il sistema selezionato", 600, 1080},
        {"Chiudi", "Chiudi Finestra", 2880, 1080},
    };
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(pulsanti[i].testo), Frame1);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setToolTip(QString::fromUtf8(pulsanti[i].suggerimento));
        b->setFont(Caratteri::corpo(QStringLiteral("Verdana"), 8.25));
        b->setAutoDefault(false);
        b->setGeometry(twip(pulsanti[i].x), twip(pulsanti[i].y), twip(1935), twip(495));
        connect(b, &QPushButton::clicked, this, [this, i] { clicPulsante(i); });
        Command1[i] = b;
    }
    Frame2 = new QGroupBox(QStringLiteral("Cambia Cartella"), Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(Caratteri::corpo(QStringLiteral("Verdana"), 8.25));
    Frame2->setGeometry(twip(5280), twip(240), twip(3495), twip(1455));
    Dir1 = new ElencoCartelle(Frame2);
    Dir1->setGeometry(twip(360), twip(240), twip(2895), twip(990));
    QPalette pd = Dir1->palette();
    pd.setColor(QPalette::Base, pd.color(QPalette::Button));
    Dir1->setPalette(pd);
    connect(Dir1, &ElencoCartelle::cambiato, this, &ArchivioSistemi10eLotto::AggiornaArchivio);
    // The folder tree beside the buttons is the window's own: Tab reaches it before them.
    rigaDeiPulsanti({Command1[0], Command1[1], Command1[2], Command1[3]});

    // Esc presses "Chiudi".
    collegaEsc(this, [this] { Command1[3]->click(); });

    resize(twip(LarghezzaFinestra), twip(AltezzaFinestra));
    Dir1->impostaPercorso(App().cartellaProgramma);

    // The entries are rebuilt whenever the window becomes the active child window.
    if (QMdiArea *area = Finestre().area())
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
            if (sub && sub->widget() == this)
                AggiornaArchivio();
        });
}

void ArchivioSistemi10eLotto::disponi()
{
    // Each setting on its own: a size that would be negative is skipped and the control keeps its
    // previous one.
    ListView1->move(0, 0);
    const int larghezza = width() - twip(300);
    const int altezza = height() - twip(2600);
    if (larghezza >= 0)
        ListView1->resize(larghezza, ListView1->height());
    if (altezza >= 0)
        ListView1->resize(ListView1->width(), altezza);
    Frame1->move(twip(200), ListView1->y() + ListView1->height() + twip(200));
}

void ArchivioSistemi10eLotto::primaApparizione() { AggiornaArchivio(); }

void ArchivioSistemi10eLotto::sistemaTelaio(QMdiSubWindow *sub)
{
    // At the top-left corner of the main window's area, at the design size.
    sub->resize(twip(LarghezzaFinestra), twip(AltezzaFinestra));
    sub->move(0, 0);
}

bool ArchivioSistemi10eLotto::eventFilter(QObject *o, QEvent *e)
{
    // A double click anywhere in the list opens the selected entry, without a question; so does Return
    // on it.
    const auto invio = [](const QEvent *e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<const QKeyEvent *>(e);
        return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
               && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    };
    if ((o == ListView1->viewport() && e->type() == QEvent::MouseButtonDblClick) || (o == ListView1 && invio(e))) {
        const QString nome = selezionato();
        if (!nome.isEmpty())
            CaricaSistema(nome);
        return true;
    }
    return FinestraFiglia::eventFilter(o, e);
}

QString ArchivioSistemi10eLotto::selezionato() const
{
    if (ListView1->count() == 0)
        return {};
    const QListWidgetItem *it = ListView1->currentItem();
    return it ? it->text() : QString();
}

// The keyboard starts on the saved systems, where Return opens the selected one; on the folders when
// the folder shown holds none.
QWidget *ArchivioSistemi10eLotto::controlloIniziale() const { return ListView1->count() > 0 ? ListView1 : Dir1; }

void ArchivioSistemi10eLotto::AggiornaArchivio()
{
    ListView1->clear();
    m_file1 = FileSistema::SistemiSalvati(Dir1->percorso());
    if (m_file1.isEmpty())
        return;
    const QIcon icona = iconaSistema();
    for (const QString &nome : m_file1)
        new QListWidgetItem(icona, nome, ListView1);
    ListView1->setCurrentRow(0);
}

void ArchivioSistemi10eLotto::clicPulsante(int indice)
{
    const QString cartella = Dir1->percorso();
    auto domanda = [](const QString &testo, Risposta predefinito) {
        return Dialoghi().messaggio(testo, TitoloProgramma(), IconaMessaggio::Nessuna, PulsantiMessaggio::SiNo, predefinito) ==
               Risposta::Si;
    };
    auto elimina = [&](const QStringList &nomi) {
        QStringList rimasti;
        for (const QString &nome : nomi)
            if (!QFile::remove(QDir(cartella).filePath(nome)))
                rimasti << nome;
        AggiornaArchivio();
        if (!rimasti.isEmpty())
            Avviso(QStringLiteral("Impossibile eliminare: ") + rimasti.join(QStringLiteral(", ")));
    };
    switch (indice) {
    case 0:
        if (m_file1.isEmpty())
            return;
        if (domanda(QStringLiteral("Eliminare Tutti i Sistemi Presenti in Archivio ?"), Risposta::No))
            elimina(FileSistema::SistemiSalvati(cartella));
        break;
    case 1: {
        const QString nome = selezionato();
        if (m_file1.isEmpty() || nome.isEmpty())
            return;
        if (domanda(QStringLiteral("Eliminare Sistema Nominato : ") + nome, Risposta::No))
            elimina({nome});
        break;
    }
    case 2: {
        const QString nome = selezionato();
        if (nome.isEmpty())
            return;
        if (domanda(QStringLiteral("Visualizzare Sistema Nominato : ") + nome, Risposta::Si))
            CaricaSistema(nome);
        break;
    }
    case 3:
        chiudi();
        break;
    }
}

void ArchivioSistemi10eLotto::CaricaSistema(const QString &nomeFile)
{
    const QString percorso = QDir(Dir1->percorso()).filePath(nomeFile);
    auto fallito = [](const QString &dettaglio) {
        Avviso(FileSistema::ErroreCaricamento + (dettaglio.isEmpty() ? QString() : QStringLiteral("\n") + dettaglio),
               IconaMessaggio::Errore);
    };
    const QString nome = QStringLiteral("Ortogonali10elotto");
    if (!Finestre().registrato(nome)) {
        fallito({});
        return;
    }
    Stato &s = App();
    const int slot = SlotSistemaLibero(s);
    auto *w = qobject_cast<Ortogonali10elotto *>(s.FinestreSistema.value(slot).data());
    if (!w) {
        QWidget *nuova = Finestre().crea(nome);
        w = qobject_cast<Ortogonali10elotto *>(nuova);
        if (!w) {
            delete nuova;
            LiberaSlotSistema(s, slot);
            fallito({});
            return;
        }
        s.FinestreSistema[slot] = w;
    }
    w->setProperty("Tag", QString::number(slot));
    w->setWindowTitle(nomeFile);
    Finestre().aggiungiFiglia(w);
    // "Annulla Condizioni" of the new window.
    w->AzzeraConePari();
    w->AzzeraGrupeFis();
    const QString errore = w->CaricaSistema(percorso);
    if (!errore.isEmpty())
        fallito(errore);
}
