#include "tables/FormazioniFile.h"
#include "core/Cp1252.h"
#include "core/FileSicuro.h"
#include "core/Stato.h"
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <functional>

QStringList RecordFormazione::serie() const
{
    QStringList out;
    for (const QString &s : ElencoSerie)
        if (!s.isEmpty())
            out.append(s);
    return out;
}

int RecordFormazione::caratteri() const
{
    int n = int(Nome.size());
    for (const QString &s : ElencoSerie)
        n += int(s.size());
    return n;
}

namespace FormazioniFile {

QString percorso() { return App().percorso(QStringLiteral("Impostazioni/Formazioni")); }
QString percorsoTemporaneo() { return App().percorso(QStringLiteral("Impostazioni/Formazioni2")); }
QString percorsoTemporaneoDi(const QString &file) { return file + QLatin1Char('2'); }

QString messaggio(Esito e)
{
    switch (e) {
    case Esito::Danneggiato:
        return QStringLiteral("Il file delle formazioni è mancante oppure è stato danneggiato");
    case Esito::ErroreSalvataggio:
    case Esito::NonTrovata:
        return QStringLiteral("Errore nel salvataggio dei dati");
    case Esito::Doppione:
        return QStringLiteral("Attenzione: Il nominativo inserito\nè gia presente in Archivio");
    case Esito::Ok:
        break;
    }
    return {};
}

QString messaggio(Esito e, const QString &perche)
{
    const QString m = messaggio(e);
    return perche.isEmpty() || m.isEmpty() ? m : m + QLatin1Char('\n') + perche;
}

QString oltreIlLimite(const RecordFormazione &r)
{
    const int caratteri = r.caratteri();
    return QStringLiteral("Una tabella contiene al massimo %1 caratteri tra nome e serie (una serie di 20 numeri "
                          "di due cifre ne occupa 60): questa ne conterebbe %2, %3 oltre il limite.")
        .arg(RecordFormazione::CaratteriMassimi)
        .arg(caratteri)
        .arg(caratteri - RecordFormazione::CaratteriMassimi);
}

static QString oltreLeSerie(qsizetype serie)
{
    return QStringLiteral("Una tabella contiene al massimo %1 serie: questa ne conterebbe %2, %3 oltre il limite.")
        .arg(RecordFormazione::Posti)
        .arg(serie)
        .arg(serie - RecordFormazione::Posti);
}

// The reason, for a caller that wants it.
static Esito fallita(QString *perche, const QString &testo)
{
    if (perche)
        *perche = testo;
    return Esito::ErroreSalvataggio;
}

bool codifica(const RecordFormazione &r, QByteArray &out)
{
    if (r.ElencoSerie.size() != RecordFormazione::Posti || r.caratteri() > RecordFormazione::CaratteriMassimi)
        return false;
    QByteArray b(RecordFormazione::Dimensione, '\0');
    int pos = 0;
    auto scrivi = [&](const QString &t) {
        const QByteArray c = Cp1252::codifica(t); // one byte per character
        qToLittleEndian<quint16>(quint16(c.size()), b.data() + pos);
        pos += 2;
        memcpy(b.data() + pos, c.constData(), size_t(c.size()));
        pos += int(c.size());
    };
    scrivi(r.Nome);
    for (const QString &s : r.ElencoSerie)
        scrivi(s);
    out = b;
    return true;
}

// Reads the next text at `pos`; false when its length field or characters run past the record.
static bool leggiTesto(const char *byte, int &pos, QString &t)
{
    if (pos + 2 > RecordFormazione::Dimensione)
        return false;
    const int l = qFromLittleEndian<quint16>(byte + pos);
    pos += 2;
    if (l > RecordFormazione::Dimensione - pos)
        return false;
    t = Cp1252::decodifica(byte + pos, l);
    pos += l;
    return true;
}

bool decodificaNome(const char *byte, QString &nome)
{
    int pos = 0;
    return leggiTesto(byte, pos, nome);
}

bool decodifica(const char *byte, RecordFormazione &out)
{
    RecordFormazione r;
    int pos = 0;
    if (!leggiTesto(byte, pos, r.Nome))
        return false;
    for (QString &s : r.ElencoSerie)
        if (!leggiTesto(byte, pos, s))
            return false;
    out = r;
    return true;
}

QString testoSerie(const QVector<int> &numeri)
{
    QString s;
    for (int n : numeri)
        s += QLatin1Char(' ') + QString::number(n);
    return s;
}

QVector<int> numeriSerie(const QString &testo)
{
    QVector<int> out;
    const QStringList parti = testo.mid(1).split(QLatin1Char(' '));
    for (const QString &p : parti) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (ok)
            out.append(n);
    }
    return out;
}

