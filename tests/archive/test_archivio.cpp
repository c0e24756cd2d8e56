#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "GuidaDialoghi.h"
#include "ServerProva.h"
#include "archive/Archivio.h"
#include "archive/RiscritturaArchivio.h"
#include "core/ArchivioFile.h"
#include "core/DialoghiQt.h"
#include "core/FileSicuro.h"
#include "core/BarraRicerca.h"
#include "core/Conferma.h"
#include "core/Loading.h"
#include "core/ModificaArchivio.h"
#include "core/Impostazioni.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/HELP.h"
#include "principale/MDIForm1.h"
#include "ui/Rete.h"
#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

const QString Conforme = QStringLiteral("I dati non sono conformi");
const QString Archiviare = QStringLiteral("Archiviare Estrazione ?");
const QString AvvisoAppunti = QStringLiteral("Attenzione: gli Appunti potrebbero essere vuoti oppure\ri dati caricati non sono validi, riprova");
const QString ErroreConnessione = QStringLiteral("Errore durante il tentativo dell'aggiornamento.\r\n"
                                                 "Verificare connessione o contattare l'assistenza per il supporto,riavviare il programma");

// 50 wheel numbers, two digits each, distinct within every wheel, then five Nazionale numbers.
QString cifreRuote()
{
    QString t;
    for (int w = 0; w < 10; ++w)
        for (int p = 0; p < 5; ++p)
            t += QStringLiteral("%1").arg((w * 7 + p * 11) % 90 + 1, 2, 10, QLatin1Char('0'));
    return t;
}
const QString CifreNazionale = QStringLiteral("0705806190");

struct Finestra
{
    CartellaProva c;
    std::unique_ptr<MDIForm1> principale;
    Archivio *a = nullptr;

    Finestra()
    {
        principale = std::make_unique<MDIForm1>(c.cartella());
        principale->impostaAnimazione(false);
        principale->show();
        a = qobject_cast<Archivio *>(Finestre().mostra(QStringLiteral("Archivio")));
    }
    ~Finestra()
    {
        App().ArchivioOccupato = 0;
        // The notice after a stored draw is a window of its own: it would hold the focus of the next test.
        if (Conferma *n = Conferma::corrente())
            n->close();
        principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <typename T>
    T *w(const char *nome) const { return a->findChild<T *>(QLatin1String(nome)); }
    QTableWidget *griglia() const { return w<QTableWidget>("MSFlexGrid1"); }
    QTableWidget *nazionale() const { return w<QTableWidget>("MSFlexGrid3"); }
    QString testo(int r, int col) const { return griglia()->item(r, col) ? griglia()->item(r, col)->text() : QString(); }
    QString testoNaz(int col) const { return nazionale()->item(0, col) ? nazionale()->item(0, col)->text() : QString(); }
    QComboBox *combo(int i) const { return a->findChild<QComboBox *>(QStringLiteral("Combo2(%1)").arg(i)); }
    void premi(const char *nome) const { QTest::mouseClick(w<QPushButton>(nome), Qt::LeftButton); }
    QByteArray lotto() const { return c.leggi(QStringLiteral("Archivio/Lotto.dat")); }
    QByteArray naz() const { return c.leggi(QStringLiteral("Archivio/Nazionale.dat")); }
    // Types the whole draw with the keyboard into both grids.
    void digitaEstrazione(const QString &ruote = cifreRuote(), const QString &n = CifreNazionale) const
    {
        QTest::keyClicks(griglia(), ruote);
        QTest::mouseClick(nazionale()->viewport(), Qt::LeftButton, {},
                          nazionale()->visualRect(nazionale()->model()->index(0, 1)).center());
        QTest::keyClicks(nazionale(), n);
    }
};

// The date row of an entry as the eye reads it, from the left: the texts of its cells that no date
// list covers even in part, and the lists' choices.
QString rigaData(const Finestra &f)
{
    QTableWidget *g = f.griglia();
    QList<QPair<int, QString>> parti;
    QList<QRect> liste;
    for (int i = 0; i < 3; ++i) {
        liste << f.combo(i)->geometry();
        parti.append({f.combo(i)->x(), f.combo(i)->currentText()});
    }
    for (int c = 0; c < g->columnCount(); ++c) {
        const QString t = f.testo(0, c).trimmed();
        if (t.isEmpty() || g->isColumnHidden(c))
            continue;
        const QRect r = g->visualItemRect(g->item(0, c));
        const QRect inFinestra(g->viewport()->mapTo(f.a, r.topLeft()), r.size());
        if (std::none_of(liste.cbegin(), liste.cend(), [&](const QRect &l) { return l.intersects(inFinestra); }))
            parti.append({inFinestra.x(), t});
    }
    std::stable_sort(parti.begin(), parti.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList testi;
    for (const auto &p : std::as_const(parti))
        testi << p.second;
    return testi.join(QLatin1Char(' '));
}

// What the screen shows of a widget's area: the window's backing store, as last painted. A fresh
// rendering (QWidget::grab) would hide a picture left behind on the window.
QImage dipinto(QWidget *w, const QRect &area)
{
    QTest::qWait(20);
    QWidget *finestra = w->window();
    const QPoint in = w->mapTo(finestra, area.topLeft());
    return finestra->screen()->grabWindow(finestra->winId()).copy(QRect(in, area.size())).toImage();
}

int pixelDelColore(const QImage &img, const QColor &c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

} // namespace

class TestArchivio : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sfoglia_data();
    void sfoglia();
    void sfogliaDaTastiera_data();
    void sfogliaDaTastiera();
    void nazionaleDipinta_data();
    void nazionaleDipinta();
    void cursoreDopoLaDomanda();
    void didascaliaEPulsanti();
    void modoInserimento();
    void listeDataFuoco_data();
    void listeDataFuoco();
    void tastiera();
    void inserimentoCompletoArchivia();
    void inizioSalvatoAlProssimoAvvio();
    void rifiuti_data();
    void rifiuti();
    void annullaEChiudi();
    void appunti_data();
    void appunti();
    void web_data();
    void web();
    void webIndirizzoLocale();
    void webSenzaNumeri();
    void modificaArchivia();
    void inserimentoArchivia();
    void eliminazioneArchivia();
    void rifiutiModifica_data();
    void rifiutiModifica();
    void dataFuoriOrdine_data();
    void dataFuoriOrdine();
    void annullaModificaEPulsantiInattivi();
    void eliminaDuranteModifica();
    void guastoDallaFinestra();
};

void TestArchivio::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

void TestArchivio::sfoglia_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("bari");
    QTest::addColumn<QStringList>("nazionale"); // empty: no Nazionale row
    QTest::addColumn<int>("annuale");
    QTest::addColumn<int>("mensile");
    const QStringList trattini{"-", "-", "-", "-", "-"};
    QTest::newRow("draw 1") << 1 << "sab   07/01/1871" << trattini << QStringList{} << 1 << 1;
    QTest::newRow("draw 7439") << 7439 << "sab   30/04/2005" << QStringList{} << QStringList{} << -1 << -1;
    QTest::newRow("draw 7440") << 7440 << "mer   04/05/2005" << QStringList{"29", "10", "18", "7", "85"}
                               << QStringList{"72", "12", "42", "57", "31"} << -1 << 1;
    QTest::newRow("draw 10571") << 10571 << "mar   31/12/2024" << QStringList{} << QStringList{"39", "", "", "", "86"} << 209 << -1;
    QTest::newRow("draw 10572") << 10572 << "gio   02/01/2025" << QStringList{} << QStringList{} << 1 << 1;
}

void TestArchivio::sfoglia()
{
    QFETCH(int, n);
    QFETCH(QString, data);
    QFETCH(QStringList, bari);
    QFETCH(QStringList, nazionale);
    QFETCH(int, annuale);
    QFETCH(int, mensile);
    Finestra f;
    QVERIFY(f.a);
    f.w<QScrollBar>("VScroll1")->setValue(n);
    QCOMPARE(f.testo(0, 0), QStringLiteral("%1 / 10913").arg(n));
    QCOMPARE(f.griglia()->columnSpan(0, 1), 5); // the date shown once across the five columns
    QCOMPARE(f.testo(0, 3), data);
    QCOMPARE(f.testo(2, 0), QStringLiteral("Bari"));
    QCOMPARE(f.testo(11, 0), QStringLiteral("Venezia"));
    QCOMPARE(f.testo(1, 5), QStringLiteral("V"));
    for (int p = 0; p < bari.size(); ++p)
        QCOMPARE(f.testo(2, p + 1), bari[p]);
    if (n < 174) // Cagliari and Genova not drawn either
        QCOMPARE(f.testo(3, 1), QStringLiteral("-"));
    QCOMPARE(f.nazionale()->isHidden(), n < 7440);
    for (int p = 0; p < nazionale.size(); ++p)
        if (!nazionale[p].isEmpty())
            QCOMPARE(f.testoNaz(p + 1), nazionale[p]);
    QCOMPARE(f.w<QLabel>("Label1")->text(), QString::number(n));
    if (annuale >= 0)
        QCOMPARE(f.w<QLabel>("Label3")->text(), QString::number(annuale));
    if (mensile >= 0)
        QCOMPARE(f.w<QLabel>("Label4")->text(), QString::number(mensile));
    // The grids take no click in browse mode; the shared cursor is left on the last draw.
    QVERIFY(!f.griglia()->isEnabled());
    QCOMPARE(App().EstrazioneCorrente, 10913);
    QCOMPARE(App().DatiEstrazione.Anno, qint16(2026));
}

