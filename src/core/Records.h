#pragma once
// Fixed-length records of the draw archive: little-endian 16-bit fields, no padding.
#include <QtGlobal>
#include <array>
#include <cstdint>

constexpr int NumeroRuote = 10;      // Bari .. Venezia
constexpr int PosizioniRuota = 5;
constexpr int PrimaEstrazioneNazionale = 7440; // Nazionale record k belongs to draw 7439 + k

extern const char *const NomiRuote[NumeroRuote + 1]; // 1-based: NomiRuote[1] == "Bari", [0] == "Nazionale"

struct RecordEstrazione
{
    static constexpr int Dimensione = 106;
    qint16 Giorno = 0;
    qint16 Mese = 0;
    qint16 Anno = 0;
    // Stored wheel-major as on disk: Numeri[w-1][p-1].
    qint16 Numeri[NumeroRuote][PosizioniRuota] = {};

    // Position p (1..5) on wheel w (1..10), the order every reader uses.
    qint16 numero(int p, int w) const { return Numeri[w - 1][p - 1]; }
    void setNumero(int p, int w, qint16 v) { Numeri[w - 1][p - 1] = v; }
    bool ruotaEstratta(int w) const { return Numeri[w - 1][0] != 0; }

    void leggiDa(const char *bytes);       // from 106 bytes
    void scriviIn(char *bytes) const;      // to 106 bytes
    bool operator==(const RecordEstrazione &o) const;
};

struct RecordNazionale
{
    static constexpr int Dimensione = 18;
    qint16 Giorno = 0;
    qint16 Mese = 0;
    qint16 Anno = 0;
    qint16 NumeroEstrazione = 0;
    qint16 Numeri[PosizioniRuota] = {};

    void leggiDa(const char *bytes);
    void scriviIn(char *bytes) const;
    bool operator==(const RecordNazionale &o) const;
};

// A number read from a record is only used as an index when it is a lottery number.
inline bool numeroValido(int n) { return n >= 1 && n <= 90; }
