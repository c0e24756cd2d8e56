#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "Fissaggio.h"
#include "core/ArchivioFile.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "core/Twip.h"
#include "principale/MDIForm1.h"
#include "stats10/Dieci.h"
#include "stats10/Estratti10.h"
#include "stats10/Evidenziazione.h"
#include "stats10/Tabellone.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QtEndian>
#include <memory>

namespace {
QVector<int> unisci(const QVector<int> &a, const QVector<int> &b) { return a + b; }

IstantaneaTabellone istantanea(const QVector<RecordEstrazione> &archivio, qint32 scelta)
{
    IstantaneaTabellone ist;
    ist.scelta = scelta;
    ist.archivio = archivio.mid(0, scelta);
    return ist;
}

// Draws 1..4: 1..20, one without 10eLotto numbers, 11..30, 21..40.
QVector<RecordEstrazione> archivioBreve()
{
    RecordEstrazione senza = conVenti(daA(41, 60));
    senza.setNumero(1, 7, 0);
    return {conVenti(daA(1, 20)), senza, conVenti(daA(11, 30)), conVenti(daA(21, 40))};
}

// Draws 1..6: the board of draw 6 places its 90th number in the middle of draw 2's row.
QVector<RecordEstrazione> archivioCompleto(const QVector<int> &primaEstrazione)
{
    return {conVenti(primaEstrazione),
            conVenti(unisci(daA(81, 90), daA(1, 10))),
            conVenti(unisci(daA(11, 20), daA(71, 80))),
            conVenti(daA(21, 40)),
            conVenti(daA(41, 60)),
            conVenti(unisci(daA(61, 70), daA(1, 10)))};
}

QStringList numeriRiga(const Tabellone &t, int r)
{
    QStringList v;
    for (int c = 1; c <= 20; ++c)
        v << aspettoCella(t, r, c).testo;
    return v;
}

QStringList attesi(const QVector<int> &numeri, int da = 1)
{
    QStringList v(20);
    for (int i = 0; i < numeri.size(); ++i)
        v[da - 1 + i] = QString::number(numeri[i]);
    return v;
}

// The board worked out number by number: each number's latest appearance at or before the picked draw.
struct Riferimento
{
    QVector<qint32> righe;       // draws with 10eLotto numbers, newest first, up to the board's end
    QHash<int, QPair<int, int>> posto; // number -> (row, column)
};
Riferimento riferimento(const QVector<RecordEstrazione> &archivio, qint32 scelta)
{
    Riferimento rif;
    Estratti10 e;
    for (qint32 n = scelta; n >= 1 && rif.posto.size() < 90; --n) {
        if (!CalcolaEstratti10eLotto(archivio[n - 1], e))
            continue;
        rif.righe << n;
        for (int k = 0; k < 20; ++k)
            if (!rif.posto.contains(e.numeri[k]))
                rif.posto.insert(e.numeri[k], {int(rif.righe.size()), k + 1});
    }
    return rif;
}

void scegli(QComboBox *c, int indice)
{
    // As a user does from the keyboard: the step onto the item is a choice.
    if (indice > 0) {
        c->setCurrentIndex(indice - 1);
        QTest::keyClick(c, Qt::Key_Down);
    } else {
        c->setCurrentIndex(1);
        QTest::keyClick(c, Qt::Key_Up);
    }
    QCOMPARE(c->currentIndex(), indice);
}

QByteArray recordSerie(const QVector<int> &numeri)
{
    QByteArray b(RecordSerie::Dimensione, '\0');
    for (int i = 0; i < numeri.size(); ++i)
        qToLittleEndian<qint16>(qint16(numeri[i]), b.data() + 2 * i);
    return b;
}
} // namespace

class TestTabellone : public ProvaFinestre
{
    Q_OBJECT
protected:
    void dopoProva() override;

private slots:
    // The board and the earlier appearances.
    void tabelloneBreve();
    void novantesimoAMetaRiga();
    void ultimiOltreIlTabellone_data();
    void ultimiOltreIlTabellone();
    void archivioReale_data();
    void archivioReale();
    // Highlighting.
    void vociFormazioni_data();
    void vociFormazioni();
    void precedenzaColori();
    void inchiostroLeggibile_data();
    void inchiostroLeggibile();
    void caricaPersonali();
    void prelevaElementi_data();
    void prelevaElementi();
    // The window.
    void finestraDentroPrincipale();
    void barraEAggiorna();
    void barraDaTastiera_data();
    void barraDaTastiera();
    void evidenziazioneDaFinestra();
    void coloriEReset();
};

