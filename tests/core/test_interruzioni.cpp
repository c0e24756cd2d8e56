// Every rewrite of the program's files, interrupted at each of its writing system calls and failed at
// each of them as a full or read-only disk would fail it. The operation runs in its own process
// (operazione_prova) under strace: "-e inject=<call>:signal=KILL:when=N" kills it just before its N-th
// call, "error=..." fails that call. Then the start-up repair runs, as the next start would run it, and
// every file that the operation changes must hold its old or its new content: never a mix, never
// nothing. The archive folder and every backup folder change as a whole, every backup folder left can
// be restored, and nothing the run left behind outlives the repair. A failure must be reported and
// leave the old content; a success must leave the new one.
#include "archive/BackupLogica.h"
#include "CartellaProva.h"
#include "InterruzioniProva.h"
#include "ServerProva.h"
#include "core/ModificaArchivio.h"
#include "core/RipresaArchivio.h"
#include "core/Records.h"
#include "core/Stato.h"
#include "slips/ContabilitaFile.h"
#include "tables/FormazioniFile.h"
#include <QCryptographicHash>
#include <QDate>
#include <QDirIterator>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

struct Totali
{
    int uccisioni = 0, perdite = 0, guasti = 0, nonSegnalati = 0;
};
Totali s_totali;

// One run: the operation in a fresh copy of the program folder, under strace with one injection.
struct Corsa
{
    QString chiamata, errore; // errore empty: killed before the call
    int n = 0;
    QString cartella;
    QProcess *processo = nullptr;
};

} // namespace

class TestInterruzioni : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void operazione_data();
    void operazione();
    void discoInSolaLettura_data();
    void discoInSolaLettura();
    void cartellaInSolaLettura_data();
    void cartellaInSolaLettura();
    void cartellaCollegata_data();
    void cartellaCollegata();
    void cleanupTestCase();

private:
    QProcess *avvia(const QStringList &strace, const QString &operazione, const QString &cartella);
    // Runs every run, a few at a time; `fine` gets each run with its exit code (-1: killed) and output.
    void eseguiTutte(QList<Corsa> &corse, const QString &operazione,
                     const std::function<void(const Corsa &, int, const QString &)> &fine);
    QString nuovaCartella(const QString &operazione);
    // Runs the operation on `cartella` with `solaLettura` (the folder itself or one inside it) bind-mounted
    // read-only in a mount namespace of its own: the exit code (97: no such mount can be made here) and the
    // output.
    QPair<int, QString> inSolaLettura(const QString &operazione, const QString &cartella, const QString &solaLettura);
    // strace's "-P <path>" for every path the operation touches, and the mark of its start, in `cartella`.
    QStringList filtro(const QString &cartella) const;

    // In memory where the system offers it: the runs sync every file they write, and a disk would make
    // each sync a wait.
    QTemporaryDir m_radice{QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/interruzioni-XXXXXX")
                                                                               : QDir::tempPath() + QStringLiteral("/interruzioni-XXXXXX")};
    QString m_modello, m_strace, m_backupAutomatico;
    QString m_senzaTraccia; // why no run can be traced here (no permission to trace); empty when they can
    int m_cartelle = 0;
    QStringList m_percorsi; // relative to the program folder
    std::unique_ptr<ServerProva> m_server;
};

