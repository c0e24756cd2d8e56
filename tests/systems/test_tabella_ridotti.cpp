// The shipped table of reduced systems keeps every promise of the catalogue. For each reduced entry
// "n numeri in K decine a garanzia G con E estratti" its section is checked for form (the exact
// title, K column lines of ten different positions in 1..n, "***", CR LF line ends) and then
// exhaustively: every one of the C(n, E) sets of E positions is tried against the columns, and some
// column must hold G of them.
#include "CartellaProva.h"
#include "systems/Catalogo.h"
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Voce
{
    QString titolo;
    int n = 0, k = 0, g = 0, e = 0;
};

// The reduced entries of the catalogue, count by count, in list order.
QList<Voce> vociRidotte()
{
    static const QRegularExpression forma(
        QStringLiteral("^(\\d+) numeri in (\\d+) decine a garanzia (\\d+) con (\\d+) estratti$"));
    QList<Voce> voci;
    for (int n = Catalogo::MinimoElementi; n <= Catalogo::MassimoElementi; ++n)
        for (const QString &t : Catalogo::VociCatalogo(n)) {
            const QRegularExpressionMatch m = forma.match(t);
            if (m.hasMatch())
                voci.append({t, m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()});
        }
    return voci;
}

// Entries whose stated column count was not reached: the section holds this many columns instead,
// never fewer sets guaranteed (the README lists them).
int colonneSpedite(const Voce &v)
{
    static const QHash<QString, int> oltre = {
        {QStringLiteral("16 numeri in 34 decine a garanzia 5 con 5 estratti"), 36},
        {QStringLiteral("16 numeri in 76 decine a garanzia 6 con 6 estratti"), 78},
        {QStringLiteral("17 numeri in 50 decine a garanzia 8 con 10 estratti"), 51},
        {QStringLiteral("25 numeri in 45 decine a garanzia 6 con 10 estratti"), 46},
        {QStringLiteral("30 numeri in 40 decine a garanzia 5 con 9 estratti"), 50},
    };
    return oltre.value(v.titolo, v.k);
}

QByteArray tabella()
{
    QFile f(datiSorgente(QStringLiteral("data/Impostazioni/Immediati")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of the table; false when a line does not end with CR LF.
bool righe(const QByteArray &dati, QList<QByteArray> &out)
{
    out.clear();
    qsizetype inizio = 0;
    while (inizio < dati.size()) {
        const qsizetype cr = dati.indexOf('\r', inizio);
        const qsizetype lf = dati.indexOf('\n', inizio);
        if (cr < 0 || lf != cr + 1)
            return false;
        out.append(dati.mid(inizio, cr - inizio));
        inizio = lf + 1;
    }
    return true;
}

// One column line as a position mask; 0 for a line out of form.
std::uint32_t colonna(const QByteArray &riga, int n)
{
    static const QRegularExpression forma(QStringLiteral("^[1-9][0-9]?( [1-9][0-9]?){9}$"));
    if (!forma.match(QString::fromLatin1(riga)).hasMatch())
        return 0;
    std::uint32_t m = 0;
    for (const QByteArray &t : riga.split(' ')) {
        const int p = t.toInt();
        if (p < 1 || p > n || (m >> (p - 1) & 1u))
            return 0;
        m |= 1u << (p - 1);
    }
    return m;
}

// The first set of E positions (a mask) that no column holds G times; 0 when there is none.
std::uint32_t primoScoperto(const std::vector<std::uint32_t> &colonne, int n, int g, int e)
{
    const std::uint32_t fine = 1u << n; // n is at most 30
    std::uint32_t s = (1u << e) - 1;
    while (s < fine) {
        bool coperto = false;
        for (std::uint32_t c : colonne)
            if (__builtin_popcount(c & s) >= g) {
                coperto = true;
                break;
            }
        if (!coperto)
            return s;
        const std::uint32_t t = s | (s - 1); // next set of e positions (Gosper)
        s = (t + 1) | (((~t & -~t) - 1) >> (__builtin_ctz(s) + 1));
    }
    return 0;
}

QString posizioni(std::uint32_t m)
{
    QStringList p;
    for (int i = 0; i < 32; ++i)
        if (m >> i & 1u)
            p << QString::number(i + 1);
    return p.join(QLatin1Char(' '));
}

} // namespace

class TestTabellaRidotti : public QObject
{
    Q_OBJECT
private slots:
    void soloLeSezioniDelCatalogo();
    void sezione_data();
    void sezione();
    void ilControlloNonEVuoto();
};

// The table is the 23 sections of the reduced entries, in catalogue order, and nothing else.
void TestTabellaRidotti::soloLeSezioniDelCatalogo()
{
    const QList<Voce> voci = vociRidotte();
    QCOMPARE(voci.size(), 23);
    QList<QByteArray> r;
    QVERIFY2(righe(tabella(), r), "every line ends with CR LF");
    QStringList titoli;
    bool dentro = false;
    for (const QByteArray &riga : r) {
        if (!dentro) {
            titoli << QString::fromLatin1(riga);
            dentro = true;
        } else if (riga == "***") {
            dentro = false;
        }
    }
    QVERIFY(!dentro);
    QStringList attesi;
    for (const Voce &v : voci)
        attesi << v.titolo;
    QCOMPARE(titoli, attesi);
}

void TestTabellaRidotti::sezione_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("e");
    for (const Voce &v : vociRidotte())
        QTest::newRow(qPrintable(v.titolo)) << v.n << colonneSpedite(v) << v.g << v.e;
}

void TestTabellaRidotti::sezione()
{
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(int, g);
    QFETCH(int, e);
    const QByteArray titolo = QByteArray(QTest::currentDataTag());
    QList<QByteArray> r;
    QVERIFY(righe(tabella(), r));
    const qsizetype inizio = r.indexOf(titolo);
    QVERIFY2(inizio >= 0, "section present");
    QVERIFY2(r.indexOf(titolo, inizio + 1) < 0, "one section per title");
    QVERIFY2(inizio + k + 1 < r.size(), "the section is complete");
    QCOMPARE(r.at(inizio + k + 1), QByteArray("***"));

    std::vector<std::uint32_t> colonne;
    for (qsizetype i = inizio + 1; i <= inizio + k; ++i) {
        const std::uint32_t c = colonna(r.at(i), n);
        QVERIFY2(c != 0, qPrintable(QStringLiteral("line out of form: ") + QString::fromLatin1(r.at(i))));
        QVERIFY2(std::find(colonne.begin(), colonne.end(), c) == colonne.end(), "columns all different");
        colonne.push_back(c);
    }
    const std::uint32_t scoperto = primoScoperto(colonne, n, g, e);
    QVERIFY2(scoperto == 0, qPrintable(QStringLiteral("no column holds %1 of the positions %2").arg(g).arg(posizioni(scoperto))));
}

// Asked for more than a section promises, the check finds the set that breaks it.
void TestTabellaRidotti::ilControlloNonEVuoto()
{
    const std::vector<std::uint32_t> colonne = {0x3FFu, 0x3FFu << 10}; // 1..10 and 11..20
    QCOMPARE(primoScoperto(colonne, 20, 5, 9), 0u);
    QCOMPARE(posizioni(primoScoperto(colonne, 20, 6, 10)), QStringLiteral("1 2 3 4 5 11 12 13 14 15"));
    QCOMPARE(primoScoperto(colonne, 21, 5, 9), (0xFu) | (0xFu << 10) | (1u << 20));
}

QTEST_APPLESS_MAIN(TestTabellaRidotti)
#include "test_tabella_ridotti.moc"
