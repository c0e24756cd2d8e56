/*
 * Tests the reference cards of number formations, first as text and numbers, then as a window. The
 * rows of Prontuario::righe are compared with literal text, and the numbers read back out of them
 * with NumeriFormazione and NumeriFormazioneScheda, so text and calculation check each other. The
 * window FormazioniNumeriche is then driven by mouse and keyboard, alone and inside MDIForm1,
 * where its menu item, placing, closing and help are checked. Titles, card positions and list rows
 * share one numbering from 0, on which the window tests rely.
 */
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "principale/HELP.h"
#include "principale/MDIForm1.h"
#include "stats10/Formazioni.h"
#include "stats10/FormazioniNumeriche.h"
#include "stats10/ProntuarioFormazioni.h"
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <memory>

// The slots up to fuoriIntervallo need no window of their own. finestra and tastiera create a bare
// FormazioniNumeriche, while the slots after them start from principale() and reach the window
// through the menu item and the Finestre() registry. As in any QTest class, a _data slot feeds the
// slot of the same name.
class TestProntuarioFormazioni : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void titoli();
    void righe_data();
    void righe();
    void righeNumericheDaiMembri();
    void formazioniScheda_data();
    void formazioniScheda();
    void righeSeguonoLeRegole();
    void fuoriIntervallo();
    void finestra();
    void tastiera();
    void dentroFinestraPrincipale();
    void chiusure_data();
    void chiusure();
    void guida();

private:
    // What a test inside the main window has to keep alive. Members are destroyed in reverse
    // order, so finestra goes before cartella, whose folder it was given; swapping the two would
    // remove the folder object under a living window.
    struct Principale
    {
        std::unique_ptr<CartellaProva> cartella;
        std::unique_ptr<MDIForm1> finestra;
        // Obtained from finestra and not deleted here, so it must not be used after finestra is
        // gone.
        QAction *voce = nullptr;
    };
    Principale principale();
};

