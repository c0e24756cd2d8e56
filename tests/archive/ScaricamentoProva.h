#pragma once
// The download's tests: a program folder with a small archive and the archive window open, a test server
// holding a longer one, the timers that wait for it.
#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "core/ControlloArchivio.h"
#include "ServerProva.h"
#include "ProgrammiEsterni.h"
#include "archive/Archivio.h"
#include "archive/Backup.h"
#include "archive/BackupLogica.h"
#include "archive/Pubblicazione.h"
#include "archive/Scaricamento.h"
#include "archive/ServerArchivio.h"
#include "core/Conferma.h"
#include "core/Intervallo.h"
#include "core/Loading.h"
#include "core/ModificaArchivio.h"
#include "core/RipresaArchivio.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "ui/Rete.h"
#include "ui/Shell.h"
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>

Q_DECLARE_METATYPE(ServerProva::Pagina)

inline const QString Titolo = QStringLiteral("Error in Aggiornamento da Internet!");
inline const QString Errore = QStringLiteral("Errore durante il tentativo dell'aggiornamento.\r\n"
                                             "Verificare connessione o contattare l'assistenza per il supporto,riavviare il programma");

// An archive of one draw every three days from 7 January 1871; the numbers depend on `seme`, the dates
// do not, so a longer archive continues a shorter one.
inline QVector<RecordEstrazione> archivio(int draws, int seme)
{
    QVector<RecordEstrazione> r;
    for (int i = 1; i <= draws; ++i) {
        QVector<int> n;
        for (int w = 0; w < 10; ++w)
            for (int p = 0; p < 5; ++p)
                n << (w * 7 + p * 11 + i + seme) % 90 + 1;
        const QDate d = QDate(1871, 1, 7).addDays(3 * (i - 1));
        r << estrazione(d.day(), d.month(), d.year(), n);
    }
    return r;
}

// The Nazionale records of the draws from 7440 on, each with its draw's date.
inline QVector<RecordNazionale> nazionale(const QVector<RecordEstrazione> &estrazioni)
{
    QVector<RecordNazionale> out;
    for (int i = PrimaEstrazioneNazionale; i <= estrazioni.size(); ++i) {
        RecordNazionale n;
        n.Giorno = estrazioni[i - 1].Giorno;
        n.Mese = estrazioni[i - 1].Mese;
        n.Anno = estrazioni[i - 1].Anno;
        n.NumeroEstrazione = qint16(i);
        for (int p = 0; p < 5; ++p)
            n.Numeri[p] = qint16((i + 13 * p) % 90 + 1);
        out << n;
    }
    return out;
}

inline constexpr int Locali = 7445, DelServer = 7450;

// Every file of a folder with its bytes.
inline QMap<QString, QByteArray> contenuto(const QString &cartella)
{
    QMap<QString, QByteArray> m;
    const QDir d(cartella);
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(d.filePath(f));
        file.open(QIODevice::ReadOnly);
        m.insert(f, file.readAll());
    }
    return m;
}

// Writes the key ServerArchivio of a test folder's settings file.
inline void impostaServer(const CartellaProva &c, const QString &indirizzo)
{
    QByteArray ini = c.leggi(QStringLiteral("Impostazioni/Velmora.ini"));
    const qsizetype i = ini.indexOf("ServerArchivio=");
    QVERIFY(i >= 0);
    ini.replace(i, ini.indexOf("\r\n", i) - i, "ServerArchivio=" + indirizzo.toLatin1());
    c.scrivi(QStringLiteral("Impostazioni/Velmora.ini"), ini);
}

// Counts the paintings of a window.
struct ContaDipinti : QObject
{
    int n = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++n;
        return false;
    }
};

// The program's time-outs wait for the test's server: until the server holds the request, the timers
// of at least `soglia` ms have their ticks held back (a timer whose tick is held stays armed and ticks
// again a period later). A loaded machine may leave the wait's first 300 ms without a turn for the
// server; the time-out then still ends a wait that the server holds.
class ScadenzaDopoLaRichiesta : public QObject
{
public:
    ScadenzaDopoLaRichiesta(const ServerProva &server, int soglia) : m_server(server), m_soglia(soglia)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ScadenzaDopoLaRichiesta() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Timer || m_server.inAttesa > 0)
            return false;
        const auto *t = qobject_cast<QTimer *>(o);
        return t && t->interval() >= m_soglia;
    }

private:
    const ServerProva &m_server;
    int m_soglia;
};

struct Finestra
{
    CartellaProva c{CartellaProva::ArchivioVuoto};
    std::unique_ptr<MDIForm1> principale;
    ServerProva server;
    Archivio *a = nullptr;
    QByteArray nuovoLotto = byteRecord(archivio(DelServer, 5));
    QByteArray nuovoNaz = byteRecord(nazionale(archivio(DelServer, 5)));

    // `prima`: what the folder is changed into before the program starts on it.
    explicit Finestra(const std::function<void(const CartellaProva &)> &prima = {})
    {
        if (Conferma *k = Conferma::corrente())
            k->close();
        const QVector<RecordEstrazione> locale = archivio(Locali, 0);
        c.scriviArchivio(locale, nazionale(locale));
        c.scrivi(QStringLiteral("Archivio/Super.txt"), "vecchio");
        if (prima)
            prima(c);
        principale = std::make_unique<MDIForm1>(c.cartella());
        principale->impostaAnimazione(false);
        principale->show();
        App().ServerArchivio = server.indirizzo("");
        impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
        server.pagine["/download/backup.txt"] = {200, "12,3,2024,\"http://esempio.it/a,b.zip\""};
        server.pagine["/Download/Archivio/Lotto.txt"] = {200, nuovoLotto};
        server.pagine["/Download/Archivio/Nazionale.txt"] = {200, nuovoNaz};
        server.pagine["/Download/Archivio/Super.txt"] = {200, "nuovo"};
        a = qobject_cast<Archivio *>(Finestre().mostra(QStringLiteral("Archivio")));
    }
    ~Finestra()
    {
        impostaIndirizzoLocale({});
        principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString cartellaArchivio() const { return c.percorso(QStringLiteral("Archivio")); }
    void premi() const { QTest::mouseClick(a->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton); }
};

