#include "core/Impostazioni.h"
#include "core/Cp1252.h"
#include "core/FileSicuro.h"
#include "core/Intervallo.h"
#include "core/OpzioniLogica.h"
#include "core/Stato.h"
#include <QFileInfo>
#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace Impostazioni {

QString percorsoIniIn(const QString &cartella) { return QDir(cartella).filePath(QStringLiteral("Impostazioni/Velmora.ini")); }
QString temporaneoIn(const QString &cartella) { return QDir(cartella).filePath(QStringLiteral("Velmora2.ini")); }
QString percorsoIni() { return percorsoIniIn(App().cartellaProgramma); }
QString percorsoTemporaneo() { return temporaneoIn(App().cartellaProgramma); }

QStringList leggiRighe(const QString &percorso, bool *ok, QString *errore)
{
    QStringList righe;
    QByteArray dati;
    const QString e = FileSicuro::leggi(percorso, dati, FileSicuro::Massimo::Impostazioni);
    if (ok)
        *ok = e.isEmpty();
    if (!e.isEmpty()) {
        if (errore && FileSicuro::esiste(percorso))
            *errore = e;
        return righe;
    }
    qsizetype inizio = 0;
    const qsizetype n = dati.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = dati.at(i);
        if (c == '\r' || c == '\n') {
            righe << Cp1252::decodifica(dati.constData() + inizio, i - inizio);
            if (c == '\r' && i + 1 < n && dati.at(i + 1) == '\n')
                ++i;
            inizio = i + 1;
        }
    }
    if (inizio < n)
        righe << Cp1252::decodifica(dati.constData() + inizio, n - inizio);
    return righe;
}

bool rigaDellaChiave(const QString &riga, const QString &chiave)
{
    return riga.startsWith(chiave, Qt::CaseSensitive);
}

QString valore(const QString &riga, const QString &chiave)
{
    return riga.mid(chiave.size() + 1);
}

double valoreNumerico(const QString &testo)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?)"));
    const auto m = re.match(testo);
    if (!m.hasMatch())
        return 0;
    return m.captured(1).toDouble();
}