// A pipe, a device or a link in place of the file is refused, never waited on.
static QByteArray leggiFile(const QString &file, bool *ok = nullptr, QString *errore = nullptr)
{
    QByteArray dati;
    const QString e = FileSicuro::leggi(file, dati, FileSicuro::Massimo::Formazioni);
    if (ok)
        *ok = e.isEmpty();
    if (errore)
        *errore = e;
    return dati;
}

static int numeroRecord(const QByteArray &dati) { return int(dati.size() / RecordFormazione::Dimensione); }
static const char *record(const QByteArray &dati, int i) { return dati.constData() + qsizetype(i) * RecordFormazione::Dimensione; }

Elenco CaricaFormazioni(const QString &file)
{
    Elenco e;
    if (!FileSicuro::esiste(file)) {
        if (const QString errore = FileSicuro::creaVuoto(file); !errore.isEmpty()) {
            e.esito = Esito::Danneggiato;
            e.perche = errore;
        }
        return e;
    }
    bool ok = false;
    const QByteArray dati = leggiFile(file, &ok, &e.perche);
    if (!ok) {
        e.esito = Esito::Danneggiato;
        return e;
    }
    // Every record read is read whole, the one with the empty name that ends the list included.
    for (int i = 0; i < numeroRecord(dati); ++i) {
        RecordFormazione r;
        if (!decodifica(record(dati, i), r)) {
            e.esito = Esito::Danneggiato;
            e.nomi.clear();
            return e;
        }
        if (r.Nome.isEmpty())
            break;
        e.nomi.append(r.Nome);
    }
    return e;
}

QStringList CaricaSerieF(const QString &file, const QString &nome)
{
    QStringList out;
    const QByteArray dati = leggiFile(file);
    for (int i = 0; i < numeroRecord(dati); ++i) {
        RecordFormazione r;
        if (decodifica(record(dati, i), r) && r.Nome == nome)
            out += r.serie();
    }
    return out;
}

bool NomeTabellaPresente(const QString &file, const QString &nome, const QString &nomeAttuale)
{
    const QByteArray dati = leggiFile(file);
    // Compared as the file would hold it: characters the code page lacks are stored as "?".
    const QString cercato = Cp1252::decodifica(Cp1252::codifica(nome)).toUpper();
    for (int i = 0; i < numeroRecord(dati); ++i) {
        QString n;
        if (!decodificaNome(record(dati, i), n))
            continue;
        if (!nomeAttuale.isEmpty() && n == nomeAttuale)
            continue;
        if (n.toUpper() == cercato)
            return true;
    }
    return false;
}

Esito SalvaFormazione(const QString &file, const QString &nome, const QStringList &serie, QString *perche)
{
    if (nome.isEmpty())
        return Esito::ErroreSalvataggio;
    if (serie.size() > RecordFormazione::Posti)
        return fallita(perche, oltreLeSerie(serie.size()));
    RecordFormazione r;
    r.Nome = nome;
    for (int i = 0; i < serie.size(); ++i)
        r.ElencoSerie[i] = serie[i];
    QByteArray b;
    if (!codifica(r, b))
        return fallita(perche, oltreIlLimite(r));
    // Over the first record with an empty name; after a damaged record, past the end of the file, so
    // that no stored table is overwritten.
    bool letto = false;
    QString errore;
    const QByteArray dati = leggiFile(file, &letto, &errore);
    if (!letto && FileSicuro::esiste(file))
        return fallita(perche, errore);
    const int totale = numeroRecord(dati);
    int dove = totale;
    for (int i = 0; i < totale; ++i) {
        RecordFormazione r;
        if (!decodifica(record(dati, i), r))
            break;
        if (r.Nome.isEmpty()) {
            dove = i;
            break;
        }
    }
    if (NomeTabellaPresente(file, nome))
        return Esito::Doppione;
    // The whole file is rewritten with the new record in its place, so that a failed write leaves it as it was.
    QByteArray nuovo = dati.left(qsizetype(dove) * RecordFormazione::Dimensione) + b;
    if (dove < totale)
        nuovo += dati.mid(qsizetype(dove + 1) * RecordFormazione::Dimensione);
    errore = FileSicuro::scrivi(file, nuovo, percorsoTemporaneoDi(file));
    return errore.isEmpty() ? Esito::Ok : fallita(perche, errore);
}