// The draw bar from the keyboard: Tab reaches it, it shows its focus, and every draw can be reached.
void TestArchivio::sfogliaDaTastiera_data()
{
    QTest::addColumn<QVector<int>>("tasti");
    QTest::addColumn<int>("n");
    QTest::newRow("up from the last") << QVector<int>{Qt::Key_Up} << 10912;
    QTest::newRow("left points up too") << QVector<int>{Qt::Key_Left} << 10912;
    QTest::newRow("page up: a hundred draws") << QVector<int>{Qt::Key_PageUp} << 10813;
    QTest::newRow("home: the first") << QVector<int>{Qt::Key_Home} << 1;
    QTest::newRow("home, page down, down") << QVector<int>{Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Down} << 102;
    QTest::newRow("page down past the end") << QVector<int>{Qt::Key_Up, Qt::Key_PageDown} << 10913;
    QTest::newRow("end after home") << QVector<int>{Qt::Key_Home, Qt::Key_End} << 10913;
}

void TestArchivio::sfogliaDaTastiera()
{
    QFETCH(QVector<int>, tasti);
    QFETCH(int, n);
    Finestra f;
    QVERIFY(f.a);
    auto *barra = f.w<QScrollBar>("VScroll1");
    QCOMPARE(pixelDelFuoco(barra), 0);
    QVERIFY2(tabFinoA(barra), "Tab never reaches the draw bar");
    QVERIFY2(pixelDelFuoco(barra) > 100, "the bar does not show its focus");
    for (int t : tasti)
        tasto(barra, t);
    QCOMPARE(f.w<QLabel>("Label1")->text(), QString::number(n));
    QCOMPARE(f.testo(0, 0), QStringLiteral("%1 / 10913").arg(n));
    QVERIFY(barra->hasFocus());
}

void TestArchivio::nazionaleDipinta_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("modifica");
    QTest::addColumn<bool>("riga");
    QTest::newRow("draw 1") << 1 << false << false;
    QTest::newRow("draw 1 being modified") << 1 << true << false;
    QTest::newRow("draw 7440") << 7440 << false << true;
    QTest::newRow("draw 7440 being modified") << 7440 << true << true;
}

void TestArchivio::nazionaleDipinta()
{
    QFETCH(int, n);
    QFETCH(bool, modifica);
    QFETCH(bool, riga);
    Finestra f;
    QTest::qWait(20); // the last draw, with its NAZIONALE row, is on the screen
    const QRect area = f.nazionale()->geometry();
    const QColor blu(0, 0, 255); // the NAZIONALE caption cell
    QVERIFY(pixelDelColore(dipinto(f.a, area), blu) > 0);
    f.w<QScrollBar>("VScroll1")->setValue(n);
    if (modifica)
        f.premi("Command3");
    const QImage img = dipinto(f.a, area);
    if (riga) {
        QVERIFY(pixelDelColore(img, blu) > 0);
    } else {
        // Only the window's silver where the row was.
        QCOMPARE(pixelDelColore(img, QColor(192, 192, 192)), img.width() * img.height());
    }
}

void TestArchivio::cursoreDopoLaDomanda()
{
    // The real question box: Enter takes its default, Yes, and the cell that takes the typed digits
    // is framed at once, without a click on the grid.
    Finestra f;
    DialoghiQt veri;
    impostaDialoghi(&veri);
    f.principale->activateWindow();
    QTest::qWait(20);
    f.w<QScrollBar>("VScroll1")->setValue(1);
    GuidaDialoghi guida;
    guida.poi<QMessageBox>([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    f.premi("Command3");
    impostaDialoghi(&f.c.dialoghi);
    QCOMPARE(guida.difetti(), QString());
    QVERIFY(f.a->ModificaInCorso);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(f.principale.get()));
    QVERIFY(f.griglia()->hasFocus());
    QCOMPARE(f.griglia()->currentRow(), 2);
    QCOMPARE(f.griglia()->currentColumn(), 1);
    const QRect bari = f.griglia()->visualRect(f.griglia()->model()->index(2, 1));
    QVERIFY(pixelDelColore(dipinto(f.griglia()->viewport(), bari), Qt::red) > 20);
    // Typing goes into the framed cell.
    QTest::keyClicks(f.griglia(), QStringLiteral("12"));
    QCOMPARE(f.testo(2, 1), QStringLiteral("12"));
}

void TestArchivio::didascaliaEPulsanti()
{
    Finestra f;
    QVERIFY(f.a->windowTitle().endsWith(QStringLiteral("al 21/8/2026")));
    QCOMPARE(f.a->windowTitle(), QStringLiteral("Archivio Estrazioni dal 07/01/1871 al 21/8/2026"));
    QCOMPARE(f.w<QScrollBar>("VScroll1")->maximum(), 10913);
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("10913"));
    QTest::mouseClick(f.w<QToolButton>("Command1"), Qt::LeftButton);
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("1"));
    QTest::mouseClick(f.w<QToolButton>("Ultima"), Qt::LeftButton);
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("10913"));
    for (const char *b : {"Command2", "web", "ClipB", "Inserisci", "Command7", "Salva", "Esc", "Command3", "Command5", "Command8",
                          "Command4", "Command6"})
        QVERIFY2(f.w<QPushButton>(b)->isEnabled(), b);
    // The help button opens the help window on the archive's topic.
    QTest::mouseClick(f.w<QToolButton>("Info"), Qt::LeftButton);
    QVERIFY(GuidaAperta());
    QVERIFY(GuidaAperta()->argomentoMostrato());
    QVERIFY(f.c.dialoghi.registro.isEmpty()); // the topic was found
    GuidaAperta()->close();
    // Only one archive window: the menu shows the open one.
    QCOMPARE(Finestre().mostra(QStringLiteral("Archivio")), static_cast<QWidget *>(f.a));
}

void TestArchivio::modoInserimento()
{
    Finestra f;
    f.premi("Inserisci");
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QCOMPARE(f.a->windowTitle(), QStringLiteral("Inserisci Estrazione"));
    QVERIFY(!f.w<QScrollBar>("VScroll1")->isEnabled());
    QVERIFY(!f.w<QToolButton>("Command1")->isEnabled());
    QVERIFY(f.griglia()->isEnabled());
    QVERIFY(f.nazionale()->isEnabled() && !f.nazionale()->isHidden());
    QCOMPARE(f.griglia()->currentRow(), 2);
    QCOMPARE(f.griglia()->currentColumn(), 1);
    // The lists show the last draw's date, Friday 21/8/2026.
    QCOMPARE(f.combo(0)->currentText(), QStringLiteral("21"));
    QCOMPARE(f.combo(1)->currentText(), QStringLiteral("08"));
    QCOMPARE(f.combo(2)->currentText(), QStringLiteral("2026"));
    QCOMPARE(f.combo(2)->count(), 11);
    QCOMPARE(f.combo(2)->itemText(10), QStringLiteral("2036"));
    QCOMPARE(f.combo(0)->count(), 31);
    QCOMPARE(f.testo(0, 5), QStringLiteral(" ven"));
    // On this narrow screen too: the year's list, two columns wide, leaves the weekday in sight.
    QCOMPARE(rigaData(f), QStringLiteral("Data: 21 08 2026 ven"));
    QCOMPARE(f.testo(2, 1), QString());
    QCOMPARE(f.testoNaz(1), QString());
    // A month or year rebuilds the day list and goes back to day 1.
    f.combo(1)->setCurrentIndex(1); // 02
    QCOMPARE(f.combo(0)->count(), 28);
    QCOMPARE(f.combo(0)->currentText(), QStringLiteral("1"));
    f.combo(2)->setCurrentIndex(2); // 2028, a leap year
    QCOMPARE(f.combo(0)->count(), 29);
    f.combo(0)->setCurrentIndex(28); // 29/02/2028 is a Tuesday
    QCOMPARE(f.testo(0, 5), QStringLiteral(" mar"));
    QCOMPARE(f.combo(0)->count(), 29);
}

void TestArchivio::listeDataFuoco_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("lista");
    QTest::newRow("new draw, day") << QStringLiteral("Inserisci") << 0;
    QTest::newRow("new draw, month") << QStringLiteral("Inserisci") << 1;
    QTest::newRow("new draw, year") << QStringLiteral("Inserisci") << 2;
    QTest::newRow("modification, year") << QStringLiteral("Command3") << 2;
}