void TestTabellone::dopoProva() { Finestre().chiudiTutte(); }

void TestTabellone::tabelloneBreve()
{
    const QVector<RecordEstrazione> a = archivioBreve();
    const Tabellone t = VisualizzaTabellone(istantanea(a, 4));
    QCOMPARE(t.righe.size(), 3); // the draw without 10eLotto numbers has no row
    QCOMPARE(numeriRiga(t, 1), attesi(daA(21, 40)));
    QCOMPARE(numeriRiga(t, 2), attesi(daA(11, 20)));
    QCOMPARE(numeriRiga(t, 3), attesi(daA(1, 10)));
    for (int r = 1; r <= 3; ++r)
        QCOMPARE(aspettoCella(t, r, 0).testo, QString::number(r - 1));
    QCOMPARE(aspettoCella(t, 1, 21).testo, QStringLiteral("20"));
    QCOMPARE(aspettoCella(t, 2, 21).testo, QStringLiteral("10"));
    QCOMPARE((QVector<qint32>{t.righe[0].estrazione, t.righe[1].estrazione, t.righe[2].estrazione}),
             (QVector<qint32>{4, 3, 1}));
    // The scan reached draw 1: the cursor is left below it.
    QCOMPARE(t.ultimaLetta, 1);
    QCOMPARE(t.cursore, 0);
    // A picked draw without 10eLotto numbers: the row labelled 0 is the newest earlier one.
    const Tabellone t2 = VisualizzaTabellone(istantanea(a, 2));
    QCOMPARE(t2.righe.size(), 1);
    QCOMPARE(t2.righe[0].estrazione, 1);
    QCOMPARE(aspettoCella(t2, 1, 0).testo, QStringLiteral("0"));
    // Earlier appearances: 21..30 stood at positions 11..20 of draw 3, and nothing older holds 31..40.
    Tabellone u = VisualizzaTabellone(istantanea(a, 4));
    Ultimi(u, istantanea(a, 4));
    QCOMPARE(u.righe.size(), 3);
    QCOMPARE(numeriRiga(u, 2), attesi(daA(11, 30)));
    for (int c = 1; c <= 20; ++c)
        QCOMPARE(u.righe[1].precedente(c), c >= 11);
    QCOMPARE(aspettoCella(u, 2, 15).sfondo, ColorePrecedente);
    QCOMPARE(aspettoCella(u, 2, 21).testo, QStringLiteral("10")); // the count stays the board's
    QCOMPARE(u.righe[2].precedenti, 0u);
    QCOMPARE(u.righe[0].precedenti, 0u); // never in the newest row
    // No draw at all: no row, and Ultimi marks nothing.
    Tabellone vuoto = VisualizzaTabellone(istantanea({}, 0));
    Ultimi(vuoto, istantanea({}, 0));
    QVERIFY(vuoto.righe.isEmpty());
}

void TestTabellone::novantesimoAMetaRiga()
{
    const QVector<RecordEstrazione> a = archivioCompleto(daA(61, 80));
    const Tabellone t = VisualizzaTabellone(istantanea(a, 6));
    QCOMPARE(t.righe.size(), 5);
    QCOMPARE(numeriRiga(t, 5), attesi(daA(81, 90)));
    QCOMPARE(aspettoCella(t, 5, 21).testo, QStringLiteral("10"));
    int somma = 0;
    for (const RigaTabellone &r : t.righe)
        somma += r.somma;
    QCOMPARE(somma, 90);
    // Stopped at once on draw 2: draw 1 is never read.
    QCOMPARE(t.ultimaLetta, 2);
    QCOMPARE(t.cursore, 2);
    // A row whose numbers all came out again later keeps its label and has an empty count.
    const QVector<RecordEstrazione> b{conVenti(daA(1, 20)), conVenti(daA(1, 20))};
    const Tabellone t2 = VisualizzaTabellone(istantanea(b, 2));
    QCOMPARE(t2.righe.size(), 2);
    QCOMPARE(aspettoCella(t2, 2, 0).testo, QStringLiteral("1"));
    QCOMPARE(aspettoCella(t2, 2, 21).testo, QString());
    QCOMPARE(numeriRiga(t2, 2), QStringList(20));
}

void TestTabellone::ultimiOltreIlTabellone_data()
{
    QTest::addColumn<QVector<int>>("primaEstrazione");
    QTest::addColumn<int>("righe");
    QTest::addColumn<int>("marcatiRiga6");
    QTest::addColumn<qint32>("cursore");
    // 61..70 found again in draw 1: the walk stops there, in the one row added.
    QTest::newRow("trovati") << daA(61, 80) << 6 << 10 << qint32(1);
    // Draw 1 holds none of them: its row stays empty, one more is added and the archive ends.
    QTest::newRow("mai usciti") << daA(21, 40) << 7 << 0 << qint32(0);
}

