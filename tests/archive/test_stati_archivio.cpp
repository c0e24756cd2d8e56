// Every state of the folders Archivio and ArchivioPrecedente under the three commands that settle or
// replace them: the start, a restore and a download. One table of states, each with what every command
// keeps and tells: nothing of the user's goes without a copy, the only copy of an archive file is never
// deleted, and every message is true.
#include "ScaricamentoProva.h"
#include "core/FileSicuro.h"
#include "core/RipresaArchivio.h"
#include <QDirIterator>
#include <sys/stat.h>

namespace {

// What a command leaves: A and P described as "mancante", "file", "collegamento" or the sorted entries
// under the folder ("Lotto.dat,Vecchi,Vecchi/b.txt"); which archive Lotto.dat holds ("vecchio", "backup",
// "server", "-" for none); the message, by a part of it ("" for none); the restore's and the download's
// success.
struct Esito
{
    // The start's outcomes keep this true throughout the table: prova never changes its own
    // success flag for that command, because riprendi gives back only messages.
    bool riuscito = true;
    // The last two folders default to "mancante" because a command that settles everything leaves
    // neither ArchivioPrecedente nor ArchivioPrecedente.danneggiato, the folder daParte describes.
    // The value of lotto is a key into the map of archives in prova; "-" is not in that map, so it
    // stands for an empty read.
    QString archivio, lotto, precedente = QStringLiteral("mancante"), daParte = QStringLiteral("mancante"), messaggio;
};

// One starting state and its three outcomes. The rows are filled by position, so the order here
// must stay name, start, restore, download: the three outcomes have the same type, and swapping
// two of them would still compile.
struct Riga
{
    // More than a label: prova compares this text, its beginning and its end to decide what to
    // build on disk. Rewording a row without changing prova builds a different state under the
    // same expectations.
    const char *nome;
    Esito avvio, ripristino, scaricamento;
};

// The names are in the order descrivi sorts them, capitals before small letters, so a row can add
// ",lettera.txt" after them and ".nota," before them. prova also splits this text at the commas to
// know which files to write.
const QString Intero = QStringLiteral("Lotto.dat,Nazionale.dat,Super.txt");

// The set-aside folder comes before ArchivioPrecedente here, the reverse of the fields' order in
// Esito. Both are strings, so an argument in the wrong place compiles and only shows up as a
// failed comparison.
Esito esito(const QString &archivio, const QString &lotto, const QString &messaggio = {}, const QString &daParte = QStringLiteral("mancante"),
            const QString &precedente = QStringLiteral("mancante"))
{
    Esito e;
    e.archivio = archivio;
    e.lotto = lotto;
    e.messaggio = messaggio;
    e.daParte = daParte;
    e.precedente = precedente;
    return e;
}
// A command refused before any change: Archivio and ArchivioPrecedente as they were.
Esito rifiuto(const QString &archivio, const QString &lotto, const QString &messaggio, const QString &precedente = QStringLiteral("mancante"))
{
    // The set-aside folder is fixed as missing: a refused command must not have moved anything
    // into it, and prova checks that as well.
    Esito e = esito(archivio, lotto, messaggio, QStringLiteral("mancante"), precedente);
    e.riuscito = false;
    return e;
}

// In these messages %1 is the folder's name and %2 the link's target. The rows give the target as
// "@/fuoriCartella" and the like, since the temporary folder's path is not known until prova runs
// and replaces the "@".
const QString Collegato = QStringLiteral("La cartella %1 è un collegamento a %2: il programma");
const QString AUnFile = QStringLiteral("La cartella %1 è un collegamento a un file (%2), non a una cartella");
const QString Rotto = QStringLiteral("La cartella %1 è un collegamento a %2, che non esiste");
// Just the middle of the sentence, with the names set aside as %1; prova looks for it inside the
// whole message, so the words around it are not tested by these rows.
const QString DaParte = QStringLiteral("conteneva anche ciò che il programma non vi aveva messo (%1)");

// Builds the whole table anew at each call; tabella calls it once per command and takes one
// outcome from each row.
QList<Riga> stati()
{
    // Here the two names are the bare folder names that appear in the messages, while in prova A
    // and P are full paths.
    const QString A = QStringLiteral("Archivio"), P = QStringLiteral("ArchivioPrecedente");
    // Neither source brings Super.txt into an Archivio that lacked it: the test's backup has none,
    // and the download leaves it out although the test's server offers it.
    const QString backup = QStringLiteral("Lotto.dat,Nazionale.dat"), server = QStringLiteral("Lotto.dat,Nazionale.dat");
    // When Archivio already had Super.txt it must still be there afterwards. For a restore it can
    // only have come from the old folder, as the backup does not hold it.
    const QString conSuper = Intero;
    // Expected when ArchivioPrecedente alone holds Lotto.dat or Nazionale.dat: a restore or
    // download would have to clear that folder for its own swap, so it must refuse, whereas the
    // start puts the file back.
    const QString unicaCopia = QStringLiteral("La cartella ArchivioPrecedente contiene l'unica copia di %1");
    // An outcome with two arguments also demands silence and no leftover folder. For "Archivio
    // whole" the restore's esito(conSuper, "backup") means three files in Archivio, the backup's
    // bytes in Lotto.dat, no message, and both ArchivioPrecedente and its set-aside folder
    // missing.
    return {
        // Archivio alone.
        {"Archivio missing",
         esito("mancante", "-", QStringLiteral("La cartella Archivio non esiste")), esito(backup, "backup"), esito(server, "server")},
        {"Archivio empty", esito("", "-"), esito(backup, "backup"), esito(server, "server")},
        {"Archivio whole", esito(Intero, "vecchio"), esito(conSuper, "backup"), esito(conSuper, "server")},
        {"Lotto.dat only",
         esito("Lotto.dat", "vecchio", QStringLiteral("nella cartella Archivio manca Nazionale.dat")), esito(backup, "backup"),
         esito(server, "server")},
        {"Nazionale.dat only", esito("Nazionale.dat", "-", QStringLiteral("c'è Nazionale.dat ma manca Lotto.dat")),
         esito(backup, "backup"), esito(server, "server")},
        // A file of the user's is fetched by the download as the folder's every ordinary file: the server lacks it.
        {"a file of the user's", esito(Intero + ",lettera.txt", "vecchio"), esito(Intero + ",lettera.txt", "backup"),
         rifiuto(Intero + ",lettera.txt", "vecchio", QStringLiteral("lettera.txt: file non trovato sul server"))},
        {"a hidden file", esito(".nota," + Intero, "vecchio"), esito(".nota," + Intero, "backup"), esito(".nota," + Intero, "server")},
        {"a pipe", esito(Intero + ",coda", "vecchio"), esito(Intero + ",coda", "backup"), esito(Intero + ",coda", "server")},
        {"links to a file, a folder, nothing", esito(Intero + ",a-cartella,a-file,rotto", "vecchio"),
         esito(Intero + ",a-cartella,a-file,rotto", "backup"), esito(Intero + ",a-cartella,a-file,rotto", "server")},
        {"a subfolder", esito(Intero + ",Vecchi,Vecchi/b.txt", "vecchio"), esito(Intero + ",Vecchi,Vecchi/b.txt", "backup"),
         esito(Intero + ",Vecchi,Vecchi/b.txt", "server")},
        // A backup made when Vecchi was a file: the user's folder of that name cannot follow the restore.
        {"a subfolder the backup holds as a file", esito(Intero + ",Vecchi,Vecchi/b.txt", "vecchio"),
         esito(Intero + ",Vecchi", "backup",
               QStringLiteral("Nella cartella ArchivioPrecedente è rimasto ciò che non è stato possibile portare nella nuova "
                              "cartella Archivio (Vecchi)"),
               "mancante", QStringLiteral("Vecchi,Vecchi/b.txt")),
         esito(Intero + ",Vecchi,Vecchi/b.txt", "server")},
        {"a file in place of Archivio", esito("file", "-", QStringLiteral("Al posto della cartella Archivio")),
         rifiuto("file", "-", QStringLiteral("Al posto della cartella Archivio")),
         rifiuto("file", "-", QStringLiteral("Al posto della cartella Archivio"))},
        {"Archivio a link to a folder", esito("collegamento", "-", Collegato.arg(A, "@/fuoriCartella")),
         rifiuto("collegamento", "-", QStringLiteral("La cartella Archivio è un collegamento a un'altra cartella")),
         rifiuto("collegamento", "-", QStringLiteral("La cartella Archivio è un collegamento a un'altra cartella"))},
        {"Archivio a link to a file", esito("collegamento", "-", AUnFile.arg(A, "@/fuori.txt")),
         rifiuto("collegamento", "-", AUnFile.arg(A, "@/fuori.txt")), rifiuto("collegamento", "-", AUnFile.arg(A, "@/fuori.txt"))},
        {"Archivio a link to nothing", esito("collegamento", "-", Rotto.arg(A, "@/nessuno")),
         rifiuto("collegamento", "-", Rotto.arg(A, "@/nessuno")), rifiuto("collegamento", "-", Rotto.arg(A, "@/nessuno"))},
        // ArchivioPrecedente beside a whole Archivio.
        {"ArchivioPrecedente empty", esito(Intero, "vecchio"), esito(conSuper, "backup"), esito(conSuper, "server")},
        {"ArchivioPrecedente whole", esito(Intero, "vecchio"), esito(conSuper, "backup"), esito(conSuper, "server")},
        {"Lotto.dat only in ArchivioPrecedente",
         esito(Intero, "vecchio", QStringLiteral("La cartella Archivio non conteneva Lotto.dat, file dell'archivio delle "
                                                 "estrazioni che era rimasto nella cartella ArchivioPrecedente: è stato "
                                                 "rimesso nella cartella Archivio.")),
         rifiuto("Nazionale.dat,Super.txt", "-", unicaCopia.arg("Lotto.dat"), "Lotto.dat"),
         rifiuto("Nazionale.dat,Super.txt", "-", unicaCopia.arg("Lotto.dat"), "Lotto.dat")},
        {"Nazionale.dat only in ArchivioPrecedente",
         esito(Intero, "vecchio", QStringLiteral("La cartella Archivio non conteneva Nazionale.dat")),
         rifiuto("Lotto.dat,Super.txt", "vecchio", unicaCopia.arg("Nazionale.dat"), "Nazionale.dat"),
         rifiuto("Lotto.dat,Super.txt", "vecchio", unicaCopia.arg("Nazionale.dat"), "Nazionale.dat")},
        // Super.txt is not compared: the swap itself puts it back, and says so.
        {"Super.txt only in ArchivioPrecedente",
         esito(Intero, "vecchio", QStringLiteral("La cartella Archivio non conteneva Super.txt")),
         esito(conSuper, "backup", QStringLiteral("La cartella Archivio non conteneva Super.txt")),
         esito(conSuper, "server", QStringLiteral("La cartella Archivio non conteneva Super.txt"))},
        {"ArchivioPrecedente with a file of the user's",
         esito(Intero, "vecchio", DaParte.arg("lettera.txt"), "lettera.txt"),
         esito(conSuper, "backup", DaParte.arg("lettera.txt"), "lettera.txt"),
         esito(conSuper, "server", DaParte.arg("lettera.txt"), "lettera.txt")},
        {"ArchivioPrecedente with a hidden file", esito(Intero, "vecchio", DaParte.arg(".nota"), ".nota"),
         esito(conSuper, "backup", DaParte.arg(".nota"), ".nota"), esito(conSuper, "server", DaParte.arg(".nota"), ".nota")},
        // What a swap carries after it, the start carries too.
        {"ArchivioPrecedente with a pipe", esito(Intero + ",coda", "vecchio"), esito(Intero + ",coda", "backup"),
         esito(Intero + ",coda", "server")},
        {"ArchivioPrecedente with a link", esito(Intero + ",a-file", "vecchio"), esito(Intero + ",a-file", "backup"),
         esito(Intero + ",a-file", "server")},
        {"ArchivioPrecedente with a subfolder Archivio has",
         esito(Intero + ",Vecchi,Vecchi/b.txt", "vecchio", DaParte.arg("Vecchi"), "Vecchi,Vecchi/a.txt"),
         esito(Intero + ",Vecchi,Vecchi/b.txt", "backup", DaParte.arg("Vecchi"), "Vecchi,Vecchi/a.txt"),
         esito(Intero + ",Vecchi,Vecchi/b.txt", "server", DaParte.arg("Vecchi"), "Vecchi,Vecchi/a.txt")},
        {"ArchivioPrecedente with a subfolder of its own", esito("Lotto.dat,Nazionale.dat,Nuova,Nuova/a.txt,Super.txt", "vecchio"),
         esito("Lotto.dat,Nazionale.dat,Nuova,Nuova/a.txt,Super.txt", "backup"), esito("Lotto.dat,Nazionale.dat,Nuova,Nuova/a.txt,Super.txt", "server")},
        {"a file in place of ArchivioPrecedente",
         esito(Intero, "vecchio", QStringLiteral("Al posto della cartella ArchivioPrecedente"), "mancante", "file"),
         rifiuto(Intero, "vecchio", QStringLiteral("Al posto della cartella ArchivioPrecedente"), "file"),
         rifiuto(Intero, "vecchio", QStringLiteral("Al posto della cartella ArchivioPrecedente"), "file")},
        {"ArchivioPrecedente a link to a folder",
         esito(Intero, "vecchio", Collegato.arg(P, "@/fuoriCartella"), "mancante", "collegamento"),
         rifiuto(Intero, "vecchio", QStringLiteral("La cartella ArchivioPrecedente è un collegamento a un'altra cartella"), "collegamento"),
         rifiuto(Intero, "vecchio", QStringLiteral("La cartella ArchivioPrecedente è un collegamento a un'altra cartella"), "collegamento")},
        {"ArchivioPrecedente a link to a file",
         esito(Intero, "vecchio", AUnFile.arg(P, "@/fuori.txt"), "mancante", "collegamento"),
         rifiuto(Intero, "vecchio", AUnFile.arg(P, "@/fuori.txt"), "collegamento"),
         rifiuto(Intero, "vecchio", AUnFile.arg(P, "@/fuori.txt"), "collegamento")},
        {"ArchivioPrecedente a link to nothing", esito(Intero, "vecchio", Rotto.arg(P, "@/nessuno"), "mancante", "collegamento"),
         rifiuto(Intero, "vecchio", Rotto.arg(P, "@/nessuno"), "collegamento"),
         rifiuto(Intero, "vecchio", Rotto.arg(P, "@/nessuno"), "collegamento")},
        // A swap cut between its renames: the old folder is the only complete one.
        {"ArchivioPrecedente without Archivio",
         esito(Intero, "vecchio", QStringLiteral("è stata rimessa la cartella precedente")),
         rifiuto("mancante", "-", QStringLiteral("La cartella ArchivioPrecedente contiene l'unica copia completa di Archivio"), Intero),
         rifiuto("mancante", "-", QStringLiteral("La cartella ArchivioPrecedente contiene l'unica copia completa di Archivio"), Intero)},
    };
}

// A folder as the table describes it.
QString descrivi(const QString &percorso)
{
    // QFileInfo looks at the disk without changing it, so prova can describe the same folder
    // before and after a command.
    const QFileInfo fi(percorso);
    // Must come first: exists() and isDir() follow links, so a link to a folder would be listed as
    // a real folder and a link to nothing would pass for "mancante".
    if (fi.isSymLink())
        return QStringLiteral("collegamento");
    // Kept apart from an empty folder, which ends as the empty string: a folder emptied and a
    // folder deleted must not compare equal.
    if (!fi.exists())
        return QStringLiteral("mancante");
    if (!fi.isDir())
        return QStringLiteral("file");
    // Paths are taken relative to the folder, so the same contents give the same text wherever the
    // folder has been moved.
    QStringList voci;
    // Hidden is needed for ".nota", System for the pipe and for links that lead nowhere. Links to
    // folders are not followed, so "a-cartella" counts as one entry and what lies behind it stays
    // out of the description.
    for (QDirIterator it(percorso, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        voci << QDir(percorso).relativeFilePath(it.next());
    // The iterator promises no order. Sorting puts a folder just before its contents, as in
    // "Vecchi,Vecchi/b.txt".
    voci.sort();
    return voci.join(QLatin1Char(','));
}

} // namespace

// Qt Test runs each slot once per row made by the slot of the same name ending in _data. The three
// pairs differ only in the outcome they read and the command they run; the table and the checks
// are shared, so a new state is tested under the three commands at once.
class TestStatiArchivio : public ProvaFinestre
{
    Q_OBJECT
private slots:
    // The field named here and the command named in the next slot must agree, or a command would
    // be judged by another one's expectations.
    void avvio_data() { tabella(&Riga::avvio); }
    void avvio() { prova(Comando::Avvio); }
    void ripristino_data() { tabella(&Riga::ripristino); }
    void ripristino() { prova(Comando::Ripristino); }
    void scaricamento_data() { tabella(&Riga::scaricamento); }
    void scaricamento() { prova(Comando::Scaricamento); }

private:
    // Declared before prova because its parameter needs the type; the slots above can already use
    // it, since function bodies inside a class see the whole class.
    enum class Comando { Avvio, Ripristino, Scaricamento };
    // The pointer to member selects the outcome to read, so one function fills the data of the
    // three commands.
    static void tabella(Esito Riga::*comando);
    static void prova(Comando comando);
};

void TestStatiArchivio::tabella(Esito Riga::*comando)
{
    // The row's name is passed as data too, because prova builds the state from it. The values
    // streamed below must follow the order and types of these columns.
    QTest::addColumn<QString>("stato");
    QTest::addColumn<bool>("riuscito");
    QTest::addColumn<QString>("archivioDopo");
    QTest::addColumn<QString>("lotto");
    QTest::addColumn<QString>("precedenteDopo");
    QTest::addColumn<QString>("daParte");
    QTest::addColumn<QString>("messaggio");
    for (const Riga &s : stati()) {
        // Applies the chosen member to this row: with &Riga::ripristino it is s.ripristino,
        // without copying the outcome.
        const Esito &e = s.*comando;
        QTest::newRow(s.nome) << QString::fromLatin1(s.nome) << e.riuscito << e.archivio << e.lotto << e.precedente << e.daParte
                              << e.messaggio;
    }
}

// Works in a fixed order: build the state named by the row, describe it, run the command, then
// compare folders, Lotto.dat, messages and the user's files. Building must be finished before the
// description is taken, as refusals are judged against it.
void TestStatiArchivio::prova(Comando comando)
{
    QFETCH(QString, stato);
    QFETCH(bool, riuscito);
    QFETCH(QString, archivioDopo);
    QFETCH(QString, lotto);
    QFETCH(QString, precedenteDopo);
    QFETCH(QString, daParte);
    QFETCH(QString, messaggio);
    // Starts with an Archivio that exists and is empty. The row "Archivio empty" therefore builds
    // nothing, and the rows that want it missing or replaced must remove it first.
    CartellaProva c(CartellaProva::ArchivioVuoto);
    const QDir p(c.cartella());
    const QString A = p.filePath(QStringLiteral("Archivio")), P = p.filePath(QStringLiteral("ArchivioPrecedente"));
    // The contents must differ, since the bytes of Lotto.dat are what tells which copy a command
    // left; the backup, for instance, is two draws longer than the local archive.
    const QVector<RecordEstrazione> vecchie = archivio(Locali, 0), delBackup = archivio(Locali + 2, 0),
                                    delServer = archivio(DelServer, 5);
    // Looked up with the row's lotto column. For "-" value() returns an empty array, which is what
    // reading a missing Lotto.dat has to give.
    const QMap<QString, QByteArray> lotti{{QStringLiteral("vecchio"), byteRecord(vecchie)},
                                          {QStringLiteral("backup"), byteRecord(delBackup)},
                                          {QStringLiteral("server"), byteRecord(delServer)}};
    // The user's files, each holding its own name, and what links lead to outside the program's folders.
    QStringList dellUtente;
    // Writes a file and remembers its name for the search at the end: "Archivio/Vecchi/b.txt" gets
    // the content "b.txt". No folder is made beforehand, so scriviFile is relied on to create
    // Vecchi.
    auto utente = [&](const QString &relativo) {
        scriviFile(p.filePath(relativo), relativo.section(QLatin1Char('/'), -1).toUtf8());
        dellUtente << relativo.section(QLatin1Char('/'), -1);
    };
    // These are the targets of the links. The last checks need this exact content and an empty
    // fuoriCartella to notice a command that wrote or deleted through a link.
    scriviFile(p.filePath(QStringLiteral("fuori.txt")), "fuori");
    QVERIFY(p.mkpath(QStringLiteral("fuoriCartella")));
    // Writes the same contents whichever folder is given, with Nazionale.dat derived from the same
    // draws as Lotto.dat. A Lotto.dat put back from ArchivioPrecedente therefore also reads as
    // "vecchio".
    auto file = [&](const QString &cartella, const QStringList &nomi) {
        for (const QString &n : nomi)
            scriviFile(QDir(cartella).filePath(n), n == QLatin1String("Lotto.dat") ? byteRecord(vecchie)
                                                   : n == QLatin1String("Nazionale.dat") ? byteRecord(nazionale(vecchie))
                                                                                        : "vecchio");
    };
    const QStringList intero = Intero.split(QLatin1Char(','));
    // Relies on the naming rule of the table: a row mentions ArchivioPrecedente exactly when
    // something is to be built there.
    const bool soloArchivio = !stato.contains(QLatin1String("ArchivioPrecedente"));
    if (stato == QLatin1String("Archivio missing") || stato == QLatin1String("ArchivioPrecedente without Archivio"))
        QVERIFY(QDir(A).removeRecursively());
    else if (stato == QLatin1String("Lotto.dat only") || stato == QLatin1String("Nazionale.dat only"))
        file(A, {stato.section(QLatin1Char(' '), 0, 0)});

    else if (stato == QLatin1String("a file in place of Archivio")) {
        // The empty folder holds the name, so it has to go before a plain file can take its place.
        QVERIFY(QDir(A).removeRecursively());
        utente(QStringLiteral("Archivio"));
    } else if (stato.startsWith(QLatin1String("Archivio a link"))) {
        // QFile::link fails when the name is already taken. The target is chosen by the last word
        // of the row's name; "nessuno" is never created, which gives the link to nothing.
        QVERIFY(QDir(A).removeRecursively());
        QVERIFY(QFile::link(p.filePath(stato.endsWith(QLatin1String("folder")) ? QStringLiteral("fuoriCartella")
                                       : stato.endsWith(QLatin1String("file"))  ? QStringLiteral("fuori.txt")
                                                                                : QStringLiteral("nessuno")),
                            A));
    } else if (stato != QLatin1String("Archivio empty")) {
        // A whole Archivio, but for the file that only ArchivioPrecedente holds.
        const QString soloNelPrecedente = stato.endsWith(QLatin1String(" only in ArchivioPrecedente")) ? stato.section(QLatin1Char(' '), 0, 0)
                                                                                                       : QString();
        // The lookahead drops one exact name. With "Lotto.dat" the pattern is ^(?!Lotto\.dat$),
        // which leaves Nazionale.dat and Super.txt; with an empty name it is ^(?!$), which lets
        // the three files through.
        file(A, QStringList(intero).filter(QRegularExpression(QStringLiteral("^(?!%1$)").arg(QRegularExpression::escape(soloNelPrecedente)))));
        if (!soloNelPrecedente.isEmpty())
            file(P, {soloNelPrecedente});
    }
    // These extras are added to the whole Archivio just built. Names are compared in full because
    // rows about ArchivioPrecedente end in the same words. The links are relative, so they still
    // lead to the same place when the folder is renamed beside its old position.
    if (stato == QLatin1String("a file of the user's"))
        utente(QStringLiteral("Archivio/lettera.txt"));
    else if (stato == QLatin1String("a hidden file"))
        utente(QStringLiteral("Archivio/.nota"));
    else if (stato == QLatin1String("a pipe"))
        QVERIFY(creaNonOrdinario(QStringLiteral("pipe"), A + QStringLiteral("/coda")));
    else if (stato.startsWith(QLatin1String("links to")))
        QVERIFY(QFile::link(QStringLiteral("../fuori.txt"), A + QStringLiteral("/a-file"))
                && QFile::link(QStringLiteral("../fuoriCartella"), A + QStringLiteral("/a-cartella"))
                && QFile::link(QStringLiteral("../nessuno"), A + QStringLiteral("/rotto")));
    else if (stato == QLatin1String("a subfolder") || stato == QLatin1String("a subfolder the backup holds as a file")
             || stato == QLatin1String("ArchivioPrecedente with a subfolder Archivio has"))
        utente(QStringLiteral("Archivio/Vecchi/b.txt"));
    // Without this guard the endings tested below would also match rows such as "a hidden file",
    // and ArchivioPrecedente would be built for states that must not have one.
    if (!soloArchivio) {
        // In the row with the user's letter, Lotto.dat is written here too, identical to the one
        // in Archivio: the table expects just lettera.txt to be set aside, so a spare copy of an
        // archive file may go.
        if (stato == QLatin1String("ArchivioPrecedente empty"))
            QVERIFY(p.mkpath(QStringLiteral("ArchivioPrecedente")));
        else if (stato == QLatin1String("ArchivioPrecedente whole") || stato == QLatin1String("ArchivioPrecedente without Archivio"))
            file(P, intero);
        else if (stato.endsWith(QLatin1String("a file of the user's")))
            file(P, {QStringLiteral("Lotto.dat")}), utente(QStringLiteral("ArchivioPrecedente/lettera.txt"));
        else if (stato.endsWith(QLatin1String("a hidden file")))
            utente(QStringLiteral("ArchivioPrecedente/.nota"));
        else if (stato.endsWith(QLatin1String("a pipe")))
            QVERIFY(creaNonOrdinario(QStringLiteral("pipe"), P + QStringLiteral("/coda")));
        else if (stato.endsWith(QLatin1String("with a link")))
            QVERIFY(p.mkpath(QStringLiteral("ArchivioPrecedente")) && QFile::link(QStringLiteral("../fuori.txt"), P + QStringLiteral("/a-file")));
        else if (stato.endsWith(QLatin1String("a subfolder Archivio has")))
            utente(QStringLiteral("ArchivioPrecedente/Vecchi/a.txt"));
        else if (stato.endsWith(QLatin1String("a subfolder of its own")))
            utente(QStringLiteral("ArchivioPrecedente/Nuova/a.txt"));
        else if (stato == QLatin1String("a file in place of ArchivioPrecedente"))
            utente(QStringLiteral("ArchivioPrecedente"));
        else if (stato.startsWith(QLatin1String("ArchivioPrecedente a link")))
            QVERIFY(QFile::link(p.filePath(stato.endsWith(QLatin1String("folder")) ? QStringLiteral("fuoriCartella")
                                           : stato.endsWith(QLatin1String("file"))  ? QStringLiteral("fuori.txt")
                                                                                    : QStringLiteral("nessuno")),
                                P));
    }
    // Taken after building and before the command, as the reference for refusals.
    const QString aPrima = descrivi(A), pPrima = descrivi(P);

    // The first collects what the command tells the user when it goes on, the second why it
    // failed; both are examined together later.
    QString detto, errore;
    bool fatto = true;
    // The start receives only the program folder and asks nothing; its messages are joined into
    // one text so that the row's part can be searched in it.
    if (comando == Comando::Avvio) {
        detto = RipresaArchivio::riprendi(c.cartella()).join(QLatin1Char('\n'));
    } else if (comando == Comando::Ripristino) {
        // The backup holds no Super.txt on purpose: finding that file after the restore proves it
        // was carried over from the old folder.
        const QString b = c.percorso(QStringLiteral("Backup/1_1_2000_BK"));
        scriviFile(b + QStringLiteral("/Archivio/Lotto.dat"), byteRecord(delBackup));
        scriviFile(b + QStringLiteral("/Archivio/Nazionale.dat"), byteRecord(nazionale(delBackup)));
        // A plain file with the name of the user's folder makes the conflict: the restored
        // Archivio keeps the file, and the folder with b.txt must stay in the set-aside folder.
        if (stato == QLatin1String("a subfolder the backup holds as a file"))
            scriviFile(b + QStringLiteral("/Archivio/Vecchi"), "del backup");
        // The callback answers true to whatever text it is given, so the restore goes ahead
        // without a user.
        fatto = BackupArchivio::Ripristina(b, &errore, [](const QString &) { return true; }, {}, &detto);
    } else {
        // Local to this branch, and alive until PrelevaArchivio has returned. It has no page for
        // lettera.txt, which is what makes the row with the user's ordinary file fail.
        ServerProva server;
        server.pagine["/Download/Archivio/Lotto.txt"] = {200, byteRecord(delServer)};
        server.pagine["/Download/Archivio/Nazionale.txt"] = {200, byteRecord(nazionale(delServer))};
        server.pagine["/Download/Archivio/Super.txt"] = {200, "nuovo"};
        // Called directly with the server's address, so neither a window nor the version file
        // takes part; the callback accepts here as well.
        fatto = Scaricamento::PrelevaArchivio(QUrl(server.indirizzo("")), Scaricamento::fileArchivio(), {}, &errore,
                                              [](const QString &) { return true; }, {}, &detto);
    }
    // Trimming matters when both texts are empty: the newline put between them would otherwise
    // count as a message and fail the rows that demand silence.
    const QString detti = (detto + QLatin1Char('\n') + errore).trimmed();
    QCOMPARE(fatto, riuscito);
    // Compares a refusal with the state really built, besides the table's text below, so a mistake
    // in a row cannot hide a change. These descriptions compare names and kinds, not file
    // contents.
    if (!riuscito) {
        // Refused: the folders as they were, and why, with the archive unchanged.
        QCOMPARE(descrivi(A), aPrima);
        QCOMPARE(descrivi(P), pPrima);
    }
    QCOMPARE(descrivi(A), archivioDopo);
    QCOMPARE(descrivi(P), precedenteDopo);
    // The folder where a command sets aside what it could not bring into Archivio; checked in each
    // row, so one created without need is noticed too.
    QCOMPARE(descrivi(P + QStringLiteral(".danneggiato")), daParte);
    // Names alone would not show a wrong archive: after a restore and after a download the folder
    // lists the same files. When Archivio is a link or missing, this reads nothing and matches
    // "-".
    QCOMPARE(leggiFile(A + QStringLiteral("/Lotto.dat")), lotti.value(lotto));
    // Completes the expected text with this run's folder: "@/nessuno" becomes the path of nessuno
    // inside it. The change touches only the local copy of the row's value.
    messaggio.replace(QLatin1Char('@'), c.cartella());
    // An empty expectation is a check in itself: the command must have said nothing, neither a
    // notice nor an error.
    if (messaggio.isEmpty())
        QVERIFY2(detti.isEmpty(), qPrintable(detti));
    else
        QVERIFY2(detti.contains(messaggio), qPrintable(detti));
    // The table gives the cause alone; this opening, which assures the user that the archive is
    // untouched, is required of each refused download and is not checked for the restore.
    if (comando == Comando::Scaricamento && !riuscito)
        QVERIFY2(errore.startsWith(QStringLiteral("L'archivio non è stato modificato: ")), qPrintable(errore));
    // Every file of the user's is still somewhere, whole; nothing outside the program's folders changed.
    for (const QString &u : std::as_const(dellUtente)) {
        // Looks under the whole program folder, because a file may rightly end in Archivio or in
        // the set-aside folder. Name and content must both match, so an empty or overwritten file
        // of the same name does not count as found.
        bool trovato = false;
        for (QDirIterator it(c.cartella(), {u}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            trovato = trovato || leggiFile(it.next()) == u.toUtf8();
        QVERIFY2(trovato, qPrintable(u));
    }
    // A command that followed a link while copying or deleting would show here.
    QCOMPARE(leggiFile(p.filePath(QStringLiteral("fuori.txt"))), QByteArray("fuori"));
    // The empty string means a folder that still exists with nothing in it; had it been deleted,
    // the description would be "mancante".
    QCOMPARE(descrivi(p.filePath(QStringLiteral("fuoriCartella"))), QString());
    // A start after the command has nothing more to settle.
    if (comando != Comando::Avvio && riuscito && precedenteDopo == QLatin1String("mancante"))
        QVERIFY(!FileSicuro::esiste(P));
}

// The class has Q_OBJECT and is defined in this source file, so the moc file included next is
// needed for its slots to be found and run.
ZENTROVA_TEST_MAIN(TestStatiArchivio)
#include "test_stati_archivio.moc"