// The date list that has the keyboard looks plainly other than it does without: most of the box
// changes colour, not a faint outline around the red digits.
void TestArchivio::listeDataFuoco()
{
    QFETCH(QString, comando);
    QFETCH(int, lista);
    Finestra f;
    f.premi(qPrintable(comando));
    QComboBox *c = f.combo(lista);
    QVERIFY(c->isVisible());
    f.griglia()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(!c->hasFocus());
    const QImage senza = c->grab().toImage();
    c->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(c->hasFocus());
    const QImage con = c->grab().toImage();
    QCOMPARE(con.size(), senza.size());
    int diversi = 0;
    for (int y = 0; y < con.height(); ++y)
        for (int x = 0; x < con.width(); ++x) {
            const QColor a = con.pixelColor(x, y), b = senza.pixelColor(x, y);
            diversi += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 150;
        }
    QVERIFY2(diversi * 2 > con.width() * con.height(),
             qPrintable(QStringLiteral("%1 of %2 pixels change with the focus").arg(diversi).arg(con.width() * con.height())));
}

void TestArchivio::tastiera()
{
    Finestra f;
    // Digits in browse mode change nothing.
    QTest::keyClicks(f.griglia(), QStringLiteral("45"));
    QCOMPARE(f.testo(2, 1), QStringLiteral("81"));
    f.premi("Inserisci");
    QTest::keyClicks(f.griglia(), QStringLiteral("45"));
    QCOMPARE(f.testo(2, 1), QStringLiteral("45"));
    QCOMPARE(f.griglia()->currentColumn(), 2);
    QTest::keyClicks(f.griglia(), QStringLiteral("07"));
    QCOMPARE(f.testo(2, 2), QStringLiteral("07"));
    // Letters, minus, Backspace and Enter enter nothing and do not move.
    QTest::keyClicks(f.griglia(), QStringLiteral("ab-"));
    QTest::keyClick(f.griglia(), Qt::Key_Backspace);
    QTest::keyClick(f.griglia(), Qt::Key_Return);
    QCOMPARE(f.testo(2, 3), QString());
    QCOMPARE(f.griglia()->currentColumn(), 3);
    // One digit then a move leaves it; a digit into a full cell replaces it.
    QTest::keyClicks(f.griglia(), QStringLiteral("4"));
    QTest::keyClick(f.griglia(), Qt::Key_Left);
    QCOMPARE(f.testo(2, 3), QStringLiteral("4"));
    QCOMPARE(f.griglia()->currentColumn(), 2);
    QTest::keyClicks(f.griglia(), QStringLiteral("9"));
    QCOMPARE(f.testo(2, 2), QStringLiteral("9"));
    // Right from column V leads into the next wheel; Venezia V wraps to Bari I; Up never reaches the headers.
    f.griglia()->setCurrentCell(2, 5);
    QTest::keyClick(f.griglia(), Qt::Key_Right);
    QCOMPARE(f.griglia()->currentRow(), 3);
    QCOMPARE(f.griglia()->currentColumn(), 1);
    f.griglia()->setCurrentCell(11, 5);
    QTest::keyClicks(f.griglia(), QStringLiteral("12"));
    QCOMPARE(f.testo(11, 5), QStringLiteral("12"));
    QCOMPARE(f.griglia()->currentRow(), 2);
    QCOMPARE(f.griglia()->currentColumn(), 1);
    QTest::keyClick(f.griglia(), Qt::Key_Up);
    QCOMPARE(f.griglia()->currentRow(), 2);
    QTest::keyClick(f.griglia(), Qt::Key_Left);
    QCOMPARE(f.griglia()->currentColumn(), 1);
    // The Nazionale row cycles through its five cells.
    f.nazionale()->setCurrentCell(0, 5);
    QTest::keyClicks(f.nazionale(), QStringLiteral("33"));
    QCOMPARE(f.testoNaz(5), QStringLiteral("33"));
    QCOMPARE(f.nazionale()->currentColumn(), 1);
}

void TestArchivio::inserimentoCompletoArchivia()
{
    Finestra f;
    const QByteArray lottoPrima = f.lotto();
    const QByteArray nazPrima = f.naz();
    const qint32 inizioPrima = App().EstrazioneIniziale;
    // Another open window is closed by the store as well.
    QPointer<QWidget> altra = Finestre().mostra(QStringLiteral("Serie"));
    QVERIFY(altra);
    Finestre().mostra(QStringLiteral("Archivio"));
    f.premi("Inserisci");
    f.combo(0)->setCurrentIndex(21); // 22/08/2026
    f.digitaEstrazione();
    QPointer<Archivio> vecchia = f.a;
    f.premi("Salva");
    QCOMPARE(f.c.dialoghi.testiMostrati().value(0), Archiviare);

    // Both files gained the new draw, the 10914th.
    QCOMPARE(f.lotto().size(), lottoPrima.size() + 106);
    QCOMPARE(f.lotto().left(lottoPrima.size()), lottoPrima);
    QCOMPARE(f.naz().size(), nazPrima.size() + 18);
    QCOMPARE(f.naz().left(nazPrima.size()), nazPrima);
    RecordEstrazione r;
    QVERIFY(ArchivioFile::leggiEstrazione(f.c.percorso(QStringLiteral("Archivio/Lotto.dat")), 10914, r));
    QCOMPARE(QStringLiteral("%1/%2/%3").arg(r.Giorno).arg(r.Mese).arg(r.Anno), QStringLiteral("22/8/2026"));
    const QString cifre = cifreRuote();
    for (int w = 1; w <= 10; ++w)
        for (int p = 1; p <= 5; ++p)
            QCOMPARE(int(r.numero(p, w)), cifre.mid(((w - 1) * 5 + p - 1) * 2, 2).toInt());
    RecordNazionale n;
    QVERIFY(ArchivioFile::leggiEstrazioneNazionale(f.c.percorso(QStringLiteral("Archivio/Nazionale.dat")), 10914, n));
    QCOMPARE(n.NumeroEstrazione, qint16(10914));
    QCOMPARE(n.Giorno, qint16(22));
    QCOMPARE(int(n.Numeri[0]), 7);
    QCOMPARE(int(n.Numeri[4]), 90);

    // The application was refreshed: counts, interval moved by one and saved, a fresh archive window.
    QCOMPARE(App().TotaleEstrazioni, 10914);
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QCOMPARE(App().EstrazioneIniziale, inizioPrima + 1);
    QCOMPARE(App().EstrazioneFinale, qint16(10914));
    bool trovata = false;
    for (const QString &riga : Impostazioni::leggiRighe(Impostazioni::percorsoIni()))
        if (Impostazioni::rigaDellaChiave(riga, QStringLiteral("EstrazioneIniziale"))) {
            QCOMPARE(int(Impostazioni::valoreNumerico(Impostazioni::valore(riga, QStringLiteral("EstrazioneIniziale")))),
                     inizioPrima + 1);
            trovata = true;
        }
    QVERIFY(trovata);
    QTRY_VERIFY(vecchia.isNull());
    QTRY_VERIFY(altra.isNull() || !altra->isVisible());
    QVERIFY(!Finestre().trova(QStringLiteral("Serie")));
    auto *nuova = qobject_cast<Archivio *>(Finestre().trova(QStringLiteral("Archivio")));
    QVERIFY(nuova);
    QVERIFY(nuova->isVisible());
    QCOMPARE(nuova->windowTitle(), QStringLiteral("Archivio Estrazioni dal 07/01/1871 al 22/8/2026"));
    QCOMPARE(nuova->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("10914"));
    QCOMPARE(nuova->memoria().totale(), 10914);
    // The notice "Aggiornamento Eseguito" is up.
    bool avviso = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        for (QLabel *l : w->findChildren<QLabel *>())
            if (w->isVisible() && l->text().contains(QStringLiteral("Aggiornamento Eseguito")))
                avviso = true;
    QVERIFY(avviso);
}