void TestTabellone::ultimiOltreIlTabellone()
{
    QFETCH(QVector<int>, primaEstrazione);
    QFETCH(int, righe);
    QFETCH(int, marcatiRiga6);
    QFETCH(qint32, cursore);
    const QVector<RecordEstrazione> a = archivioCompleto(primaEstrazione);
    Tabellone t = VisualizzaTabellone(istantanea(a, 6));
    evidenziaCelle(t.righe, mascheraVoceFormazione(48), 0x123456); // pari, before the marking
    Ultimi(t, istantanea(a, 6));
    QCOMPARE(t.righe.size(), righe);
    // 1..10 came out before at positions 11..20 of draw 2, whose board cells were empty.
    QCOMPARE(numeriRiga(t, 5), attesi(unisci(daA(81, 90), daA(1, 10))));
    QCOMPARE(aspettoCella(t, 5, 12).sfondo, ColorePrecedente); // 2 is even, the marking prevails
    QCOMPARE(aspettoCella(t, 5, 2).sfondo, qint64(0x123456)); // 82 from the board
    for (int r = 6; r <= righe; ++r) {
        QVERIFY(t.righe[r - 1].aggiunta());
        for (int c : {0, 21}) {
            QCOMPARE(aspettoCella(t, r, c).sfondo, ColoreArgento);
            QCOMPARE(aspettoCella(t, r, c).testo, QString());
        }
    }
    QCOMPARE(std::popcount(t.righe[5].precedenti), marcatiRiga6);
    if (marcatiRiga6)
        QCOMPARE(numeriRiga(t, 6), attesi(daA(61, 70)));
    QCOMPARE(aspettoCella(t, 6, 1).inchiostro, InchiostroGriglia); // added cells are never highlighted
    QCOMPARE(t.cursore, cursore);
}

void TestTabellone::archivioReale_data()
{
    QTest::addColumn<qint32>("scelta");
    const qint32 totale = ArchivioFile::contaEstrazioni(archivioRealeLotto());
    QTest::newRow("ultima") << totale;
    QTest::newRow("10eLotto pubblicato") << totale - 400;
    QTest::newRow("1946") << qint32(3700);
    QTest::newRow("prima delle dieci ruote") << qint32(3574); // no row at all
}

// Over the real archive, every cell against the board worked out number by number.
void TestTabellone::archivioReale()
{
    QFETCH(qint32, scelta);
    static const QVector<RecordEstrazione> a = ArchivioFile::leggiTutte(archivioRealeLotto());
    QVERIFY(a.size() > 10000);
    const IstantaneaTabellone ist = leggiIstantaneaTabellone(archivioRealeLotto(), scelta);
    QCOMPARE(ist.archivio.size(), scelta);
    Tabellone t = VisualizzaTabellone(ist);
    const Riferimento rif = riferimento(a, scelta);
    QCOMPARE(t.righe.size(), rif.righe.size());
    QHash<int, QPair<int, int>> visti;
    int somma = 0;
    for (int r = 1; r <= t.righe.size(); ++r) {
        QCOMPARE(t.righe[r - 1].estrazione, rif.righe[r - 1]);
        QCOMPARE(aspettoCella(t, r, 0).testo, QString::number(r - 1));
        int inRiga = 0;
        for (int c = 1; c <= 20; ++c) {
            const QString s = aspettoCella(t, r, c).testo;
            if (s.isEmpty())
                continue;
            ++inRiga;
            QVERIFY(!visti.contains(s.toInt()));
            visti.insert(s.toInt(), {r, c});
        }
        QCOMPARE(aspettoCella(t, r, 21).testo, inRiga ? QString::number(inRiga) : QString());
        somma += inRiga;
    }
    QCOMPARE(visti, rif.posto);
    QCOMPARE(somma, int(rif.posto.size()));
    if (t.righe.isEmpty())
        return;
    QCOMPARE(somma, 90);
    QCOMPARE(t.righe[0].somma, 20);

    // Each newest number marked once, in the row of its latest appearance before the newest draw.
    Ultimi(t, ist);
    Estratti10 nuovi;
    QVERIFY(CalcolaEstratti10eLotto(a[rif.righe[0] - 1], nuovi));
    int riga = 0;
    QHash<int, QPair<int, int>> atteso;
    Estratti10 e;
    for (qint32 n = rif.righe[0] - 1; n >= 1 && atteso.size() < 20; --n) {
        if (!CalcolaEstratti10eLotto(a[n - 1], e))
            continue;
        ++riga;
        for (int k = 0; k < 20; ++k)
            if ((nuovi.maschera & bitNumero(e.numeri[k])) && !atteso.contains(e.numeri[k]))
                atteso.insert(e.numeri[k], {riga + 1, k + 1});
    }
    QHash<int, QPair<int, int>> marcati;
    for (int r = 1; r <= t.righe.size(); ++r)
        for (int c = 1; c <= 20; ++c)
            if (t.righe[r - 1].precedente(c))
                marcati.insert(aspettoCella(t, r, c).testo.toInt(), {r, c});
    QCOMPARE(marcati, atteso);
    // Rows were added only as far as the last number found.
    int ultimaMarcata = 0;
    for (const auto &p : atteso)
        ultimaMarcata = qMax(ultimaMarcata, p.first);
    QCOMPARE(t.righe.size(), qMax(int(rif.righe.size()), ultimaMarcata));
}

