#include "series/Ricerca2.h"
#include "core/Twip.h"
#include "core/Dialoghi.h"
#include "core/ElaborazioneInCorso.h"
#include "core/Loading.h"
#include "core/Principale.h"
#include "core/MenuExtended.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "core/Tastiera.h"
#include "core/TastoEsc.h"
#include "series/Chiamate.h"
#include "core/Appunti.h"
#include "ui/GrigliaFissa.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>

namespace {
constexpr int Righe = 8;
constexpr int Colonne = 28;
constexpr int LarghezzaColonna = twip(500);
constexpr int AltezzaRiga = twip(400);

// Colours are given blue-green-red in the window's description; these are the same colours.
const QColor Grigio(0x80, 0x80, 0x80);
const QColor Blu(0, 0, 0xFF);
const QColor Argento(0xC0, 0xC0, 0xC0);
const QColor GrigioScuro(0x40, 0x40, 0x40);
const QColor VerdeAcqua(0, 0x80, 0x80);
const QColor GrigioChiaro(0xE0, 0xE0, 0xE0);
const QColor Bordeaux(0x80, 0, 0);
const QColor Bianco(0xFF, 0xFF, 0xFF);
const QColor Ciano(0, 0xFF, 0xFF);

const char *const NomiClassi[] = {"AMBO", "TERNO", "QUATERNA", "CINQUINA", "SESTINA", "SETTINA", "OTTINA", "NOVINA", "DECINA"};
const char *const Voci[] = {"Rit.", "Sto.", "Sor."};

// Lines between cells: grey, black around the fixed column.
class LineeGriglia : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        QStyledItemDelegate::paint(p, o, i);
        p->save();
        p->setPen(i.column() == 0 ? QColor(Qt::black) : Grigio);
        p->drawLine(o.rect.topRight(), o.rect.bottomRight());
        p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        p->restore();
    }
};

QColor facciaPulsante() { return QApplication::palette().color(QPalette::Button); }

QString dataEstrazione(qint32 n)
{
    Stato &s = App();
    s.EstrazioneCorrente = n;
    if (!LeggiEstrazione())
        s.DatiEstrazione = RecordEstrazione();
    const RecordEstrazione &d = s.DatiEstrazione;
    return QStringLiteral("%1 - %2 - %3").arg(d.Giorno).arg(d.Mese).arg(d.Anno);
}
}

Ricerca2::Ricerca2(QWidget *parent)
    : FinestraFiglia(Sistemazione::InAlto, parent)
{
    setObjectName(QStringLiteral("Ricerca2"));
    setAttribute(Qt::WA_DeleteOnClose);

    MSFlexGrid1 = grigliaFissa(0, 0, this, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFocusPolicy(Qt::NoFocus);
    MSFlexGrid1->setFrameShape(QFrame::NoFrame);
    MSFlexGrid1->setShowGrid(false);
    MSFlexGrid1->setItemDelegate(new LineeGriglia(MSFlexGrid1));
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPointSizeF(8.25);
    MSFlexGrid1->setFont(f);
    MSFlexGrid1->setStyleSheet(QStringLiteral("QTableWidget { background: %1; }")
                                   .arg(facciaPulsante().name()));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(18, 18));
    Toolbar1->setMovable(false);

    // Load.
    Stato &s = App();
    if (s.ContatoreRicerche < 255) // the count stops at its top instead of starting again from 0
        ++s.ContatoreRicerche;
    m_numero = s.ContatoreRicerche;
    impostaCaption();
    PreparaGriglia();
    s.NumeriSerie.fill(0);
    creaPulsanti();
    collegaEsc(this, [this] { eseguiComando(QStringLiteral("chiudi")); }); // Esc is "Chiudi Finestra"
}

