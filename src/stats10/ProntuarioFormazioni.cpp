/*
 * Composes the text of the reference cards, one list of rows for each position in the list of
 * titles. Numbers come from NumeriFormazione for the classic formations and from
 * NumeriFormazioneScheda for those found only on the cards; unisci joins them with hyphens, and
 * the builders in the unnamed namespace lay them out in columns with runs of blanks. righe() picks
 * the builder, then cuts the result to the card's size. The spacing is part of the text, so
 * changing a separator moves the columns on the card.
 */
#include "stats10/ProntuarioFormazioni.h"
#include "stats10/Formazioni.h"

// These counts are also the upper limit of the index in NumeriFormazioneScheda. Vertibili are the
// pairs of different digits from 1 to 8, 7 + 6 + ... + 1 = 28; complementari stop at 44, because
// 45 would be paired with itself.
int quanteFormazioniScheda(TipoFormazioneScheda tipo)
{
    switch (tipo) {
    case TipoFormazioneScheda::Consecutivo: return 90;
    case TipoFormazioneScheda::CinquinaPentagonale: return 18;
    case TipoFormazioneScheda::SestinaEsagonale: return 15;
    case TipoFormazioneScheda::Vertibile: return 28;
    case TipoFormazioneScheda::Simmetrico: return 45;
    case TipoFormazioneScheda::Complementare: return 44;
    case TipoFormazioneScheda::TerzinaSimmetrica: return 30;
    }
    return 0;
}

QVector<quint8> NumeriFormazioneScheda(TipoFormazioneScheda tipo, int indice)
{
    // This check also keeps the steps below within 90: the last cinquina ends at 18 + 4 * 18 = 90,
    // the last sestina at 15 + 5 * 15 = 90.
    if (indice < 1 || indice > quanteFormazioniScheda(tipo))
        return {};
    auto passo = [indice](int quanti, int distanza) {
        QVector<quint8> v;
        for (int i = 0; i < quanti; ++i)
            v.append(quint8(indice + i * distanza));
        return v;
    };
    switch (tipo) {
    case TipoFormazioneScheda::Consecutivo:
        // The series is closed in a ring: 89 gives 89-90, and 90 gives 90 % 90 + 1 = 1, so 90-1.
        return {quint8(indice), quint8(indice % 90 + 1)};
    case TipoFormazioneScheda::CinquinaPentagonale:
        return passo(5, 18);
    case TipoFormazioneScheda::SestinaEsagonale:
        return passo(6, 15);
    case TipoFormazioneScheda::Vertibile: {
        // Counts the pairs of digits a < b in order until the one asked for: 1 is 12-21, 7 is
        // 18-81, 8 is 23-32 and 28 is 78-87.
        int i = 0;
        for (int a = 1; a <= 7; ++a)
            for (int b = a + 1; b <= 8; ++b)
                if (++i == indice)
                    return {quint8(10 * a + b), quint8(10 * b + a)};
        return {};
    }
    case TipoFormazioneScheda::Simmetrico:
        return passo(2, 45);
    case TipoFormazioneScheda::Complementare:
        // Index 1 gives 1-89, and 44 gives 44-46.
        return {quint8(indice), quint8(90 - indice)};
    case TipoFormazioneScheda::TerzinaSimmetrica:
        return passo(3, 30);
    }
    return {};
}