void TestTabellone::vociFormazioni_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("voce");
    QTest::addColumn<QVector<int>>("numeri");
    QTest::newRow("nessuna") << 0 << "Combinazioni" << QVector<int>{};
    QTest::newRow("radicale 3") << 3 << "Radicale 3" << QVector<int>{3, 30, 33, 39};
    QTest::newRow("gemelli") << 9 << "Gemelli" << QVector<int>{11, 22, 33, 44, 55, 66, 77, 88};
    QTest::newRow("decina 0") << 10 << "Decina 0" << unisci(daA(1, 9), {90});
    QTest::newRow("decina 8") << 18 << "Decina 8" << daA(80, 89);
    QTest::newRow("figura 9") << 27 << "Figura 9" << QVector<int>{9, 18, 27, 36, 45, 54, 63, 72, 81, 90};
    QTest::newRow("cadenza 1") << 28 << "Cadenza 1" << QVector<int>{1, 11, 21, 31, 41, 51, 61, 71, 81};
    QTest::newRow("cadenza 0") << 37 << "Cadenza 0" << QVector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90};
    QTest::newRow("controfigura 1") << 38 << "Controfigura 1" << QVector<int>{1, 12, 23, 34, 45, 56, 67, 78, 89};
    QTest::newRow("controfigura 3") << 40 << "Controfigura 3" << QVector<int>{3, 11, 14, 25, 36, 47, 58, 69, 80};
    QTest::newRow("controfigura 10") << 47 << "Controfigura 10" << QVector<int>{10, 21, 32, 43, 54, 65, 76, 87, 88};
    QVector<int> pari;
    for (int n = 2; n <= 90; n += 2)
        pari << n;
    QTest::newRow("pari") << 48 << "Pari" << pari;
    QTest::newRow("31-60") << 51 << "da 31 a 60" << daA(31, 60);
    QTest::newRow("61-90") << 52 << "da 61 a 90" << daA(61, 90);
}

void TestTabellone::vociFormazioni()
{
    QFETCH(int, indice);
    QFETCH(QString, voce);
    QFETCH(QVector<int>, numeri);
    const QStringList voci = ::vociFormazioni();
    QCOMPARE(voci.size(), VociFormazioni);
    QCOMPARE(voci[indice], voce);
    const Maschera m = mascheraVoceFormazione(indice);
    QCOMPARE(contaBit(m), int(numeri.size()));
    for (int n : numeri)
        QVERIFY2(m & bitNumero(n), qPrintable(QString::number(n)));
    QVERIFY(mascheraVoceFormazione(53) == 0);
}