void TestInterruzioni::initTestCase()
{
    m_strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    QVERIFY2(!m_strace.isEmpty(), "strace is needed (scripts/deps.sh installs it)");
    {
        // A sandbox that forbids tracing (no ptrace) cannot run the traced cases at all; they say so instead
        // of failing for a reason that has nothing to do with the program.
        QProcess prova;
        prova.start(m_strace, {QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")});
        QVERIFY2(prova.waitForFinished(30000), "strace did not end");
        const QByteArray errore = prova.readAllStandardError();
        if (prova.exitCode() != 0 && (errore.contains("ptrace") || errore.contains("Operation not permitted")))
            m_senzaTraccia = QStringLiteral("tracing is not permitted here: ") + QString::fromLocal8Bit(errore.trimmed());
        else
            QVERIFY2(prova.exitCode() == 0, errore.constData());
    }
    m_modello = m_radice.filePath(QStringLiteral("modello"));
    const QDir m(m_modello);
    const auto [lotto, naz] = archivioReale(7445);
    scriviFile(m.filePath("Archivio/Lotto.dat"), lotto);
    scriviFile(m.filePath("Archivio/Nazionale.dat"), naz);
    // The user's own beside the archive: a hidden file and a subfolder, which a restore or a download keeps.
    scriviFile(m.filePath("Archivio/.nota"), "mia");
    scriviFile(m.filePath("Archivio/Sotto/dato.txt"), "sotto");
    scriviFile(m.filePath("Impostazioni/Velmora.ini"), leggiFile(QStringLiteral(ZENTROVA_SOURCE_DIR "/data/Impostazioni/Velmora.ini")));
    QByteArray serie;
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 20; ++i) {
            char b[2];
            qToLittleEndian<qint16>(qint16(i < 5 ? r * 10 + i + 1 : 0), b);
            serie.append(b, 2);
        }
    scriviFile(m.filePath("Impostazioni/Serie"), serie);
    QByteArray tabelle;
    for (const char *nome : {"Prima", "Seconda", "Terza"}) {
        RecordFormazione r;
        r.Nome = QLatin1String(nome);
        r.ElencoSerie[0] = QStringLiteral(" 1 2 3");
        QByteArray b;
        QVERIFY(FormazioniFile::codifica(r, b));
        tabelle += b;
    }
    scriviFile(m.filePath("Impostazioni/Formazioni"), tabelle);
    QByteArray conti;
    for (int g = 1; g <= 3; ++g) {
        RecordGiocata r;
        QVERIFY(ContabilitaFile::preparaVoce(QString::number(g), QStringLiteral("2"), QStringLiteral("2026"),
                                             QStringLiteral("2"), QString(), QStringLiteral("nota"), r)
                == ContabilitaFile::EsitoVoce::Valida);
        QByteArray b;
        QVERIFY(ContabilitaFile::codifica(r, b));
        conti += b;
    }
    scriviFile(m.filePath("Impostazioni/Contabilita"), conti);
    scriviFile(m.filePath("prova.ten"), "Sistema=11 numeri sistema Integrale\r\nLista=1 2 3 4 5 6 7 8 9 10 11 \r\n");
    // An automatic backup of the same last draw made before, which the next one replaces file by file.
    m_backupAutomatico = nomeBackup(lotto);
    const auto [lottoPrima, nazPrima] = archivioReale(7441);
    scriviFile(m.filePath("Backup/" + nomeBackup(lotto) + "/Archivio/Lotto.dat"), lottoPrima);
    scriviFile(m.filePath("Backup/" + nomeBackup(lotto) + "/Archivio/Nazionale.dat"), nazPrima);
    // A backup to restore, and the archive of the download server: each continues the archive.
    const auto [lottoRip, nazRip] = archivioReale(7447);
    scriviFile(m.filePath("Backup/1_1_2000_RIPRISTINO_BK/Archivio/Lotto.dat"), lottoRip);
    scriviFile(m.filePath("Backup/1_1_2000_RIPRISTINO_BK/Archivio/Nazionale.dat"), nazRip);
    const auto [lottoWeb, nazWeb] = archivioReale(7448);
    m_server = std::make_unique<ServerProva>();
    m_server->pagine["/Download/Archivio/Lotto.txt"] = {200, lottoWeb};
    m_server->pagine["/Download/Archivio/Nazionale.txt"] = {200, nazWeb};
}

// A copy of the program folder with what the operation reads and writes (the settings always).
QStringList TestInterruzioni::filtro(const QString &cartella) const
{
    QStringList p{QStringLiteral("-P"), QDir(cartella).filePath(QStringLiteral("MarcaInizio"))};
    for (const QString &r : m_percorsi)
        p << QStringLiteral("-P") << QDir::cleanPath(QDir(cartella).filePath(r));
    return p;
}

QString TestInterruzioni::nuovaCartella(const QString &operazione)
{
    QStringList parti{QStringLiteral("Impostazioni"), QStringLiteral("prova.ten")};
    static const QStringList suArchivio{"accoda", "modifica", "inserimento", "eliminazione", "ripristino", "backup", "crea-backup",
                                        "scaricamento", "ripristino-in-attesa", "scaricamento-in-attesa"};
    if (suArchivio.contains(operazione))
        parti << QStringLiteral("Archivio");
    if (operazione == QLatin1String("backup"))
        parti << QStringLiteral("Backup/") + m_backupAutomatico;
    if (operazione.startsWith(QLatin1String("ripristino")))
        parti << QStringLiteral("Backup/1_1_2000_RIPRISTINO_BK");
    const QString c = m_radice.filePath(QStringLiteral("c%1").arg(++m_cartelle));
    copiaAlbero(m_modello, c, parti);
    // A program folder always has its archive folder (a start without one says so).
    QDir(c).mkpath(QStringLiteral("Archivio"));
    QDir(c).mkpath(QStringLiteral("Backup"));
    // A new draw stored before, whose settings write failed: its start of the interval waits in the journal.
    if (operazione.endsWith(QLatin1String("-in-attesa"))) {
        const auto [lotto, naz] = archivioReale(7446);
        const QString e = ModificaArchivio::sostituisci(c + QStringLiteral("/Archivio/Lotto.dat"), lotto,
                                                        c + QStringLiteral("/Archivio/Nazionale.dat"), naz, nullptr, 101);
        if (!e.isEmpty() || !QFileInfo::exists(c + QStringLiteral("/Archivio.giornale")))
            qFatal("the journal could not be prepared: %s", qPrintable(e));
    }
    return c;
}

QProcess *TestInterruzioni::avvia(const QStringList &strace, const QString &operazione, const QString &cartella)
{
    auto *p = new QProcess(this);
    // In a sanitizer build the leak checker cannot work under a tracer: the runs are checked without it.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    const QString asan = ambiente.value(QStringLiteral("ASAN_OPTIONS"));
    ambiente.insert(QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
    p->setProcessEnvironment(ambiente);
    // Every thread is followed; -P keeps the counting and the injection to the program's files. (strace 6.1
    // injects nothing under -P with --seccomp-bpf.)
    p->start(m_strace, QStringList{QStringLiteral("-f")} + strace + QStringList{QStringLiteral(OPERAZIONE_PROVA), operazione, cartella, m_server->indirizzo("")});
    return p;
}

void TestInterruzioni::eseguiTutte(QList<Corsa> &corse, const QString &operazione,
                                   const std::function<void(const Corsa &, int, const QString &)> &fine)
{
    const int insieme = qBound(2, QThread::idealThreadCount(), 6);
    int prossima = 0, inCorso = 0;
    QEventLoop attesa;
    std::function<void()> avviaProssima = [&] {
        while (inCorso < insieme && prossima < corse.size()) {
            Corsa &c = corse[prossima++];
            c.cartella = nuovaCartella(operazione);
            const QString iniezione = c.errore.isEmpty()
                ? QStringLiteral("inject=%1:signal=KILL:when=%2").arg(c.chiamata).arg(c.n)
                : QStringLiteral("inject=%1:error=%2:when=%3").arg(c.chiamata, c.errore).arg(c.n);
            c.processo = avvia(QStringList{QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                           QStringLiteral("-e"), QStringLiteral("trace=") + c.chiamata, QStringLiteral("-e"), iniezione}
                                   + filtro(c.cartella),
                               operazione, c.cartella);
            ++inCorso;
            connect(c.processo, &QProcess::finished, this, [&, i = prossima - 1] {
                Corsa &fatta = corse[i];
                // strace passes on the traced program's end: killed by a signal, it dies of the same signal or
                // exits with 128 plus its number.
                const bool ucciso = fatta.processo->exitStatus() == QProcess::CrashExit || fatta.processo->exitCode() == 128 + 9;
                const int codice = ucciso ? -1 : fatta.processo->exitCode();
                fine(fatta, codice, QString::fromLocal8Bit(fatta.processo->readAllStandardOutput()).trimmed());
                fatta.processo->deleteLater();
                QDir(fatta.cartella).removeRecursively();
                --inCorso;
                avviaProssima();
                if (inCorso == 0)
                    attesa.quit();
            });
        }
    };
    avviaProssima();
    // The test's own event loop serves the download server meanwhile.
    if (inCorso > 0)
        attesa.exec();
}

void TestInterruzioni::operazione_data()
{
    QTest::addColumn<QString>("operazione");
    for (const char *o : {"impostazioni", "serie-accoda", "serie-elimina", "tabelle-nuova", "tabelle-rinomina",
                          "contabilita-nuova", "contabilita-elimina", "sistema", "accoda", "modifica", "inserimento",
                          "eliminazione", "ripristino", "backup", "crea-backup", "scaricamento", "ripristino-in-attesa",
                          "scaricamento-in-attesa"})
        QTest::newRow(o) << QString::fromLatin1(o);
}

void TestInterruzioni::operazione()
{
    QFETCH(QString, operazione);
    if (!m_senzaTraccia.isEmpty())
        QSKIP(qPrintable(m_senzaTraccia));
    const QString modello = nuovaCartella(operazione);
    const Istantanea vecchia = istantanea(modello);
    const QSet<QString> cartelleVecchie = cartelle(modello);
    // The old content as the next start settles it: a start waiting in the journal written into the settings.
    RipresaArchivio::riprendi(modello);
    const Istantanea sistemata = istantanea(modello);
    QDir(modello).removeRecursively();

    // The whole operation once, traced: which paths of the program folder it touches. Only calls on those
    // paths are counted, killed and failed (strace -P), so that nothing else (the library loader, the
    // event loop, a sanitizer's own checks) is hit.
    QStringList elenco;
    for (const auto &c : chiamate())
        elenco << c.first;
    const QString insieme = QStringLiteral("trace=access,creat,") + elenco.join(QLatin1Char(','));
    const QString traccia = m_radice.filePath(QStringLiteral("traccia"));
    auto tracciata = [&](const QStringList &argomenti, const QString &cartella) {
        std::unique_ptr<QProcess> p(avvia(QStringList{QStringLiteral("-qq"), QStringLiteral("-o"), traccia} + argomenti,
                                          operazione, cartella));
        QEventLoop attesa;
        connect(p.get(), &QProcess::finished, &attesa, &QEventLoop::quit);
        if (p->state() != QProcess::NotRunning)
            attesa.exec();
        // What went wrong, strace's own complaints (no permission to trace) included.
        if (p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0)
            return QString();
        return QString::fromLocal8Bit(p->readAllStandardOutput() + p->readAllStandardError()) + QStringLiteral(" (exit %1)").arg(p->exitCode());
    };
    const QString prima1 = nuovaCartella(operazione);
    const QString errore1 = tracciata({QStringLiteral("-y"), QStringLiteral("-e"), insieme}, prima1);
    QVERIFY2(errore1.isEmpty(), qPrintable(errore1));
    m_percorsi.clear();
    const QRegularExpression percorso(QStringLiteral("[\"<](") + QRegularExpression::escape(prima1) + QStringLiteral("[^\">]*)[\">]"));
    for (auto it = percorso.globalMatch(QString::fromLocal8Bit(leggiFile(traccia))); it.hasNext();)
        m_percorsi << QDir(prima1).relativeFilePath(it.next().captured(1));
    m_percorsi.removeDuplicates();
    QDir(prima1).removeRecursively();

    // Again, counting the calls on those paths before and after the start of the operation; its new content.
    const QString cartellaNuova = nuovaCartella(operazione);
    const QString errore2 = tracciata(QStringList{QStringLiteral("-e"), insieme} + filtro(cartellaNuova), cartellaNuova);
    QVERIFY2(errore2.isEmpty(), qPrintable(errore2));
    QVERIFY(RipresaArchivio::riprendi(cartellaNuova).isEmpty());
    const Istantanea nuova = istantanea(cartellaNuova);
    QVERIFY(nuova != vecchia);
    QStringList file = vecchia.keys() + nuova.keys();
    file.removeDuplicates();

    QMap<QString, int> prima, dopo;
    bool iniziata = false;
    static const QRegularExpression chiamata(QStringLiteral("^([a-z0-9_]+)\\((?:AT_FDCWD, )?\"([^\"]*)\""));
    static const QRegularExpression nomeChiamata(QStringLiteral("^([a-z0-9_]+)\\("));
    for (const QByteArray &riga : leggiFile(traccia).split('\n')) {
        // Each line after the number of its thread (strace -f).
        static const QRegularExpression numero(QStringLiteral("^\\d+\\s+"));
        const QString r = QString::fromLocal8Bit(riga).remove(numero);
        const QRegularExpressionMatch mm = nomeChiamata.match(r);
        if (!mm.hasMatch())
            continue;
        if (r.startsWith(QLatin1String("access(\"")) && r.contains(QLatin1String("/MarcaInizio\"")))
            iniziata = true;
        // An open never cuts a file short, nor makes a file that the operation watches: every watched file
        // changes by a rename only. So a kill just before an open finds what a kill before the next call finds.
        const QRegularExpressionMatch mp = chiamata.match(r);
        if (iniziata && mp.hasMatch() && mp.captured(2).startsWith(cartellaNuova)
            && (r.contains(QLatin1String("O_TRUNC")) || mm.captured(1) == QLatin1String("creat")
                || (r.contains(QLatin1String("O_CREAT")) && file.contains(QDir(cartellaNuova).relativeFilePath(mp.captured(2))))))
            QFAIL(qPrintable(QStringLiteral("an open that changes a watched file: ") + r));
        (iniziata ? dopo : prima)[mm.captured(1)] += 1;
    }
    QVERIFY(iniziata);
    const QSet<QString> cartelleNote = cartelleVecchie + cartelle(cartellaNuova);
    QDir(cartellaNuova).removeRecursively();

    // Watched: every file of the old or the new content. The archive folder and each backup folder change
    // as a whole; no file or folder but those of the old or the new content is left.
    auto coerente = [&](const QString &cartella, const Istantanea &ora, QString &perche) {
        QMap<QString, QPair<int, int>> insiemi; // per archive folder: files only old, files only new
        for (const QString &f : std::as_const(file)) {
            const QByteArray v = ora.value(f);
            // The settings file may hold the start that waited in the journal: written, or dropped with that archive.
            const bool eVecchio = v == vecchia.value(f) || (f == QLatin1String("Impostazioni/Velmora.ini") && v == sistemata.value(f));
            const bool eNuovo = v == nuova.value(f);
            if (!eVecchio && !eNuovo) {
                perche = f + (v.isEmpty() ? QStringLiteral(" missing") : QStringLiteral(" neither old nor new"));
                return false;
            }
            if (const QString i = insiemeDi(f); !i.isEmpty() && eVecchio != eNuovo) {
                insiemi[i].first += eVecchio;
                insiemi[i].second += eNuovo;
            }
        }
        for (auto it = insiemi.cbegin(); it != insiemi.cend(); ++it)
            if (it->first && it->second) {
                perche = QStringLiteral("the files of %1Archivio mix old and new content").arg(it.key().mid(1));
                return false;
            }
        for (auto it = ora.cbegin(); it != ora.cend(); ++it)
            if (!file.contains(it.key())) {
                perche = it.key() + QStringLiteral(" left behind");
                return false;
            }
        for (const QString &c : cartelle(cartella))
            if (!cartelleNote.contains(c)) {
                perche = c + QStringLiteral("/ left behind");
                return false;
            }
        // A new draw moves the start of the search interval with it: once the next start is over, the
        // settings file holds the new start whenever the archive holds the new draw.
        const QString lotto = QStringLiteral("Archivio/Lotto.dat"), ini = QStringLiteral("Impostazioni/Velmora.ini");
        if (operazione == QLatin1String("accoda") && ora.value(lotto) == nuova.value(lotto)
            && ora.value(ini) != nuova.value(ini)) {
            perche = QStringLiteral("the new draw is stored, the start of the interval is not");
            return false;
        }
        return true;
    };
    // Every backup folder left is one that a restore takes.
    auto ripristinabili = [](const QString &cartella, QString &perche) {
        const QDir b(QDir(cartella).filePath(QStringLiteral("Backup")));
        App().impostaCartella(cartella);
        bool ok = true;
        for (const QString &n : b.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QString e;
            if (!BackupArchivio::Ripristina(b.filePath(n), &e, [](const QString &) { return true; })) {
                perche = QStringLiteral("the backup %1 cannot be restored: %2").arg(n, e);
                ok = false;
                break;
            }
        }
        QDir::setCurrent(QDir::tempPath());
        return ok;
    };
    auto tuttiNuovi = [&](const Istantanea &ora) {
        for (const QString &f : std::as_const(file))
            if (ora.value(f) != nuova.value(f))
                return false;
        return true;
    };

    QList<Corsa> corse;
    for (const auto &[nome, errore] : chiamate())
        for (int n = prima.value(nome) + 1; n <= prima.value(nome) + dopo.value(nome); ++n) {
            if (nome != QLatin1String("openat"))
                corse.append({nome, QString(), n});
            corse.append({nome, errore, n});
        }
    int uccisioni = 0, perdite = 0, guasti = 0, nonSegnalati = 0;
    QStringList problemi;
    eseguiTutte(corse, operazione, [&](const Corsa &c, int codice, const QString &uscita) {
        const QStringList detto = RipresaArchivio::riprendi(c.cartella); // the next start
        const Istantanea ora = istantanea(c.cartella);
        QString perche;
        const bool ok = coerente(c.cartella, ora, perche) && ripristinabili(c.cartella, perche);
        // The next start tells only what is true: no alarm over a whole archive, nothing after a success.
        const QString cosa = c.errore.isEmpty() ? QStringLiteral("killed before %1 #%2").arg(c.chiamata).arg(c.n)
                                                : QStringLiteral("%1 #%2 failing with %3").arg(c.chiamata).arg(c.n).arg(c.errore);
        if (ok && detto.join(QLatin1Char('\n')).contains(QStringLiteral("ripristinare l'archivio da un backup")))
            problemi << QStringLiteral("%1: the next start raises an alarm over a whole archive: %2").arg(cosa, detto.join('|'));
        if (codice == 0 && !detto.isEmpty())
            problemi << QStringLiteral("%1: done, yet the next start says: %2").arg(cosa, detto.join('|'));
        if (c.errore.isEmpty()) {
            uccisioni += codice == -1;
            if (!ok) {
                ++perdite;
                problemi << QStringLiteral("killed before %1 #%2: %3").arg(c.chiamata).arg(c.n).arg(perche);
            }
            return;
        }
        // A success leaves the new content; a failure is told and leaves no file half changed. A new draw
        // stored whose start of the interval the settings file did not take says that the next start saves it.
        ++guasti;
        const bool nuovo = tuttiNuovi(ora);
        const bool alProssimoAvvio = uscita.contains(QStringLiteral("Sarà salvato al prossimo avvio del programma."));
        if ((codice == 0 && nuovo) || (codice == 3 && ok && (nuovo ? alProssimoAvvio : !alProssimoAvvio)))
            return;
        ++nonSegnalati;
        problemi << QStringLiteral("%1 #%2 failing with %3: exit %4, %5 (%6)")
                        .arg(c.chiamata).arg(c.n).arg(c.errore).arg(codice)
                        .arg(nuovo ? QStringLiteral("new content") : ok ? QStringLiteral("old content") : perche, uscita);
    });
    s_totali.uccisioni += uccisioni;
    s_totali.perdite += perdite;
    s_totali.guasti += guasti;
    s_totali.nonSegnalati += nonSegnalati;
    qInfo("%s: %d kill points, %d with a loss; %d failed calls, %d not reported or not clean",
          qPrintable(operazione), uccisioni, perdite, guasti, nonSegnalati);
    QVERIFY2(problemi.isEmpty(), qPrintable(problemi.join(QLatin1Char('\n'))));
    QVERIFY(uccisioni > 0);
}

void TestInterruzioni::discoInSolaLettura_data()
{
    QTest::addColumn<QString>("operazione");
    for (const char *o : {"impostazioni", "serie-accoda", "contabilita-nuova", "sistema", "accoda", "modifica",
                          "ripristino", "backup", "crea-backup", "scaricamento", "tabelle-nuova", "tabelle-rinomina"})
        QTest::newRow(o) << QString::fromLatin1(o);
}

// The whole program folder on a read-only file system (a bind mount made read-only in a mount namespace
// of the run's own): the operation says so, naming the step that failed, and changes nothing.
void TestInterruzioni::discoInSolaLettura()
{
    QFETCH(QString, operazione);
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        QSKIP("unshare is not available");
    const QString c = nuovaCartella(operazione);
    const Istantanea prima = istantanea(c);
    const auto [codice, uscita] = inSolaLettura(operazione, c, c);
    if (codice == 97)
        QSKIP("no read-only mount can be made here");
    QCOMPARE(codice, 3);
    QVERIFY2(uscita.contains(QStringLiteral("disco protetto da scrittura")), qPrintable(uscita));
    QVERIFY2(!uscita.contains(QStringLiteral("temporaneo")) && !uscita.contains(QStringLiteral("inesistente")), qPrintable(uscita));
    // A backup says so in the names the user knows: no hidden name of its copy, no "already there".
    if (operazione.contains(QLatin1String("backup")))
        QVERIFY2(!uscita.contains(QStringLiteral(".nuovo")) && !uscita.contains(QStringLiteral("presente")), qPrintable(uscita));
    QCOMPARE(istantanea(c), prima);
    QDir(c).removeRecursively();
}

QPair<int, QString> TestInterruzioni::inSolaLettura(const QString &operazione, const QString &cartella, const QString &solaLettura)
{
    QProcess p;
    // In a sanitizer build the leak checker cannot work in another user namespace.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ASAN_OPTIONS"), ambiente.value(QStringLiteral("ASAN_OPTIONS"))
                                                        + QStringLiteral(":detect_leaks=0"));
    p.setProcessEnvironment(ambiente);
    p.start(QStandardPaths::findExecutable(QStringLiteral("unshare")),
            {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("mount --bind \"$5\" \"$5\" && mount -o remount,bind,ro \"$5\" || exit 97; "
                            "exec \"$2\" \"$3\" \"$1\" \"$4\""),
             QStringLiteral("sh"), cartella, QStringLiteral(OPERAZIONE_PROVA), operazione, m_server->indirizzo(""), solaLettura});
    QEventLoop attesa; // the download server answers from this loop
    connect(&p, &QProcess::finished, &attesa, &QEventLoop::quit);
    if (p.state() != QProcess::NotRunning)
        attesa.exec();
    const QString uscita = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    if (p.exitCode() != 3 && p.exitCode() != 0 && p.readAllStandardError().contains("unshare"))
        return {97, uscita};
    return {p.exitCode(), uscita};
}

// ArchivioPrecedente left by a swap whose old folder could not be emptied, and Archivio, each alone on a
// read-only mount: the start, a restore and a download name the folder and what to do, change nothing,
// and a success is never claimed.
void TestInterruzioni::cartellaInSolaLettura_data()
{
    QTest::addColumn<QString>("operazione");
    QTest::addColumn<QString>("cartella");
    QTest::addColumn<int>("uscita");
    QTest::addColumn<QString>("detto");
    const QString precedente = QStringLiteral("La cartella ArchivioPrecedente, dove il programma tiene la vecchia cartella "
                                              "Archivio mentre la sostituisce, non si può svuotare (Impossibile eliminare "
                                              "Lotto.dat: disco protetto da scrittura).\nFinché c'è, il ripristino di un "
                                              "backup e il prelievo dell'archivio dal Web non si possono eseguire.\nControllare "
                                              "di poter scrivere nella cartella ArchivioPrecedente");
    for (const char *o : {"avvio", "ripristino", "scaricamento"})
        QTest::newRow(qPrintable(QStringLiteral("ArchivioPrecedente, %1").arg(QLatin1String(o))))
            << QString::fromLatin1(o) << "ArchivioPrecedente" << 3 << precedente;
    // Archivio itself is a mount point here: it cannot take another name, which the swap says.
    QTest::newRow("Archivio, avvio") << "avvio" << "Archivio" << 0 << QString();
    for (const char *o : {"ripristino", "scaricamento"})
        QTest::newRow(qPrintable(QStringLiteral("Archivio, %1").arg(QLatin1String(o))))
            << QString::fromLatin1(o) << "Archivio" << 3 << QStringLiteral("Impossibile sostituire la cartella Archivio");
}

void TestInterruzioni::cartellaInSolaLettura()
{
    QFETCH(QString, operazione);
    QFETCH(QString, cartella);
    QFETCH(int, uscita);
    QFETCH(QString, detto);
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        QSKIP("unshare is not available");
    const QString c = nuovaCartella(operazione == QLatin1String("avvio") ? QStringLiteral("ripristino") : operazione);
    if (cartella == QLatin1String("ArchivioPrecedente"))
        for (const char *f : {"Lotto.dat", "Nazionale.dat"})
            scriviFile(c + QStringLiteral("/ArchivioPrecedente/") + QLatin1String(f), leggiFile(c + QStringLiteral("/Archivio/") + QLatin1String(f)));
    const Istantanea prima = istantanea(c);
    const auto [codice, testo] = inSolaLettura(operazione, c, c + QLatin1Char('/') + cartella);
    if (codice == 97)
        QSKIP("no read-only mount can be made here");
    QCOMPARE(codice, uscita);
    QVERIFY2(detto.isEmpty() ? testo.isEmpty() : testo.contains(detto), qPrintable(testo));
    QCOMPARE(istantanea(c), prima);
    QDir(c).removeRecursively();
}

// Each own folder of the program replaced by a link to a folder elsewhere, under every command that reads
// or writes it: the command says why it cannot work, and neither it nor the next start changes anything
// outside (every file's digest the same) or removes the link.
void TestInterruzioni::cartellaCollegata_data()
{
    QTest::addColumn<QString>("operazione");
    QTest::addColumn<QString>("cartella");
    const QList<QPair<const char *, QStringList>> righe{
        {"Archivio", {"accoda", "modifica", "inserimento", "eliminazione", "ripristino", "scaricamento", "backup", "crea-backup"}},
        {"Impostazioni", {"impostazioni", "serie-accoda", "serie-elimina", "tabelle-nuova", "tabelle-rinomina",
                          "contabilita-nuova", "contabilita-elimina", "accoda"}},
        {"ArchivioPrecedente", {"ripristino", "scaricamento"}},
        {"Backup", {"ripristino", "crea-backup", "backup"}},
    };
    for (const auto &[cartella, operazioni] : righe)
        for (const QString &o : operazioni)
            QTest::newRow(qPrintable(QStringLiteral("%1 linked, %2").arg(QLatin1String(cartella), o))) << o << QString::fromLatin1(cartella);
}

void TestInterruzioni::cartellaCollegata()
{
    QFETCH(QString, operazione);
    QFETCH(QString, cartella);
    const QString c = nuovaCartella(operazione);
    const QString fuori = m_radice.filePath(QStringLiteral("fuori%1").arg(++m_cartelle));
    scriviFile(c + '/' + cartella + QStringLiteral("/segno.txt"), "fuori");
    QVERIFY(QDir().rename(c + '/' + cartella, fuori));
    QVERIFY(QFile::link(fuori, c + '/' + cartella));
    const Istantanea prima = istantanea(fuori);
    QProcess p;
    p.start(QStringLiteral(OPERAZIONE_PROVA), {operazione, c, m_server->indirizzo("")});
    QEventLoop attesa; // the download server answers from this loop
    connect(&p, &QProcess::finished, &attesa, &QEventLoop::quit);
    if (p.state() != QProcess::NotRunning)
        attesa.exec();
    const QString uscita = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    // The automatic backup has nowhere to go without a real Backup folder: it does nothing, and the start
    // has named the link.
    if (operazione == QLatin1String("backup") && cartella == QLatin1String("Backup")) {
        QCOMPARE(p.exitCode(), 0);
    } else {
        QCOMPARE(p.exitCode(), 3);
        QVERIFY2(uscita.contains(QStringLiteral("La cartella %1 è un collegamento a un'altra cartella").arg(cartella)),
                 qPrintable(uscita));
    }
    QCOMPARE(istantanea(fuori), prima);
    QVERIFY(QFileInfo(c + '/' + cartella).isSymLink());
    // The next start names the link and changes nothing through it.
    App().impostaCartella(c);
    const QStringList m = RipresaArchivio::riprendi(c);
    QVERIFY2(m.join(QLatin1Char('\n')).contains(QStringLiteral("La cartella %1 è un collegamento").arg(cartella)), qPrintable(m.join('|')));
    QCOMPARE(istantanea(fuori), prima);
    QVERIFY(QFileInfo(c + '/' + cartella).isSymLink());
    QDir::setCurrent(QDir::tempPath());
    QDir(c).removeRecursively();
    QDir(fuori).removeRecursively();
}

void TestInterruzioni::cleanupTestCase()
{
    qInfo("Total: %d kill points, %d with a loss; %d failed calls, %d not reported or not clean", s_totali.uccisioni,
          s_totali.perdite, s_totali.guasti, s_totali.nonSegnalati);
}

QTEST_GUILESS_MAIN(TestInterruzioni)
#include "test_interruzioni.moc"
