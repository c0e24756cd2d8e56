#include "ProvaFinestre.h"
#include "Azioni.h"
#include "core/Tastiera.h"
#include "CartellaProva.h"
#include "Fissaggio.h"
#include "core/ArchivioFile.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "core/Twip.h"
#include "principale/MDIForm1.h"
#include "stats10/ArchivioEsteso.h"
#include "stats10/Dieci.h"
#include "stats10/Estratti10.h"
#include "stats10/TabellaAnno.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace {
RecordEstrazione del(RecordEstrazione r, int g, int m, int a)
{
    r.Giorno = qint16(g);
    r.Mese = qint16(m);
    r.Anno = qint16(a);
    return r;
}
RecordEstrazione senzaDieci(int g, int m, int a)
{
    RecordEstrazione r = del(conVenti(daA(41, 60)), g, m, a);
    r.setNumero(1, 7, 0);
    return r;
}
QVector<int> rovescia(QVector<int> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}
// 2019: two draws; 2020: one without 10eLotto numbers between two; 2021: none with them.
QVector<RecordEstrazione> archivioAnni()
{
    return {del(conVenti(daA(1, 20)), 3, 1, 2019),        del(conVenti(daA(11, 30)), 7, 12, 2019),
            del(conVenti(rovescia(daA(21, 40))), 2, 1, 2020), senzaDieci(4, 1, 2020),
            del(conVenti(daA(31, 50)), 9, 1, 2020),       senzaDieci(1, 2, 2021)};
}
QStringList riga(const TabellaAnno &t, int r)
{
    QStringList v;
    for (int c = 0; c < ColonneTabellaAnno; ++c)
        v << aspettoCella(t, r, c).testo;
    return v;
}
QStringList attesa(const QString &data, const QVector<int> &n, const QString &pd, int con)
{
    QStringList v{data};
    for (int x : n)
        v << QString::number(x);
    return v << pd << QString::number(con);
}
using Costruttore = std::function<QWidget *()>;
} // namespace
Q_DECLARE_METATYPE(Costruttore)

class TestTabellaAnno : public ProvaFinestre
{
    Q_OBJECT
private slots:
protected:
    void dopoProva() override { Finestre().chiudiTutte(); }
private slots:
    void indiceAnni();
    void tabellaAnno();
    void conteggi_data();
    void conteggi();
    void ultimi();
    void finestraDentroPrincipale();
    void barraEUltimi();
    void barreDaTastiera_data();
    void barreDaTastiera();
    void grigliaMostraIlFuoco_data();
    void grigliaMostraIlFuoco();
    void corniceCondivisa();
};

void TestTabellaAnno::indiceAnni()
{
    const QVector<RecordEstrazione> a = archivioAnni();
    QCOMPARE(CaricaAnni(a), (QVector<qint32>{1, 3, 6}));
    // A year that begins again takes another entry.
    QVector<RecordEstrazione> disordine = a;
    disordine << del(conVenti(daA(1, 20)), 5, 5, 2019);
    QCOMPARE(CaricaAnni(disordine), (QVector<qint32>{1, 3, 6, 7}));
    QVERIFY(CaricaAnni({}).isEmpty());
    const QVector<qint32> anni{1, 3, 6};
    QCOMPARE(intervalloAnno(anni, 0, 6).a, 2);
    QCOMPARE(intervalloAnno(anni, 1, 6).da, 3);
    QCOMPARE(intervalloAnno(anni, 1, 6).a, 5);
    QCOMPARE(intervalloAnno(anni, 2, 6).a, 6);
    QVERIFY(!intervalloAnno(anni, 3, 6).valido());
    QVERIFY(!intervalloAnno({}, 0, 0).valido());
}