// A later pass overwrites an earlier one; column 0, column 21 and the header are never coloured.
void TestTabellone::precedenzaColori()
{
    // 12 of them: a count of 12 in column 21 and numbers 1..12 in its row.
    QVector<RecordEstrazione> a{conVenti(daA(1, 20)), conVenti(unisci(daA(13, 20), daA(21, 32)))};
    Tabellone t = VisualizzaTabellone(istantanea(a, 2));
    QCOMPARE(aspettoCella(t, 2, 21).testo, QStringLiteral("12"));
    evidenziaCelle(t.righe, mascheraElemento(12), 0x000001);
    evidenziaCelle(t.righe, mascheraVoceFormazione(50), 0x000002); // da 1 a 30
    evidenziaCelle(t.righe, PrelevaElementi2(QStringLiteral("-12-20")).maschera(), 0x000003);
    QCOMPARE(aspettoCella(t, 2, 12).sfondo, qint64(3));  // series over formation over number
    QCOMPARE(aspettoCella(t, 2, 12).inchiostro, InchiostroEvidenziato);
    QCOMPARE(aspettoCella(t, 2, 11).sfondo, qint64(2));
    QCOMPARE(aspettoCella(t, 1, 20).testo, QStringLiteral("32"));
    QCOMPARE(aspettoCella(t, 1, 8).sfondo, qint64(3));   // 20 at position 8
    for (int r : {1, 2})
        for (int c : {0, 21}) {
            QCOMPARE(aspettoCella(t, r, c).sfondo, ColoreGrigio);
            QCOMPARE(aspettoCella(t, r, c).inchiostro, ColoreGiallo);
        }
    for (int c = 0; c < ColonneTabellone; ++c)
        QCOMPARE(aspettoCella(t, 0, c).sfondo, qint64(-1));
    QCOMPARE(aspettoCella(t, 2, 20).sfondo, qint64(-1)); // empty cell: value 0 is in no set
    // Single number 20 at the twentieth column.
    Tabellone u = VisualizzaTabellone(istantanea({conVenti(daA(1, 20))}, 1));
    evidenziaCelle(u.righe, mascheraElemento(20), 0x0000FF);
    QCOMPARE(aspettoCella(u, 1, 20).sfondo, qint64(0x0000FF));
    QCOMPARE(aspettoCella(u, 1, 19).sfondo, qint64(-1));
}

void TestTabellone::inchiostroLeggibile_data()
{
    QTest::addColumn<quint32>("sfondo");
    QTest::addColumn<quint32>("atteso");
    const quint32 bianco = 0xFFFFFF, nero = 0x000000;
    QTest::newRow("single number, pale pink") << quint32(ColoreElementoIniziale) << nero;
    QTest::newRow("formation, salmon") << quint32(ColoreFormazioneIniziale) << nero;
    QTest::newRow("series, red") << quint32(ColoreSerieIniziale) << nero;
    QTest::newRow("earlier draws, cyan") << quint32(0x00FFFF) << nero;
    QTest::newRow("a navy the user chose") << quint32(0x000080) << bianco;
    QTest::newRow("a dark green the user chose") << quint32(0x006400) << bianco;
}

// A highlighted number reads on its cell's colour: of white (the highlight text) and black (the grid's
// text) the one that stands out more.
void TestTabellone::inchiostroLeggibile()
{
    QFETCH(quint32, sfondo);
    QFETCH(quint32, atteso);
    QCOMPARE(::inchiostroLeggibile(sfondo, 0xFFFFFF, 0x000000), atteso);
}

void TestTabellone::caricaPersonali()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QString serie = c.percorso(QStringLiteral("Impostazioni/Serie"));
    // Missing: created empty, and the list says there is nothing.
    QCOMPARE(CaricaPersonali(serie), QStringList{NessunaSerie});
    QVERIFY(QFile::exists(serie));
    // Whole records in order; a first 0 gives an empty item; a partial record is not listed.
    c.scrivi(QStringLiteral("Impostazioni/Serie"), recordSerie({7, 45, 90}) + recordSerie({}) +
                                                      recordSerie(daA(1, 20)) + recordSerie({3, 300, 4}) +
                                                      QByteArray(12, '\x01'));
    QCOMPARE(CaricaPersonali(serie),
             (QStringList{"Archivio Serie", "-7-45-90", QString(),
                          "-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20", "-3"}));
    // Only part of a record: nothing listed.
    c.scrivi(QStringLiteral("Impostazioni/Serie"), QByteArray(39, '\x05'));
    QCOMPARE(CaricaPersonali(serie), QStringList{NessunaSerie});
    // A folder that is missing: the same single item, no file made.
    const QString altrove = c.percorso(QStringLiteral("Manca/Serie"));
    QCOMPARE(CaricaPersonali(altrove), QStringList{NessunaSerie});
    QVERIFY(!QFile::exists(altrove));
}

void TestTabellone::prelevaElementi_data()
{
    QTest::addColumn<QString>("voce");
    QTest::addColumn<QVector<int>>("numeri");
    QTest::newRow("tre") << "-7-45-90" << QVector<int>{7, 45, 90};
    QTest::newRow("vuota") << "" << QVector<int>{};
    QTest::newRow("nessuna serie") << NessunaSerie << QVector<int>{};
    QTest::newRow("venti") << "-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22"
                           << daA(1, 20);
    QTest::newRow("troppo grande") << "-5-9999-6" << QVector<int>{5, 0, 6};
}