// Gives the texts from top to bottom, so one QCOMPARE against a QStringList checks number, order
// and wording of the rows together.
static QStringList testi(const QListWidget *l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

void TestProntuarioFormazioni::titoli()
{
    // The order is part of the check: a title's place is the position passed to righe() and the
    // row clicked in List2. Moving a title would show another card under it.
    QCOMPARE(Prontuario::titoli(),
             (QStringList{"Decine", "Figure", "Cadenze", "Controfigure", "Consecutivi", "Cinquine Pentagonali",
                          "Sestine Esagonali", "Gemelli", "Radicali", "Ambi Vertibili", "Ambi Simmetrici",
                          "Ambi Complementari", "Terzine Simmetriche"}));
}

// The expected rows are written out and not calculated, so spacing, accents and labels are fixed
// to the character. The position column follows the order of the titles, 0 to 12. A change to a
// card's wording has to be made here too.
void TestProntuarioFormazioni::righe_data()
{
    QTest::addColumn<int>("posizione");
    QTest::addColumn<QStringList>("attese");
    // Decade 0 takes 90 in place of 0 and puts it first. Ten numbers give 10 x 9 / 2 = 45 pairs,
    // the figure in the last row. The 14 rows are counted again in the window tests.
    QTest::newRow("Decine") << 0 << QStringList{
        QStringLiteral("Nove serie numeriche costituite da 10 elementi"),
        QStringLiteral("consecutivi"),
        QStringLiteral(" "),
        QStringLiteral("Decina_0 --> 90-1-2-3-4-5-6-7-8-9"),
        QStringLiteral("Decina_1 --> 10-11-12-13-14-15-16-17-18-19"),
        QStringLiteral("Decina_2 --> 20-21-22-23-24-25-26-27-28-29"),
        QStringLiteral("Decina_3 --> 30-31-32-33-34-35-36-37-38-39"),
        QStringLiteral("Decina_4 --> 40-41-42-43-44-45-46-47-48-49"),
        QStringLiteral("Decina_5 --> 50-51-52-53-54-55-56-57-58-59"),
        QStringLiteral("Decina_6 --> 60-61-62-63-64-65-66-67-68-69"),
        QStringLiteral("Decina_7 --> 70-71-72-73-74-75-76-77-78-79"),
        QStringLiteral("Decina_8 --> 80-81-82-83-84-85-86-87-88-89"),
        QStringLiteral(" "),
        QStringLiteral("Ogni singola decina genera 45 Ambi"),
    };
    // Figure i starts at i and goes on in steps of 9, ten times: 9 + 9 x 9 = 90 ends the last one.
    QTest::newRow("Figure") << 1 << QStringList{
        QStringLiteral("Nove serie numeriche costituite da 10 elementi"),
        QStringLiteral("equidistanti in ragione di nove unità"),
        QStringLiteral(" "),
        QStringLiteral("Figura_1 --> 1-10-19-28-37-46-55-64-73-82"),
        QStringLiteral("Figura_2 --> 2-11-20-29-38-47-56-65-74-83"),
        QStringLiteral("Figura_3 --> 3-12-21-30-39-48-57-66-75-84"),
        QStringLiteral("Figura_4 --> 4-13-22-31-40-49-58-67-76-85"),
        QStringLiteral("Figura_5 --> 5-14-23-32-41-50-59-68-77-86"),
        QStringLiteral("Figura_6 --> 6-15-24-33-42-51-60-69-78-87"),
        QStringLiteral("Figura_7 --> 7-16-25-34-43-52-61-70-79-88"),
        QStringLiteral("Figura_8 --> 8-17-26-35-44-53-62-71-80-89"),
        QStringLiteral("Figura_9 --> 9-18-27-36-45-54-63-72-81-90"),
        QStringLiteral(" "),
        QStringLiteral("Ogni singola figura genera 45 Ambi"),
    };
    // The tenth cadence is labelled 0, after the final digit of its numbers, though its index is
    // 10. Nine numbers give 9 x 8 / 2 = 36 pairs.
    QTest::newRow("Cadenze") << 2 << QStringList{
        QStringLiteral("Dieci serie numeriche costituite da 9 elementi"),
        QStringLiteral("equidistanti in ragione di dieci unità"),
        QStringLiteral(" "),
        QStringLiteral("Cadenza_1 --> 1-11-21-31-41-51-61-71-81"),
        QStringLiteral("Cadenza_2 --> 2-12-22-32-42-52-62-72-82"),
        QStringLiteral("Cadenza_3 --> 3-13-23-33-43-53-63-73-83"),
        QStringLiteral("Cadenza_4 --> 4-14-24-34-44-54-64-74-84"),
        QStringLiteral("Cadenza_5 --> 5-15-25-35-45-55-65-75-85"),
        QStringLiteral("Cadenza_6 --> 6-16-26-36-46-56-66-76-86"),
        QStringLiteral("Cadenza_7 --> 7-17-27-37-47-57-67-77-87"),
        QStringLiteral("Cadenza_8 --> 8-18-28-38-48-58-68-78-88"),
        QStringLiteral("Cadenza_9 --> 9-19-29-39-49-59-69-79-89"),
        QStringLiteral("Cadenza_0 --> 10-20-30-40-50-60-70-80-90"),
        QStringLiteral(" "),
        QStringLiteral("Ogni singola cadenza genera 36 Ambi"),
    };
    // The step of 11 runs out from the third row on: 3 + 7 x 11 = 80, and the next would be 91.
    // The ninth place is then taken by a twin, here 11, written last and not sorted in. Unlike the
    // cadences, the tenth label stays 10.
    QTest::newRow("Controfigure") << 3 << QStringList{
        QStringLiteral("Dieci serie numeriche costituite da 9 elementi"),
        QStringLiteral("equidistanti in ragione di undici unità"),
        QStringLiteral(" "),
        QStringLiteral("Controfigura_1 --> 1-12-23-34-45-56-67-78-89"),
        QStringLiteral("Controfigura_2 --> 2-13-24-35-46-57-68-79-90"),
        QStringLiteral("Controfigura_3 --> 3-14-25-36-47-58-69-80-11"),
        QStringLiteral("Controfigura_4 --> 4-15-26-37-48-59-70-81-22"),
        QStringLiteral("Controfigura_5 --> 5-16-27-38-49-60-71-82-33"),
        QStringLiteral("Controfigura_6 --> 6-17-28-39-50-61-72-83-44"),
        QStringLiteral("Controfigura_7 --> 7-18-29-40-51-62-73-84-55"),
        QStringLiteral("Controfigura_8 --> 8-19-30-41-52-63-74-85-66"),
        QStringLiteral("Controfigura_9 --> 9-20-31-42-53-64-75-86-77"),
        QStringLiteral("Controfigura_10 --> 10-21-32-43-54-65-76-87-88"),
        QStringLiteral(" "),
        QStringLiteral("Ogni singola controfigura genera 36 Ambi"),
    };
    // The pairs run down the columns, in two blocks of 9 rows by 5 columns, 45 pairs each. Numbers
    // have two digits here, and the last pair wraps round as 90-01. With 3 rows of text, 3 blank
    // ones and 18 of pairs this is the longest card, 24 rows.
    QTest::newRow("Consecutivi") << 4 << QStringList{
        QStringLiteral("Si tratta di una formazione numerica costituita da 90"),
        QStringLiteral("ambi singoli che hanno la caratteristica comune di"),
        QStringLiteral("essere formati da elementi che sono successivi"),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("01-02        10-11        19-20       28-29      37-38"),
        QStringLiteral("02-03        11-12        20-21       29-30      38-39"),
        QStringLiteral("03-04        12-13        21-22       30-31      39-40"),
        QStringLiteral("04-05        13-14        22-23       31-32      40-41"),
        QStringLiteral("05-06        14-15        23-24       32-33      41-42"),
        QStringLiteral("06-07        15-16        24-25       33-34      42-43"),
        QStringLiteral("07-08        16-17        25-26       34-35      43-44"),
        QStringLiteral("08-09        17-18        26-27       35-36      44-45"),
        QStringLiteral("09-10        18-19        27-28       36-37      45-46"),
        QStringLiteral(" "),
        QStringLiteral("46-47        55-56        64-65       73-74      82-83"),
        QStringLiteral("47-48        56-57        65-66       74-75      83-84"),
        QStringLiteral("48-49        57-58        66-67       75-76      84-85"),
        QStringLiteral("49-50        58-59        67-68       76-77      85-86"),
        QStringLiteral("50-51        59-60        68-69       77-78      86-87"),
        QStringLiteral("51-52        60-61        69-70       78-79      87-88"),
        QStringLiteral("52-53        61-62        70-71       79-80      88-89"),
        QStringLiteral("53-54        62-63        71-72       80-81      89-90"),
        QStringLiteral("54-55        63-64        72-73       81-82      90-01"),
    };
    // The middle column has a blank after the first dash where the leading number has one digit,
    // as in "7- 25". The pattern in righeSeguonoLeRegole allows for it. Six rows of three groups
    // make the 18 formations.
    QTest::newRow("Cinquine Pentagonali") << 5 << QStringList{
        QStringLiteral("Le Cinquine Pentagonali sono costituite da 18 cinquine"),
        QStringLiteral("I 5 elementi che le compongono hanno la caratteristica"),
        QStringLiteral("di essere equidistanti in ragione di 18 unità e quindi"),
        QStringLiteral("di appartenere alla stessa Figura"),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("1-19-37-55-73       7- 25-43-61-79         13-31-49-67-85"),
        QStringLiteral("2-20-38-56-74       8- 26-44-62-80         14-32-50-68-86"),
        QStringLiteral("3-21-39-57-75       9- 27-45-63-81         15-33-51-69-87"),
        QStringLiteral("4-22-40-58-76       10-28-46-64-82        16-34-52-70-88"),
        QStringLiteral("5-23-41-59-77       11-29-47-65-83        17-35-53-71-89"),
        QStringLiteral("6-24-42-60-78       12-30-48-66-84        18-36-54-72-90"),
    };
    // Fifteen groups do not fill two equal columns: the left one has 8 and the right one 7, so the
    // last row holds a single group.
    QTest::newRow("Sestine Esagonali") << 6 << QStringList{
        QStringLiteral("Le Sestine Esagonali sono costituite da 15 sestine"),
        QStringLiteral("I 6 elementi che le compongono hanno la caratteristica"),
        QStringLiteral("di essere equidistanti in ragione di 15 unità."),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("  1-16-31-46-61-76          9- 24-39-54-69-84"),
        QStringLiteral("  2-17-32-47-62-77          10-25-40-55-70-85"),
        QStringLiteral("  3-18-33-48-63-78          11-26-41-56-71-86"),
        QStringLiteral("  4-19-34-49-64-79          12-27-42-57-72-87"),
        QStringLiteral("  5-20-35-50-65-80          13-28-43-58-73-88"),
        QStringLiteral("  6-21-36-51-66-81          14-29-44-59-74-89"),
        QStringLiteral("  7-22-37-52-67-82          15-30-45-60-75-90"),
        QStringLiteral("  8-23-38-53-68-83"),
    };
    // The one series carries a label without a number, which righeNumericheDaiMembri treats apart.
    // Eight numbers give 8 x 7 / 2 = 28 pairs.
    QTest::newRow("Gemelli") << 7 << QStringList{
        QStringLiteral("I Gemelli sono costituiti da un'unica serie numerica"),
        QStringLiteral("composta dai seguenti otto elementi:"),
        QStringLiteral(" "),
        QStringLiteral("Gemelli --> 11-22-33-44-55-66-77-88"),
        QStringLiteral(" "),
        QStringLiteral("Gli elementi hanno la caratteristica comune di essere"),
        QStringLiteral("equidistanti in ragione di 11 unita e di essere composti"),
        QStringLiteral("da due numeri che sono tra loro identici"),
        QStringLiteral("Tutta la serie genera 28 Ambi"),
    };
    // Row r holds r, 10r, 11r and 10r + 9, so r = 3 gives 3, 30, 33, 39. Four numbers make 6
    // pairs, and eight rows 48. The double blank in the first row is part of the compared text.
    QTest::newRow("Radicali") << 8 << QStringList{
        QStringLiteral("I Radicali sono composti da  otto quartine ognuna delle"),
        QStringLiteral("quali é formata col Numeretto,lo Zerato,il Gemello e la"),
        QStringLiteral("Cadenza Nove della stessa unità"),
        QStringLiteral(" "),
        QStringLiteral("Radicale_1 --> 1-10-11-19"),
        QStringLiteral("Radicale_2 --> 2-20-22-29"),
        QStringLiteral("Radicale_3 --> 3-30-33-39"),
        QStringLiteral("Radicale_4 --> 4-40-44-49"),
        QStringLiteral("Radicale_5 --> 5-50-55-59"),
        QStringLiteral("Radicale_6 --> 6-60-66-69"),
        QStringLiteral("Radicale_7 --> 7-70-77-79"),
        QStringLiteral("Radicale_8 --> 8-80-88-89"),
        QStringLiteral(" "),
        QStringLiteral("Ogni quartina genera 6 Ambi e quindi tutta la serie"),
        QStringLiteral("di 8 quartine è composta da 48 Ambi"),
    };
    // Two different digits from 1 to 8 make a pair, the smaller digit first: 8 x 7 / 2 = 28, set
    // in four rows of seven. They run along the rows, not down the columns.
    QTest::newRow("Ambi Vertibili") << 9 << QStringList{
        QStringLiteral("I Vertibili sono una serie di 28 ambi che hanno la"),
        QStringLiteral("caratteristica comune di essere formati da due elementi"),
        QStringLiteral("che sono tra loro vertibili"),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("    12-21   13-31   14-41   15-51   16-61   17-71   18-81"),
        QStringLiteral("    23-32   24-42   25-52   26-62   27-72   28-82   34-43"),
        QStringLiteral("    35-53   36-63   37-73   38-83   45-54   46-64   47-74"),
        QStringLiteral("    48-84   56-65   57-75   58-85   67-76   68-86   78-87"),
    };
    // Nine rows of five pairs make 45, counted down the columns. The blanks at the end of a row
    // belong to the text and are compared as well.
    QTest::newRow("Ambi Simmetrici") << 10 << QStringList{
        QStringLiteral("Si tratta di una formazione numerica costituita da 45 ambi"),
        QStringLiteral("singoli che hanno la caratteristica comune d'avere i due"),
        QStringLiteral("elementi distanti l'uno dall'altro di 45 unità "),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("      1-46       10-55       19-64       28-73    37-82   "),
        QStringLiteral("      2-47       11-56       20-65       29-74    38-83   "),
        QStringLiteral("      3-48       12-57       21-66       30-75    39-84   "),
        QStringLiteral("      4-49       13-58       22-67       31-76    40-85   "),
        QStringLiteral("      5-50       14-59       23-68       32-77    41-86   "),
        QStringLiteral("      6-51       15-60       24-69       33-78    42-87   "),
        QStringLiteral("      7-52       16-61       25-70       34-79    43-88   "),
        QStringLiteral("      8-53       17-62       26-71       35-80    44-89   "),
        QStringLiteral("      9-54       18-63       27-72       36-81    45-90   "),
    };
    // There are 44 pairs and not 45, because 45 would be paired with itself and 90 with 0. The
    // free place in the last row is filled with blanks up to the width of the others.
    QTest::newRow("Ambi Complementari") << 11 << QStringList{
        QStringLiteral("Si tratta di una formazione numerica costituita da 44 ambi"),
        QStringLiteral("singoli che hanno la caratteristica comune data dal fatto"),
        QStringLiteral("che la somma dei due elementi che li compongono dia"),
        QStringLiteral("sempre come risultato la cifra novanta."),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("      1-89       10-80       19-71       28-62    37-53   "),
        QStringLiteral("      2-88       11-79       20-70       29-61    38-52   "),
        QStringLiteral("      3-87       12-78       21-69       30-60    39-51   "),
        QStringLiteral("      4-86       13-77       22-68       31-59    40-50   "),
        QStringLiteral("      5-85       14-76       23-67       32-58    41-49   "),
        QStringLiteral("      6-84       15-75       24-66       33-57    42-48   "),
        QStringLiteral("      7-83       16-74       25-65       34-56    43-47   "),
        QStringLiteral("      8-82       17-73       26-64       35-55    44-46   "),
        QStringLiteral("      9-81       18-72       27-63       36-54            "),
    };
    // Six rows of five groups make 30, and three numbers give 3 pairs each, hence 90. This card
    // has text below its numbers; the 30 and 90 in it are not joined by a dash, so the group
    // pattern passes over them.
    QTest::newRow("Terzine Simmetriche") << 12 << QStringList{
        QStringLiteral("Le Terzine Simmetriche sono costituite da 30 terzine"),
        QStringLiteral("I tre elementi che le compongono hanno la caratteristica"),
        QStringLiteral("di essere equidistanti di trenta unità. Ogni terzina è "),
        QStringLiteral("pertanto formata da tre elementi appartenenti alla stessa"),
        QStringLiteral("cadenza. "),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("    1-31-61      2-32-62       3-33-63      4-34-64      5-35-65"),
        QStringLiteral("    6-36-66      7-37-67       8-38-68      9-39-69      10-40-70"),
        QStringLiteral("    11-41-71    12-42-72    13-43-73    14-44-74    15-45-75"),
        QStringLiteral("    16-46-76    17-47-77    18-48-78    19-49-79    20-50-80"),
        QStringLiteral("    21-51-81    22-52-82    23-53-83    24-54-84    25-55-85"),
        QStringLiteral("    26-56-86    27-57-87    28-58-88    29-59-89    30-60-90"),
        QStringLiteral(" "),
        QStringLiteral("Tutte e 30 le terzine generano 90 Ambi"),
    };
}

void TestProntuarioFormazioni::righe()
{
    QFETCH(int, posizione);
    QFETCH(QStringList, attese);
    const QStringList r = Prontuario::righe(posizione);
    // Comes before the loop, as at(i) on attese needs both lists to be of the same length.
    QCOMPARE(r.size(), attese.size());
    for (int i = 0; i < r.size(); ++i) {
        // Shows the whole row in brackets, which makes blanks at either end visible. The number
        // printed counts from 1, while i counts from 0.
        if (r.at(i) != attese.at(i))
            qWarning("row %d: [%s] instead of [%s]", i + 1, qPrintable(r.at(i)), qPrintable(attese.at(i)));
        QCOMPARE(r.at(i), attese.at(i));
    }
    // A blank row holds a blank, so no row is empty.
    QVERIFY(!r.contains(QString()));
    // The row count of each card must stay within this limit; the longest one here has 24.
    QVERIFY(r.size() <= Prontuario::RigheMassime);
}

// The numbers of a text, in order: "90-01" gives 90, 1; "7- 25" gives 7, 25.
static QVector<int> numeri(const QString &testo)
{
    // Only digits are matched, so a dash is never taken for a minus sign, and toInt drops a
    // leading zero: "01" becomes 1. Text without digits gives an empty vector.
    QVector<int> v;
    static const QRegularExpression cifre(QStringLiteral("\\d+"));
    for (auto it = cifre.globalMatch(testo); it.hasNext();)
        v << it.next().captured().toInt();
    return v;
}

// Widens the quint8 members to int, the element type of numeri() and of the expected columns, as
// QCOMPARE and == want equal types.
static QVector<int> interi(const QVector<quint8> &v) { return QVector<int>(v.cbegin(), v.cend()); }

void TestProntuarioFormazioni::righeNumericheDaiMembri()
{
    // Every "Nome_i --> ..." row lists the members of that classic formation, in their order.
    struct Caso
    {
        // Position of the card, as passed to righe().
        int posizione;
        // The label up to the number; for the twins it is the whole label.
        const char *prefisso;
        TipoFormazione tipo;
        // Valid indices of the kind in the order of the rows. The twins have one list, taken with
        // index 0.
        QVector<int> indici;
    };
    // Only cards with labelled rows are here; the seven others are checked in
    // righeSeguonoLeRegole.
    const QList<Caso> casi{
        {Prontuario::Decine, "Decina_", TipoFormazione::Decina, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {Prontuario::Figure, "Figura_", TipoFormazione::Figura, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {Prontuario::Cadenze, "Cadenza_", TipoFormazione::Cadenza, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {Prontuario::Controfigure, "Controfigura_", TipoFormazione::Controfigura, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {Prontuario::Radicali, "Radicale_", TipoFormazione::Radicale, {1, 2, 3, 4, 5, 6, 7, 8}},
        {Prontuario::Gemelli, "Gemelli", TipoFormazione::Gemelli, {0}},
    };
    for (const Caso &c : casi) {
        const QStringList r = Prontuario::righe(c.posizione);
        // The arrow tells rows of numbers from headings and closing text, so no row positions are
        // needed.
        QStringList elenchi;
        for (const QString &t : r)
            if (t.contains(QStringLiteral(" --> ")))
                elenchi << t;
        // Also guards elenchi.at(i) below against running past the end.
        QCOMPARE(elenchi.size(), c.indici.size());
        for (int i = 0; i < c.indici.size(); ++i) {
            const int indice = c.indici.at(i);
            // Index 10 becomes 0 for a cadence only: "Cadenza_0" but "Controfigura_10". The twins
            // get no number at all.
            const QString nome = QLatin1String(c.prefisso)
                + (c.tipo == TipoFormazione::Gemelli ? QString() : QString::number(indice == 10 && c.tipo == TipoFormazione::Cadenza ? 0 : indice));
            QCOMPARE(elenchi.at(i).section(QStringLiteral(" --> "), 0, 0), nome);
            // Only the part after the arrow is read, otherwise the number in the label would count
            // as a member: "Radicale_3 --> 3-30-33-39" must give 3, 30, 33, 39. The order is
            // compared too.
            QCOMPARE(numeri(elenchi.at(i).section(QStringLiteral(" --> "), 1)), interi(NumeriFormazione(c.tipo, indice)));
        }
    }
    // Three heading rows come first, so row 3 is the first series and row 12 the tenth. These two
    // hold the odd places of 90 and 88, checked on the text itself.
    QVERIFY(Prontuario::righe(Prontuario::Decine).at(3).startsWith(QStringLiteral("Decina_0 --> 90-")));
    QVERIFY(Prontuario::righe(Prontuario::Controfigure).at(12).endsWith(QStringLiteral("-88")));
}

void TestProntuarioFormazioni::formazioniScheda_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("quante");
    QTest::addColumn<QVector<int>>("prima");
    QTest::addColumn<QVector<int>>("ultima");
    QTest::addColumn<int>("distinti");  // numbers that the formations cover
    QTest::addColumn<int>("volte");     // how often each covered number occurs
    // The kind is stored as int and cast back in formazioniScheda, so this enum needs no metatype
    // declaration in this file.
    auto riga = [](const char *nome, TipoFormazioneScheda t, int quante, QVector<int> prima, QVector<int> ultima,
                   int distinti, int volte) {
        QTest::newRow(nome) << int(t) << quante << prima << ultima << distinti << volte;
    };
    // Each number is in two pairs, once as first and once as second member: 90 pairs x 2 = 180
    // places over 90 numbers.
    riga("consecutivi", TipoFormazioneScheda::Consecutivo, 90, {1, 2}, {90, 1}, 90, 2);
    riga("cinquine", TipoFormazioneScheda::CinquinaPentagonale, 18, {1, 19, 37, 55, 73}, {18, 36, 54, 72, 90}, 90, 1);
    riga("sestine", TipoFormazioneScheda::SestinaEsagonale, 15, {1, 16, 31, 46, 61, 76}, {15, 30, 45, 60, 75, 90}, 90, 1);
    // Numbers with a 0 or a 9 and the twins are left out: 8 x 8 - 8 = 56 remain, each in one of
    // the 28 pairs.
    riga("vertibili", TipoFormazioneScheda::Vertibile, 28, {12, 21}, {78, 87}, 56, 1);
    riga("simmetrici", TipoFormazioneScheda::Simmetrico, 45, {1, 46}, {45, 90}, 90, 1);
    // 44 pairs cover 88 numbers; 45 and 90 are the two left out.
    riga("complementari", TipoFormazioneScheda::Complementare, 44, {1, 89}, {44, 46}, 88, 1);
    riga("terzine", TipoFormazioneScheda::TerzinaSimmetrica, 30, {1, 31, 61}, {30, 60, 90}, 90, 1);
}

// Formations of a kind are numbered from 1 to quante. First and last are compared exactly, those
// between by the rule of their kind, and the counts at the end catch repeats and gaps that the
// rules alone would let through.
void TestProntuarioFormazioni::formazioniScheda()
{
    QFETCH(int, tipo);
    QFETCH(int, quante);
    QFETCH(QVector<int>, prima);
    QFETCH(QVector<int>, ultima);
    QFETCH(int, distinti);
    QFETCH(int, volte);
    const auto t = TipoFormazioneScheda(tipo);
    QCOMPARE(quanteFormazioniScheda(t), quante);
    QCOMPARE(interi(NumeriFormazioneScheda(t, 1)), prima);
    QCOMPARE(interi(NumeriFormazioneScheda(t, quante)), ultima);
    // Counts how often each number turns up over the whole kind; numbers that never occur get no
    // entry, so its size is the count of distinct ones.
    QHash<int, int> conta;
    for (int i = 1; i <= quante; ++i) {
        const QVector<int> v = interi(NumeriFormazioneScheda(t, i));
        // The first formation was compared with prima above, so its length serves as the length
        // for the kind.
        QCOMPARE(v.size(), prima.size());
        for (int j = 0; j < v.size(); ++j) {
            QVERIFY(v.at(j) >= 1 && v.at(j) <= 90);
            ++conta[v.at(j)];
            if (j == 0)
                continue;
            // Each kind's own rule between neighbouring members.
            const int a = v.at(j - 1), b = v.at(j);
            // a and b are neighbours, so a group of five is checked in four steps. For the
            // wrapping pair, 90 % 90 + 1 = 1. For 12, the swapped digits are 10 x 2 + 1 = 21, and
            // the second check keeps the smaller digit first and shuts out twins and 9. For
            // complements, a < b shuts out 45-45.
            switch (t) {
            case TipoFormazioneScheda::Consecutivo: QCOMPARE(b, a % 90 + 1); break;
            case TipoFormazioneScheda::CinquinaPentagonale: QCOMPARE(b - a, 18); break;
            case TipoFormazioneScheda::SestinaEsagonale: QCOMPARE(b - a, 15); break;
            case TipoFormazioneScheda::Vertibile: QCOMPARE(b, 10 * (a % 10) + a / 10); QVERIFY(a / 10 < a % 10 && a % 10 <= 8); break;
            case TipoFormazioneScheda::Simmetrico: QCOMPARE(b - a, 45); break;
            case TipoFormazioneScheda::Complementare: QCOMPARE(a + b, 90); QVERIFY(a < b); break;
            case TipoFormazioneScheda::TerzinaSimmetrica: QCOMPARE(b - a, 30); break;
            }
        }
    }
    // Together with the loop below this fixes the coverage: 18 groups of five give 90 places, thus
    // 90 numbers once each.
    QCOMPARE(conta.size(), distinti);
    for (auto it = conta.cbegin(); it != conta.cend(); ++it)
        QCOMPARE(it.value(), volte);
}

void TestProntuarioFormazioni::righeSeguonoLeRegole()
{
    // The groups of numbers of the card's rows are exactly the formations of the kind, each once.
    struct Caso
    {
        int posizione;
        TipoFormazioneScheda tipo;
        // Counted from 0 and past the heading and its blank rows: four rows of text and two blanks
        // make 6 for the groups of five. It has to follow if a heading gains or loses a row.
        int primaRiga; // the first row of numbers
    };
    const QList<Caso> casi{
        {Prontuario::Consecutivi, TipoFormazioneScheda::Consecutivo, 5},
        {Prontuario::CinquineP, TipoFormazioneScheda::CinquinaPentagonale, 6},
        {Prontuario::SestineE, TipoFormazioneScheda::SestinaEsagonale, 5},
        {Prontuario::Vertibili, TipoFormazioneScheda::Vertibile, 5},
        {Prontuario::AmbiS, TipoFormazioneScheda::Simmetrico, 5},
        {Prontuario::AmbiC, TipoFormazioneScheda::Complementare, 6},
        {Prontuario::TerzineS, TipoFormazioneScheda::TerzinaSimmetrica, 7},
    };
    // At least one dash is required, so a lone number is no group. One blank may follow a dash,
    // which keeps "7- 25-43-61-79" together, while the blanks between columns have no dash and end
    // a group.
    static const QRegularExpression gruppo(QStringLiteral("\\d+(-\\s?\\d+)+"));
    for (const Caso &c : casi) {
        const QStringList r = Prontuario::righe(c.posizione);
        // Keeps the members of a group in their written order, so 90-01 is found as 90, 1 and not
        // as 1, 90.
        QList<QVector<int>> trovati;
        for (int i = c.primaRiga; i < r.size(); ++i)
            for (auto it = gruppo.globalMatch(r.at(i)); it.hasNext();)
                trovati << numeri(it.next().captured());
        QList<QVector<int>> attesi;
        for (int i = 1; i <= quanteFormazioniScheda(c.tipo); ++i)
            attesi << interi(NumeriFormazioneScheda(c.tipo, i));
        // Rows are read from left to right, giving 1-2, 10-11, 19-20, while the columns run
        // downwards. Sorting both lists removes the layout from the comparison. Repeated groups
        // stay in the list, so a group printed twice still fails.
        std::sort(trovati.begin(), trovati.end());
        std::sort(attesi.begin(), attesi.end());
        QCOMPARE(trovati, attesi);
    }
}

void TestProntuarioFormazioni::fuoriIntervallo()
{
    // Cards are numbered from 0, so the count itself is the first position too far. Formations are
    // numbered from 1, which makes 0 the invalid index below.
    QVERIFY(Prontuario::righe(-1).isEmpty());
    QVERIFY(Prontuario::righe(Prontuario::NumeroSchede).isEmpty());
    for (auto t : {TipoFormazioneScheda::Consecutivo, TipoFormazioneScheda::Vertibile, TipoFormazioneScheda::Complementare}) {
        QVERIFY(NumeriFormazioneScheda(t, 0).isEmpty());
        QVERIFY(NumeriFormazioneScheda(t, quanteFormazioniScheda(t) + 1).isEmpty());
    }
}

// Scrolling comes first, since a row outside the visible part has its rectangle outside the
// viewport and the click would miss it. The viewport receives the click because visualItemRect
// gives viewport coordinates. The row must exist, as the item is used unchecked.
static void clicca(QListWidget *l, int riga)
{
    l->scrollToItem(l->item(riga));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(riga)).center());
}

void TestProntuarioFormazioni::finestra()
{
    // QPointer turns null when the window is destroyed, which is how the tests see that it has
    // gone.
    QPointer<FormazioniNumeriche> w = new FormazioniNumeriche;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // Clicks and item rectangles depend on a window that is laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), QStringLiteral("Principali Formazioni Numeriche"));
    QCOMPARE(w->Frame1->title(), QStringLiteral("Formazioni Numeriche"));
    // The object name must equal the member's name, so the list can be found by name as well.
    QCOMPARE(w->findChild<QListWidget *>(QStringLiteral("List2")), w->List2);
    QCOMPARE(testi(w->List2), Prontuario::titoli());
    // Button 0 closes and carries text; button 1 opens the help and carries only an icon.
    QCOMPARE(w->Command1[0]->text(), QStringLiteral("Chiudi"));
    QCOMPARE(w->Command1[0]->toolTip(), QStringLiteral("Chiudi Finestra"));
    QVERIFY(w->Command1[1]->text().isEmpty());
    QVERIFY(!w->Command1[1]->icon().isNull());
    QCOMPARE(w->Command1[1]->toolTip(), QStringLiteral("Guida in Linea"));

    // Opens on "Decine", its 14 rows.
    QCOMPARE(w->List2->currentRow(), 0);
    QCOMPARE(w->List1->count(), 14);
    QCOMPARE(testi(w->List1), Prontuario::righe(Prontuario::Decine));

    // "Consecutivi" fills all 24 rows; a kind chosen after it shows only its own.
    clicca(w->List2, Prontuario::Consecutivi);
    QCOMPARE(testi(w->List1), Prontuario::righe(Prontuario::Consecutivi));
    QCOMPARE(w->List1->count(), 24);
    clicca(w->List2, Prontuario::Gemelli);
    QCOMPARE(testi(w->List1), Prontuario::righe(Prontuario::Gemelli));
    // The shown kind chosen again: the same rows, once.
    clicca(w->List2, Prontuario::Gemelli);
    QCOMPARE(w->List1->count(), 9);
    QCOMPARE(testi(w->List1), Prontuario::righe(Prontuario::Gemelli));
    // Goes through the cards in order and ties each row of List2 to the card of the same position.
    for (int p = 0; p < Prontuario::NumeroSchede; ++p) {
        clicca(w->List2, p);
        QCOMPARE(testi(w->List1), Prontuario::righe(p));
    }
    delete w;
}

void TestProntuarioFormazioni::tastiera()
{
    QPointer<FormazioniNumeriche> w = new FormazioniNumeriche;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Here the arrow keys have to move the selection without a click, so the list is given the
    // focus first.
    w->List2->setFocus();
    // The selection moved from the keyboard shows the kind.
    QTest::keyClick(w->List2, Qt::Key_Down);
    QCOMPARE(w->List2->currentRow(), 1);
    QCOMPARE(testi(w->List1), Prontuario::righe(Prontuario::Figure));
    // End jumps to the last title, which is the card of the triplets.
    QTest::keyClick(w->List2, Qt::Key_End);
    QCOMPARE(testi(w->List1), Prontuario::righe(Prontuario::TerzineS));
    // Esc reaches the window before the list.
    QTest::keyClick(w->List2, Qt::Key_Escape);
    // With WA_DeleteOnClose the object is deleted later by the event loop, so the check has to
    // wait and not look once.
    QTRY_VERIFY(!w);
}

// Builds a main window on a test folder and shows it. The folder object comes first, because the
// main window's constructor takes its path; the windows are registered before the menu items are
// refreshed, and the item is looked up last. The result holds unique_ptr members, so it is moved
// to the caller, who owns it. Callers wait for the window to be exposed themselves.
TestProntuarioFormazioni::Principale TestProntuarioFormazioni::principale()
{
    Principale p;
    p.cartella = std::make_unique<CartellaProva>(CartellaProva::ArchivioVuoto);
    registraFinestreStatistiche(Finestre());
    p.finestra = std::make_unique<MDIForm1>(p.cartella->cartella());
    p.finestra->impostaAnimazione(false);
    p.finestra->aggiornaVociFinestre();
    p.finestra->show();
    p.voce = p.finestra->voce(QStringLiteral("mnuTutteFormazioni"));
    return p;
}

void TestProntuarioFormazioni::dentroFinestraPrincipale()
{
    Principale p = principale();
    QVERIFY(QTest::qWaitForWindowExposed(p.finestra.get()));
    QVERIFY(p.voce);
    QCOMPARE(p.voce->text(), QStringLiteral("Prontuario Formazioni"));
    // The registry ties the window's name to the name of its menu item; the same name is used in
    // principale() to find the item.
    QCOMPARE(Finestre().voceMenu(QStringLiteral("FormazioniNumeriche")), QStringLiteral("mnuTutteFormazioni"));
    QVERIFY(Finestre().registrato(QStringLiteral("DieciStat")));
    QVERIFY(p.voce->isEnabled());

    p.voce->trigger();
    // The cast gives null both when no window is open under this name and when it is of another
    // class, so one check covers the two cases.
    QPointer<FormazioniNumeriche> w = qobject_cast<FormazioniNumeriche *>(Finestre().trova(QStringLiteral("FormazioniNumeriche")));
    QVERIFY(w);
    // The item is disabled as long as its window is open.
    QVERIFY(!p.voce->isEnabled());
    // In an MDI area the parent of the content widget is its subwindow. Frame, flags and position
    // belong to that one, not to w.
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    QCOMPARE(sub->mdiArea(), p.finestra->area());
    QVERIFY(!w->windowIcon().isNull());
    // A fixed frame without maximise button, centred across the screen and 1000 twips above its middle.
    QTRY_VERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    const QSize schermo = w->screen()->geometry().size();
    // 1000 twips at 15 to the pixel are 66.7, rounded to 67. On a screen of 1920 x 1080, a frame
    // of 500 x 300 would stand at x = 960 - 250 = 710 and y = 540 - 150 - 67 = 323. qMax keeps the
    // frame from starting at a negative place on a small screen. The screen is measured, not the
    // MDI area.
    QCOMPARE(sub->pos(), QPoint(qMax(0, schermo.width() / 2 - sub->width() / 2),
                                qMax(0, schermo.height() / 2 - sub->height() / 2 - 67)));
    const QSize prima = sub->size();
    // Asking for a larger size must change nothing, which shows that the frame is really fixed and
    // not merely without a button.
    sub->resize(prima + QSize(200, 100));
    QCOMPARE(sub->size(), prima);
    QCOMPARE(w->size(), QSize(486, 277));
    QCOMPARE(w->List1->count(), 14);

    // The menu item again: the same card, not a second one.
    clicca(w->List2, Prontuario::Radicali);
    // Called directly, since the item is disabled while the window is open and trigger() on a
    // disabled action does nothing.
    Finestre().mostra(QStringLiteral("FormazioniNumeriche"));
    // The cast gives both sides the type QWidget *, which QCOMPARE needs.
    QCOMPARE(Finestre().trova(QStringLiteral("FormazioniNumeriche")), static_cast<QWidget *>(w.data()));
    QCOMPARE(p.finestra->area()->subWindowList().size(), 1);
    // A card other than the first was chosen before, so a window that had been reset or built anew
    // would show the decades here.
    QCOMPARE(testi(w->List1), Prontuario::righe(Prontuario::Radicali));
    p.finestra->ChiudiFinestre();
    QTRY_VERIFY(!w);
}

void TestProntuarioFormazioni::chiusure_data()
{
    // The numbers are the cases of the switch in chiusure().
    QTest::addColumn<int>("modo");
    QTest::newRow("Chiudi") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("casella di chiusura") << 2;
    QTest::newRow("Chiudi Finestre") << 3;
}

void TestProntuarioFormazioni::chiusure()
{
    QFETCH(int, modo);
    Principale p = principale();
    QVERIFY(QTest::qWaitForWindowExposed(p.finestra.get()));
    // The second round proves that the window can be opened again after this way of closing and
    // starts from the first card.
    for (int volta = 0; volta < 2; ++volta) {
        p.voce->trigger();
        QPointer<FormazioniNumeriche> w = qobject_cast<FormazioniNumeriche *>(Finestre().trova(QStringLiteral("FormazioniNumeriche")));
        QVERIFY(w);
        QVERIFY(!p.voce->isEnabled());
        // Nothing survives from one opening to the next.
        QCOMPARE(w->List2->currentRow(), 0);
        QCOMPARE(testi(w->List1), Prontuario::righe(Prontuario::Decine));
        // Leaves another card showing, so that the check at the start of the next round means
        // something.
        clicca(w->List2, Prontuario::Consecutivi);
        switch (modo) {
        case 0: QTest::mouseClick(w->Command1[0], Qt::LeftButton); break;
        // The key goes to the list of rows here; tastiera sends it to the list of titles.
        case 1: QTest::keyClick(w->List1, Qt::Key_Escape); break;
        // Closes the subwindow, as its title bar button would, and not the content widget.
        case 2: qobject_cast<QMdiSubWindow *>(w->parentWidget())->close(); break;
        case 3: p.finestra->ChiudiFinestre(); break;
        }
        // Looked at once, without waiting: the item must be free as soon as the window closes,
        // even if the object is still to be deleted.
        QVERIFY(p.voce->isEnabled());
        QTRY_VERIFY(!w);
        // The subwindow has to go too, otherwise an empty frame would stay in the area.
        QTRY_COMPARE(p.finestra->area()->subWindowList().size(), 0);
        QVERIFY(!Finestre().aperta(QStringLiteral("FormazioniNumeriche")));
        QVERIFY(p.voce->isEnabled());
    }
}

void TestProntuarioFormazioni::guida()
{
    Principale p = principale();
    QVERIFY(QTest::qWaitForWindowExposed(p.finestra.get()));
    p.voce->trigger();
    QPointer<FormazioniNumeriche> w = qobject_cast<FormazioniNumeriche *>(Finestre().trova(QStringLiteral("FormazioniNumeriche")));
    QVERIFY(w);
    for (int volta = 0; volta < 2; ++volta) {
        // The second time the help window is already open: it opens again at the topic.
        if (volta == 1) {
            QVERIFY(GuidaAperta());
            // Emptied so that the text checked below can only come from the topic being loaded
            // again, not from the first round.
            GuidaAperta()->Argomento0->clear();
        }
        QTest::mouseClick(w->Command1[1], Qt::LeftButton);
        // Fetched again in each round, because the click may open the help or reuse it.
        HELP *g = GuidaAperta();
        QVERIFY(g);
        QVERIFY(g->argomentoMostrato());
        QVERIFY(g->Argomento0->toPlainText().startsWith(QStringLiteral("Il prontuario delle formazioni numeriche")));
        QVERIFY(g->Label1->text().endsWith(QStringLiteral(" - Prontuario formazioni")));
    }
    // The folder object records the messages shown, so a topic that was not found would appear
    // here after either click.
    QVERIFY(!p.cartella->dialoghi.testiMostrati().contains(QStringLiteral("Argomento non trovato")));
    // Opening the help must leave the card window open; it goes only with the call below.
    QVERIFY(w);
    p.finestra->ChiudiFinestre();
    QTRY_VERIFY(!w);
}

// The class with Q_OBJECT is defined in this source file, so the moc output is included after it.
ZENTROVA_TEST_MAIN(TestProntuarioFormazioni)
#include "test_prontuario_formazioni.moc"