void Ricerca2::impostaCaption()
{
    const Stato &s = App();
    const QString inizio = dataEstrazione(s.EstrazioneIniziale);
    const QString fine = dataEstrazione(s.EstrazioneFinale);
    setWindowTitle(QStringLiteral("Serie_%1   Inizio: %2   Fine: %3    Elaborate: %4   estrazioni")
                       .arg(m_numero)
                       .arg(inizio, fine)
                       .arg(qint64(s.EstrazioneFinale) + 1 - s.EstrazioneIniziale));
}

void Ricerca2::scriviCella(int riga, int colonna, const QString &testo, const QColor &sfondo, const QColor &testoColore,
                           bool grassetto)
{
    auto *it = new QTableWidgetItem(testo);
    it->setTextAlignment(Qt::AlignCenter);
    it->setBackground(sfondo);
    it->setForeground(testoColore);
    QFont f = MSFlexGrid1->font();
    f.setBold(grassetto);
    // In the narrower columns of a small screen a long number takes a smaller size, so that it shows
    // whole. Rows 0 and 5 hold texts merged across several columns.
    if (riga != 0 && riga != 5) {
        const int margini = 2 * (MSFlexGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, MSFlexGrid1) + 1) + 1;
        const int spazio = MSFlexGrid1->columnWidth(colonna) - margini;
        while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(testo) > spazio)
            f.setPointSizeF(f.pointSizeF() - 0.5);
    }
    if (grassetto || f != MSFlexGrid1->font())
        it->setFont(f);
    MSFlexGrid1->setItem(riga, colonna, it);
}

void Ricerca2::PreparaGriglia()
{
    // The series from the slots, in slot order (empty slots are passed over).
    QVector<int> serie;
    for (int i = 1; i <= 20; ++i)
        if (App().NumeriSerie[i] != 0)
            serie.append(App().NumeriSerie[i]);
    m_N = int(serie.size());

    MSFlexGrid1->setUpdatesEnabled(false);
    MSFlexGrid1->clearSpans();
    MSFlexGrid1->clear();
    MSFlexGrid1->setRowCount(Righe);
    MSFlexGrid1->setColumnCount(Colonne);
    // As designed, or narrower where the main window's area is (800 x 600): then the columns of the
    // classes share what the area shows beside the column of the labels.
    int larghezza = LarghezzaColonna;
    if (const QSize spazio = spazioDellArea(); spazio.isValid()) {
        const QMargins cornice = corniceFiglia();
        larghezza = qMin(larghezza, (spazio.width() - cornice.left() - cornice.right() - LarghezzaColonna) / (Colonne - 1));
    }
    MSFlexGrid1->setColumnWidth(0, LarghezzaColonna);
    for (int c = 1; c < Colonne; ++c)
        MSFlexGrid1->setColumnWidth(c, larghezza);
    for (int r = 0; r < Righe; ++r)
        MSFlexGrid1->setRowHeight(r, AltezzaRiga);
    MSFlexGrid1->setGeometry(0, 0, LarghezzaColonna + (Colonne - 1) * larghezza, Righe * AltezzaRiga);

    // Every cell starts grey with blue text; the fixed column silver.
    for (int r = 0; r < Righe; ++r)
        for (int c = 0; c < Colonne; ++c)
            scriviCella(r, c, QString(), c == 0 ? Argento : Grigio, Blu);
    MSFlexGrid1->setSpan(0, 0, 1, Colonne);
    const char *etichette[] = {"Serie", "Rit.", "Sto.", "Sor."};
    for (int r = 1; r <= 4; ++r)
        scriviCella(r, 0, QLatin1String(etichette[r - 1]), Argento, Blu);

    for (int c = 1; c <= m_N; ++c)
        scriviCella(1, c, QString::number(serie[c - 1]), GrigioScuro, facciaPulsante(), true);
    if (m_N < Colonne - 1)
        MSFlexGrid1->setSpan(1, m_N + 1, 1, Colonne - 1 - m_N); // empty cells merge

    for (int c = 1; c < Colonne; ++c) {
        const int classe = (c - 1) / 3;
        const bool pari = classe % 2 == 0; // AMBO, QUATERNA, ...
        const QColor sfondo = pari ? GrigioChiaro : Bianco;
        const QColor testo = pari ? Bordeaux : Blu;
        scriviCella(5, c, QLatin1String(NomiClassi[classe]), sfondo, testo);
        scriviCella(6, c, QLatin1String(Voci[(c - 1) % 3]), sfondo, testo);
        scriviCella(7, c, QString(), sfondo, testo);
        if ((c - 1) % 3 == 0)
            MSFlexGrid1->setSpan(5, c, 1, 3);
    }
    // The designed 400 twips beyond the grid were the frame's title bar, which Qt's frame draws outside
    // the window's own area: the area ends with the grid, with no empty band below it.
    setFixedSize(MSFlexGrid1->width(), MSFlexGrid1->height());
    FineRicerca();
}

