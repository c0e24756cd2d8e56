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
    // A byte-order mark some editors put first is no part of the first line (nor of its key).
    qsizetype inizio = dati.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype n = dati.size();
    for (qsizetype i = inizio; i < n; ++i) {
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
    return riga.size() > chiave.size() && riga.at(chiave.size()) == QLatin1Char('=')
        && riga.startsWith(chiave, Qt::CaseSensitive);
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

// Why a file read whole cannot serve as the settings file: it holds none of the lines the writers rewrite.
QString senzaChiavi(const QString &percorso)
{
    return QStringLiteral("il file %1 non contiene nessuna delle impostazioni del programma").arg(QFileInfo(percorso).fileName());
}

// A settings file that lacks some of the lines the writers rewrite: the file keeps every line it has, and
// the lines of the missing keys come in with their default values (before "[Web]", at the end without
// it). A copy of the file as it was is kept first, as Velmora.ini.danneggiato (.1, .2, ...); the new
// file replaces the old one in one step. Returns the lines read, with those added; `detto` tells the user.
QStringList completaChiavi(const QString &percorso, const QStringList &righe, const QStringList &mancanti,
                           const QStringList &predefinite, QString &detto)
{
    QStringList aggiunte;
    for (const QString &c : mancanti)
        for (const QString &r : predefinite)
            if (rigaDellaChiave(r, c))
                aggiunte << r;
    QStringList nuove = righe;
    qsizetype dove = 0;
    while (dove < nuove.size() && !nuove.at(dove).startsWith(QLatin1String("[Web]")))
        ++dove;
    for (const QString &r : std::as_const(aggiunte))
        nuove.insert(dove++, r);

    const QString nome = QFileInfo(percorso).fileName();
    const bool una = mancanti.size() == 1;
    detto = QStringLiteral("Nel file delle impostazioni %1 %2: %3 (%4); le altre impostazioni sono rimaste com'erano.")
                .arg(nome,
                     una ? QStringLiteral("mancava la riga ") + mancanti.first()
                         : QStringLiteral("mancavano le righe ") + mancanti.join(QStringLiteral(", ")),
                     una ? QStringLiteral("vale il valore predefinito") : QStringLiteral("valgono i valori predefiniti"),
                     aggiunte.join(QStringLiteral(", ")));
    // A line that begins with the key's name but lacks its "=" is the likely cause.
    if (std::any_of(righe.cbegin(), righe.cend(), [&mancanti](const QString &r) {
            return std::any_of(mancanti.cbegin(), mancanti.cend(), [&r](const QString &c) { return r.startsWith(c); });
        }))
        detto += QStringLiteral("\nUna riga vale per la sua impostazione solo con il segno \"=\" subito dopo il nome.");
    const QString cartella = QFileInfo(percorso).absolutePath();
    const QString daParte = FileSicuro::cartellaVera(cartella) ? FileSicuro::nomeDaParte(percorso) : QString();
    QString e = daParte.isEmpty() ? QStringLiteral("nessun nome libero per la copia") : QString();
    if (e.isEmpty())
        e = FileSicuro::copia(percorso, daParte, FileSicuro::Massimo::Impostazioni);
    if (!e.isEmpty()) {
        detto += QStringLiteral("\nLe righe mancanti non sono state aggiunte al file, perché non è stato possibile "
                                "conservarne prima una copia (%1).")
                     .arg(e);
        return nuove;
    }
    if (!scriviCompleto(percorso, temporaneoIn(QFileInfo(cartella).absolutePath()), nuove, &e)) {
        FileSicuro::rimuovi(daParte);
        detto += QStringLiteral("\nLe righe mancanti non sono state aggiunte al file, che è rimasto com'era (%1).").arg(e);
        return nuove;
    }
    detto += QStringLiteral("\nLe righe mancanti sono state aggiunte al file; il file com'era prima è conservato come %1.")
                 .arg(QFileInfo(daParte).fileName());
    return nuove;
}

} // namespace

QString nonSalvabile(const QString &percorso, const QStringList &mancanti)
{
    return QStringLiteral("Impossibile salvare %1: %2, e il programma non aggiunge righe al file mentre lavora. Al prossimo "
                          "avvio il programma ne conserverà una copia e lo completerà con le righe mancanti, con i valori "
                          "predefiniti")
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
        if (const QStringList mancanti = chiaviMancanti(righe, chiaviScritte()); !mancanti.isEmpty()) {
            // Some settings there: they stay, and only the missing ones take their defaults.
            if (mancanti.size() < chiaviScritte().size()) {
                QString detto;
                const QStringList complete = completaChiavi(percorso, righe, mancanti, predefinite, detto);
                if (messaggio)
                    *messaggio = detto;
                return caricaRighe(s, complete);
            }
            errore = senzaChiavi(percorso);
        }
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