void TestTabellone::prelevaElementi()
{
    QFETCH(QString, voce);
    QFETCH(QVector<int>, numeri);
    const SerieEvidenziata s = PrelevaElementi2(voce);
    QCOMPARE(s.TotaleElementi, int(numeri.size()));
    for (int i = 1; i <= 20; ++i)
        QCOMPARE(int(s.NumeriSerie[size_t(i)]), i <= numeri.size() ? numeri[i - 1] : 0);
    int validi = 0;
    for (int n : numeri)
        validi += n != 0;
    QCOMPARE(contaBit(s.maschera()), validi);
}

// Through the main window's menu: maximised inside it, the last draw's board, the item disabled.
void TestTabellone::finestraDentroPrincipale()
{
    CartellaProva c;
    registraFinestreStatistiche(Finestre());
    auto principale = std::make_unique<MDIForm1>(c.cartella());
    principale->impostaAnimazione(false);
    principale->aggiornaVociFinestre();
    principale->show();
    QVERIFY(QTest::qWaitForWindowExposed(principale.get()));
    QAction *voce = principale->voce(QStringLiteral("mnuTabelloneAnalitico"));
    QVERIFY(voce && voce->isEnabled());
    voce->trigger();
    QPointer<Dieci> w = qobject_cast<Dieci *>(Finestre().trova(QStringLiteral("Dieci")));
    QVERIFY(w);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    QTRY_VERIFY(sub->isMaximized());
    QVERIFY(!voce->isEnabled());
    QCOMPARE(w->windowTitle(), QStringLiteral("Tabellone Analitico"));
    const qint32 totale = App().TotaleEstrazioni;
    QCOMPARE(w->HScroll2->maximum(), totale);
    QCOMPARE(w->HScroll2->value(), totale);
    RecordEstrazione ultima;
    QVERIFY(ArchivioFile::leggiEstrazione(archivioRealeLotto(), totale, ultima));
    QCOMPARE(w->Label2->text(), QStringLiteral("%1-%2-%3").arg(ultima.Giorno).arg(ultima.Mese).arg(ultima.Anno));
    // The newest row is the last draw's 20 numbers in their order of taking.
    Estratti10 e;
    QVERIFY(CalcolaEstratti10eLotto(ultima, e));
    GrigliaTabellone *g = w->MSFlexGrid2;
    for (int k = 1; k <= 20; ++k)
        QCOMPARE(g->testo(1, k), QString::number(e.numeri[size_t(k - 1)]));
    QCOMPARE(g->testo(0, 0), QStringLiteral("Rit."));
    QCOMPARE(g->testo(0, 21), QStringLiteral("Somma"));
    QCOMPARE(g->testo(1, 21), QStringLiteral("20"));
    QCOMPARE(g->sfondo(1, 0), QColor(0x80, 0x80, 0x80));
    QCOMPARE(g->inchiostro(1, 0), QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(g->sfondo(0, 3), QColor(0x40, 0x40, 0x40));
    QCOMPARE(g->sfondo(2, 3), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(g->width(), twip(9980));
    // The area of an 800 x 600 screen is too narrow for the board beside the frames: it stands below them,
    // at the window's left edge, with its designed columns.
    QCOMPARE(g->pos(), QPoint(0, w->Frame3->geometry().bottom() + 1 + 6));
    QVERIFY(w->Frame3->geometry().top() > w->Frame1->geometry().bottom());
    QCOMPARE(w->Combo1->count(), 91);
    QCOMPARE(w->Combo3->count(), 53);
    QCOMPARE(w->Combo6->itemText(0), NessunaSerie);
    QVERIFY(!w->Check1->isChecked());
    // Esc closes it; the item comes back.
    QTest::keyClick(w->Command4, Qt::Key_Escape);
    QTRY_VERIFY(!w);
    QVERIFY(voce->isEnabled());
    // "Chiudi Finestre" closes a new one as well.
    voce->trigger();
    w = qobject_cast<Dieci *>(Finestre().trova(QStringLiteral("Dieci")));
    QVERIFY(w);
    principale->ChiudiFinestre();
    QTRY_VERIFY(!w);
    QVERIFY(voce->isEnabled());
}

void TestTabellone::barraEAggiorna()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivioBreve());
    App().TotaleEstrazioni = 4;
    auto w = std::make_unique<Dieci>();
    w->show();
    QCOMPARE(w->Label2->text(), QStringLiteral("22-1-2021"));
    QCOMPARE(w->MSFlexGrid2->righe(), 4);
    // To draw 1: ignored, date and board stay.
    w->HScroll2->setValue(1);
    QCOMPARE(w->Label2->text(), QStringLiteral("22-1-2021"));
    QCOMPARE(w->MSFlexGrid2->righe(), 4);
    // "Aggiorna" there builds draw 1's board alone.
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    QCOMPARE(w->Label2->text(), QStringLiteral("2-1-2021"));
    QCOMPARE(w->MSFlexGrid2->righe(), 2);
    QCOMPARE(App().EstrazioneCorrente, 0);
    // The bar onto the draw without 10eLotto numbers: its own date, the older draw's row.
    w->HScroll2->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(w->Label2->text(), QStringLiteral("%1-1-2021").arg(1 + 41 % 28));
    QCOMPARE(w->MSFlexGrid2->righe(), 2);
    QCOMPARE(w->MSFlexGrid2->tabellone().righe[0].estrazione, 1);
    // Ticking the check box presses Aggiorna and marks; unticking rebuilds without the marks.
    w->HScroll2->setValue(4);
    QTest::mouseClick(w->Check1, Qt::LeftButton, {}, QPoint(10, w->Check1->height() / 2));
    QVERIFY(w->Check1->isChecked());
    QCOMPARE(w->MSFlexGrid2->sfondo(2, 11), QColor(0x00, 0xC0, 0xC0));
    QCOMPARE(w->MSFlexGrid2->testo(2, 11), QStringLiteral("21"));
    QTest::mouseClick(w->Check1, Qt::LeftButton, {}, QPoint(10, w->Check1->height() / 2));
    QVERIFY(!w->Check1->isChecked());
    QCOMPARE(w->MSFlexGrid2->testo(2, 11), QString());
    QCOMPARE(w->MSFlexGrid2->sfondo(2, 11), QColor(0xE0, 0xE0, 0xE0));
    // An archive that shrank under the window: no date, the board of the draws that are left.
    c.scriviArchivio(archivioBreve().mid(0, 3));
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    QCOMPARE(w->Label2->text(), QString());
    QCOMPARE(w->MSFlexGrid2->righe(), 3);
}

