// The scrutiny without its window: drawn numbers, development lines, hits by prize category, the
// winning-slip lines and the scan of the last draws of the archive.
#include "CartellaProva.h"
#include "PuntiAvx512Portabile.h"
#include "core/Combinatoria.h"
#include "systems/ColonneSviluppate.h"
#include "systems/MotoreIntegrale.h"
#include "systems/PuntiColonne.h"
#include "systems/Spoglio.h"
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <bit>
#include <numeric>

namespace {
QString lista(const QVector<int> &v)
{
    QString t;
    for (int n : v)
        t += QString::number(n) + QLatin1Char(' ');
    return t;
}
QVector<int> da(int a, int b)
{
    QVector<int> v;
    for (int i = a; i <= b; ++i)
        v << i;
    return v;
}
// A work-file line as the development writes it.
QByteArray riga(int n, const QVector<int> &numeri)
{
    QByteArray r = QByteArray::number(n) + "\t>   ";
    for (int i = 0; i < numeri.size(); ++i)
        r += (i ? "-" : "") + QByteArray::number(numeri[i]);
    return r;
}
Maschera maschera(const QVector<int> &v) { return mascheraDi(v.begin(), v.end()); }
// A development whose every line was typed (read as work-file lines).
ColonneSviluppate daTesto(const QByteArray &testo)
{
    ColonneSviluppate c;
    c.impostaTesto(QString::fromLatin1(testo));
    return c;
}
// The integral development of `elementi` as the engine stores it (position masks).
ColonneSviluppate integrale(const QVector<int> &elementi)
{
    const std::vector<int> e(elementi.begin(), elementi.end());
    FiltroCompilato f;
    f.compila(StatoCondizioni{}, e);
    ColonneSviluppate c(e);
    Integrale(f, int(e.size()), &c, GanciMotore{});
    return c;
}
QStringList righeVincenti(const std::vector<std::uint32_t> &v)
{
    ElencoVincenti e;
    e.imposta(v);
    QStringList r;
    for (int i = 0; i < e.rowCount(); ++i)
        r << e.index(i).data().toString();
    return r;
}
// C(d,h) * C(n-d,10-h): the integral columns of n numbers with h hits when d of them are drawn.
qint64 attese(int n, int d, int h)
{
    return h > d || 10 - h > n - d ? 0 : qint64(CalcolaFattoriale(d, h) * CalcolaFattoriale(n - d, 10 - h));
}
// The integral development of 31..54: 1,961,256 columns, made once.
const ColonneSviluppate &sviluppo24()
{
    static const ColonneSviluppate c = integrale(da(31, 54));
    return c;
}
std::array<qint64, 7> oracolo(int n, int d)
{
    std::array<qint64, 7> a{};
    for (int k = 0; k < 7; ++k)
        a[std::size_t(k)] = attese(n, d, PuntiCategoria[std::size_t(k)]);
    return a;
}
// 50 numbers, wheel by wheel, whose 10eLotto numbers are base+1 .. base+20 (base + 1..10 first).
QVector<int> ruote(int base)
{
    QVector<int> v;
    for (int w = 0; w < 10; ++w)
        v << base + w + 1 << base + w + 11 << (base + w + 21 - 1) % 90 + 1 << (base + w + 31 - 1) % 90 + 1
          << (base + w + 41 - 1) % 90 + 1;
    return v;
}
}