void TestArchivio::rifiuti_data()
{
    QTest::addColumn<QString>("ruote");
    QTest::addColumn<QString>("nazionale");
    QTest::addColumn<bool>("guasto");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<int>("riga");    // current cell after the check (-1: not checked)
    QTest::addColumn<int>("colonna");
    QTest::addColumn<int>("giorno");  // of August 2026; the last draw is of the 21st
    const QString ok = cifreRuote();
    QString vuota = ok.left(60); // Bari to Napoli; the rest stays empty
    QTest::newRow("empty cell") << vuota << CifreNazionale << false << Conforme << 8 << 1 << 22;
    QString zero = ok;
    zero.replace(20, 2, QStringLiteral("00")); // Firenze I
    QTest::newRow("00") << zero << CifreNazionale << false << Conforme << 4 << 1 << 22;
    QString novantuno = ok;
    novantuno.replace(98, 2, QStringLiteral("91")); // Venezia V
    QTest::newRow("91") << novantuno << CifreNazionale << false << Conforme << 11 << 5 << 22;
    QString doppio = ok;
    doppio.replace(2, 2, ok.mid(0, 2)); // Bari II equal to Bari I
    QTest::newRow("repeat on a wheel") << doppio << CifreNazionale << false << Conforme << 11 << 5 << 22;
    QTest::newRow("repeat in the Nazionale") << ok << QStringLiteral("0705800790") << false << Conforme << -1 << -1 << 22;
    QTest::newRow("Nazionale 91") << ok << QStringLiteral("0705809190") << false << Conforme << -1 << -1 << 22;
    QTest::newRow("No to the question") << ok << CifreNazionale << false << Archiviare << -1 << -1 << 22;
    QTest::newRow("write fails") << ok << CifreNazionale << true << Archiviare << -1 << -1 << 22;
    // The date the entry starts from, that of the last draw: refused before the question.
    QTest::newRow("date of the last draw") << ok << CifreNazionale << false
                                           << QStringLiteral("La data inserità è una data gia esistente\nModificare la data dell'estrazione\n\n"
                                                             "L'estrazione N° 10914 del 21/08/2026 deve seguire l'estrazione N° 10913 del 21/08/2026.")
                                           << -1 << -1 << 21;
    QTest::newRow("date before the last draw") << ok << CifreNazionale << false
                                               << QStringLiteral("La data inserita non rispetta l'ordine delle estrazioni\nModificare la data "
                                                                 "dell'estrazione\n\nL'estrazione N° 10914 del 20/08/2026 deve seguire "
                                                                 "l'estrazione N° 10913 del 21/08/2026.")
                                               << -1 << -1 << 20;
}

void TestArchivio::rifiuti()
{
    QFETCH(QString, ruote);
    QFETCH(QString, nazionale);
    QFETCH(bool, guasto);
    QFETCH(QString, messaggio);
    QFETCH(int, riga);
    QFETCH(int, colonna);
    QFETCH(int, giorno);
    Finestra f;
    const QByteArray lottoPrima = f.lotto();
    const QByteArray nazPrima = f.naz();
    const QByteArray iniPrima = f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    f.premi("Inserisci");
    f.combo(0)->setCurrentIndex(giorno - 1);
    f.digitaEstrazione(ruote, nazionale);
    const Importa::Celle prima = f.a->celle();
    if (QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("No to the question"))
        f.c.dialoghi.risposte = {Risposta::No};
    if (guasto)
        FileSicuro::impostaGuasto([](const QString &p) { return !p.endsWith(QLatin1String("Nazionale.dat")); });
    f.premi("Salva");
    FileSicuro::impostaGuasto(nullptr);
    QCOMPARE(f.c.dialoghi.testiMostrati().value(0), messaggio);
    QCOMPARE(f.combo(0)->currentText(), QString::number(giorno));
    if (guasto) {
        QCOMPARE(f.c.dialoghi.testiMostrati().size(), 2);
        QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    }
    // Nothing reached the files; the entry and everything typed are still there.
    QCOMPARE(f.lotto(), lottoPrima);
    QCOMPARE(f.naz(), nazPrima);
    QCOMPARE(f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), iniPrima);
    QCOMPARE(App().TotaleEstrazioni, 10913);
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QCOMPARE(Finestre().trova(QStringLiteral("Archivio")), static_cast<QWidget *>(f.a));
    QCOMPARE(f.a->windowTitle(), QStringLiteral("Inserisci Estrazione"));
    QVERIFY(f.a->celle().ruote == prima.ruote);
    QVERIFY(f.a->celle().nazionale == prima.nazionale);
    if (riga >= 0) {
        QCOMPARE(f.griglia()->currentRow(), riga);
        QCOMPARE(f.griglia()->currentColumn(), colonna);
        QVERIFY(f.griglia()->isEnabled());
    }
    // "Salva Estrazione" in browse mode does nothing.
    f.c.dialoghi.registro.clear();
    f.premi("Command7");
    f.premi("Salva");
    QVERIFY(f.c.dialoghi.testiMostrati().size() == 1); // only the question of "Annulla Inserimento"
    QCOMPARE(f.lotto(), lottoPrima);
}

void TestArchivio::annullaEChiudi()
{
    Finestra f;
    f.premi("Inserisci");
    QTest::keyClicks(f.griglia(), QStringLiteral("1234"));
    // "Annulla Inserimento", No: the entry stays.
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi("Command7");
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Attenzione:i dati che hai inserito andranno persi !\nVuoi continuare?"));
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QCOMPARE(f.testo(2, 2), QStringLiteral("34"));
    // Closing, No: the window stays open in its mode, the main window refuses to close.
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi("Esc");
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Gestione Archivio: i dati che hai inserito andranno persi !\nVuoi continuare?"));
    QVERIFY(Finestre().trova(QStringLiteral("Archivio")));
    QCOMPARE(f.testo(2, 1), QStringLiteral("12"));
    f.c.dialoghi.risposte = {Risposta::No};
    QVERIFY(!f.principale->close());
    // Starting the entry again asks, and Yes starts afresh.
    f.premi("Inserisci");
    QCOMPARE(f.testo(2, 1), QString());
    // "Annulla Inserimento", Yes: back to browsing on the last draw.
    f.premi("Command7");
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("10913"));
    QCOMPARE(f.a->windowTitle(), QStringLiteral("Archivio Estrazioni dal 07/01/1871 al 21/8/2026"));
    QVERIFY(f.combo(0)->isHidden());
    QVERIFY(f.w<QScrollBar>("VScroll1")->isEnabled());
    // In browse mode it asks nothing; closing (the Esc key presses "Chiudi") asks nothing either.
    f.c.dialoghi.registro.clear();
    f.premi("Command7");
    QPointer<Archivio> a = f.a;
    QApplication::setActiveWindow(f.principale.get());
    f.griglia()->setFocus();
    QTest::keyClick(f.griglia(), Qt::Key_Escape);
    QVERIFY(f.c.dialoghi.registro.isEmpty());
    QTRY_VERIFY(a.isNull());
    QVERIFY(!Finestre().trova(QStringLiteral("Archivio")));
}

void TestArchivio::appunti_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("avviso");
    QTest::addColumn<QStringList>("bari");
    QTest::addColumn<QString>("venezia5");
    QString pieno;
    const char *nomi[] = {"BARI", "CAGLIARI", "FIRENZE", "GENOVA", "MILANO", "NAPOLI", "PALERMO", "ROMA", "TORINO", "VENEZIA"};
    for (int w = 0; w < 10; ++w) {
        pieno += QLatin1String(nomi[w]);
        for (int p = 1; p <= 5; ++p)
            pieno += QStringLiteral(" %1").arg(w * 5 + p);
        pieno += QLatin1Char('\n');
    }
    const QString naz = QStringLiteral("NAZIONALE 51 52 53 54 55");
    QTest::newRow("full draw") << pieno + naz << false << QStringList{"1", "2", "3", "4", "5"} << "50";
    QString senza50 = pieno;
    senza50.replace(QStringLiteral(" 50\n"), QStringLiteral("\n"));
    // The wheel scan does not stop at NAZ: Venezia V takes the first Nazionale number.
    QTest::newRow("49 wheel numbers") << senza50 + naz << false << QStringList{"1", "2", "3", "4", "5"} << "51";
    const QString mancanti = pieno.left(pieno.indexOf(QLatin1String("TORINO")));
    QTest::newRow("missing numbers") << mancanti + naz << true << QStringList{"1", "2", "3", "4", "5"} << "";
    QTest::newRow("date before BARI") << QStringLiteral("sabato 16/10/2010\n") + pieno + naz << true
                                      << QStringList{"16", "10", "2010", "1", "2"} << "47";
    QTest::newRow("empty") << QString() << true << QStringList{"", "", "", "", ""} << "";
    QTest::newRow("huge numbers") << QStringLiteral("BARI 999999999999999999999 65537 32768 3 4\n") + naz << true
                                  << QStringList{"999999999999999999999", "65537", "32768", "3", "4"} << "";
}

void TestArchivio::appunti()
{
    QFETCH(QString, testo);
    QFETCH(bool, avviso);
    QFETCH(QStringList, bari);
    QFETCH(QString, venezia5);
    Finestra f;
    const QByteArray lottoPrima = f.lotto();
    f.c.appunti.contenuto = testo;
    f.premi("ClipB");
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QCOMPARE(f.c.dialoghi.testiMostrati().contains(AvvisoAppunti), avviso);
    for (int p = 0; p < 5; ++p)
        QCOMPARE(f.testo(2, p + 1), bari[p]);
    QCOMPARE(f.testo(11, 5), venezia5);
    // The date lists keep the last stored draw's date.
    QCOMPARE(f.combo(0)->currentText(), QStringLiteral("21"));
    QCOMPARE(f.lotto(), lottoPrima);
    if (!avviso) {
        QCOMPARE(f.testoNaz(1), QStringLiteral("51"));
        QCOMPARE(f.testoNaz(5), QStringLiteral("55"));
        // Pasting again during the entry asks first.
        f.c.dialoghi.risposte = {Risposta::No};
        f.premi("ClipB");
        QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Attenzione:i dati che hai inserito andranno persi !\nVuoi continuare?"));
        QCOMPARE(f.testo(2, 1), QStringLiteral("1"));
    }
}

