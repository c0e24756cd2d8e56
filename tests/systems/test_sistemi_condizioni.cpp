// The condition state: numeric values of texts, group definitions, the dialogs' callbacks, the resets
// and the display of a run's conditions.
#include "systems/Condizioni.h"
#include <QTest>

// Each test builds its own StatoCondizioni and shares nothing with the others, so they can run in
// any order. The Salva callbacks turn dialog texts into state arrays, FiltroCompilato compiles
// that state, and the Voci, Righe and Memo functions turn it back into text. The two parsers,
// ValoreTesto and AnalizzaGruppo, are tested without a state.
class TestCondizioni : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot whose name ends in _data with the slot of the same name and runs that
    // one once for each row.
    void valoreTesto_data();
    void valoreTesto();
    void analizzaGruppo_data();
    void analizzaGruppo();
    void gruppoErratoRifiutaLaCompilazione();
    void callbackPresenze();
    void callbackConteggi();
    void callbackGruppi();
    void azzeramenti();
    void visualizzazione();
};

void TestCondizioni::valoreTesto_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<qint64>("valore");
    QTest::newRow("number") << "12" << qint64(12);
    QTest::newRow("blanks") << "  7 " << qint64(7);
    // Reading stops at the first character that cannot continue the number, so a range text such
    // as "4 - 6" yields its left part, 4.
    QTest::newRow("trailing text") << "4 - 6" << qint64(4);
    QTest::newRow("no number") << "abc" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    // The value saturates at the largest 32-bit integer instead of wrapping, although the column
    // is qint64.
    QTest::newRow("huge") << "99999999999999999999" << qint64(2147483647);
}

void TestCondizioni::valoreTesto()
{
    QFETCH(QString, testo);
    QFETCH(qint64, valore);
    QCOMPARE(ValoreTesto(testo), valore);
}

void TestCondizioni::analizzaGruppo_data()
{
    QTest::addColumn<QString>("definizione");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<QList<int>>("numeri");
    QTest::newRow("three") << "-3-7-12" << true << QList<int>{3, 7, 12};
    // Every hyphen opens a slot, and a slot with no digits reads as 0; the definition stays valid.
    QTest::newRow("trailing hyphen") << "-3-7-" << true << QList<int>{3, 7, 0};
    QTest::newRow("empty") << "" << true << QList<int>{};
    // 255 is the largest number accepted in a slot; the row "256" below is one past it.
    QTest::newRow("255") << "-255" << true << QList<int>{255};
    QTest::newRow("no leading hyphen") << "3-7" << false << QList<int>{};
    QTest::newRow("leading blank") << " -3" << false << QList<int>{};
    QTest::newRow("256") << "-1-256" << false << QList<int>{};
    QTest::newRow("huge") << "-99999999999" << false << QList<int>{};
    // Builds "-1-2-...-34", the longest definition accepted, then the same text with one number
    // more.
    QString trentaquattro, trentacinque;
    for (int i = 1; i <= 34; ++i)
        trentaquattro += QStringLiteral("-%1").arg(i);
    trentacinque = trentaquattro + QStringLiteral("-35");
    QList<int> l34;
    for (int i = 1; i <= 34; ++i)
        l34 << i;
    QTest::newRow("34 numbers") << trentaquattro << true << l34;
    QTest::newRow("35 numbers") << trentacinque << false << QList<int>{};
    // The final hyphen opens a 35th slot, so the limit counts slots, even empty ones, and not just
    // written numbers.
    QTest::newRow("35th slot empty") << trentaquattro + QStringLiteral("-") << false << QList<int>{};
}

void TestCondizioni::analizzaGruppo()
{
    QFETCH(QString, definizione);
    QFETCH(bool, valida);
    QFETCH(QList<int>, numeri);
    std::vector<int> v;
    QCOMPARE(AnalizzaGruppo(definizione, v), valida);
    // The numbers are compared only for accepted definitions; what a refusal leaves in the vector
    // is not part of the contract checked here.
    if (valida)
        QCOMPARE(QList<int>(v.begin(), v.end()), numeri);
}

void TestCondizioni::gruppoErratoRifiutaLaCompilazione()
{
    StatoCondizioni s;
    // The first definition is valid and the second lacks its leading hyphen. Saving does not
    // refuse it; the mistake comes out only when the filter is compiled.
    s.SalvaGruppi(2, {QStringLiteral("-1-2"), QStringLiteral("5-6")}, {QStringLiteral("0"), QStringLiteral("1")},
                  {QStringLiteral("1"), QStringLiteral("2")}, true);
    std::vector<int> el;
    for (int i = 1; i <= 12; ++i)
        el.push_back(i);
    FiltroCompilato f;
    // Starting from -1 shows that compila really writes the number of the bad group. That number
    // counts from 1, so "5-6" is group 2.
    int errato = -1;
    QVERIFY(!f.compila(s, el, &errato));
    QCOMPARE(errato, 2);
    // The same groups while the condition is off are never tested.
    s.CondizioneGruppi = false;
    QVERIFY(f.compila(s, el, &errato));
    // Groups were the sole condition set, so with their switch off the compiled filter has nothing
    // to test.
    QVERIFY(f.nessunaCondizione());
}