// The rewrite: every record with the name exactly is changed by `cambia` (false: the rewrite fails,
// `cambia` having told why), or dropped when `cambia` is empty; every other record is copied byte for
// byte.
static Esito Riscrivi(const QString &file, const QString &temporaneo, const QString &nome, QString *perche,
                      const std::function<bool(RecordFormazione &)> &cambia)
{
    bool ok = false;
    QString errore;
    const QByteArray dati = leggiFile(file, &ok, &errore);
    if (!ok)
        return fallita(perche, errore);
    QByteArray nuovo;
    nuovo.reserve(dati.size());
    for (int i = 0; i < numeroRecord(dati); ++i) {
        const char *b = record(dati, i);
        QString n;
        if (!decodificaNome(b, n) || n != nome) {
            nuovo.append(b, RecordFormazione::Dimensione);
            continue;
        }
        if (!cambia)
            continue;
        RecordFormazione r;
        QByteArray out;
        if (!decodifica(b, r))
            return fallita(perche, messaggio(Esito::Danneggiato));
        if (!cambia(r))
            return Esito::ErroreSalvataggio;
        if (!codifica(r, out))
            return fallita(perche, oltreIlLimite(r));
        nuovo.append(out);
    }
    // A stale copy never mixes into the result: the primitive starts the temporary file afresh.
    errore = FileSicuro::scrivi(file, nuovo, temporaneo);
    return errore.isEmpty() ? Esito::Ok : fallita(perche, errore);
}

Esito RinominaFormazione(const QString &file, const QString &temporaneo, const QString &nome, const QString &nuovoNome,
                         QString *perche)
{
    if (nuovoNome.isEmpty())
        return Esito::ErroreSalvataggio;
    if (NomeTabellaPresente(file, nuovoNome, nome))
        return Esito::Doppione;
    return Riscrivi(file, temporaneo, nome, perche, [&](RecordFormazione &r) {
        r.Nome = nuovoNome;
        return true;
    });
}

Esito AggiungiSerieInFormazione(const QString &file, const QString &temporaneo, const QString &nome, const QString &testo,
                                QString *perche)
{
    if (testo.isEmpty())
        return Esito::ErroreSalvataggio;
    return Riscrivi(file, temporaneo, nome, perche, [&](RecordFormazione &r) {
        for (QString &s : r.ElencoSerie)
            if (s.isEmpty()) {
                s = testo;
                return true;
            }
        fallita(perche, oltreLeSerie(RecordFormazione::Posti + 1)); // all 300 places in use
        return false;
    });
}

Esito EliminaSerie(const QString &file, const QString &temporaneo, const QString &nome, int k, QString *perche)
{
    if (k < 1 || k > CaricaSerieF(file, nome).size())
        return Esito::NonTrovata;
    int visti = 0;
    bool tolta = false;
    const Esito e = Riscrivi(file, temporaneo, nome, perche, [&](RecordFormazione &r) {
        QStringList proprie = r.serie();
        if (!tolta && k - visti <= proprie.size()) {
            proprie.removeAt(k - visti - 1);
            tolta = true;
        } else if (!tolta) {
            visti += int(proprie.size());
        }
        r.ElencoSerie = QVector<QString>(RecordFormazione::Posti);
        for (int i = 0; i < proprie.size(); ++i)
            r.ElencoSerie[i] = proprie[i];
        return true;
    });
    return e;
}

Esito EliminaFormazione(const QString &file, const QString &temporaneo, const QString &nome, QString *perche)
{
    return Riscrivi(file, temporaneo, nome, perche, {});
}

} // namespace FormazioniFile