void TestArchivio::web_data()
{
    QTest::addColumn<int>("stato");
    QTest::addColumn<QByteArray>("pagina");
    QTest::addColumn<QString>("appunti"); // empty: the connection error
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("domanda"); // for a connection error: the cause told after it
    QByteArray buona = "<pre>LOTTO\nESTRAZIONE DEL 22/08/2026 sabato\n";
    for (int w = 0; w < 10; ++w) {
        buona += QByteArray(NomiRuote[w + 1]).toUpper();
        for (int p = 1; p <= 5; ++p)
            buona += " " + QByteArray::number(w * 5 + p);
        buona += "\n";
    }
    buona += "NAZIONALE 51 52 53 54 55\nFine pagina 2026</pre>";
    // The "ba" of "sabato" already starts the wheel text.
    const QString atteso = QString::fromLatin1(buona.mid(buona.indexOf("bato"), buona.indexOf("Fine") - buona.indexOf("bato")));
    QTest::newRow("good page") << 200 << buona << atteso << "22/08/2026" << "22-8-2026";
    // A year missing from the list takes its last year, a day past the month's end the last day.
    QByteArray fuori = buona;
    fuori.replace("22/08/2026", "31/02/2099");
    QTest::newRow("date outside the lists") << 200 << fuori << atteso << "29/02/2036" << "31-2-2099";
    QTest::newRow("404") << 404 << buona << QString() << "" << "\r\n\r\nCausa: file non trovato sul server (stato HTTP 404)";
    QTest::newRow("empty body") << 200 << QByteArray() << QString() << "" << "";
    QTest::newRow("no date") << 200 << QByteArray("<html>ESTRAZIONE DEL LOTTO, BARI 1 2 3</html>") << QString() << "" << "";
}

void TestArchivio::web()
{
    QFETCH(int, stato);
    QFETCH(QByteArray, pagina);
    QFETCH(QString, appunti);
    QFETCH(QString, data);
    QFETCH(QString, domanda);
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    ServerProva server;
    server.pagine.insert("/ultima", {stato, pagina});
    Finestra f;
    const QByteArray lottoPrima = f.lotto();
    App().LinkWeb[0] = server.indirizzo("/ultima");
    f.c.appunti.contenuto = QStringLiteral("prima");
    f.premi("web");
    impostaIndirizzoLocale({});
    QCOMPARE(server.richieste, 1);
    if (appunti.isEmpty()) {
        QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{ErroreConnessione + domanda});
        QCOMPARE(f.c.dialoghi.registro.last().titolo, QStringLiteral("Error in Aggiornamento da Internet!"));
        QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
        QCOMPARE(f.c.appunti.contenuto, QStringLiteral("prima"));
        QCOMPARE(App().ArchivioOccupato, quint8(0));
    } else {
        QCOMPARE(f.c.dialoghi.testiMostrati().value(0), QStringLiteral("Data estrazione : %1\nPrelevare Estrazione ? ").arg(domanda));
        QCOMPARE(f.c.dialoghi.testiMostrati().size(), 1); // all 55 numbers valid: no warning
        QCOMPARE(f.c.appunti.contenuto, appunti);
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(f.combo(0)->currentText(), f.combo(1)->currentText(), f.combo(2)->currentText()), data);
        QCOMPARE(f.testo(2, 1), QStringLiteral("1"));
        QCOMPARE(f.testo(11, 5), QStringLiteral("50"));
        QCOMPARE(f.testoNaz(5), QStringLiteral("55"));
        QCOMPARE(App().ArchivioOccupato, quint8(1));
    }
    QCOMPARE(f.lotto(), lottoPrima);
}

void TestArchivio::webIndirizzoLocale()
{
    ServerProva server;
    server.pagine.insert("/ultima", {200, "ESTRAZIONE DEL 22/08/2026 BARI 1"});
    Finestra f;
    // Only the loopback: no request, the connection error, even with an empty link.
    impostaIndirizzoLocale([] { return QStringLiteral("127.0.0.1"); });
    App().LinkWeb[0] = server.indirizzo("/ultima");
    f.premi("web");
    App().LinkWeb[0].clear();
    f.premi("web");
    QCOMPARE(server.richieste, 0);
    QCOMPARE(f.c.dialoghi.testiMostrati(), (QStringList{ErroreConnessione, ErroreConnessione}));
    // With a network address but no link: the link warning.
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    f.premi("web");
    impostaIndirizzoLocale({});
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("La fonte web per aggiornare l'estrazione è assente oppure \n"
                                                    "potrebbe essere scaduta, verificare il link alla sezione <Opzioni\\Lotto Web> "));
    // No to the date question changes nothing.
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    App().LinkWeb[0] = server.indirizzo("/ultima");
    f.c.dialoghi.risposte = {Risposta::No};
    f.c.appunti.contenuto = QStringLiteral("prima");
    f.premi("web");
    impostaIndirizzoLocale({});
    QCOMPARE(server.richieste, 1);
    QCOMPARE(f.c.appunti.contenuto, QStringLiteral("prima"));
    QCOMPARE(App().ArchivioOccupato, quint8(0));
}

// The page of the latest draw shows it before its numbers are out, all 0: it is said so, before the
// date question, and nothing changes (no entry begun, the clipboard as it was).
void TestArchivio::webSenzaNumeri()
{
    QByteArray pagina = "ESTRAZIONE DEL 22/08/2026\n";
    for (int w = 1; w <= NumeroRuote; ++w)
        pagina += QByteArray(NomiRuote[w]).toUpper() + " 00 00 00 00 00\n";
    pagina += "NAZIONALE 00 00 00 00 00\n";
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    ServerProva server;
    server.pagine.insert("/ultima", {200, pagina});
    Finestra f;
    const QByteArray lottoPrima = f.lotto();
    const QString bariPrima = f.testo(2, 1); // the last draw, as the window shows it
    App().LinkWeb[0] = server.indirizzo("/ultima");
    f.c.appunti.contenuto = QStringLiteral("prima");
    f.premi("web");
    impostaIndirizzoLocale({});
    QCOMPARE(f.c.dialoghi.testiMostrati(),
             QStringList{QStringLiteral("La pagina web riporta l'estrazione del 22-8-2026 con tutti i numeri a 0: i numeri non "
                                        "sono ancora stati pubblicati.\nNon è stato inserito nulla: riprovare più tardi.")});
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    QCOMPARE(f.c.appunti.contenuto, QStringLiteral("prima"));
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QCOMPARE(f.testo(2, 1), bariPrima);
    QCOMPARE(f.lotto(), lottoPrima);
}

namespace {

const QString Salvare = QStringLiteral("Vuoi Salvare la Modifica ?");
const QString DataEsistente = QStringLiteral("La data inserità è una data gia esistente\nModificare la data dell'estrazione");

bool confermaVisibile()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        for (QLabel *l : w->findChildren<QLabel *>())
            if (w->isVisible() && l->text().contains(QStringLiteral("Aggiornamento Eseguito")))
                return true;
    return false;
}

// After a stored change: the archive window is gone, the counts and the interval follow the files,
// the start of the interval and the settings file are untouched.
void verificaAggiornamento(Finestra &f, QPointer<Archivio> vecchia, int totale, qint32 inizio, const QByteArray &ini)
{
    QTRY_VERIFY(vecchia.isNull());
    QVERIFY(!Finestre().trova(QStringLiteral("Archivio")));
    QCOMPARE(App().TotaleEstrazioni, totale);
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QCOMPARE(App().EstrazioneFinale, qint16(totale));
    QCOMPARE(App().EstrazioneIniziale, qMin(inizio, totale));
    QCOMPARE(App().DatiEstrazione, [&] {
        RecordEstrazione r;
        ArchivioFile::leggiEstrazione(f.c.percorso(QStringLiteral("Archivio/Lotto.dat")), totale, r);
        return r;
    }());
    auto *barra = f.principale->barraRicerca();
    QCOMPARE(barra->HScroll1->maximum(), totale);
    QCOMPARE(barra->HScroll2->maximum(), totale);
    QCOMPARE(barra->HScroll2->value(), totale);
    QCOMPARE(f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), ini);
    QVERIFY(confermaVisibile());
    QTRY_VERIFY(!Form41::corrente()); // the progress window is gone
    QVERIFY(!QFile::exists(f.c.percorso(QStringLiteral("Archivio/LottoTemp"))));
    QVERIFY(!QFile::exists(f.c.percorso(QStringLiteral("Archivio/NazionaleTemp"))));
}