namespace Prontuario {

namespace {
const QString Vuota = QStringLiteral(" "); // a blank row holds a blank: an empty slot ends the card

QString spazi(int n) { return QString(n, QLatin1Char(' ')); }

// Pads with a zero to two digits, so 7 becomes "07"; a longer number would not be cut.
QString dueCifre(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Joins the row's items with the given runs of blanks between them.
QString riga(const QStringList &voci, std::initializer_list<int> separatori)
{
    QString t;
    auto sep = separatori.begin();
    for (int i = 0; i < voci.size(); ++i) {
        if (i > 0) {
            // The first separator goes before the second item. When there are fewer separators
            // than gaps, the remaining gaps get one blank.
            t += spazi(sep != separatori.end() ? *sep : 1);
            if (sep != separatori.end())
                ++sep;
        }
        t += voci.at(i);
    }
    return t;
}

// A formation of the right-hand column of the cinquine and sestine: a one-digit first member keeps a
// blank after its hyphen, as the card always showed it ("7- 25-43-61-79").
QString colonnaDestra(const QVector<quint8> &v)
{
    // From 10 on, and for an empty list, the plain joined form is used. The early return also
    // protects first() from an empty list.
    if (v.isEmpty() || v.first() >= 10)
        return unisci(v);
    return QString::number(v.first()) + QStringLiteral("- ") + unisci(v.mid(1));
}

QString ambo(TipoFormazioneScheda tipo, int indice)
{
    return unisci(NumeriFormazioneScheda(tipo, indice));
}

// The cards that list formations of NumeriFormazione: the description, one line per formation
// ("Decina_0 --> 90-1-2-...") and what the formations make in ambi.
struct Elenco
{
    const char *descrizione[3]; // unused lines are null
    const char *nome;
    TipoFormazione tipo;
    int da, a;
    bool ultimaZero; // the last formation is listed as 0 (Cadenza 10 under the digit it ends with)
    const char *ambi[2];
};
// righe() picks these entries by number, 0 to 4, so a new or moved entry must be matched there.
const Elenco s_elenchi[] = {
    {{"Nove serie numeriche costituite da 10 elementi", "consecutivi"}, "Decina_", TipoFormazione::Decina, 0, 8, false,
     {"Ogni singola decina genera 45 Ambi"}},
    {{"Nove serie numeriche costituite da 10 elementi", "equidistanti in ragione di nove unità"}, "Figura_",
     TipoFormazione::Figura, 1, 9, false, {"Ogni singola figura genera 45 Ambi"}},
    {{"Dieci serie numeriche costituite da 9 elementi", "equidistanti in ragione di dieci unità"}, "Cadenza_",
     TipoFormazione::Cadenza, 1, 10, true, {"Ogni singola cadenza genera 36 Ambi"}},
    {{"Dieci serie numeriche costituite da 9 elementi", "equidistanti in ragione di undici unità"}, "Controfigura_",
     TipoFormazione::Controfigura, 1, 10, false, {"Ogni singola controfigura genera 36 Ambi"}},
    {{"I Radicali sono composti da  otto quartine ognuna delle",
      "quali é formata col Numeretto,lo Zerato,il Gemello e la", "Cadenza Nove della stessa unità"},
     "Radicale_", TipoFormazione::Radicale, 1, 8, false,
     {"Ogni quartina genera 6 Ambi e quindi tutta la serie", "di 8 quartine è composta da 48 Ambi"}},
};

void righeDi(QStringList &r, const char *const *testi, int quanti)
{
    // Stops at the first null, which is what the entries left out of an initialiser become. The
    // texts are read as UTF-8 because some contain accented letters.
    for (int i = 0; i < quanti && testi[i]; ++i)
        r << QString::fromUtf8(testi[i]);
}

QStringList elenco(const Elenco &e)
{
    QStringList r;
    righeDi(r, e.descrizione, 3);
    r << Vuota;
    // With ultimaZero only the label of the last line changes, not the index: Cadenza 10 is
    // written "Cadenza_0 --> 10-20-...-90".
    for (int i = e.da; i <= e.a; ++i)
        r << QLatin1String(e.nome) + QString::number(e.ultimaZero && i == e.a ? 0 : i) + QStringLiteral(" --> ")
                + unisci(NumeriFormazione(e.tipo, i));
    r << Vuota;
    righeDi(r, e.ambi, 2);
    return r;
}

QStringList consecutivi()
{
    QStringList r{QStringLiteral("Si tratta di una formazione numerica costituita da 90"),
                  QStringLiteral("ambi singoli che hanno la caratteristica comune di"),
                  QStringLiteral("essere formati da elementi che sono successivi"), Vuota, Vuota};
    auto scritto = [](int n) {
        const QVector<quint8> v = NumeriFormazioneScheda(TipoFormazioneScheda::Consecutivo, n);
        return dueCifre(v.at(0)) + QLatin1Char('-') + dueCifre(v.at(1));
    };
    // Two blocks of nine rows by five columns, numbered down the columns: the first row holds 1,
    // 10, 19, 28 and 37, and the second block starts from 46. The last place is 45 + 9 + 36 = 90,
    // written "90-01".
    for (int meta = 0; meta < 2; ++meta) {
        if (meta == 1)
            r << Vuota;
        for (int i = 1; i <= 9; ++i) {
            QStringList voci;
            for (int c = 0; c < 5; ++c)
                voci << scritto(45 * meta + i + 9 * c);
            r << riga(voci, {8, 8, 7, 6});
        }
    }
    return r;
}

QStringList cinquine()
{
    QStringList r{QStringLiteral("Le Cinquine Pentagonali sono costituite da 18 cinquine"),
                  QStringLiteral("I 5 elementi che le compongono hanno la caratteristica"),
                  QStringLiteral("di essere equidistanti in ragione di 18 unità e quindi"),
                  QStringLiteral("di appartenere alla stessa Figura"), Vuota, Vuota};
    const auto tipo = TipoFormazioneScheda::CinquinaPentagonale;
    // Row k shows cinquine k, k + 6 and k + 12, so the 18 are read down the columns. In the first
    // three rows the middle one starts with 7, 8 or 9, and the gap after it is one blank wider.
    for (int k = 1; k <= 6; ++k) {
        const QString centro = colonnaDestra(NumeriFormazioneScheda(tipo, k + 6));
        r << unisci(NumeriFormazioneScheda(tipo, k)) + spazi(7) + centro + spazi(k + 6 < 10 ? 9 : 8)
                + unisci(NumeriFormazioneScheda(tipo, k + 12));
    }
    return r;
}

QStringList sestine()
{
    QStringList r{QStringLiteral("Le Sestine Esagonali sono costituite da 15 sestine"),
                  QStringLiteral("I 6 elementi che le compongono hanno la caratteristica"),
                  QStringLiteral("di essere equidistanti in ragione di 15 unità."), Vuota, Vuota};
    const auto tipo = TipoFormazioneScheda::SestinaEsagonale;
    for (int k = 1; k <= 8; ++k) {
        QString t = spazi(2) + unisci(NumeriFormazioneScheda(tipo, k));
        // Fifteen sestine over eight rows: the right-hand column holds 9 to 15, and row 8 has only
        // its left one, since 8 + 8 = 16 is past the end.
        if (k + 8 <= quanteFormazioniScheda(tipo))
            t += spazi(10) + colonnaDestra(NumeriFormazioneScheda(tipo, k + 8));
        r << t;
    }
    return r;
}

QStringList gemelli()
{
    return {QStringLiteral("I Gemelli sono costituiti da un'unica serie numerica"),
            QStringLiteral("composta dai seguenti otto elementi:"),
            Vuota,
            QStringLiteral("Gemelli --> ") + unisci(NumeriFormazione(TipoFormazione::Gemelli)),
            Vuota,
            QStringLiteral("Gli elementi hanno la caratteristica comune di essere"),
            QStringLiteral("equidistanti in ragione di 11 unita e di essere composti"),
            QStringLiteral("da due numeri che sono tra loro identici"),
            QStringLiteral("Tutta la serie genera 28 Ambi")};
}

QStringList vertibili()
{
    QStringList r{QStringLiteral("I Vertibili sono una serie di 28 ambi che hanno la"),
                  QStringLiteral("caratteristica comune di essere formati da due elementi"),
                  QStringLiteral("che sono tra loro vertibili"), Vuota, Vuota};
    // Four rows of seven cover the 28 ambi in index order, left to right: the first goes from
    // 12-21 to 18-81, the second begins with 23-32.
    for (int i = 0; i < 4; ++i) {
        QStringList voci;
        for (int c = 1; c <= 7; ++c)
            voci << ambo(TipoFormazioneScheda::Vertibile, 7 * i + c);
        r << spazi(4) + voci.join(spazi(3));
    }
    return r;
}

// The cards of single ambi: the description, two blank rows, then nine rows of five ambi,
// n = i, i + 9, ..., i + 36; a place past the last ambo is five blanks.
QStringList righeAmbi(TipoFormazioneScheda tipo, const QStringList &descrizione)
{
    QStringList r = descrizione;
    r << Vuota << Vuota;
    for (int i = 1; i <= 9; ++i) {
        QStringList voci;
        for (int c = 0; c < 5; ++c) {
            const int n = i + 9 * c;
            // The simmetrici fill all 45 places. The complementari are 44, so only the last place,
            // n = 9 + 36 = 45, gets the blanks, which have the width of an ambo of two-digit
            // numbers.
            voci << (n <= quanteFormazioniScheda(tipo) ? ambo(tipo, n) : spazi(5));
        }
        r << spazi(6) + riga(voci, {7, 7, 7, 4}) + spazi(3);
    }
    return r;
}

QStringList terzine()
{
    QStringList r{QStringLiteral("Le Terzine Simmetriche sono costituite da 30 terzine"),
                  QStringLiteral("I tre elementi che le compongono hanno la caratteristica"),
                  QStringLiteral("di essere equidistanti di trenta unità. Ogni terzina è "),
                  QStringLiteral("pertanto formata da tre elementi appartenenti alla stessa"),
                  QStringLiteral("cadenza. "), Vuota, Vuota};
    for (int j = 1; j <= 6; ++j) {
        QStringList voci;
        // Row j lists terzine 5j - 4 to 5j, so row 1 has 1 to 5 and row 6 has 26 to 30. Nine of
        // the ten in the first two rows begin with a single digit and are shorter, hence the wider
        // gaps there.
        for (int k = 5 * j - 4; k <= 5 * j; ++k)
            voci << unisci(NumeriFormazioneScheda(TipoFormazioneScheda::TerzinaSimmetrica, k));
        r << spazi(4) + (j <= 2 ? riga(voci, {6, 7, 6, 6}) : riga(voci, {4, 4, 4, 4}));
    }
    r << Vuota << QStringLiteral("Tutte e 30 le terzine generano 90 Ambi");
    return r;
}
} // namespace

// Gives "90-1-2" for 90, 1, 2, without padding, and an empty string for an empty list. The quint8
// is promoted to int by QString::number, so it is written as a number and not as a character.
QString unisci(const QVector<quint8> &numeri)
{
    QStringList t;
    for (quint8 n : numeri)
        t << QString::number(n);
    return t.join(QLatin1Char('-'));
}

QStringList titoli()
{
    // The order must be that of the positions in righe(): the window fills its list with these
    // titles and passes the chosen row's number straight on.
    return {QStringLiteral("Decine"),
            QStringLiteral("Figure"),
            QStringLiteral("Cadenze"),
            QStringLiteral("Controfigure"),
            QStringLiteral("Consecutivi"),
            QStringLiteral("Cinquine Pentagonali"),
            QStringLiteral("Sestine Esagonali"),
            QStringLiteral("Gemelli"),
            QStringLiteral("Radicali"),
            QStringLiteral("Ambi Vertibili"),
            QStringLiteral("Ambi Simmetrici"),
            QStringLiteral("Ambi Complementari"),
            QStringLiteral("Terzine Simmetriche")};
}

QStringList righe(int posizione)
{
    QStringList r;
    // A position that matches no case, such as the -1 of a list without a current row, gives an
    // empty card.
    switch (posizione) {
    case Decine: r = elenco(s_elenchi[0]); break;
    case Figure: r = elenco(s_elenchi[1]); break;
    case Cadenze: r = elenco(s_elenchi[2]); break;
    case Controfigure: r = elenco(s_elenchi[3]); break;
    case Consecutivi: r = consecutivi(); break;
    case CinquineP: r = cinquine(); break;
    case SestineE: r = sestine(); break;
    case Gemelli: r = gemelli(); break;
    case Radicali: r = elenco(s_elenchi[4]); break;
    case Vertibili: r = vertibili(); break;
    case AmbiS:
        r = righeAmbi(TipoFormazioneScheda::Simmetrico,
                      {QStringLiteral("Si tratta di una formazione numerica costituita da 45 ambi"),
                       QStringLiteral("singoli che hanno la caratteristica comune d'avere i due"),
                       QStringLiteral("elementi distanti l'uno dall'altro di 45 unità ")});
        break;
    case AmbiC:
        r = righeAmbi(TipoFormazioneScheda::Complementare,
                      {QStringLiteral("Si tratta di una formazione numerica costituita da 44 ambi"),
                       QStringLiteral("singoli che hanno la caratteristica comune data dal fatto"),
                       QStringLiteral("che la somma dei due elementi che li compongono dia"),
                       QStringLiteral("sempre come risultato la cifra novanta.")});
        break;
    case TerzineS: r = terzine(); break;
    default: break;
    }
    // The card holds at most its slots, and ends at the first empty one.
    r = r.mid(0, RigheMassime);
    // Blank rows made with Vuota hold one blank and do not match, so they stay on the card. A
    // builder that added a truly empty string would lose that row and all those after it.
    const qsizetype vuota = r.indexOf(QString());
    if (vuota >= 0)
        r = r.mid(0, vuota);
    return r;
}

} // namespace Prontuario
