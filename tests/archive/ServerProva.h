#pragma once
// A small HTTP server on 127.0.0.1 for the tests: each path answers with a fixed status and body
// (or never answers), and every request is counted.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

class ServerProva : public QObject
{
public:
    struct Pagina
    {
        int stato = 200;
        QByteArray corpo;
        qint64 dichiarata = -1; // Content-Length announced when not the body's size (a cut transfer)
        bool muta = false;      // the request is read and never answered
        QByteArray luogo;       // a Location header (a redirect)
        bool infinita = false;  // after the headers the body never ends (its Content-Length, when announced, lies)
        bool aPezzi = false;    // an endless body sent in chunks
    };
    QHash<QByteArray, Pagina> pagine; // by path; any other path gives 404
    int richieste = 0;
    int inAttesa = 0; // requests held unanswered

    ServerProva()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { rispondi(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // Serves every file under `cartella` at its path relative to it, as a static web server does.
    void servi(const QString &cartella)
    {
        QDirIterator it(cartella, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                pagine['/' + QDir(cartella).relativeFilePath(f.fileName()).toUtf8()] = {200, f.readAll()};
        }
    }
    // A port of 127.0.0.1 where nothing listens: a connection to it is refused.
    static quint16 portaChiusa()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }
    QString indirizzo(const char *percorso) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(percorso));
    }

private:
    void rispondi(QTcpSocket *s)
    {
        m_letto[s] += s->readAll();
        const QByteArray &r = m_letto[s];
        if (!r.contains("\r\n\r\n"))
            return;
        ++richieste;
        const QByteArray percorso = r.split(' ').value(1);
        const Pagina p = pagine.value(percorso, Pagina{404, "not found"});
        if (p.muta) {
            ++inAttesa;
            return;
        }
        if (p.infinita) {
            infinita(s, p);
            return;
        }
        QByteArray risposta = "HTTP/1.1 " + QByteArray::number(p.stato) + " X\r\nContent-Type: text/plain\r\n"
                              + (p.luogo.isEmpty() ? QByteArray() : "Location: " + p.luogo + "\r\n") +
                              "Content-Length: " + QByteArray::number(p.dichiarata >= 0 ? p.dichiarata : p.corpo.size()) + "\r\nConnection: close\r\n\r\n" + p.corpo;
        m_letto.remove(s);
        s->write(risposta);
        s->disconnectFromHost();
    }
    // Bytes for ever, a block at a time as the socket takes them, until the client goes.
    void infinita(QTcpSocket *s, const Pagina &p)
    {
        m_letto.remove(s);
        QByteArray testa = "HTTP/1.1 " + QByteArray::number(p.stato) + " X\r\n";
        if (p.dichiarata >= 0)
            testa += "Content-Length: " + QByteArray::number(p.dichiarata) + "\r\n";
        else if (p.aPezzi)
            testa += "Transfer-Encoding: chunked\r\n";
        s->write(testa + "Connection: close\r\n\r\n");
        const QByteArray dati(64 * 1024, 'x');
        const QByteArray blocco = p.aPezzi ? QByteArray::number(dati.size(), 16) + "\r\n" + dati + "\r\n" : dati;
        auto altro = [s, blocco] {
            while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 4 * blocco.size())
                s->write(blocco);
        };
        connect(s, &QTcpSocket::bytesWritten, s, altro);
        altro();
    }
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_letto;
};