QByteArray recordDi(const QByteArray &file, int n, int dim) { return file.mid(qint64(n - 1) * dim, dim); }

// Date lists: -1 keeps them, -2 takes the date of draw n - 1, -3 the day after draw n (before draw n + 1).
void scegliGiorno(Finestra &f, int modo, int n)
{
    const QString lotto = f.c.percorso(QStringLiteral("Archivio/Lotto.dat"));
    if (modo == -2) {
        RecordEstrazione r;
        QVERIFY(ArchivioFile::leggiEstrazione(lotto, n - 1, r));
        f.combo(2)->setCurrentIndex(r.Anno - f.combo(2)->itemText(0).toInt());
        f.combo(1)->setCurrentIndex(r.Mese - 1);
        f.combo(0)->setCurrentIndex(r.Giorno - 1);
    } else if (modo == -3) {
        RecordEstrazione r, dopo;
        QVERIFY(ArchivioFile::leggiEstrazione(lotto, n, r) && ArchivioFile::leggiEstrazione(lotto, n + 1, dopo));
        const QDate d = QDate(r.Anno, r.Mese, r.Giorno).addDays(1);
        QVERIFY(d < QDate(dopo.Anno, dopo.Mese, dopo.Giorno));
        f.combo(2)->setCurrentIndex(d.year() - f.combo(2)->itemText(0).toInt());
        f.combo(1)->setCurrentIndex(d.month() - 1);
        f.combo(0)->setCurrentIndex(d.day() - 1);
    }
}

} // namespace

void TestArchivio::modificaArchivia()
{
    Finestra f;
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    const QByteArray ini = f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    const qint32 inizio = App().EstrazioneIniziale;
    f.w<QScrollBar>("VScroll1")->setValue(7440);
    f.premi("Command3");
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Modificare Estrazione Visualizzata N° 7440"));
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Nessuna);
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QVERIFY(f.a->ModificaInCorso);
    for (const char *b : {"Frame1", "Frame2"})
        QVERIFY2(!f.a->findChild<QWidget *>(QLatin1String(b))->isEnabled(), b);
    QVERIFY(!f.w<QPushButton>("Command5")->isEnabled());
    QVERIFY(f.w<QPushButton>("Command3")->isEnabled() && f.w<QPushButton>("Command8")->isEnabled());
    QVERIFY(!f.w<QScrollBar>("VScroll1")->isEnabled() && !f.w<QToolButton>("Ultima")->isEnabled());
    QVERIFY(f.griglia()->isEnabled() && f.nazionale()->isEnabled());
    QCOMPARE(f.w<QLabel>("Label1")->text(), QString());
    // The lists show 04/05/2005; the years 2005 to 2015.
    QCOMPARE(f.combo(0)->currentText(), QStringLiteral("4"));
    QCOMPARE(f.combo(1)->currentText(), QStringLiteral("05"));
    QCOMPARE(f.combo(2)->currentText(), QStringLiteral("2005"));
    QCOMPARE(f.combo(2)->count(), 11);
    QCOMPARE(f.combo(2)->itemText(10), QStringLiteral("2015"));
    QVERIFY(f.combo(0)->isVisible());
    QCOMPARE(rigaData(f), QStringLiteral("Data: 4 05 2005 mer"));
    QCOMPARE(f.testo(2, 1), QStringLiteral("29")); // the stored numbers stay
    // Bari I becomes 88, the first Nazionale number 90; the date stays.
    f.griglia()->setCurrentCell(2, 1);
    QTest::keyClicks(f.griglia(), QStringLiteral("88"));
    f.nazionale()->setCurrentCell(0, 1);
    QTest::keyClicks(f.nazionale(), QStringLiteral("90"));
    QPointer<Archivio> vecchia = f.a;
    f.premi("Command6");
    QCOMPARE(f.c.dialoghi.testiMostrati().last(), Salvare);
    QCOMPARE(f.lotto().size(), lottoPrima.size());
    RecordEstrazione r;
    r.leggiDa(recordDi(lottoPrima, 7440, 106).constData());
    r.setNumero(1, 1, 88);
    QByteArray atteso = lottoPrima;
    atteso.replace(7439 * 106, 106, [&] { QByteArray b(106, '\0'); r.scriviIn(b.data()); return b; }());
    QVERIFY(f.lotto() == atteso);
    RecordNazionale nz;
    nz.leggiDa(nazPrima.constData());
    nz.Numeri[0] = 90;
    QByteArray attesoN = nazPrima;
    attesoN.replace(0, 18, [&] { QByteArray b(18, '\0'); nz.scriviIn(b.data()); return b; }());
    QVERIFY(f.naz() == attesoN);
    verificaAggiornamento(f, vecchia, 10913, inizio, ini);
}

void TestArchivio::inserimentoArchivia()
{
    Finestra f;
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    const QByteArray ini = f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    const qint32 inizio = App().EstrazioneIniziale;
    f.premi("Command5"); // on the last draw
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Inserire estrazione mancante dopo l'estrazione visualizzata N° 10913"));
    QVERIFY(!f.w<QPushButton>("Command3")->isEnabled() && !f.w<QPushButton>("Command8")->isEnabled());
    QVERIFY(f.w<QPushButton>("Command5")->isEnabled());
    QCOMPARE(f.testo(2, 1), QString());
    QCOMPARE(rigaData(f), QStringLiteral("Data: 21 08 2026 ven"));
    QCOMPARE(f.griglia()->currentRow(), 2);
    QCOMPARE(f.combo(0)->currentText(), QStringLiteral("21"));
    // The date of draw n is refused for the new draw; the edit goes on.
    f.digitaEstrazione();
    f.premi("Command6");
    QCOMPARE(f.c.dialoghi.ultimo(), DataEsistente + QStringLiteral("\n\nL'estrazione N° 10914 del 21/08/2026 deve seguire "
                                                                   "l'estrazione N° 10913 del 21/08/2026."));
    QCOMPARE(f.lotto(), lottoPrima);
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    f.combo(0)->setCurrentIndex(21); // 22/08/2026
    QPointer<Archivio> vecchia = f.a;
    f.premi("Command6");
    QCOMPARE(f.lotto().size(), lottoPrima.size() + 106);
    QVERIFY(f.lotto().left(lottoPrima.size()) == lottoPrima);
    QCOMPARE(f.naz().size(), nazPrima.size() + 18);
    QVERIFY(f.naz().left(nazPrima.size()) == nazPrima);
    RecordNazionale nuovo, ultimo;
    nuovo.leggiDa(f.naz().constData() + nazPrima.size());
    ultimo.leggiDa(nazPrima.constData() + nazPrima.size() - 18);
    QCOMPARE(nuovo.NumeroEstrazione, ultimo.NumeroEstrazione);
    QCOMPARE(nuovo.Giorno, qint16(22));
    QCOMPARE(int(nuovo.Numeri[4]), 90);
    RecordEstrazione r;
    r.leggiDa(f.lotto().constData() + lottoPrima.size());
    QCOMPARE(QStringLiteral("%1/%2/%3").arg(r.Giorno).arg(r.Mese).arg(r.Anno), QStringLiteral("22/8/2026"));
    QCOMPARE(int(r.numero(1, 1)), cifreRuote().left(2).toInt());
    verificaAggiornamento(f, vecchia, 10914, inizio, ini);
}