void TestTabellaAnno::tabellaAnno()
{
    const QVector<RecordEstrazione> a = archivioAnni();
    // 2020: the draw without 10eLotto numbers gets no row; numbers ascending whatever their order of taking.
    TabellaAnno t = CaricaTabelloneAnno(a.mid(2));
    QCOMPARE(t.anno, qint16(2020));
    QCOMPARE(t.righe.size(), 2);
    QCOMPARE(righeGriglia(t), 3);
    QCOMPARE(riga(t, 0).first(), QStringLiteral("2020"));
    QCOMPARE(riga(t, 0).mid(20), (QStringList{QStringLiteral("20"), QStringLiteral("Pa/Di"), QStringLiteral("Con.")}));
    QCOMPARE(riga(t, 1), attesa(QStringLiteral("2-1"), daA(21, 40), QStringLiteral("10 - 10"), 19));
    QCOMPARE(riga(t, 2), attesa(QStringLiteral("9-1"), daA(31, 50), QStringLiteral("10 - 10"), 19));
    QCOMPARE(aspettoCella(t, 1, 0).sfondo, qint64(0x808080));
    QCOMPARE(aspettoCella(t, 1, 0).inchiostro, qint64(0xFFFF00));
    QCOMPARE(aspettoCella(t, 1, 21).sfondo, qint64(0x808080));
    QCOMPARE(aspettoCella(t, 1, 22).sfondo, qint64(0x808080));
    QCOMPARE(aspettoCella(t, 1, 5).sfondo, qint64(-1));
    // The year ends at the first record of another year.
    QCOMPARE(CaricaTabelloneAnno(a).righe.size(), 2);
    // A year without 10eLotto numbers: the header and one blank row, no counts.
    t = CaricaTabelloneAnno(a.mid(5));
    QCOMPARE(t.anno, qint16(2021));
    QCOMPARE(righeGriglia(t), 2);
    QCOMPARE(riga(t, 1), QStringList(ColonneTabellaAnno));
    QCOMPARE(aspettoCella(t, 1, 21).sfondo, qint64(-1));
    // From the file, through the index.
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(a);
    const QVector<qint32> anni = CaricaAnni(ArchivioFile::leggiTutte(App().PercorsoLotto));
    t = CaricaTabelloneAnno(App().PercorsoLotto, intervalloAnno(anni, 0, 6));
    QCOMPARE(t.anno, qint16(2019));
    QCOMPARE(riga(t, 2), attesa(QStringLiteral("7-12"), daA(11, 30), QStringLiteral("10 - 10"), 19));
}

void TestTabellaAnno::conteggi_data()
{
    QTest::addColumn<QVector<int>>("numeri");
    QTest::addColumn<QString>("pariDispari");
    QTest::addColumn<int>("consecutivi");
    QVector<int> pari;
    for (int n = 2; n <= 40; n += 2)
        pari << n;
    QTest::newRow("venti pari") << pari << "20 - 0" << 0;
    // 5, 6, 7 give two pairs; 89 and 90 one; 90 and 1 none.
    QTest::newRow("terne e bordi") << (QVector<int>{1, 5, 6, 7, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 89, 90})
                                   << "16 - 4" << 3;
    QTest::newRow("dispari") << (QVector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 2})
                             << "1 - 19" << 2; // 1, 2, 3
}

void TestTabellaAnno::conteggi()
{
    QFETCH(QVector<int>, numeri);
    QFETCH(QString, pariDispari);
    QFETCH(int, consecutivi);
    const TabellaAnno t = CaricaTabelloneAnno({del(conVenti(numeri), 1, 1, 2022)});
    QCOMPARE(t.righe.size(), 1);
    QCOMPARE(aspettoCella(t, 1, 21).testo, pariDispari);
    QCOMPARE(aspettoCella(t, 1, 22).testo, QString::number(consecutivi));
}

void TestTabellaAnno::ultimi()
{
    const QVector<RecordEstrazione> a = archivioAnni();
    TabellaAnno t = CaricaTabelloneAnno(a.mid(0, 2)); // 1..20, then 11..30
    evidenziaCelle(t.righe, mascheraElemento(15), ColoreElementoIniziale);
    Ultimi(t);
    // Cells 11..20 of row 1 turn cyan, the earlier highlight of 15 included; the last row keeps its colours.
    for (int c = 1; c <= 20; ++c)
        QCOMPARE(aspettoCella(t, 1, c).sfondo, c >= 11 ? ColoreUltimi : qint64(-1));
    QCOMPARE(aspettoCella(t, 2, 5).sfondo, qint64(ColoreElementoIniziale)); // 15 in the last row
    QCOMPARE(aspettoCella(t, 2, 1).sfondo, qint64(-1));
    TabellaAnno sola = CaricaTabelloneAnno(a.mid(0, 1));
    Ultimi(sola);
    for (int c = 1; c <= 20; ++c)
        QCOMPARE(aspettoCella(sola, 1, c).sfondo, qint64(-1));
}

