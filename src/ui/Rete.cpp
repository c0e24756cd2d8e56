#include "ui/Rete.h"
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
std::function<QString()> s_sonda;

QString sondaReale()
{
    const auto interfacce = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfacce) {
        if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : i.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                return a.toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}
}

QString IndirizzoLocale() { return s_sonda ? s_sonda() : sondaReale(); }
void impostaIndirizzoLocale(std::function<QString()> sonda) { s_sonda = std::move(sonda); }

namespace Http {

namespace {
// What the program takes from the network at a time while a body arrives.
constexpr qint64 BufferLettura = 256 * 1024;

// A failure to reach the server or to keep the connection (Qt's codes below 200 but its own verdicts on
// redirects), not an answer of the server.
bool connessione(QNetworkReply::NetworkError errore)
{
    return errore > QNetworkReply::NoError && errore < 200 && errore != QNetworkReply::TooManyRedirectsError
        && errore != QNetworkReply::InsecureRedirectError;
}
} // namespace

QString causaStato(int stato)
{
    QString t;
    switch (stato) {
    case 400: t = QStringLiteral("richiesta non valida"); break;
    case 401: t = QStringLiteral("il server chiede nome utente e password"); break;
    case 403: t = QStringLiteral("accesso negato dal server"); break;
    case 404: t = QStringLiteral("file non trovato sul server"); break;
    case 405: t = QStringLiteral("operazione non consentita dal server"); break;
    case 408: t = QStringLiteral("il server non ha ricevuto la richiesta in tempo"); break;
    case 410: t = QStringLiteral("file non più disponibile sul server"); break;
    case 429: t = QStringLiteral("troppe richieste al server, riprovare più tardi"); break;
    case 500: t = QStringLiteral("errore interno del server"); break;
    case 501: t = QStringLiteral("operazione non supportata dal server"); break;
    case 502: t = QStringLiteral("il server ha ricevuto una risposta non valida da un altro server"); break;
    case 503: t = QStringLiteral("servizio non disponibile, riprovare più tardi"); break;
    case 504: t = QStringLiteral("un altro server non ha risposto in tempo"); break;
    default:
        if (stato >= 300 && stato < 400)
            t = QStringLiteral("il server rimanda a un altro indirizzo");
        else if (stato >= 400 && stato < 500)
            t = QStringLiteral("richiesta rifiutata dal server");
        else if (stato >= 500 && stato < 600)
            t = QStringLiteral("errore del server");
        else
            t = QStringLiteral("risposta del server non valida");
    }
    return t + QStringLiteral(" (stato HTTP %1)").arg(stato);
}

QString causa(QNetworkReply::NetworkError errore, int stato)
{
    using E = QNetworkReply;
    // A status of the server's own says more than Qt's class of it, but for redirects it did follow and
    // for a connection that failed after one (the status is then the redirect's).
    if (stato >= 300 && errore != E::TooManyRedirectsError && errore != E::InsecureRedirectError && !connessione(errore))
        return causaStato(stato);
    switch (errore) {
    case E::NoError: return QStringLiteral("nessun errore");
    case E::ConnectionRefusedError: return QStringLiteral("il server ha rifiutato la connessione");
    case E::RemoteHostClosedError: return QStringLiteral("il server ha chiuso la connessione");
    case E::HostNotFoundError: return QStringLiteral("server non trovato (nome inesistente o rete non disponibile)");
    case E::TimeoutError: return QStringLiteral("il server non ha risposto in tempo");
    case E::OperationCanceledError: return QStringLiteral("operazione annullata");
    case E::SslHandshakeFailedError:
        return QStringLiteral("connessione sicura non riuscita (certificato del server non valido)");
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError: return QStringLiteral("rete non disponibile");
    case E::BackgroundRequestNotAllowedError: return QStringLiteral("richiesta non consentita dal sistema");
    case E::TooManyRedirectsError: return QStringLiteral("troppi reindirizzamenti");
    case E::InsecureRedirectError: return QStringLiteral("reindirizzamento verso un indirizzo non sicuro");
    case E::ProxyConnectionRefusedError: return QStringLiteral("il proxy ha rifiutato la connessione");
    case E::ProxyConnectionClosedError: return QStringLiteral("il proxy ha chiuso la connessione");
    case E::ProxyNotFoundError: return QStringLiteral("proxy non trovato");
    case E::ProxyTimeoutError: return QStringLiteral("il proxy non ha risposto in tempo");
    case E::ProxyAuthenticationRequiredError: return QStringLiteral("il proxy chiede nome utente e password");
    case E::UnknownProxyError: return QStringLiteral("errore del proxy");
    case E::ContentAccessDenied: return QStringLiteral("accesso negato dal server");
    case E::ContentOperationNotPermittedError: return QStringLiteral("operazione non consentita dal server");
    case E::ContentNotFoundError: return QStringLiteral("file non trovato sul server");
    case E::AuthenticationRequiredError: return QStringLiteral("il server chiede nome utente e password");
    case E::ContentReSendError: return QStringLiteral("la richiesta non si può ripetere");
    case E::ContentConflictError: return QStringLiteral("conflitto con lo stato del file sul server");
    case E::ContentGoneError: return QStringLiteral("file non più disponibile sul server");
    case E::UnknownContentError: return QStringLiteral("risposta del server non valida");
    case E::ProtocolUnknownError: return QStringLiteral("protocollo non supportato");
    case E::ProtocolInvalidOperationError: return QStringLiteral("operazione non valida per il protocollo");
    case E::ProtocolFailure: return QStringLiteral("risposta del server non conforme al protocollo");
    case E::InternalServerError: return QStringLiteral("errore interno del server");
    case E::OperationNotImplementedError: return QStringLiteral("operazione non supportata dal server");
    case E::ServiceUnavailableError: return QStringLiteral("servizio non disponibile, riprovare più tardi");
    case E::UnknownServerError: return QStringLiteral("errore del server");
    case E::UnknownNetworkError: break;
    }
    return QStringLiteral("errore di rete");
}

Risposta scarica(const QUrl &indirizzo, int attesaMs, qint64 massimo, const std::function<bool()> &interrotto)
{
    Risposta r;
    const QString schema = indirizzo.scheme().toLower();
    if (!indirizzo.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https"))
        || indirizzo.host().isEmpty()) {
        r.errore = QStringLiteral("indirizzo non valido");
        return r;
    }
    QNetworkAccessManager rete;
    QNetworkRequest richiesta(indirizzo);
    richiesta.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    richiesta.setTransferTimeout(attesaMs);
    QNetworkReply *risposta = rete.get(richiesta);
    // The body is taken as it arrives and the transfer ends at the first byte beyond `massimo`: an endless
    // or lying server never makes the program hold more. The small read buffer makes the network thread
    // wait for us instead of piling up what it receives.
    risposta->setReadBufferSize(BufferLettura);
    QEventLoop ciclo;
    bool troppo = false;
    QByteArray corpo;
    auto oltre = [&](qint64 quanti) {
        if (quanti <= massimo || troppo)
            return false;
        troppo = true;
        corpo.clear();
        risposta->abort();
        return true;
    };
    auto leggi = [&] {
        while (!troppo && risposta->bytesAvailable() > 0) {
            const QByteArray parte = risposta->read(qMin<qint64>(risposta->bytesAvailable(), BufferLettura));
            if (parte.isEmpty() || oltre(corpo.size() + parte.size()))
                return;
            // Grown by doubling as usual, but never past the limit.
            if (corpo.size() + parte.size() > corpo.capacity())
                corpo.reserve(qMin(massimo, qMax(2 * corpo.capacity(), corpo.size() + parte.size())));
            corpo += parte;
        }
    };
    QObject::connect(risposta, &QNetworkReply::readyRead, &ciclo, leggi);
    // A size announced beyond the limit ends the transfer before its body comes.
    QObject::connect(risposta, &QNetworkReply::metaDataChanged, &ciclo, [&] {
        const QVariant lunghezza = risposta->header(QNetworkRequest::ContentLengthHeader);
        const int stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (lunghezza.isValid() && (stato < 300 || stato >= 400))
            oltre(lunghezza.toLongLong());
    });
    QObject::connect(risposta, &QNetworkReply::downloadProgress, &ciclo, [&](qint64 ricevuti, qint64 totale) {
        if (!oltre(totale))
            oltre(ricevuti);
    });
    // Where the server sent us; a failure after it belongs to that address.
    QUrl rimando;
    QObject::connect(risposta, &QNetworkReply::redirected, &ciclo, [&](const QUrl &url) { rimando = url; });
    QObject::connect(risposta, &QNetworkReply::finished, &ciclo, &QEventLoop::quit);
    QTimer scadenza;
    scadenza.setSingleShot(true);
    QObject::connect(&scadenza, &QTimer::timeout, risposta, &QNetworkReply::abort);
    scadenza.start(attesaMs + 1000);
    // The stop request is a flag of the caller's: looked at often enough to end the wait at once.
    bool fermata = false;
    QTimer controllo;
    if (interrotto) {
        QObject::connect(&controllo, &QTimer::timeout, risposta, [&] {
            if (!fermata && interrotto()) {
                fermata = true;
                risposta->abort();
            }
        });
        controllo.start(10);
    }
    if (interrotto && interrotto()) {
        fermata = true;
        risposta->abort();
    }
    if (!risposta->isFinished())
        ciclo.exec();
    leggi();
    r.stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (fermata) {
        r.interrotta = true;
        r.errore = QStringLiteral("interrotto dall'utente");
    } else if (troppo) {
        r.errore = QStringLiteral("risposta troppo grande");
    } else if (risposta->error() == QNetworkReply::OperationCanceledError) {
        // Nobody stopped it: the transfer time-out (or the deadline above) ended it.
        const int secondi = qMax(1, (attesaMs + 999) / 1000);
        r.errore = secondi == 1 ? QStringLiteral("il server non ha risposto entro 1 secondo")
                                : QStringLiteral("il server non ha risposto entro %1 secondi").arg(secondi);
    } else if (risposta->error() != QNetworkReply::NoError) {
        r.errore = causa(risposta->error(), r.stato);
        if (!rimando.isEmpty() && connessione(risposta->error()))
            r.errore = QStringLiteral("il server rimanda a %1, che non si raggiunge: %2")
                           .arg(rimando.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment),
                                r.errore);
    } else if (r.stato < 200 || r.stato > 299) {
        r.errore = causaStato(r.stato);
    } else {
        r.corpo = corpo;
        r.ok = true;
    }
    delete risposta;
    return r;
}

} // namespace Http