// PageUp and PageDown move the draw bar by a hundred draws, as on every bar of draws.
void TestTabellone::barraDaTastiera_data()
{
    QTest::addColumn<QVector<int>>("tasti");
    QTest::addColumn<int>("indietro"); // draws back from the last one
    QTest::newRow("page up: a hundred draws") << QVector<int>{Qt::Key_PageUp} << 100;
    QTest::newRow("two page ups, a page down") << QVector<int>{Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageDown} << 100;
}

void TestTabellone::barraDaTastiera()
{
    QFETCH(QVector<int>, tasti);
    QFETCH(int, indietro);
    CartellaProva c;
    ContaEstrazioni();
    const qint32 totale = App().TotaleEstrazioni;
    QVERIFY(totale > 300);
    auto w = std::make_unique<Dieci>();
    w->show();
    QCOMPARE(w->HScroll2->value(), totale);
    for (int t : tasti)
        QTest::keyClick(w->HScroll2, Qt::Key(t));
    QCOMPARE(w->HScroll2->value(), totale - indietro);
    RecordEstrazione r;
    QVERIFY(ArchivioFile::leggiEstrazione(archivioRealeLotto(), totale - indietro, r));
    QCOMPARE(w->Label2->text(), QStringLiteral("%1-%2-%3").arg(r.Giorno).arg(r.Mese).arg(r.Anno));
}