void TestTabellaAnno::finestraDentroPrincipale()
{
    CartellaProva c;
    registraFinestreStatistiche(Finestre());
    auto principale = std::make_unique<MDIForm1>(c.cartella());
    principale->impostaAnimazione(false);
    principale->aggiornaVociFinestre();
    principale->show();
    QVERIFY(QTest::qWaitForWindowExposed(principale.get()));
    QAction *voce = principale->voce(QStringLiteral("mnu10elotto_archivio"));
    QVERIFY(voce && voce->isEnabled());
    voce->trigger();
    QPointer<ArchivioEsteso> w = qobject_cast<ArchivioEsteso *>(Finestre().trova(QStringLiteral("ArchivioEsteso")));
    QVERIFY(w);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    QTRY_VERIFY(sub->isMaximized());
    QVERIFY(!voce->isEnabled());
    const QVector<RecordEstrazione> tutte = ArchivioFile::leggiTutte(archivioRealeLotto());
    const QVector<qint32> anni = CaricaAnni(tutte);
    QCOMPARE(w->HScroll1->maximum(), anni.size());
    QCOMPARE(w->HScroll1->value(), anni.size());
    const RecordEstrazione &prima = tutte[anni.last() - 1];
    QCOMPARE(w->Label1->text(), QStringLiteral("%1-%2-%3").arg(prima.Giorno).arg(prima.Mese).arg(prima.Anno));
    QCOMPARE(w->windowTitle(), QStringLiteral("Archivio esteso relativo all'anno %1").arg(prima.Anno));
    // The archive's last draw is the last row, its numbers ascending.
    Estratti10 e;
    QVERIFY(CalcolaEstratti10eLotto(tutte.last(), e));
    GrigliaAnno *g = w->MSFlexGrid1;
    const int ultima = g->righe() - 1;
    int k = 1;
    for (int n = 1; n <= 90; ++n)
        if (e.maschera & bitNumero(n))
            QCOMPARE(g->testo(ultima, k++), QString::number(n));
    QCOMPARE(g->testo(ultima, 0), QStringLiteral("%1-%2").arg(tutte.last().Giorno).arg(tutte.last().Mese));
    QCOMPARE(g->testo(0, 0), QString::number(prima.Anno));
    // The area of an 800 x 600 screen is too narrow for the table beside the frames: it stands below them,
    // at the window's left edge.
    QCOMPARE(g->pos(), QPoint(0, w->Frame3->geometry().bottom() + 1 + 6));
    QVERIFY(w->Frame3->geometry().top() > w->Frame2->geometry().bottom());
    QCOMPARE(w->Combo1->count(), 91);
    QCOMPARE(w->Combo3->count(), VociFormazioni);
    // "Chiudi" closes it; the item comes back.
    QTest::mouseClick(w->Command3[1], Qt::LeftButton);
    QTRY_VERIFY(!w);
    QVERIFY(voce->isEnabled());
}