void TestArchivio::eliminazioneArchivia()
{
    Finestra f;
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    const QByteArray ini = f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    const qint32 inizio = App().EstrazioneIniziale;
    f.w<QScrollBar>("VScroll1")->setValue(7440);
    QPointer<Archivio> vecchia = f.a;
    f.premi("Command8");
    QCOMPARE(f.c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Eliminare estrazione N° 7440")});
    QByteArray atteso = lottoPrima, attesoN = nazPrima;
    atteso.remove(7439 * 106, 106);
    attesoN.remove(0, 18);
    QVERIFY(f.lotto() == atteso);
    QVERIFY(f.naz() == attesoN);
    verificaAggiornamento(f, vecchia, 10912, inizio, ini);
}

void TestArchivio::rifiutiModifica_data()
{
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("ruote");    // typed from Bari I ("" nothing)
    QTest::addColumn<QString>("nazionale"); // typed into the Nazionale row
    QTest::addColumn<int>("giorno");        // see scegliGiorno
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<bool>("resta");        // the edit goes on
    QTest::newRow("insert after 7439") << "Command5" << 7439 << "" << "" << -1
                                       << "Non è possibile inserire estrazioni prima dell'estrazione visualizzata" << false;
    QTest::newRow("delete 7439") << "Command8" << 7439 << "" << "" << -1
                                 << "Non è possibile eliminare estrazioni entro questa data" << false;
    QTest::newRow("delete 1") << "Command8" << 1 << "" << "" << -1 << "Non è possibile eliminare estrazioni entro questa data" << false;
    // Draw 1 was drawn on three wheels only: its "-" cells fail until numbers are typed.
    QTest::newRow("modify a draw with '-'") << "Command3" << 1 << "" << "" << -1 << Conforme << true;
    // Draw 7439 has all wheels: the Nazionale row takes no part; the date of another draw is refused.
    QTest::newRow("modify 7439 to the date of 7438") << "Command3" << 7439 << "" << "" << -2
                                                     << DataEsistente + QStringLiteral("\n\nL'estrazione N° 7439 del 27/04/2005 deve seguire "
                                                                                       "l'estrazione N° 7438 del 27/04/2005 e precedere "
                                                                                       "l'estrazione N° 7440 del 04/05/2005.")
                                                     << true;
    QTest::newRow("modify, repeat on a wheel") << "Command3" << 9000 << "1111" << "" << -1 << Conforme << true;
    QTest::newRow("modify, Nazionale repeat") << "Command3" << 9000 << "" << "0101" << -1 << Conforme << true;
    QTest::newRow("insert, empty Nazionale") << "Command5" << 9000 << cifreRuote() << "" << -3 << Conforme << true;
    QTest::newRow("No to the save") << "Command3" << 9000 << "" << "" << -1 << Salvare << true;
}

void TestArchivio::rifiutiModifica()
{
    QFETCH(QString, pulsante);
    QFETCH(int, n);
    QFETCH(QString, ruote);
    QFETCH(QString, nazionale);
    QFETCH(int, giorno);
    QFETCH(QString, messaggio);
    QFETCH(bool, resta);
    Finestra f;
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    f.w<QScrollBar>("VScroll1")->setValue(n);
    f.premi(pulsante.toLatin1().constData());
    if (resta) {
        QCOMPARE(App().ArchivioOccupato, quint8(1));
        if (!ruote.isEmpty()) {
            f.griglia()->setCurrentCell(2, 1);
            QTest::keyClicks(f.griglia(), ruote);
        }
        if (!nazionale.isEmpty()) {
            f.nazionale()->setCurrentCell(0, 1);
            QTest::keyClicks(f.nazionale(), nazionale);
        }
        scegliGiorno(f, giorno, n);
        if (messaggio == Salvare)
            f.c.dialoghi.risposte = {Risposta::No};
        const Importa::Celle prima = f.a->celle();
        f.premi("Command6");
        QVERIFY(f.a->celle().ruote == prima.ruote);
        QVERIFY(f.a->celle().nazionale == prima.nazionale);
        QCOMPARE(App().ArchivioOccupato, quint8(1));
        QVERIFY(f.a->ModificaInCorso);
        QCOMPARE(Finestre().trova(QStringLiteral("Archivio")), static_cast<QWidget *>(f.a));
    } else {
        QCOMPARE(App().ArchivioOccupato, quint8(0));
        QVERIFY(f.w<QScrollBar>("VScroll1")->isEnabled());
        QCOMPARE(f.c.dialoghi.registro.last().pulsanti, PulsantiMessaggio::OkAnnulla);
    }
    QCOMPARE(f.c.dialoghi.ultimo(), messaggio);
    QCOMPARE(f.lotto(), lottoPrima);
    QCOMPARE(f.naz(), nazPrima);
    QCOMPARE(App().TotaleEstrazioni, 10913);
}

// Every way of entering a draw refuses a date out of the archive's order before anything is written,
// naming the draw and the dates of the draws before and after it; the entry stays for a correction.
// (The archive ends with draws 10911 to 10913 of 18/08, 20/08 and 21/08/2026.)
void TestArchivio::dataFuoriOrdine_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<int>("n");       // the draw shown
    QTest::addColumn<int>("giorno");  // of August 2026; 0: the date the entry starts from
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<int>("anno");    // the year chosen before the day; 0: 2026
    const QString uguale = QStringLiteral("La data inserità è una data gia esistente\nModificare la data dell'estrazione\n\n");
    const QString ordine = QStringLiteral("La data inserita non rispetta l'ordine delle estrazioni\nModificare la data dell'estrazione\n\n");
    const QString dopo10913 = QStringLiteral("L'estrazione N° 10914 del 21/08/2026 deve seguire l'estrazione N° 10913 del 21/08/2026.");
    QTest::newRow("clipboard on the last draw's date") << "clipboard" << 10913 << 0 << uguale + dopo10913 << 0;
    QTest::newRow("web page of the last draw's date") << "web" << 10913 << 0 << uguale + dopo10913 << 0;
    QTest::newRow("modify 10913 to 19/08") << "modify" << 10913 << 19
                                           << ordine + QStringLiteral("L'estrazione N° 10913 del 19/08/2026 deve seguire "
                                                                      "l'estrazione N° 10912 del 20/08/2026.") << 0;
    QTest::newRow("modify 10912 to 21/08") << "modify" << 10912 << 21
                                           << uguale + QStringLiteral("L'estrazione N° 10912 del 21/08/2026 deve seguire l'estrazione "
                                                                      "N° 10911 del 18/08/2026 e precedere l'estrazione N° 10913 del "
                                                                      "21/08/2026.") << 0;
    QTest::newRow("insert after 10911 on its date") << "insert" << 10911 << 0
                                                    << uguale + QStringLiteral("L'estrazione N° 10912 del 18/08/2026 deve seguire "
                                                                               "l'estrazione N° 10911 del 18/08/2026 e precedere "
                                                                               "l'estrazione N° 10913 del 20/08/2026.") << 0;
    QTest::newRow("insert after 10911 on 21/08") << "insert" << 10911 << 21
                                                 << ordine + QStringLiteral("L'estrazione N° 10912 del 21/08/2026 deve seguire "
                                                                            "l'estrazione N° 10911 del 18/08/2026 e precedere "
                                                                            "l'estrazione N° 10913 del 20/08/2026.") << 0;
    // A date in the future, from every way a draw comes in.
    const QString futura = QStringLiteral("La data inserita non può essere posteriore alla data di oggi\nModificare la data "
                                          "dell'estrazione\n\nL'estrazione N° %1 porta la data 01/08/2036, oggi è il ")
                         + OggiDelleProve.toString(QStringLiteral("dd/MM/yyyy."));
    QTest::newRow("by hand on 01/08/2036") << "hand" << 10913 << 1 << futura.arg(10914) << 2036;
    QTest::newRow("clipboard on 01/08/2036") << "clipboard" << 10913 << 1 << futura.arg(10914) << 2036;
    QTest::newRow("web page, then 01/08/2036") << "web" << 10913 << 1 << futura.arg(10914) << 2036;
    QTest::newRow("modify 10913 to 01/08/2036") << "modify" << 10913 << 1 << futura.arg(10913) << 2036;
    QTest::newRow("insert after 10913 on 01/08/2036") << "insert" << 10913 << 1 << futura.arg(10914) << 2036;
}

void TestArchivio::dataFuoriOrdine()
{
    QFETCH(QString, modo);
    QFETCH(int, n);
    QFETCH(int, giorno);
    QFETCH(QString, messaggio);
    QFETCH(int, anno);
    impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
    ServerProva server;
    QByteArray pagina = "ESTRAZIONE DEL 21/08/2026\n";
    QString appunti;
    for (int w = 0; w < 10; ++w) {
        pagina += QByteArray(NomiRuote[w + 1]).toUpper();
        appunti += QString::fromLatin1(NomiRuote[w + 1]).toUpper();
        for (int p = 1; p <= 5; ++p) {
            pagina += " " + QByteArray::number(w * 5 + p);
            appunti += QStringLiteral(" %1").arg(w * 5 + p);
        }
        pagina += "\n";
        appunti += QLatin1Char('\n');
    }
    pagina += "NAZIONALE 51 52 53 54 55\n";
    appunti += QStringLiteral("NAZIONALE 51 52 53 54 55");
    server.pagine.insert("/ultima", {200, pagina});
    Finestra f;
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    App().LinkWeb[0] = server.indirizzo("/ultima");
    f.c.appunti.contenuto = appunti;
    f.w<QScrollBar>("VScroll1")->setValue(n);
    const char *salva = "Command6";
    if (modo == QLatin1String("hand")) {
        f.premi("Inserisci");
        f.digitaEstrazione();
        salva = "Salva";
    } else if (modo == QLatin1String("clipboard")) {
        f.premi("ClipB");
        salva = "Salva";
    } else if (modo == QLatin1String("web")) {
        f.premi("web");
        salva = "Salva";
    } else if (modo == QLatin1String("modify")) {
        f.premi("Command3");
    } else {
        f.premi("Command5");
        f.digitaEstrazione();
    }
    impostaIndirizzoLocale({});
    if (anno)
        f.combo(2)->setCurrentIndex(f.combo(2)->findText(QString::number(anno)));
    if (giorno)
        f.combo(0)->setCurrentIndex(giorno - 1);
    QCOMPARE(QStringLiteral("%1/%2").arg(f.combo(1)->currentText(), f.combo(2)->currentText()),
             QStringLiteral("08/%1").arg(anno ? anno : 2026));
    const Importa::Celle prima = f.a->celle();
    QVERIFY(!prima.ruote[49].isEmpty() && !prima.nazionale[4].isEmpty()); // a whole draw, typed, stored or read
    f.c.dialoghi.registro.clear();
    f.premi(salva);
    QCOMPARE(f.c.dialoghi.ultimo(), messaggio);
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    // Nothing written; the entry, its date and every cell are still there.
    QCOMPARE(f.lotto(), lottoPrima);
    QCOMPARE(f.naz(), nazPrima);
    QCOMPARE(App().TotaleEstrazioni, 10913);
    QCOMPARE(App().ArchivioOccupato, quint8(1));
    QCOMPARE(Finestre().trova(QStringLiteral("Archivio")), static_cast<QWidget *>(f.a));
    QVERIFY(f.a->celle().ruote == prima.ruote);
    QVERIFY(f.a->celle().nazionale == prima.nazionale);
    QVERIFY(f.combo(0)->isVisible());
    QVERIFY(!f.c.dialoghi.testiMostrati().contains(Archiviare));
}