void TestCondizioni::callbackPresenze()
{
    StatoCondizioni s;
    // The texts land from slot 1 onwards in list order, and the slot after the last number holds
    // 0.
    s.SalvaPresenze({QStringLiteral("17"), QStringLiteral("5")}, true);
    QVERIFY(s.CondizioneFisse);
    QCOMPARE(s.Fisse[1], 17);
    QCOMPARE(s.Fisse[2], 5);
    QCOMPARE(s.Fisse[3], 0);
    // Unchecked "Attiva" keeps the list with the condition off; an empty list clears it.
    s.SalvaPresenze({QStringLiteral("8")}, false);
    QVERIFY(!s.CondizioneFisse);
    QCOMPARE(s.Fisse[1], 8);
    // The new list is shorter than the previous one, so the leftover 5 in slot 2 must be wiped or
    // it would still count as a fixed number.
    QCOMPARE(s.Fisse[2], 0);
    // The switch is passed as true, yet an empty list forces the condition off.
    s.SalvaPresenze({}, true);
    QVERIFY(!s.CondizioneFisse);
    QCOMPARE(s.Fisse[1], 0);
}

void TestCondizioni::callbackConteggi()
{
    // The position in this list is the index of the flag: "4 - 6" sits at position 4 and sets
    // PariDispariAmmessi[4]. Reordering the texts would change what a choice means.
    const QStringList scelte = {QStringLiteral("0 - 10"), QStringLiteral("1 - 9"), QStringLiteral("2 - 8"),
                                QStringLiteral("3 - 7"), QStringLiteral("4 - 6"), QStringLiteral("5 - 5"),
                                QStringLiteral("6 - 4"), QStringLiteral("7 - 3"), QStringLiteral("8 - 2"),
                                QStringLiteral("9 - 1"), QStringLiteral("10 - 0")};
    StatoCondizioni s;
    s.SalvaPariDispari({QStringLiteral("4 - 6"), QStringLiteral("10 - 0"), QStringLiteral("4-6")}, scelte, true);
    QVERIFY(s.CondizionePariDispari);
    std::array<bool, 11> attesi{};
    attesi[4] = attesi[10] = true; // texts are compared exactly: "4-6" matches nothing
    QCOMPARE(s.PariDispariAmmessi, attesi);
    // As with the fixed numbers, an empty selection overrides the true switch and clears earlier
    // choices.
    s.SalvaPariDispari({}, scelte, true);
    QVERIFY(!s.CondizionePariDispari);
    QCOMPARE(s.PariDispariAmmessi, (std::array<bool, 11>{}));

    QStringList cifre;
    for (int c = 0; c <= 9; ++c)
        cifre << QString::number(c);
    // Here position and digit coincide, so "0" and "9" set the two ends of the array. The choices
    // are stored even though the condition is saved as off.
    s.SalvaConsecutivi({QStringLiteral("0"), QStringLiteral("9")}, cifre, false);
    QVERIFY(!s.CondizioneConsecutivi);
    QVERIFY(s.ConsecutiviAmmessi[0] && s.ConsecutiviAmmessi[9] && !s.ConsecutiviAmmessi[1]);
}

void TestCondizioni::callbackGruppi()
{
    StatoCondizioni s;
    // The lists count from 0 and the state from 1: the first definition, minimum and maximum go to
    // slot 1. The four arguments after the count are definitions, minimums, maximums and the
    // switch.
    s.SalvaGruppi(2, {QStringLiteral("-3-7-12"), QStringLiteral("-1")}, {QStringLiteral("1"), QStringLiteral("0")},
                  {QStringLiteral("2"), QStringLiteral("1")}, true);
    QVERIFY(s.CondizioneGruppi);
    QCOMPARE(s.QuantitaGruppi, 2);
    QCOMPARE(s.DefinizioneGruppo[1], QStringLiteral("-3-7-12"));
    QCOMPARE(s.MinGruppo[1], 1);
    QCOMPARE(s.MaxGruppo[2], 1);
    QVERIFY(s.DefinizioneGruppo[3].isEmpty());

    // More than 100 groups: the state keeps the first 100 and writes nothing beyond.
    QStringList d, mi, ma;
    for (int g = 1; g <= 130; ++g) {
        // The remainder keeps each number within 1 to 90: group 90 gets "-1" and group 100 gets
        // "-11".
        d << QStringLiteral("-%1").arg(g % 90 + 1);
        mi << QStringLiteral("0");
        ma << QStringLiteral("1");
    }
    s.SalvaGruppi(130, d, mi, ma, true);
    QCOMPARE(s.QuantitaGruppi, 100);
    // Slot 100 must hold the hundredth text, d[99], which shows that the cut drops the tail and
    // does not shift the groups.
    QCOMPARE(s.DefinizioneGruppo[100], d[99]);

    // Zero groups switch the condition off despite the true argument and empty the definitions
    // saved before.
    s.SalvaGruppi(0, {}, {}, {}, true);
    QVERIFY(!s.CondizioneGruppi);
    QCOMPARE(s.QuantitaGruppi, 0);
    QVERIFY(s.DefinizioneGruppo[1].isEmpty());
}