void Ricerca2::FineRicerca()
{
    Stato &s = App();
    const qint32 da = s.EstrazioneIniziale, a = s.EstrazioneFinale;
    // Clicks given during the search are not kept for the table it fills.
    const ElaborazioneInCorso corsa;
    Loading::apri(int(qMax<qint64>(0, qint64(a) + 1 - da)));
    ElaborazioneInCorso::eventi(); // once, so the progress window is drawn

    QVector<int> serie;
    for (int c = 1; c <= m_N; ++c)
        serie.append(MSFlexGrid1->item(1, c) ? MSFlexGrid1->item(1, c)->text().toInt() : 0);
    m_risultato = RicercaSerie(s.PercorsoLotto, da, a, serie);
    // The scan leaves the shared cursor past the last draw and the buffer on it.
    s.EstrazioneCorrente = a;
    if (!LeggiEstrazione())
        s.DatiEstrazione = RecordEstrazione();
    s.EstrazioneCorrente = a + 1;
    Loading::chiudiSeAperto();

    const QColor faccia = facciaPulsante();
    for (int c = 1; c <= m_N; ++c) {
        const ContatoreSerie &x = m_risultato.numeri[c - 1];
        if (x.evidenziato())
            scriviCella(2, c, QString::number(x.ritardo), Ciano, Blu);
        else
            scriviCella(2, c, QString::number(x.ritardo), faccia, VerdeAcqua);
        scriviCella(3, c, QString::number(x.storico), Argento, VerdeAcqua);
        scriviCella(4, c, QString::number(x.sortite), faccia, VerdeAcqua);
    }
    for (int k = ClasseMinima; k <= ClasseMassima; ++k) {
        const ContatoreSerie &x = m_risultato.classi[k];
        const int c = 3 * (k - 2) + 1;
        const bool pari = (k - 2) % 2 == 0;
        const QColor sfondo = pari ? GrigioChiaro : Bianco;
        const QColor testo = pari ? Bordeaux : Blu;
        if (x.evidenziato())
            scriviCella(7, c, QString::number(x.ritardo), Ciano, Blu);
        else
            scriviCella(7, c, QString::number(x.ritardo), sfondo, testo);
        scriviCella(7, c + 1, QString::number(x.storico), sfondo, testo);
        scriviCella(7, c + 2, QString::number(x.sortite), sfondo, testo);
    }
    for (int r = 5; r <= 7; ++r)
        scriviCella(r, 0, QStringLiteral(" "), Argento, Blu);
    MSFlexGrid1->setSpan(5, 0, 3, 1);
    MSFlexGrid1->setUpdatesEnabled(true);
    MSFlexGrid1->setVisible(true);
    Toolbar1->raise();
}

