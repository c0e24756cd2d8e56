#include "core/Records.h"
#include <QtEndian>
#include <cstring>

const char *const NomiRuote[NumeroRuote + 1] = {
    "Nazionale", "Bari", "Cagliari", "Firenze", "Genova", "Milano",
    "Napoli", "Palermo", "Roma", "Torino", "Venezia"};

namespace {
inline qint16 get16(const char *p) { return qFromLittleEndian<qint16>(p); }
inline void put16(char *p, qint16 v) { qToLittleEndian<qint16>(v, p); }
}

void RecordEstrazione::leggiDa(const char *b)
{
    Giorno = get16(b);
    Mese = get16(b + 2);
    Anno = get16(b + 4);
    for (int w = 0; w < NumeroRuote; ++w)
        for (int p = 0; p < PosizioniRuota; ++p)
            Numeri[w][p] = get16(b + 6 + 10 * w + 2 * p);
}

void RecordEstrazione::scriviIn(char *b) const
{
    put16(b, Giorno);
    put16(b + 2, Mese);
    put16(b + 4, Anno);
    for (int w = 0; w < NumeroRuote; ++w)
        for (int p = 0; p < PosizioniRuota; ++p)
            put16(b + 6 + 10 * w + 2 * p, Numeri[w][p]);
}

bool RecordEstrazione::operator==(const RecordEstrazione &o) const
{
    return Giorno == o.Giorno && Mese == o.Mese && Anno == o.Anno
        && std::memcmp(Numeri, o.Numeri, sizeof Numeri) == 0;
}

void RecordNazionale::leggiDa(const char *b)
{
    Giorno = get16(b);
    Mese = get16(b + 2);
    Anno = get16(b + 4);
    NumeroEstrazione = get16(b + 6);
    for (int p = 0; p < PosizioniRuota; ++p)
        Numeri[p] = get16(b + 8 + 2 * p);
}

void RecordNazionale::scriviIn(char *b) const
{
    put16(b, Giorno);
    put16(b + 2, Mese);
    put16(b + 4, Anno);
    put16(b + 6, NumeroEstrazione);
    for (int p = 0; p < PosizioniRuota; ++p)
        put16(b + 8 + 2 * p, Numeri[p]);
}

bool RecordNazionale::operator==(const RecordNazionale &o) const
{
    return Giorno == o.Giorno && Mese == o.Mese && Anno == o.Anno
        && NumeroEstrazione == o.NumeroEstrazione && std::memcmp(Numeri, o.Numeri, sizeof Numeri) == 0;
}