void TestTabellaAnno::barraEUltimi()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivioAnni());
    App().TotaleEstrazioni = 6;
    auto w = std::make_unique<ArchivioEsteso>();
    w->show();
    QVERIFY(w->Caricato);
    QCOMPARE(w->HScroll1->maximum(), 3);
    QCOMPARE(w->Label1->text(), QStringLiteral("1-2-2021"));
    QCOMPARE(w->MSFlexGrid1->righe(), 2);
    QCOMPARE(w->MSFlexGrid1->testo(0, 0), QStringLiteral("2021"));
    // The bar back one year rebuilds, keeping the highlight that stands in the frame.
    w->Combo1->setCurrentIndex(35);
    w->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(w->Label1->text(), QStringLiteral("2-1-2020"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Archivio esteso relativo all'anno 2020"));
    QCOMPARE(w->MSFlexGrid1->righe(), 3);
    QCOMPARE(w->MSFlexGrid1->testo(1, 15), QStringLiteral("35"));
    QCOMPARE(w->MSFlexGrid1->sfondo(1, 15), QColor(QRgb(ColoreElementoIniziale)));
    QCOMPARE(w->MSFlexGrid1->sfondo(2, 5), QColor(QRgb(ColoreElementoIniziale)));
    // A highlighted cell's number in whichever of the highlight-text colour and the grid's own reads on
    // its colour: on the pale pink the grid's own, as in the cells around it.
    const QColor evidenziato = w->palette().color(QPalette::Text);
    QCOMPARE(w->MSFlexGrid1->inchiostro(1, 15), evidenziato);
    QCOMPARE(w->MSFlexGrid1->inchiostro(1, 1), w->palette().color(QPalette::Text));
    // Ticking the box marks the last draw's numbers in the earlier rows, over the highlight; the text
    // reads on the cyan.
    QTest::mouseClick(w->Check1, Qt::LeftButton, {}, QPoint(10, w->Check1->height() / 2));
    QVERIFY(w->Check1->isChecked());
    QCOMPARE(w->MSFlexGrid1->sfondo(1, 15), QColor(0x00, 0xFF, 0xFF));
    QCOMPARE(w->MSFlexGrid1->inchiostro(1, 15), evidenziato);
    QCOMPARE(w->MSFlexGrid1->sfondo(1, 1), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(w->MSFlexGrid1->sfondo(2, 5), QColor(QRgb(ColoreElementoIniziale)));
    QCOMPARE(App().EstrazioneCorrente, 3);
    // "Reset" clears the highlight; the marks stay while the box is ticked.
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QCOMPARE(w->Combo1->currentIndex(), 0);
    QCOMPARE(w->MSFlexGrid1->sfondo(2, 5), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(w->MSFlexGrid1->sfondo(1, 15), QColor(0x00, 0xFF, 0xFF));
}

// The year bar and the board's draw bar from the keyboard: Tab reaches them, they show their focus,
// and the keys move them.
void TestTabellaAnno::barreDaTastiera_data()
{
    QTest::addColumn<Costruttore>("crea");
    QTest::addColumn<QString>("barra");
    QTest::addColumn<QString>("etichetta");
    QTest::addColumn<QVector<int>>("tasti");
    QTest::addColumn<QString>("atteso");
    const Costruttore anno = [] { return static_cast<QWidget *>(new ArchivioEsteso); };
    const Costruttore tabellone = [] { return static_cast<QWidget *>(new Dieci); };
    QTest::newRow("years, left") << anno << "HScroll1" << "Label1" << QVector<int>{Qt::Key_Left} << "2-1-2020";
    QTest::newRow("years, home") << anno << "HScroll1" << "Label1" << QVector<int>{Qt::Key_Home} << "3-1-2019";
    QTest::newRow("years, home then right") << anno << "HScroll1" << "Label1" << QVector<int>{Qt::Key_Home, Qt::Key_Right}
                                            << "2-1-2020";
    QTest::newRow("years, page up") << anno << "HScroll1" << "Label1" << QVector<int>{Qt::Key_PageUp} << "3-1-2019";
    QTest::newRow("board, left") << tabellone << "HScroll2" << "Label2" << QVector<int>{Qt::Key_Left} << "9-1-2020";
    QTest::newRow("board, up twice") << tabellone << "HScroll2" << "Label2" << QVector<int>{Qt::Key_Up, Qt::Key_Up}
                                     << "4-1-2020";
}

void TestTabellaAnno::barreDaTastiera()
{
    QFETCH(Costruttore, crea);
    QFETCH(QString, barra);
    QFETCH(QString, etichetta);
    QFETCH(QVector<int>, tasti);
    QFETCH(QString, atteso);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivioAnni());
    App().TotaleEstrazioni = 6;
    std::unique_ptr<QWidget> w(crea());
    w->show();
    auto *b = w->findChild<QScrollBar *>(barra);
    QVERIFY(b);
    QObject programma;
    fuocoIncorniciato(&programma); // the frame the program puts round the control with the keyboard
    // Round the bar, over the window that holds it: an up-down control is framed outside its arrows.
    const QRect intorno = b->geometry().adjusted(-4, -4, 4, 4);
    QCOMPARE(pixelDelFuoco(b->parentWidget(), intorno), 0);
    QVERIFY2(tabFinoA(b), "Tab never reaches the bar");
    QVERIFY2(pixelDelFuoco(b->parentWidget(), intorno) > 20, "the bar does not show its focus");
    for (int t : tasti)
        tasto(b, t);
    QCOMPARE(w->findChild<QLabel *>(etichetta)->text(), atteso);
}

// The year table and the board frame the cell that has the keyboard.
void TestTabellaAnno::grigliaMostraIlFuoco_data()
{
    QTest::addColumn<Costruttore>("crea");
    QTest::addColumn<QString>("griglia");
    QTest::newRow("years") << Costruttore([] { return static_cast<QWidget *>(new ArchivioEsteso); }) << "MSFlexGrid1";
    QTest::newRow("board") << Costruttore([] { return static_cast<QWidget *>(new Dieci); }) << "MSFlexGrid2";
}

void TestTabellaAnno::grigliaMostraIlFuoco()
{
    QFETCH(Costruttore, crea);
    QFETCH(QString, griglia);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivioAnni());
    App().TotaleEstrazioni = 6;
    std::unique_ptr<QWidget> w(crea());
    w->show();
    auto *g = w->findChild<QAbstractItemView *>(griglia);
    QVERIFY(g);
    QCOMPARE(pixelDelFuoco(g), 0);
    QVERIFY2(tabFinoA(g), "Tab never reaches the grid");
    QVERIFY2(pixelDelFuoco(g) > 20, "the cell that has the keyboard is not framed");
    tasto(g, Qt::Key_Down);
    QVERIFY2(pixelDelFuoco(g) > 20, "the cell the arrow reached is not framed");
}

void TestTabellaAnno::corniceCondivisa()
{
    // The year table has the board's frame: the reload of the saved series, and the colour picker
    // that starts from the last colour chosen anywhere in the program.
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivioAnni());
    App().TotaleEstrazioni = 6;
    auto anno = std::make_unique<ArchivioEsteso>();
    anno->show();
    QVERIFY(anno->Command1[1] && anno->Command1[1]->isVisible());
    QCOMPARE(anno->Command1[1]->toolTip(), QStringLiteral("Aggiorna archivio serie"));
    QCOMPARE(anno->Combo6->count(), 1); // "  Non ci sono Serie da Visualizzare "
    c.scrivi(QStringLiteral("Impostazioni/Serie"), QByteArray::fromHex("0700") + QByteArray(38, '\0'));
    QTest::mouseClick(anno->Command1[1], Qt::LeftButton);
    QCOMPARE(anno->Combo6->count(), 2);
    QCOMPARE(anno->Combo6->itemText(1), QStringLiteral("-7"));
    QCOMPARE(anno->Combo6->currentIndex(), 0);

    c.dialoghi.colori << quint32(0x00FF00) << quint32(0x0000FF) << std::nullopt;
    QTest::mouseClick(anno->Command5[2], Qt::LeftButton);
    QCOMPARE(anno->coloreEvidenza(2), qint64(0x00FF00));
    MDIForm1 principale(c.cartella());
    principale.impostaAnimazione(false);
    registraFinestreStatistiche(Finestre());
    auto *tabellone = qobject_cast<Dieci *>(Finestre().mostra(QStringLiteral("Dieci")));
    QVERIFY(tabellone);
    QTest::mouseClick(tabellone->Command5[0], Qt::LeftButton);
    QCOMPARE(c.dialoghi.registro.last().coloreIniziale, quint32(0x00FF00));
    QCOMPARE(tabellone->coloreEvidenza(0), qint64(0xFF0000));
    // The main window's background colour is the one colour that opens on itself, not on the last
    // choice; a cancelled picker keeps both.
    const quint32 sfondo = App().ColoreSfondo;
    QVERIFY(sfondo != 0x0000FF);
    principale.voce(QStringLiteral("mnuSfondoColore"))->trigger();
    QCOMPARE(c.dialoghi.registro.last().coloreIniziale, sfondo);
    QCOMPARE(App().UltimoColore, quint32(0x0000FF));
    QCOMPARE(App().ColoreSfondo, sfondo);
}

ZENTROVA_TEST_MAIN(TestTabellaAnno)
#include "test_tabellaanno.moc"