class TestSpoglio : public QObject
{
    Q_OBJECT
private slots:
    void sortitiDaiClic()
    {
        SortitiSpoglio s;
        for (int n : {23, 5, 17})
            QCOMPARE(s.alterna(n), SortitiSpoglio::Esito::Aggiunto);
        QCOMPARE(s.lista(), QStringLiteral("23 5 17 "));
        QCOMPARE(s.alterna(17), SortitiSpoglio::Esito::Tolto);
        QCOMPARE(s.lista(), QStringLiteral("5 23 "));
        QCOMPARE(s.quantita(), 2);
        s.alterna(5);
        s.alterna(23);
        QCOMPARE(s.lista(), QString());
        QCOMPARE(s.quantita(), 0);

        for (int n = 40; n >= 21; --n)
            s.alterna(n);
        QCOMPARE(s.quantita(), 20);
        QCOMPARE(s.alterna(7), SortitiSpoglio::Esito::Rifiutato);
        QCOMPARE(s.quantita(), 20);
        QVERIFY(!s.sortito(7));
        QCOMPARE(s.lista(), lista({40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21}));
        s.alterna(30);
        QCOMPARE(s.quantita(), 19);
        QCOMPARE(s.lista(), lista(da(21, 29) + da(31, 40)));
    }

    void caricaRifiutaColonneNonValide()
    {
        SortitiSpoglio s;
        s.alterna(3);
        std::array<quint8, 20> c{};
        for (int i = 0; i < 20; ++i)
            c[i] = quint8(60 - i);
        QVERIFY(s.carica(c));
        QCOMPARE(s.quantita(), 20);
        QVERIFY(!s.sortito(3));
        c[5] = c[4];
        QVERIFY(!s.carica(c));
        c[5] = 91;
        QVERIFY(!s.carica(c));
        QCOMPARE(s.quantita(), 20); // unchanged
    }

    void colonnaCasualeRipetibile()
    {
        Casuale().riparti();
        const auto a = ColonnaCasuale(Casuale());
        const auto b = ColonnaCasuale(Casuale());
        Casuale().riparti();
        QCOMPARE(ColonnaCasuale(Casuale()), a);
        QVERIFY(a != b);
        for (const auto &c : {a, b}) {
            Maschera m = 0;
            for (quint8 n : c) {
                QVERIFY(n >= 1 && n <= 90);
                m |= bitNumero(n);
            }
            QCOMPARE(contaBit(m), 20);
        }
    }

    void colonnaDaArchivio()
    {
        // Cagliari's first number equals Bari's: taken once, Firenze's first comes next.
        QVector<int> v = ruote(0);
        v[5] = v[0];
        const auto c = ColonnaDaArchivio(estrazione(5, 1, 2024, v));
        QVERIFY(c);
        QCOMPARE(int((*c)[0]), 1);
        QCOMPARE(int((*c)[1]), 3);
        v = ruote(0);
        v[45] = 0; // Venezia not drawn
        QVERIFY(!ColonnaDaArchivio(estrazione(5, 1, 2024, v)));
        QVERIFY(!ColonnaDaArchivio(estrazione(5, 1, 2024, QVector<int>(50, 7))));
    }

