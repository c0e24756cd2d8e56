#include "archive/ServerArchivio.h"
#include "core/Stato.h"
#include <QDir>

namespace ServerArchivio {

QString fileImpostazioni()
{
    const QString relativo = QStringLiteral("Impostazioni/Velmora.ini");
    const QString cartella = App().cartellaProgramma;
    return QDir::toNativeSeparators(cartella.isEmpty() ? relativo : QDir(cartella).filePath(relativo));
}

QUrl indirizzo(const QString &valore, QString *messaggio)
{
    const QString testo = valore.trimmed();
    auto rifiuta = [messaggio](const QString &perche) {
        if (messaggio)
            *messaggio = perche;
        return QUrl();
    };
    // The address and the file stand on lines of their own, whole, whatever their length.
    const QString dove = QStringLiteral("alla voce %1 del file\n%2").arg(QLatin1String(Chiave), fileImpostazioni());
    const QString riavvio = QStringLiteral("\npoi riavviare il programma.");
    if (testo.isEmpty())
        return rifiuta(QStringLiteral("Il server degli aggiornamenti non è impostato.\n"
                                      "Indicarne l'indirizzo (http:// o https://) ")
                       + dove + riavvio);
    const QUrl url(testo, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https")) || url.host().isEmpty()
        || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return rifiuta(QStringLiteral("L'indirizzo del server degli aggiornamenti non è valido:\n") + testo
                       + QStringLiteral("\nIndicare un indirizzo http:// o https:// ") + dove + riavvio);
    if (messaggio)
        messaggio->clear();
    return url;
}

QUrl corrente(QString *messaggio) { return indirizzo(App().ServerArchivio, messaggio); }

QUrl file(const QUrl &server, const QString &relativo)
{
    QUrl u = server;
    QString percorso = u.path();
    while (percorso.endsWith(QLatin1Char('/')))
        percorso.chop(1);
    u.setPath(percorso + QLatin1Char('/') + relativo);
    return u;
}

QUrl versione(const QUrl &server) { return file(server, QLatin1String(FileVersione)); }

QUrl fileArchivio(const QUrl &server, const QString &nomeSulServer)
{
    return file(server, QLatin1String(CartellaArchivio) + QLatin1Char('/') + nomeSulServer);
}

namespace {
int s_attesaMs = 30000;
}

int attesaMs() { return s_attesaMs; }
void impostaAttesa(int ms) { s_attesaMs = ms; }

} // namespace ServerArchivio