void Ricerca2::creaPulsanti()
{
    Toolbar1->clear();
    struct Pulsante
    {
        const char *chiave, *immagine, *suggerimento;
    };
    const Pulsante pulsanti[] = {
        {"gioca", "gioca", "Gioca serie"},
        {"salva", "save", "Salva serie"},
        {"help", "help", "Guida In Linea"},
        {"chiudi", "chiudi", "Chiudi Finestra"},
        {"copia", "copia", "Copia elementi negli appunti"},
        {"aggiorna", "aggiorna", "Aggiorna Serie"},
    };
    for (const Pulsante &p : pulsanti) {
        const QString chiave = QLatin1String(p.chiave);
        QAction *a = Toolbar1->addAction(MenuExtended::icona(QLatin1String(p.immagine)), QString());
        a->setObjectName(chiave);
        a->setData(chiave);
        a->setToolTip(QLatin1String(p.suggerimento));
        a->setStatusTip(QLatin1String(p.suggerimento));
        connect(a, &QAction::triggered, this, [this, chiave] { eseguiComando(chiave); });
        // Reached with Tab and pressed with Space, as the buttons of any other window, and framed in
        // the keyboard's dark blue while it has the keyboard.
        if (QWidget *b = Toolbar1->widgetForAction(a)) {
            b->setFocusPolicy(Qt::TabFocus);
            b->setStyleSheet(stileFuocoStrumento());
        }
    }
    Toolbar1->setGeometry(0, 0, width(), AltezzaRiga); // along the top edge
    Toolbar1->raise();
}

void Ricerca2::eseguiComando(const QString &chiave)
{
    Stato &s = App();
    // The main window's procedures act on its active child: while this toolbar is handled, this window.
    attivaFinestra(this);
    if (chiave == QLatin1String("gioca")) {
        chiudiSchedina();
        if (auto *attiva = qobject_cast<Ricerca2 *>(Finestre().finestraAttiva()))
            attiva->PrelevaElementi();
        else
            PrelevaElementi();
        schedinaDaAppunti();
    } else if (chiave == QLatin1String("salva")) {
        SalvaS();
    } else if (chiave == QLatin1String("help")) {
        mostraGuida(QStringLiteral("Serie"));
    } else if (chiave == QLatin1String("chiudi")) {
        chiudi();
    } else if (chiave == QLatin1String("copia")) {
        if (Dialoghi().messaggio(QStringLiteral("Copiare elementi negli appunti ?"), TitoloProgramma(),
                                 IconaMessaggio::Nessuna, PulsantiMessaggio::SiNo, Risposta::Si) == Risposta::Si)
            PrelevaElementi();
    } else if (chiave == QLatin1String("aggiorna")) {
        s.NumeriSerie.fill(0);
        PrelevaElementi();
        QWidget *w = esterna();
        const ElaborazioneInCorso corsa;
        w->hide();
        ElaborazioneInCorso::eventi();
        AggiornaSerie();
        w->show();
    }
}

void Ricerca2::SalvaS()
{
    // The main window saves the series of its active child window: this one.
    if (Principale *m = FinestraPrincipale())
        m->SalvaS();
}

QStringList Ricerca2::rigaSerie() const
{
    QStringList riga;
    for (int c = 1; c <= 20 && c < MSFlexGrid1->columnCount() && MSFlexGrid1->rowCount() > 1; ++c) {
        const QTableWidgetItem *it = MSFlexGrid1->item(1, c);
        riga.append(it ? it->text() : QString());
    }
    return riga;
}

void Ricerca2::PrelevaElementi()
{
    MSFlexGrid1->setUpdatesEnabled(false);
    QString testo;
    for (int c = 1; c <= m_N; ++c) {
        const QTableWidgetItem *it = MSFlexGrid1->item(1, c);
        const int v = it ? it->text().toInt() : 0;
        if (v > 0 && v <= 255) {
            App().NumeriSerie[c] = quint8(v);
            testo += QString::number(v) + QStringLiteral(" - ");
        }
    }
    MSFlexGrid1->setUpdatesEnabled(true);
    Appunti().impostaTesto(QString());
    Appunti().impostaTesto(testo);
}

void Ricerca2::AggiornaSerie()
{
    MSFlexGrid1->clearSpans();
    MSFlexGrid1->clear();
    impostaCaption();
    PreparaGriglia();
    App().NumeriSerie.fill(0);
}

void Ricerca2::closeEvent(QCloseEvent *e)
{
    App().FinestraRicerca = nullptr;
    FinestraFiglia::closeEvent(e);
}