    void leggiSortiti_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QVector<int>>("numeri");
        QTest::newRow("list order kept") << "23 5 17 " << true << QVector<int>{23, 5, 17};
        QTest::newRow("twenty") << lista(da(71, 90)) << true << da(71, 90);
        QTest::newRow("empty") << "" << false << QVector<int>{};
        QTest::newRow("only blank") << " " << false << QVector<int>{};
        QTest::newRow("not a number") << "4 x 9 " << false << QVector<int>{};
        QTest::newRow("zero") << "4 0 9 " << false << QVector<int>{};
        QTest::newRow("above 90") << "4 91 " << false << QVector<int>{};
        QTest::newRow("repeated") << "4 9 4 " << false << QVector<int>{};
        QTest::newRow("double blank") << "4  9 " << false << QVector<int>{};
        QTest::newRow("twenty-one") << lista(da(1, 21)) << false << QVector<int>{};
        QTest::newRow("no trailing blank") << "4 9" << false << QVector<int>{};
    }
    void leggiSortiti()
    {
        QFETCH(QString, testo);
        QFETCH(bool, valida);
        QFETCH(QVector<int>, numeri);
        const LetturaSortiti l = LeggiSortiti(testo);
        QCOMPARE(l.valida, valida);
        QCOMPARE(l.numeri, numeri);
        QCOMPARE(l.maschera, mascheraDi(numeri.begin(), numeri.end()));
    }

    void leggiColonna_data()
    {
        QTest::addColumn<QByteArray>("riga");
        QTest::addColumn<int>("esito");
        QTest::addColumn<QVector<int>>("numeri");
        QTest::newRow("work file line") << riga(7, da(1, 10)) << int(ColonnaLetta::Colonna) << da(1, 10);
        QTest::newRow("no >") << QByteArray("1\t  1-2-3") << int(ColonnaLetta::SenzaColonna) << QVector<int>{};
        QTest::newRow("empty") << QByteArray() << int(ColonnaLetta::SenzaColonna) << QVector<int>{};
        QTest::newRow("eleven numbers") << riga(1, da(1, 11)) << int(ColonnaLetta::NonConforme) << QVector<int>{};
        QTest::newRow("above 255") << riga(1, {1, 2, 300}) << int(ColonnaLetta::NonConforme) << QVector<int>{};
        QTest::newRow("short line, no leftovers") << riga(1, {4, 5}) << int(ColonnaLetta::Colonna) << QVector<int>{4, 5};
        QTest::newRow("trailing text and hyphen") << QByteArray("3\t>  12a-x7- 8 -") << int(ColonnaLetta::Colonna)
                                                  << QVector<int>{12, 8};
        QTest::newRow("later > passed over") << QByteArray("1\t> 1>-2") << int(ColonnaLetta::Colonna) << QVector<int>{1, 2};
        QTest::newRow("91..255 never hit") << riga(1, {200, 91, 90}) << int(ColonnaLetta::Colonna) << QVector<int>{90};
    }
    void leggiColonna()
    {
        QFETCH(QByteArray, riga);
        QFETCH(int, esito);
        QFETCH(QVector<int>, numeri);
        const ColonnaLetta c = LeggiColonna(riga);
        QCOMPARE(int(c.esito), esito);
        if (esito == ColonnaLetta::Colonna)
            QCOMPARE(c.maschera, mascheraDi(numeri.begin(), numeri.end()));
    }

    void categorie()
    {
        const int attese[12] = {0, -1, -1, -1, -1, 1, 2, 3, 4, 5, 6, -1};
        for (int h = 0; h <= 11; ++h)
            QCOMPARE(CategoriaSpoglio(h), attese[h]);
        QCOMPARE(RigaVincente(1, 7), QStringLiteral("\tPunti 5       Schedina N° 7"));
        QCOMPARE(RigaVincente(6, 12), QStringLiteral("\tPunti 10       Schedina N° 12"));
    }

    void spoglio_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("sortiti");
        QTest::addColumn<QVector<qint64>>("conteggi");
        QTest::addColumn<QStringList>("vincenti");
        // Drawn 1..20 against hand-worked columns: 10, 0, 5, 6, 3, 9, 7 and 8 hits.
        QByteArray f;
        const QVector<QVector<int>> colonne{da(1, 10), da(21, 30), da(1, 5) + da(21, 25), da(1, 6) + da(21, 24),
                                            da(1, 3) + da(21, 27), da(1, 9) + QVector<int>{90},
                                            da(14, 20) + da(50, 52), da(13, 20) + QVector<int>{89, 90}};
        for (int i = 0; i < colonne.size(); ++i)
            f += riga(i + 1, colonne[i]) + "\r\n";
        QTest::newRow("every category") << f << lista(da(1, 20)) << QVector<qint64>{1, 1, 1, 1, 1, 1, 1}
                                        << QStringList{"\tPunti 10       Schedina N° 1", "\tPunti 0       Schedina N° 2",
                                                       "\tPunti 5       Schedina N° 3", "\tPunti 6       Schedina N° 4",
                                                       "\tPunti 9       Schedina N° 6", "\tPunti 7       Schedina N° 7",
                                                       "\tPunti 8       Schedina N° 8"};
        // Twelve drawn numbers only: empty slots never match.
        QTest::newRow("twelve drawn") << f << lista(da(1, 12)) << QVector<qint64>{3, 1, 1, 0, 0, 1, 1}
                                      << QStringList{"\tPunti 0       Schedina N° 2", "\tPunti 5       Schedina N° 3",
                                                     "\tPunti 0       Schedina N° 7", "\tPunti 0       Schedina N° 8",
                                                     "\tPunti 6       Schedina N° 4", "\tPunti 9       Schedina N° 6",
                                                     "\tPunti 10       Schedina N° 1"};
        // An empty line takes a slip number but scores nothing; the next column is slip 3.
        QTest::newRow("empty line") << QByteArray(riga(1, da(1, 10)) + "\r\n\r\n" + riga(3, da(81, 90)) + "\r\n")
                                    << lista(da(1, 20)) << QVector<qint64>{1, 0, 0, 0, 0, 0, 1}
                                    << QStringList{"\tPunti 10       Schedina N° 1", "\tPunti 0       Schedina N° 3"};
    }
    void spoglio()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, sortiti);
        QFETCH(QVector<qint64>, conteggi);
        QFETCH(QStringList, vincenti);
        const ColonneSviluppate c = daTesto(file);
        const RisultatoSpoglio r = SpoglioSviluppo(c, LeggiSortiti(sortiti).maschera, true, {});
        QCOMPARE(r.esito, RisultatoSpoglio::Finito);
        QCOMPARE(QVector<qint64>(r.conteggi.begin(), r.conteggi.end()), conteggi);
        QStringList righe = righeVincenti(r.vincenti);
        righe.sort();
        vincenti.sort();
        QCOMPARE(righe, vincenti);
        // A second run gives the same counts: nothing accumulates.
        QCOMPARE(SpoglioSviluppo(c, LeggiSortiti(sortiti).maschera, false, {}).conteggi, r.conteggi);
    }

    void spoglioSviluppoIntegrale()
    {
        // The 66 integral columns of 1..12 against drawn 1..8 and 31..42: a column's hits are 8 less
        // those of its two left-out numbers that lie in 1..8.
        const RisultatoSpoglio r = SpoglioSviluppo(integrale(da(1, 12)), LeggiSortiti(lista(da(1, 8) + da(31, 42))).maschera,
                                                   true, {});
        QCOMPARE(r.righe, qint64(66));
        // 8 hits: both left out among 9..12 (6); 7: one among 1..8 (8*4 = 32); 6: both among 1..8 (28).
        QCOMPARE(r.conteggi[4], qint64(6));
        QCOMPARE(r.conteggi[3], qint64(32));
        QCOMPARE(r.conteggi[2], qint64(28));
        QCOMPARE(r.conteggi[0] + r.conteggi[1] + r.conteggi[5] + r.conteggi[6], qint64(0));
        // Every column wins; the first leaves out 11 and 12 and scores 8, the last leaves out 1, 2.
        const QStringList righe = righeVincenti(r.vincenti);
        QCOMPARE(righe.size(), 66);
        QCOMPARE(righe.first(), QStringLiteral("\tPunti 8       Schedina N° 1"));
        QCOMPARE(righe.last(), QStringLiteral("\tPunti 6       Schedina N° 66"));
    }

    // The whole integral development of 24 numbers: the counts of the oracle C(d,h) * C(24-d,10-h)
    // for d of the chosen numbers drawn (the other drawn numbers lie outside the system).
    void spoglio24Numeri_data()
    {
        QTest::addColumn<int>("dentro");
        for (int d : {0, 4, 5, 9, 12, 17, 20})
            QTest::newRow(qPrintable(QStringLiteral("%1 of 24 drawn").arg(d))) << d;
    }
    void spoglio24Numeri()
    {
        QFETCH(int, dentro);
        const ColonneSviluppate &c = sviluppo24();
        QCOMPARE(c.righe(), 1961256);
        // Chosen numbers spread over the system (steps of 7 positions), then numbers outside it, 20 in all.
        QVector<int> sortiti;
        for (int i = 0; i < dentro; ++i)
            sortiti << 31 + (i * 7) % 24;
        for (int x = 1; sortiti.size() < 20; ++x)
            sortiti << x;
        const RisultatoSpoglio r = SpoglioSviluppo(c, mascheraDi(sortiti.begin(), sortiti.end()), false, {});
        QCOMPARE(r.esito, RisultatoSpoglio::Finito);
        QCOMPARE(r.righe, qint64(1961256));
        QCOMPARE(r.conteggi, oracolo(24, dentro));
    }

    // Hand edits split the generated runs: the result is that of reading every line as typed text.
    void spoglioConModifiche()
    {
        ColonneSviluppate c = integrale(da(1, 16));
        c.impostaRiga(2, QStringLiteral("3\t>   1-2-3-4-5-6-7-8-9-90"));
        c.inserisciRighe(100, {QStringLiteral("nota"), QStringLiteral("x\t> 81-82-83-84-85")});
        c.rimuoviRighe(500, 1000);
        QByteArray testo;
        for (int i = 0; i < c.righe(); ++i) {
            c.aggiungiRigaA(i, testo);
            testo += "\r\n";
        }
        const ColonneSviluppate scritte = daTesto(testo);
        QCOMPARE(scritte.righe(), c.righe());
        const Maschera sortiti = LeggiSortiti(lista(da(2, 9) + da(81, 84) + da(40, 47))).maschera;
        const RisultatoSpoglio a = SpoglioSviluppo(c, sortiti, true, {});
        const RisultatoSpoglio b = SpoglioSviluppo(scritte, sortiti, true, {});
        QCOMPARE(a.esito, RisultatoSpoglio::Finito);
        QCOMPARE(a.righe, qint64(c.righe()));
        QCOMPARE(a.conteggi, b.conteggi);
        QCOMPARE(a.vincenti, b.vincenti);
        QVERIFY(a.conteggi[1] > 0 && a.conteggi[4] > 0);
    }

    // The counting loops against a plain count, on lengths that leave every remainder of eight.
    void contaCategorie()
    {
        QRandomGenerator g(7);
        std::vector<std::uint32_t> m(1000);
        for (std::uint32_t &x : m)
            x = g.generate() & 0x00ffffffu;
        const std::uint32_t d = 0x00f0f0ffu;
        for (std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(8), std::size_t(13), std::size_t(1000)}) {
            ConteggiCategorie a{};
            ContaCategorie(m.data(), n, d, a);
            ConteggiCategorie b{};
            std::vector<std::uint32_t> v;
            for (std::size_t i = 0; i < n; ++i)
                if (const int k = CategoriaSpoglio(std::popcount(m[i] & d)); k >= 0)
                    ++b[std::size_t(k)];
            QCOMPARE(a, b);
            AggiungiVincenti(m.data(), n, d, 1, v);
            QCOMPARE(qint64(v.size()), std::accumulate(b.begin(), b.end(), 0LL));
        }
        // Several sets at once give each its own counts.
        const std::uint32_t insiemi[3] = {d, 0x00ffff00u, 0};
        ConteggiCategorie molte[3] = {};
        ContaCategorieMolte(m.data(), m.size(), insiemi, 3, molte);
        for (int k = 0; k < 3; ++k) {
            ConteggiCategorie uno{};
            ContaCategorie(m.data(), m.size(), insiemi[k], uno);
            QCOMPARE(molte[k], uno);
        }
        QCOMPARE(molte[2][0], 1000LL);
    }

    // Every counting loop this processor runs, and the AVX-512 one over portable intrinsics (the very
    // text that runs where AVX-512 exists), against the scalar loop: lengths around the vector widths and
    // around the blocks after which the byte counters are summed, columns starting anywhere, random and
    // edge masks; the columns after the last one would count if a loop read them.
    void nucleiPunti_data()
    {
        QTest::addColumn<QList<quint32>>("maschere");
        QTest::addColumn<quint32>("sortiti");
        QRandomGenerator g(36);
        const auto riempi = [](const auto &f) {
            QList<quint32> v(20100);
            for (qsizetype i = 0; i < v.size(); ++i)
                v[i] = f(int(i));
            return v;
        };
        const auto casuali = [&] { return riempi([&](int) { return g.generate(); }); };
        // k of the 30 positions of a system of 30 numbers.
        const auto scelte = [&](int k) {
            std::array<int, 30> p;
            std::iota(p.begin(), p.end(), 0);
            std::shuffle(p.begin(), p.end(), g);
            quint32 m = 0;
            for (int i = 0; i < k; ++i)
                m |= 1u << p[std::size_t(i)];
            return m;
        };
        QTest::newRow("casuali") << casuali() << g.generate();
        QTest::newRow("casuali, sortiti tutti") << casuali() << 0xffffffffu;
        QTest::newRow("casuali, sortiti nessuno") << casuali() << 0u;
        QTest::newRow("dieci su trenta, venti sortiti") << riempi([&](int) { return scelte(10); }) << scelte(20);
        QTest::newRow("ogni conteggio da 0 a 32")
            << riempi([](int i) { return i % 33 == 32 ? 0xffffffffu : (1u << (i % 33)) - 1; }) << 0xffffffffu;
        for (int h : {0, 4, 5, 6, 7, 8, 9, 10, 32}) {
            const quint32 m = h == 32 ? 0xffffffffu : (1u << h) - 1;
            QTest::addRow("tutte con %d punti", h) << riempi([m](int i) { return std::rotl(m, i); }) << 0xffffffffu;
        }
    }

    void nucleiPunti()
    {
        QFETCH(QList<quint32>, maschere);
        QFETCH(quint32, sortiti);
        const NucleoPunti scalare = NucleiPunti().back();
        QCOMPARE(QByteArray(scalare.nome), QByteArray("scalare"));
        QCOMPARE(IstruzioniPunti(), NucleiPunti().front().nome);
        std::vector<NucleoPunti> nuclei = NucleiPunti();
        nuclei.push_back({"avx512 portabile", ContaCategorieAvx512Portabile});
        std::vector<std::size_t> lunghezze(49);
        std::iota(lunghezze.begin(), lunghezze.end(), 0);
        lunghezze.insert(lunghezze.end(), {2039, 2040, 2041, 4079, 4080, 4081, 8169, 20000});
        for (std::size_t inizio : {0, 1, 13}) {
            for (std::size_t n : lunghezze) {
                const quint32 *m = maschere.constData() + inizio;
                // Counts are added to what the array holds.
                ConteggiCategorie attesi{1, 2, 3, 4, 5, 6, 7};
                scalare.conta(m, n, sortiti, attesi);
                for (const NucleoPunti &k : nuclei) {
                    ConteggiCategorie c{1, 2, 3, 4, 5, 6, 7};
                    k.conta(m, n, sortiti, c);
                    if (c != attesi)
                        QFAIL(qPrintable(QStringLiteral("%1: %2 colonne dalla %3").arg(k.nome).arg(n).arg(inizio)));
                }
            }
        }
        // The scalar loop against a plain count.
        ConteggiCategorie attesi{};
        for (quint32 x : maschere)
            if (const int k = CategoriaSpoglio(std::popcount(x & sortiti)); k >= 0)
                ++attesi[std::size_t(k)];
        ConteggiCategorie c{};
        scalare.conta(maschere.constData(), std::size_t(maschere.size()), sortiti, c);
        QCOMPARE(c, attesi);
        if (QByteArray(QTest::currentDataTag()) == "casuali") {
            QStringList nomi;
            for (const NucleoPunti &k : NucleiPunti())
                nomi << QString::fromLatin1(k.nome);
            qInfo("counting loops of this processor: %s", qPrintable(nomi.join(QStringLiteral(", "))));
        }
    }

    void spoglioFallito()
    {
        // A line with eleven numbers: an error, counts so far kept.
        const ColonneSviluppate c = daTesto(riga(1, da(1, 10)) + "\r\n" + riga(2, da(1, 11)) + "\r\n" + riga(3, da(1, 10)) + "\r\n");
        RisultatoSpoglio r = SpoglioSviluppo(c, LeggiSortiti(lista(da(1, 20))).maschera, false, {});
        QCOMPARE(r.esito, RisultatoSpoglio::Errore);
        QCOMPARE(r.conteggi[6], qint64(1));
        QCOMPARE(r.righe, qint64(2));
        // A stop pressed while events run: the counts so far stay.
        const ColonneSviluppate grande = integrale(da(1, 20));
        bool stop = false;
        GanciSpoglio g;
        g.interrompi = &stop;
        g.budgetMs = 0;
        int passate = 0;
        g.eventi = [&] { stop = ++passate == 2; };
        r = SpoglioSviluppo(grande, LeggiSortiti(lista(da(1, 20))).maschera, false, g);
        QCOMPARE(r.esito, RisultatoSpoglio::Interrotto);
        QVERIFY(r.righe > 0 && r.righe < 184756);
        QCOMPARE(r.conteggi[6], r.righe); // every column of 1..20 scores 10
    }

    void taccheProgresso()
    {
        QCOMPARE(TaccaProgresso(254), qint64(-1));
        QCOMPARE(TaccaProgresso(255), qint64(255));
        QCOMPARE(TaccaProgresso(510), qint64(255));
        QCOMPARE(TaccaProgresso(511), qint64(511));
        QCOMPARE(TaccaProgresso(1961256), qint64(1961215));
        // The bar gets those positions, each once, while events run.
        QList<qint64> posizioni;
        GanciSpoglio g;
        g.budgetMs = 0;
        g.progresso = [&](qint64 p) { posizioni << p; };
        SpoglioSviluppo(integrale(da(1, 24)), 0, false, g);
        QVERIFY(!posizioni.isEmpty());
        for (int i = 0; i < posizioni.size(); ++i) {
            QCOMPARE(posizioni[i] % 256, qint64(255));
            QVERIFY(i == 0 || posizioni[i] > posizioni[i - 1]);
        }
    }

    void spoglioArchivio()
    {
        // Five draws: 10eLotto numbers 1..20, 21..40, none (Roma not drawn), 41..60, 61..80.
        QVector<RecordEstrazione> a;
        a << estrazione(5, 1, 2024, ruote(0)) << estrazione(6, 1, 2024, ruote(20));
        QVector<int> vuota = ruote(40);
        vuota[35] = 0;
        a << estrazione(9, 1, 2024, vuota) << estrazione(10, 1, 2024, ruote(40)) << estrazione(11, 1, 2024, ruote(60));
        // Chosen 1..12: 12 hits in draw 101 (no class), 0 in the others.
        const QVector<int> scelti = da(1, 12);
        const ColonneSviluppate colonne = daTesto(riga(1, da(1, 10)) + "\r\n" + riga(2, da(3, 12)) + "\r\n\r\n" +
                                                  riga(3, da(16, 25)) + "\r\n" + riga(4, da(81, 90)) + "\r\n");
        const RisultatoSpoglioArchivio r = SpoglioArchivio(a, 101, scelti, colonne, {});
        QVERIFY(!r.interrotto && !r.errore);
        QCOMPARE(r.righe.size(), 4);
        QCOMPARE(r.righe[0].estrazione, 105);
        QCOMPARE(r.righe[3].estrazione, 101);
        QCOMPARE(r.righe[2].estrazione, 102);
        QCOMPARE(r.righe[3].data(), QStringLiteral("5/1/2024"));
        QCOMPARE(r.righe[3].testoColonna().left(12), QStringLiteral("1-2-3-4-5-6-"));
        QVERIFY(r.righe[3].testoColonna().endsWith(QLatin1String("20-")));
        // Draw 101: 10 hits, 10 hits, 5 hits, 0 hits; chosen numbers 12 hits: no class.
        QCOMPARE(r.righe[3].sviluppo, (std::array<qint64, 7>{1, 1, 0, 0, 0, 0, 2}));
        QCOMPARE(r.righe[3].pronostico, (std::array<int, 7>{}));
        // Draw 102 (21..40): 0, 0, 5, 0 hits; chosen 0 hits.
        QCOMPARE(r.righe[2].sviluppo, (std::array<qint64, 7>{3, 1, 0, 0, 0, 0, 0}));
        QCOMPARE(r.righe[2].pronostico, (std::array<int, 7>{1, 0, 0, 0, 0, 0, 0}));
        // A stop ends the scan without rows.
        bool stop = true;
        GanciSpoglioArchivio g;
        g.interrompi = &stop;
        QVERIFY(SpoglioArchivio(a, 101, scelti, colonne, g).interrotto);
        // A line that is not a column.
        QVERIFY(SpoglioArchivio(a, 101, scelti, daTesto(riga(1, da(1, 11))), {}).errore);
    }

    // The stop button while the columns are scored on a worker thread: the scan ends without rows.
    void spoglioArchivioFermato()
    {
        QVector<RecordEstrazione> a;
        for (int k = 0; k < 40; ++k)
            a << estrazione(1, 1, 2025, ruote((k * 11) % 70));
        bool stop = false;
        int passate = 0;
        GanciSpoglioArchivio g;
        g.interrompi = &stop;
        g.budgetMs = 0;
        g.fili = 1;
        g.eventi = [&] {
            ++passate;
            stop = true;
        };
        const RisultatoSpoglioArchivio r = SpoglioArchivio(a, 1, da(31, 54), sviluppo24(), g);
        QVERIFY(passate > 0);
        QVERIFY(r.interrotto);
        QVERIFY(r.righe.isEmpty());
    }

    // Unasked, the scoring takes every core but one, so the window's thread and the display server are
    // never crowded out; one core (or an unknown count) still gets one thread.
    void filiSpoglioArchivio_data()
    {
        QTest::addColumn<unsigned>("nuclei");
        QTest::addColumn<int>("fili");
        QTest::newRow("8 cores") << 8u << 7;
        QTest::newRow("2 cores") << 2u << 1;
        QTest::newRow("1 core") << 1u << 1;
        QTest::newRow("unknown") << 0u << 1;
    }
    void filiSpoglioArchivio()
    {
        QFETCH(unsigned, nuclei);
        QFETCH(int, fili);
        QCOMPARE(::filiSpoglioArchivio(nuclei), fili);
    }

    // The integral development of 20 numbers over 40 draws, on one thread and on several, with a
    // typed line among the generated ones: every draw's counts are those of the oracle, plus the line.
    void spoglioArchivioIntegrale()
    {
        ColonneSviluppate c = integrale(da(1, 20));
        c.inserisciRighe(0, {riga(0, da(81, 90))});
        QVector<RecordEstrazione> a;
        for (int k = 0; k < 40; ++k)
            a << estrazione(1, 1, 2025, ruote((k * 7) % 70));
        const QVector<int> scelti = da(1, 20);
        RisultatoSpoglioArchivio uno;
        for (int fili : {1, 3}) {
            GanciSpoglioArchivio g;
            g.fili = fili;
            const RisultatoSpoglioArchivio r = SpoglioArchivio(a, 1, scelti, c, g);
            QCOMPARE(r.righe.size(), 40);
            for (const RigaSpoglioArchivio &x : r.righe) {
                const Maschera e = mascheraDi(x.colonna.begin(), x.colonna.end());
                std::array<qint64, 7> atteso = oracolo(20, contaBit(e & maschera(scelti)));
                if (const int k = CategoriaSpoglio(contaBit(e & maschera(da(81, 90)))); k >= 0)
                    ++atteso[std::size_t(k)];
                QCOMPARE(x.sviluppo, atteso);
            }
            if (fili == 1)
                uno = r;
            else
                for (int i = 0; i < 40; ++i)
                    QCOMPARE(r.righe[i].sviluppo, uno.righe[i].sviluppo);
        }
    }
};

QTEST_APPLESS_MAIN(TestSpoglio)
#include "test_sistemi_spoglio.moc"