std::optional<double> decimale(const QString &testo)
{
    bool ok = false;
    const double v = testo.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint16> intero16(const QString &testo)
{
    const auto v = decimale(testo);
    if (!v)
        return std::nullopt;
    const double r = std::nearbyint(*v); // halves to even
    if (r < -32768 || r > 32767)
        return std::nullopt;
    return qint16(r);
}

namespace {

QString caricaRighe(Stato &s, const QStringList &righe)
{
    s.ImmagineSfondo.clear();
    s.ServerArchivio.clear();
    int link = 0;
    int flagSfondo = 0;
    QString backup;
    for (const QString &riga : righe) {
        if (rigaDellaChiave(riga, QStringLiteral("EstrazioneIniziale"))) {
            const double v = valoreNumerico(valore(riga, QStringLiteral("EstrazioneIniziale")));
            if (std::fabs(v) < 2147483647.0)
                s.EstrazioneIniziale = qint32(std::nearbyint(v));
        } else if (rigaDellaChiave(riga, QStringLiteral("Link"))) {
            if (link >= 100)
                continue; // past the hundredth: dropped at once
            s.LinkWeb[link++] = riga.mid(5);
        } else if (rigaDellaChiave(riga, QStringLiteral("Sfondo"))) {
            flagSfondo = valoreNumerico(riga.mid(7, 1)) == 1 ? 1 : 0;
            s.VisualizzaImmagine = flagSfondo == 1;
            const auto colore = decimale(riga.mid(9));
            if (colore && *colore >= -2147483648.0 && *colore <= 4294967295.0)
                s.ColoreSfondo = quint32(qint64(std::nearbyint(*colore)));
        } else if (rigaDellaChiave(riga, QStringLiteral("Backup"))) {
            backup = riga.mid(7);
        } else if (rigaDellaChiave(riga, QStringLiteral("Spoglio"))) {
            if (const auto v = intero16(riga.mid(8)))
                s.QuantitaSpoglio = *v;
        } else if (rigaDellaChiave(riga, QStringLiteral("Ritardatari"))) {
            // kept by rewrites, read by nobody
        } else if (rigaDellaChiave(riga, QStringLiteral("Immagine"))) {
            const QString img = riga.mid(9);
            if (!img.isEmpty())
                s.ImmagineSfondo = img;
        } else if (rigaDellaChiave(riga, QStringLiteral("10Punto"))) {
            s.DimensioneMarcatore = riga.mid(8);
        } else if (rigaDellaChiave(riga, QStringLiteral("Margine210sup"))) {
            s.MargineSuperiore = riga.mid(14);
        } else if (rigaDellaChiave(riga, QStringLiteral("Margine210sin"))) {
            if (const auto v = decimale(riga.mid(14)))
                s.MargineSinistro = *v;
        } else if (rigaDellaChiave(riga, QStringLiteral("ServerArchivio"))) {
            s.ServerArchivio = valore(riga, QStringLiteral("ServerArchivio")).trimmed();
        }
        s.SfondoTesto = QStringLiteral("%1,%2").arg(flagSfondo).arg(s.ColoreSfondo);
    }
    return backup;
}

// The one place that writes the settings file.
bool scriviCompleto(const QString &percorsoIni, const QString &percorsoTemp, const QStringList &righe, QString *errore)
{
    const QByteArray dati = contenuto(righe);
    // What the next start would refuse to read is not written: the file stays as it was.
    QString e;
    if (dati.size() > FileSicuro::Massimo::Impostazioni)
        e = FileSicuro::troppoGrandePerSalvare(percorsoIni, FileSicuro::Massimo::Impostazioni);
    else // the complete new file takes the old one's name in one step: no moment without a settings file
        e = FileSicuro::scrivi(percorsoIni, dati, percorsoTemp);
    if (errore)
        *errore = e;
    return e.isEmpty();
}

} // namespace

QStringList chiaviScritte()
{
    return {QStringLiteral("EstrazioneIniziale"), QStringLiteral("Sfondo"),        QStringLiteral("Backup"),
            QStringLiteral("Spoglio"),            QStringLiteral("Immagine"),      QStringLiteral("10Punto"),
            QStringLiteral("Margine210sup"),      QStringLiteral("Margine210sin")};
}

QStringList chiaviMancanti(const QStringList &righe, const QStringList &chiavi)
{
    QStringList mancanti;
    for (const QString &c : chiavi)
        if (std::none_of(righe.cbegin(), righe.cend(), [&c](const QString &r) { return rigaDellaChiave(r, c); }))
            mancanti << c;
    return mancanti;
}

namespace {

QString righeMancanti(const QStringList &mancanti)
{
    return (mancanti.size() == 1 ? QStringLiteral("manca la riga ") : QStringLiteral("mancano le righe "))
         + mancanti.join(QStringLiteral(", "));
}

// Why a file read whole cannot serve as the settings file: it lacks lines the writers rewrite.
QString senzaChiavi(const QString &percorso, const QStringList &mancanti)
{
    const QString nome = QFileInfo(percorso).fileName();
    if (mancanti.size() == chiaviScritte().size())
        return QStringLiteral("il file %1 non contiene nessuna delle impostazioni del programma").arg(nome);
    return QStringLiteral("nel file %1 %2").arg(nome, righeMancanti(mancanti));
}

} // namespace

QString nonSalvabile(const QString &percorso, const QStringList &mancanti)
{
    return QStringLiteral("Impossibile salvare %1: %2, e il programma non aggiunge righe al file. Al prossimo avvio il "
                          "file sarà messo da parte e il programma ripartirà dalle impostazioni predefinite")
        .arg(QFileInfo(percorso).fileName(), righeMancanti(mancanti));
}

QString CaricaIniIn(Stato &s, const QString &percorso, QString *errore)
{
    return caricaRighe(s, leggiRighe(percorso, nullptr, errore));
}

QStringList righePredefinite(qint32 estrazioneIniziale)
{
    using namespace OpzioniLogica;
    return {QStringLiteral("EstrazioneIniziale=%1").arg(estrazioneIniziale),
            QStringLiteral("Sfondo=1,%1").arg(Stato().ColoreSfondo),
            QStringLiteral("Backup=0"),
            QStringLiteral("Spoglio=%1").arg(SpoglioPredefinito),
            QStringLiteral("Ritardatari=0"),
            QStringLiteral("Immagine="),
            QStringLiteral("10Punto=%1").arg(MarcatorePredefinito),
            QStringLiteral("Margine210sup=%1").arg(MargineSuperiorePredefinito),
            QStringLiteral("Margine210sin=%1").arg(MargineSinistroPredefinito),
            QStringLiteral("ServerArchivio="),
            QStringLiteral("[Web]"),
            QStringLiteral("Link=") + linkPredefinitoLotto(),
            QStringLiteral("Link=") + linkPredefinitoSuperEnalotto()};
}

QString CaricaIniOPredefinite(Stato &s, const QString &percorso, QString *messaggio)
{
    if (messaggio)
        messaggio->clear();
    const QStringList predefinite = righePredefinite(Intervallo::inizioValido(s.EstrazioneIniziale, s.TotaleEstrazioni));
    // Nothing through a linked folder: the start has said so, and the defaults hold for this run.
    if (!FileSicuro::cartellaCollegata(percorso).isEmpty()) {
        s.LinkWeb = {};
        return caricaRighe(s, predefinite);
    }
    QString errore;
    bool letto = false;
    const QStringList righe = leggiRighe(percorso, &letto, &errore);
    if (letto)
        if (const QStringList mancanti = chiaviMancanti(righe, chiaviScritte()); !mancanti.isEmpty())
            errore = senzaChiavi(percorso, mancanti);
    if (errore.isEmpty()) // read whole, or missing: read as an empty file
        return caricaRighe(s, righe);
    QString detto = QStringLiteral("Le impostazioni non sono state lette:\n%1.\n").arg(errore);
    // Moved within its own folder only: through a linked folder nothing is touched.
    const QString cartella = QFileInfo(percorso).absolutePath();
    const QString daParte = FileSicuro::cartellaVera(cartella) ? FileSicuro::nomeDaParte(percorso) : QString();
    const QString spostato = daParte.isEmpty() ? QString() : FileSicuro::metti(percorso, daParte);
    QString scritto;
    if (daParte.isEmpty() || !spostato.isEmpty()) {
        detto += QStringLiteral("Il programma usa le impostazioni predefinite; il file non è stato messo da parte");
        detto += spostato.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(spostato);
    } else if (!scriviCompleto(percorso, percorsoTemporaneo(), predefinite, &scritto)) {
        detto += QStringLiteral("Il file è stato messo da parte come %1. Il programma usa le impostazioni predefinite, "
                                "ma non ha potuto salvarle (%2).")
                     .arg(QFileInfo(daParte).fileName(), scritto);
    } else {
        detto += QStringLiteral("Il file è stato messo da parte come %1 e il programma riparte dalle impostazioni "
                                "predefinite, salvate in un nuovo %2.")
                     .arg(QFileInfo(daParte).fileName(), QFileInfo(percorso).fileName());
    }
    if (messaggio)
        *messaggio = detto;
    s.LinkWeb = {};
    return caricaRighe(s, predefinite);
}

QByteArray contenuto(const QStringList &righe)
{
    QByteArray dati;
    for (const QString &r : righe) {
        dati += Cp1252::codifica(r);
        dati += "\r\n";
    }
    return dati;
}

bool ScriviRighe(const QString &percorsoIni, const QString &percorsoTemp, const QStringList &righe, QString *errore)
{
    return scriviCompleto(percorsoIni, percorsoTemp, righe, errore);
}

bool RiscriviFile(const QString &percorsoIni, const QString &percorsoTemp, const Modifiche &modifiche, QString *errore)
{
    bool ok = false;
    QString perche;
    QStringList righe = leggiRighe(percorsoIni, &ok, &perche);
    if (!ok) {
        if (perche.isEmpty())
            perche = FileSicuro::rifiutoCollegamento(percorsoIni);
        if (errore)
            *errore = perche.isEmpty() ? QStringLiteral("Impossibile leggere %1").arg(QFileInfo(percorsoIni).fileName()) : perche;
        return false;
    }
    QStringList chiavi;
    for (const auto &m : modifiche)
        chiavi << m.first;
    if (const QStringList mancanti = chiaviMancanti(righe, chiavi); !mancanti.isEmpty()) {
        if (errore)
            *errore = nonSalvabile(percorsoIni, mancanti);
        return false;
    }
    for (QString &riga : righe) {
        for (const auto &m : modifiche) {
            if (rigaDellaChiave(riga, m.first)) {
                riga = riga.left(m.first.size() + 1) + m.second;
                break;
            }
        }
    }
    return scriviCompleto(percorsoIni, percorsoTemp, righe, errore);
}

bool Riscrivi(const Modifiche &modifiche, QString *errore)
{
    return RiscriviFile(percorsoIni(), percorsoTemporaneo(), modifiche, errore);
}

bool DecrementaRicerca(QString *errore)
{
    return Riscrivi({{QStringLiteral("EstrazioneIniziale"), QString::number(App().EstrazioneIniziale)}}, errore);
}

bool CommutaAutoBackup()
{
    Stato &s = App();
    s.AutoBackup = !s.AutoBackup;
    return Riscrivi({{QStringLiteral("Backup"), s.AutoBackup ? QStringLiteral("1") : QStringLiteral("0")}});
}

} // namespace Impostazioni