void TestArchivio::annullaModificaEPulsantiInattivi()
{
    Finestra f;
    // While browsing, "Salva Modifica" and "Annulla Modifica" do nothing.
    f.w<QScrollBar>("VScroll1")->setValue(500);
    f.premi("Command6");
    f.premi("Command4");
    QVERIFY(f.c.dialoghi.registro.isEmpty());
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("500"));
    // "Modifica Estrazione", No: nothing changes.
    f.c.dialoghi.risposte = {Risposta::No};
    f.premi("Command3");
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QVERIFY(f.combo(0)->isHidden());
    // Modify draw 500, type, then "Annulla Modifica": browsing again on the last draw, nothing written.
    const QByteArray lottoPrima = f.lotto();
    f.premi("Command3");
    QTest::keyClicks(f.griglia(), QStringLiteral("4455"));
    f.premi("Command4");
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QVERIFY(!f.a->ModificaInCorso);
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("10913"));
    QVERIFY(f.combo(0)->isHidden());
    QVERIFY(!f.griglia()->isEnabled());
    for (const char *b : {"Command3", "Command5", "Command8", "Command4", "Command6", "Inserisci"})
        QVERIFY2(f.w<QPushButton>(b)->isEnabled(), b);
    QVERIFY(f.w<QScrollBar>("VScroll1")->isEnabled());
    QCOMPARE(f.lotto(), lottoPrima);
    // While modifying, the main window refuses to close.
    f.premi("Command3");
    f.c.dialoghi.risposte = {Risposta::No};
    QVERIFY(!f.principale->close());
    QCOMPARE(App().ArchivioOccupato, quint8(1));
}

void TestArchivio::eliminaDuranteModifica()
{
    Finestra f;
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    f.w<QScrollBar>("VScroll1")->setValue(9000);
    f.premi("Command3");
    f.griglia()->setCurrentCell(2, 1);
    QTest::keyClicks(f.griglia(), QStringLiteral("90"));
    // "Elimina Estrazione", Yes, then No to "Vuoi continuare?": the modification goes on.
    f.c.dialoghi.risposte = {Risposta::Si, Risposta::No};
    f.premi("Command8");
    QCOMPARE(f.c.dialoghi.ultimo(), QStringLiteral("Attenzione:i dati che hai inserito andranno persi !\nVuoi continuare?"));
    QVERIFY(!f.w<QPushButton>("Command3")->isEnabled() && !f.w<QPushButton>("Command8")->isEnabled());
    QCOMPARE(f.lotto(), lottoPrima);
    // Saving still replaces draw 9000; no draw is added or removed.
    RecordEstrazione r;
    r.leggiDa(recordDi(lottoPrima, 9000, 106).constData());
    const bool ripetuto = [&] { for (int p = 2; p <= 5; ++p) if (r.numero(p, 1) == 90) return true; return false; }();
    if (ripetuto)
        QSKIP("Bari of draw 9000 already holds 90");
    r.setNumero(1, 1, 90);
    f.premi("Command6");
    QCOMPARE(f.lotto().size(), lottoPrima.size());
    QCOMPARE(recordDi(f.lotto(), 9000, 106), [&] { QByteArray b(106, '\0'); r.scriviIn(b.data()); return b; }());
    QCOMPARE(f.naz(), nazPrima);
    QCOMPARE(App().TotaleEstrazioni, 10913);
}

// A new draw stored whose settings file does not take the new start of the interval (a full disk): the
// draw stays stored, the user is told so, and the next start writes the start the journal kept.
void TestArchivio::inizioSalvatoAlProssimoAvvio()
{
    Finestra f;
    const qint32 inizioPrima = App().EstrazioneIniziale;
    const QByteArray iniPrima = f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    f.premi("Inserisci");
    f.combo(0)->setCurrentIndex(21); // 22/08/2026
    f.digitaEstrazione();
    FileSicuro::impostaGuasto([](const QString &p) { return !p.endsWith(QLatin1String("/Velmora2.ini")); });
    f.premi("Salva");
    FileSicuro::impostaGuasto(nullptr);
    QCOMPARE(App().TotaleEstrazioni, 10914);
    QCOMPARE(App().EstrazioneIniziale, inizioPrima + 1);
    QCOMPARE(f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini")), iniPrima);
    const QString detto = f.c.dialoghi.testiMostrati().value(1);
    QVERIFY2(detto.startsWith(QStringLiteral("L'estrazione è stata archiviata, ma l'inizio dell'intervallo di ricerca "
                                             "(estrazione N° %1) non è stato salvato nel file delle impostazioni:\n")
                                  .arg(inizioPrima + 1))
                 && detto.endsWith(QStringLiteral("\nSarà salvato al prossimo avvio del programma.")),
             qPrintable(detto));
    QCOMPARE(f.c.dialoghi.registro.value(1).icona, IconaMessaggio::Errore);
    const QString giornale = f.c.percorso(QStringLiteral("Archivio.giornale"));
    QVERIFY(QFile::exists(giornale));
    // The next start.
    QCOMPARE(ModificaArchivio::riprendi(f.c.cartella()).size(), 1);
    QVERIFY(f.c.leggi(QStringLiteral("Impostazioni/Velmora.ini"))
                .startsWith("EstrazioneIniziale=" + QByteArray::number(inizioPrima + 1) + "\r\n"));
    QVERIFY(!QFile::exists(giornale));
    if (Conferma *k = Conferma::corrente())
        k->close();
}

void TestArchivio::guastoDallaFinestra()
{
    if (Conferma *c = Conferma::corrente())
        c->close();
    Finestra f;
    const QByteArray lottoPrima = f.lotto(), nazPrima = f.naz();
    f.w<QScrollBar>("VScroll1")->setValue(8000);
    // The second replacement fails: Lotto.dat, already replaced, is brought back.
    FileSicuro::impostaGuasto([](const QString &p) { return !p.endsWith(QLatin1String("/Nazionale.dat")); });
    f.premi("Command8");
    FileSicuro::impostaGuasto(nullptr);
    QVERIFY(f.lotto() == lottoPrima);
    QVERIFY(f.naz() == nazPrima);
    QVERIFY(f.c.dialoghi.ultimo().startsWith(QStringLiteral("Operazione non riuscita: l'archivio non è stato modificato.")));
    QCOMPARE(f.c.dialoghi.registro.last().icona, IconaMessaggio::Errore);
    // The window stays, browsing the last draw; nothing is busy, the main window is usable.
    QCOMPARE(Finestre().trova(QStringLiteral("Archivio")), static_cast<QWidget *>(f.a));
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QCOMPARE(App().TotaleEstrazioni, 10913);
    QCOMPARE(f.w<QLabel>("Label1")->text(), QStringLiteral("10913"));
    QVERIFY(f.principale->isEnabled());
    QVERIFY(!confermaVisibile());
    // A modification whose temporary file cannot be written: the same.
    f.w<QScrollBar>("VScroll1")->setValue(8000);
    f.premi("Command3");
    FileSicuro::impostaGuasto([](const QString &p) { return !p.endsWith(QLatin1String("/LottoTemp")); });
    f.premi("Command6");
    FileSicuro::impostaGuasto(nullptr);
    QVERIFY(f.lotto() == lottoPrima);
    QVERIFY(f.naz() == nazPrima);
    QCOMPARE(App().ArchivioOccupato, quint8(0));
    QVERIFY(!QFile::exists(f.c.percorso(QStringLiteral("Archivio/LottoTemp"))));
}

ZENTROVA_TEST_MAIN(TestArchivio)
#include "test_archivio.moc"
