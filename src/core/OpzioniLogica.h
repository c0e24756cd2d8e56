#pragma once
// What the options dialog computes: the interval lengths it offers, the checks of "Applica" and the
// whole new settings file it writes. Pure functions, so every byte is testable.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace OpzioniLogica {

// Addresses written when their fields are left empty.
QString linkPredefinitoLotto();        // the latest Lotto draw page
QString linkPredefinitoSuperEnalotto(); // the public SuperEnalotto site

constexpr int MassimoLinkUtente = 98; // places 2..99 of LinkWeb
// The longest web address taken: what browsers and servers take, far above any real page's address.
constexpr int MassimoLink = 2048;

// Ranges and defaults of the slip settings (hundredths of a centimetre; mark size in points).
constexpr int MargineMinimo = -2000, MargineMassimo = 2000;
constexpr int MarcatoreMinimo = 10, MarcatoreMassimo = 24;
constexpr int MargineSuperiorePredefinito = 1269;
constexpr int MargineSinistroPredefinito = -28;
constexpr int MarcatorePredefinito = 15;
constexpr int SpoglioPredefinito = 14;

// Captions of Combo1 and the draws each length stands for (0 for "Imposta Manuale": nothing changes).
QStringList periodi();
int quantitaPeriodo(int indice);
constexpr int IndiceManuale = 8;

// The date buttons: captions, labels, and the draw each one starts at.
QStringList dateBottoni();
QStringList etichetteDate();
int estrazioneData(int bottone);
// Draws from the button's draw to the last; nothing when the archive does not reach that draw.
std::optional<int> quantitaData(int bottone, int totale);
QString messaggioDataImpossibile(); // "Impossibile impostare la data selezionata" LF "Cambiare intervallo "

// The numeric value of a number field: its digits as a whole number, 0 when it holds none or
// anything else; a value past the int range saturates (it is refused as too large anyway).
qint64 valoreCampo(const QString &testo);

// The checks of "Applica" in their order: the message of the first that fails, or nothing.
std::optional<QString> controlla(qint64 quantita, qint64 spoglio, int totale);

// A link longer than MassimoLink: "<cosa> è troppo lungo: ha N caratteri, al massimo ne ha 2048."
// (`cosa`: "L'indirizzo internet"); nothing when it is not.
std::optional<QString> linkTroppoLungo(const QString &link, const QString &cosa);
// "Aggiungi Link" when the settings file with the new link would pass its limit.
QString messaggioFilePieno();

// CaricaDatiIni: draws from the start saved in the file to the last (the last "EstrazioneIniziale"
// line counts; with none, totale + 1).
int quantitaDaFile(const QStringList &righe, int totale);

// A value read from the settings as a control shows it: out of range is clamped, an unreadable or
// missing one takes the default.
int valoreControllo(const QString &testo, int minimo, int massimo, int predefinito);

// A margin's display: the value divided by 100 in the given notation (1269 -> "12,69").
QString testoMargine(int valore, const QLocale &locale = QLocale());

// Everything "Applica" writes.
struct Valori
{
    int EstrazioneIniziale = 1;
    QString Link0;          // Text14
    QString Link1;          // Text5
    QStringList LinkUtente; // List1, in order
    int Spoglio = SpoglioPredefinito;
    int MargineSuperiore = MargineSuperiorePredefinito;
    int MargineSinistro = MargineSinistroPredefinito;
    int Marcatore = MarcatorePredefinito;
    QString SfondoTesto;
};

// A link as it can stand on one line of the file.
QString linkPulito(const QString &link);
// The 100 places of LinkWeb: place 0 and 1 from the two fields (their defaults when empty), then the
// user's links; the rest empty.
std::array<QString, 100> linkWeb(const Valori &v);

// The new settings file, line by line, from the old one. A file without "[Web]" gets the section
// appended at its end, so the links are not lost.
QStringList righeRiscritte(const QStringList &vecchie, const Valori &v);
// The keys whose lines righeRiscritte() rewrites in place: a file without one of them would not keep its value.
QStringList chiaviRiscritte(const Valori &v);

// The checks of the two fixed links of "Applica", after those of controlla().
std::optional<QString> controllaLink(const Valori &v);
// Whether the settings file "Applica" would write from `vecchie` with these values stays within the
// limit of what the start reads (FileSicuro::Massimo::Impostazioni).
bool entraNelFile(const QStringList &vecchie, const Valori &v);

} // namespace OpzioniLogica
