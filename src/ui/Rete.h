#pragma once
// The network seam: the machine's local address and the retrieval of a page. The program uses the
// real ones (QNetworkInterface, QNetworkAccessManager); tests replace the address probe and serve
// pages from a server of their own on 127.0.0.1.
#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <QUrl>
#include <functional>

// The machine's local network address as dotted text: the first IPv4 address of an interface that is
// up and not the loopback, or "127.0.0.1" when there is none.
QString IndirizzoLocale();
// Replaces the probe (tests); an empty function puts the real one back.
void impostaIndirizzoLocale(std::function<QString()> sonda);

namespace Http {

struct Risposta
{
    bool ok = false;       // no error and a 2xx status
    int stato = 0;         // the HTTP status, 0 when none came
    QByteArray corpo;      // the body, only when ok
    QString errore;        // why it failed, in Italian (see causa)
    bool interrotta = false; // stopped on request: not a failure to report
};

// Retrieval of an http or https address. The caller waits for the result while the event loop runs
// on (windows repaint, a stop button can be pressed); `interrotto` is asked every few milliseconds
// and, once true, ends the retrieval at once. Any other scheme, a time-out, a network error, a
// non-2xx status or a body above `massimo` bytes is a failure; the body is taken as it arrives and the
// transfer ends at the first byte beyond `massimo` (or at a size announced beyond it), so memory never
// holds much more than `massimo`.
// Why a retrieval failed, in Italian and in lower case: the network error, or the HTTP status when the
// server answered with one ("file non trovato sul server (stato HTTP 404)"). Every text the user
// reads about a network failure comes from here.
QString causa(QNetworkReply::NetworkError errore, int stato = 0);
QString causaStato(int stato);

Risposta scarica(const QUrl &indirizzo, int attesaMs = 30000, qint64 massimo = 16 * 1024 * 1024,
                 const std::function<bool()> &interrotto = {});

} // namespace Http
