#include "core/Intervallo.h"
#include "core/ArchivioFile.h"
#include <QDate>
#include <QFile>

namespace Intervallo {

namespace {
const PresetInizio s_inizio[NumeroPresetInizio] = {
    {"1 mese", 8, true},         {"6 mesi", 52, true},         {"1 anno", 104, true},
    {"2 anni", 208, true},       {"3 anni", 312, true},        {"4 anni", 416, true},
    {"5 anni", 520, true},       {"10 anni", 1040, true},      {"12-03-1997", 6584, false},
    {"14-09-1946", 3950, false}, {"08-07-1939", 3575, false},  {"02-05-1874", 174, false},
    {"07-01-1871", 1, false},
};
const int s_fine[NumeroPresetFine] = {0, 1, 2, 3, 4, 5, 9, 18};
const char *const s_giorni[7] = {"lun", "mar", "mer", "gio", "ven", "sab", "dom"};
}

const PresetInizio &presetInizio(int i) { return s_inizio[qBound(0, i, NumeroPresetInizio - 1)]; }

int inizioDelPreset(int i, int totale)
{
    const PresetInizio &p = presetInizio(i);
    const int v = p.relativo ? totale + 1 - p.valore : p.valore;
    return qBound(1, v, qMax(1, totale));
}

int presetInizioCorrispondente(int inizio, int totale)
{
    for (int i = 0; i < NumeroPresetInizio; ++i)
        if (s_inizio[i].relativo && inizio == totale + 1 - s_inizio[i].valore)
            return i;
    for (int i = 0; i < NumeroPresetInizio; ++i)
        if (!s_inizio[i].relativo && inizio == s_inizio[i].valore)
            return i;
    return -1;
}

int distanzaPresetFine(int i) { return s_fine[qBound(0, i, NumeroPresetFine - 1)]; }

QString captionPresetFine(int i)
{
    const int k = distanzaPresetFine(i);
    return k == 0 ? QStringLiteral("Tutte") : QStringLiteral("Tutte-%1").arg(k);
}

int presetFineCorrispondente(int fine, int totale)
{
    for (int i = 0; i < NumeroPresetFine; ++i)
        if (totale - fine == s_fine[i])
            return i;
    return -1;
}

std::optional<int> fineDelPreset(int i, int inizio, int totale)
{
    const int fine = totale - distanzaPresetFine(i);
    if (fine < inizio || fine < 1)
        return std::nullopt;
    return fine;
}

Valori trasla(Valori v)
{
    const int l = v.fine - v.inizio;
    Valori r{v.inizio, v.inizio};
    if (v.inizio - l >= 1)
        r.inizio = v.inizio - l;
    return r;
}

std::optional<int> step(int inizio, int conteggio, int passo, int totale)
{
    const qint64 nuovo = conteggio == 1 ? qint64(inizio) - (qint64(passo) - 1) : qint64(inizio) - passo;
    if (nuovo < 1 || nuovo > totale)
        return std::nullopt;
    return int(nuovo);
}

int inizioValido(int salvato, int totale)
{
    if (totale < 1)
        return 1;
    return qBound(1, salvato, totale);
}

int quanteEstrazioni(int inizio, int fine)
{
    return inizio >= 1 && fine >= inizio ? fine - inizio + 1 : 0;
}

QString giornoBreve(int giorno, int mese, int anno)
{
    const QDate d(anno, mese, giorno);
    if (!d.isValid())
        return {};
    return QString::fromLatin1(s_giorni[d.dayOfWeek() - 1]);
}

QString dataEstesa(const RecordEstrazione &r)
{
    return QStringLiteral("%1 %2/%3/%4")
        .arg(giornoBreve(r.Giorno, r.Mese, r.Anno))
        .arg(r.Giorno, 2, 10, QLatin1Char('0'))
        .arg(r.Mese, 2, 10, QLatin1Char('0'))
        .arg(r.Anno, 4, 10, QLatin1Char('0'));
}

QString etichetta(const QString &prefisso, const RecordEstrazione &r, int numero, bool trascinamento)
{
    return prefisso + dataEstesa(r) + (trascinamento ? QStringLiteral(" (%1)") : QStringLiteral(" ( %1 )")).arg(numero);
}

QString pannelloUltimaEstrazione(const RecordEstrazione &r)
{
    return QStringLiteral(" Ultima Estrazione : %1 %2/%3/%4 ")
        .arg(giornoBreve(r.Giorno, r.Mese, r.Anno))
        .arg(r.Giorno)
        .arg(r.Mese)
        .arg(r.Anno);
}

QString pannelloTotale(int totale) { return QStringLiteral(" Estrazioni in Archivio : %1 ").arg(totale); }

QStringList anni(int ultimoAnno)
{
    QStringList out;
    for (int a = PrimoAnno; a <= ultimoAnno; ++a)
        out << QString::number(a);
    return out;
}

int primaEstrazioneDellAnno(const QString &percorsoLotto, int totale, int anno)
{
    // The archive is in date order, so only the years are needed; one bulk read.
    const QVector<RecordEstrazione> tutte = ArchivioFile::leggiIntervallo(percorsoLotto, 1, totale);
    for (int i = 0; i < tutte.size(); ++i)
        if (tutte[i].Anno == anno)
            return i + 1;
    return 0;
}

} // namespace Intervallo