void TestTabellone::evidenziazioneDaFinestra()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivioBreve());
    c.scrivi(QStringLiteral("Impostazioni/Serie"), recordSerie({25, 3}) + recordSerie({}));
    App().TotaleEstrazioni = 4;
    auto w = std::make_unique<Dieci>();
    w->show();
    QStringList didascalie;
    connect(w.get(), &QWidget::windowTitleChanged, this, [&](const QString &t) { didascalie << t; });
    QCOMPARE(w->Combo6->count(), 3);
    GrigliaTabellone *g = w->MSFlexGrid2;
    const QColor rosa(0xFF, 0xC0, 0xC0), salmone(0xFF, 0x80, 0x80), rosso(0xFF, 0x00, 0x00);
    // Number 25: row 1, position 5.
    scegli(w->Combo1, 25);
    QCOMPARE(didascalie, (QStringList{"Aggiornamento elementi", "Tabellone Analitico"}));
    QCOMPARE(g->sfondo(1, 5), rosa);
    // Read in the grid's text colour on the pale pink (the highlight-text colour, white, would not).
    QCOMPARE(g->inchiostro(1, 5), w->palette().color(QPalette::Text));
    // Decina 1 (10..19): the formation colour, over the number's where both apply; "Somma" stays.
    didascalie.clear();
    scegli(w->Combo3, 11);
    QCOMPARE(didascalie, (QStringList{"Aggiornamento elementi", "Aggiornamento formazioni", "Tabellone Analitico"}));
    QCOMPARE(g->sfondo(2, 2), salmone); // 12
    QCOMPARE(g->sfondo(1, 5), rosa);
    QCOMPARE(g->testo(2, 21), QStringLiteral("10"));
    QCOMPARE(g->sfondo(2, 21), QColor(0x80, 0x80, 0x80));
    // The series -25-3 prevails; its numbers go to the shared current series.
    scegli(w->Combo6, 1);
    QCOMPARE(w->Combo6->currentText(), QStringLiteral("-25-3"));
    QCOMPARE(g->sfondo(1, 5), rosso);
    QCOMPARE(g->sfondo(3, 3), rosso);
    QCOMPARE(w->TotaleElementi, 2);
    QCOMPARE(int(App().NumeriSerie[1]), 25);
    QCOMPARE(int(App().NumeriSerie[2]), 3);
    // The empty series colours nothing of its own.
    scegli(w->Combo6, 2);
    QCOMPARE(w->TotaleElementi, 0);
    QCOMPARE(g->sfondo(1, 5), rosa);
    // Choosing "Elemento" presses nothing: the colours stay until the next Aggiorna.
    didascalie.clear();
    scegli(w->Combo1, 0);
    QVERIFY(didascalie.isEmpty());
    QCOMPARE(g->sfondo(1, 5), rosa);
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    QCOMPARE(g->sfondo(1, 5), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(g->sfondo(2, 2), salmone);
    // A series saved meanwhile shows after reloading; the list is back at its first item.
    c.scrivi(QStringLiteral("Impostazioni/Serie"), recordSerie({25, 3}) + recordSerie({}) + recordSerie({40}));
    QTest::mouseClick(w->Command1[1], Qt::LeftButton);
    QCOMPARE(w->Combo6->count(), 4);
    QCOMPARE(w->Combo6->itemText(3), QStringLiteral("-40"));
    QCOMPARE(w->Combo6->currentIndex(), 0);
    QCOMPARE(g->sfondo(2, 2), salmone);
}

void TestTabellone::coloriEReset()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    c.scriviArchivio(archivioBreve());
    App().TotaleEstrazioni = 4;
    auto w = std::make_unique<Dieci>();
    w->show();
    GrigliaTabellone *g = w->MSFlexGrid2;
    // A cancelled picker changes nothing; a chosen colour shows at the next Aggiorna only.
    QTest::mouseClick(w->Command5[2], Qt::LeftButton);
    QCOMPARE(w->coloreEvidenza(2), qint64(0xFF8080));
    scegli(w->Combo3, 48); // pari
    QCOMPARE(g->sfondo(1, 2), QColor(0xFF, 0x80, 0x80)); // 22
    c.dialoghi.colori << quint32(0x00FF00) << quint32(0x0000FF); // blue-green-red: green, then red
    QTest::mouseClick(w->Command5[2], Qt::LeftButton);
    QCOMPARE(w->coloreEvidenza(2), qint64(0x00FF00));
    QCOMPARE(g->sfondo(1, 2), QColor(0xFF, 0x80, 0x80));
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    QCOMPARE(g->sfondo(1, 2), QColor(0x00, 0xFF, 0x00));
    QTest::mouseClick(w->Command5[3], Qt::LeftButton);
    QCOMPARE(w->coloreEvidenza(3), qint64(0xFF0000));
    QCOMPARE(c.dialoghi.registro.size(), 3);
    // Reset with the check box ticked: only the marking is left, the colours are kept.
    QTest::mouseClick(w->Check1, Qt::LeftButton, {}, QPoint(10, w->Check1->height() / 2));
    scegli(w->Combo1, 22);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QCOMPARE(w->Combo1->currentIndex(), 0);
    QCOMPARE(w->Combo3->currentIndex(), 0);
    QVERIFY(w->Check1->isChecked());
    QCOMPARE(g->sfondo(1, 2), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(g->sfondo(2, 11), QColor(0x00, 0xC0, 0xC0));
    QCOMPARE(w->coloreEvidenza(2), qint64(0x00FF00));
    QCOMPARE(w->windowTitle(), QStringLiteral("Tabellone Analitico"));
}

ZENTROVA_TEST_MAIN(TestTabellone)
#include "test_tabellone.moc"