void TestCondizioni::azzeramenti()
{
    StatoCondizioni s;
    s.SalvaPresenze({QStringLiteral("5")}, true);
    // The list of choices has to reach only as far as the selected text; "5 - 5" is at position 5.
    s.SalvaPariDispari({QStringLiteral("5 - 5")}, {QStringLiteral("0 - 10"), QStringLiteral("1 - 9"), QStringLiteral("2 - 8"), QStringLiteral("3 - 7"), QStringLiteral("4 - 6"), QStringLiteral("5 - 5")}, true);
    s.SalvaGruppi(1, {QStringLiteral("-5")}, {QStringLiteral("1")}, {QStringLiteral("1")}, true);
    // The partial reset works on a copy, so that the full reset below still starts from a state
    // with all three conditions filled.
    StatoCondizioni parziale = s;
    parziale.AzzeraConePari();
    QVERIFY(parziale.CondizionePariDispari); // flags stay
    QCOMPARE(parziale.PariDispariAmmessi, (std::array<bool, 11>{}));
    QCOMPARE(parziale.Fisse[1], 5);
    s.AzzeraGrupeFis();
    // Comparing with a fresh state covers every member that the equality looks at, so the reset
    // must clear the even/odd choices and the switches as well.
    QVERIFY(s == StatoCondizioni{});
}

void TestCondizioni::visualizzazione()
{
    StatoCondizioni s;
    s.SalvaPresenze({QStringLiteral("5"), QStringLiteral("17")}, true);
    // The flags are set directly, without the callback, because only the display is under test.
    s.PariDispariAmmessi[4] = s.PariDispariAmmessi[6] = true;
    s.CondizionePariDispari = true;
    s.ConsecutiviAmmessi[2] = true;
    s.CondizioneConsecutivi = false; // off: not shown
    s.SalvaGruppi(2, {QStringLiteral("-3-7-12"), QStringLiteral("-20-21")}, {QStringLiteral("1"), QStringLiteral("0")},
                  {QStringLiteral("2"), QStringLiteral("1")}, true);
    QCOMPARE(VociFisse(s), (QStringList{QStringLiteral("5"), QStringLiteral("17")}));
    QCOMPARE(VociPariDispari(s), (QStringList{QStringLiteral("4 - 6"), QStringLiteral("6 - 4")}));
    QVERIFY(VociConsecutivi(s).isEmpty());
    // The lines and the memo are both taken now, before the groups are replaced below, as a
    // finished run would keep them.
    const QStringList righe = RigheGruppi(s);
    QCOMPARE(righe, (QStringList{QStringLiteral("Gr_1  Punti: 1 - 2"), QStringLiteral("Gr_2  Punti: 0 - 1")}));

    const auto memo = MemoCondizioni(s);
    QCOMPARE(memo[1], QStringLiteral("-3-7-12"));
    QCOMPARE(memo[2], QStringLiteral("-20-21"));
    QVERIFY(memo[3].isEmpty());
    // The message of a click on the second line shows the definition of the finished run.
    s.SalvaGruppi(1, {QStringLiteral("-88")}, {QStringLiteral("1")}, {QStringLiteral("1")}, true);
    // The line index counts from 0 and the memo from 1, so index 1 picks memo[2], "-20-21", and
    // not the "-88" saved since.
    QCOMPARE(TestoRigaGruppo(righe[1], 1, memo), QStringLiteral("Gr_2  Punti: 0 - 1 -----> -20-21"));

    s.CondizioneGruppi = false;
    // With the switch off every slot of the memo is empty, even though a group has just been
    // saved.
    for (const QString &m : MemoCondizioni(s))
        QVERIFY(m.isEmpty());
}

// This main creates no application object, as the tests need no event loop. The moc file is
// included after it because the Q_OBJECT class is declared in a source file.
QTEST_APPLESS_MAIN(TestCondizioni)
#include "test_sistemi_condizioni.moc"
