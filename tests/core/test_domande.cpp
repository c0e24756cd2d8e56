// Every question of the program, each asked as the user asks it, checked through the dialog service:
// its text, icon, buttons and the button that Enter presses. Questions that would store, overwrite,
// delete or drop data answer No to Enter; the others Yes (or OK).
#include "ShellProva.h"
#include "ProvaFinestre.h"
#include "../archive/ServerProva.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "archive/BackupLogica.h"
#include "core/ConfermaArchiviazione.h"
#include "core/RegistroFinestre.h"
#include "core/SerieCorrente.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "series/Ricerca2.h"
#include "series/Serie.h"
#include "series/SerieFile.h"
#include "slips/Contabilita.h"
#include "slips/ContabilitaFile.h"
#include "systems/ArchivioSistemi10eLotto.h"
#include "systems/Ortogonali10elotto.h"
#include "tables/FormazioniFile.h"
#include "tables/PersonaliF.h"
#include "ui/Display.h"
#include "ui/Rete.h"
#include "ui/Shell.h"
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// The scene of the questions: the real archive, the main window and every window of the program.
struct Banco
{
    // Members die in reverse order, so the folder and the recording dialog service inside c
    // outlast the window that is built on that folder. The server and the shell come after m and
    // would go before it, which is why the destructor closes and resets the window itself.
    CartellaProva c;
    std::unique_ptr<MDIForm1> m;
    ServerProva server;
    ShellRegistrata shell;
    Banco()
    {
        // The shell and the local address are put in place before the main window exists, so
        // whatever the window asks of them while it is built or shown already gets the test's
        // replies and not those of the machine.
        impostaShell(&shell);
        impostaIndirizzoLocale([] { return QStringLiteral("192.0.2.10"); });
        m = std::make_unique<MDIForm1>(c.cartella());
        m->impostaAnimazione(false);
        m->show();
    }
    ~Banco()
    {
        App().ArchivioOccupato = 0;
        // An answer queued for a question that was not asked would otherwise go to the questions
        // that closing the windows brings up.
        c.dialoghi.risposte.clear();
        m->ChiudiFinestre();
        m.reset();
        // Deferred deletes normally wait for the event loop. The null receiver takes in the
        // objects of the whole thread, so they are destroyed here, while the server, the shell and
        // the folder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        impostaIndirizzoLocale({});
        // The service was given the address of a member of this scene, so it has to let go of it
        // before the scene is gone.
        impostaShell(nullptr);
    }
};


// Replaces the whole queue and does not add to it. The answers are used in the order of the
// questions: {Si, No} lets the first one through and refuses the second. Call it just before the
// step that asks, after the steps that prepare the window, or one of those could use up an answer.
void risposte(Banco &b, std::initializer_list<Risposta> r) { b.c.dialoghi.risposte = r; }

// Opens the archive window on one draw by moving its scroll bar. The value is the draw number that
// the questions show, so archivio(7440) leads to "N° 7440". A scroll bar clamps a value outside
// its range, so a number beyond the archive would show another draw and the text would not match.
QWidget *archivio(int estrazione)
{
    QWidget *a = mostra("Archivio");
    a->findChild<QScrollBar *>(QStringLiteral("VScroll1"))->setValue(estrazione);
    return a;
}

// The leading :: names the helper at global scope that has the same name as this one; this
// overload only takes the main window out of the scene.
Ortogonali10elotto *sistemaSviluppato(Banco &b) { return ::sistemaSviluppato(*b.m, 11); }

// Puts the numbers of a search into the shared state, then builds the result window. The order
// matters to any code of the window that reads them while it is built.
Ricerca2 *ricerca(const QVector<int> &numeri)
{
    Stato &s = App();
    // Slots count from 1 and the twenty of them are written each time: {7, 45, 90} gives 7, 45, 90
    // in slots 1 to 3 and 0 in slots 4 to 20, so nothing is left of a longer search. Numbers past
    // the twentieth are dropped.
    for (int i = 0; i < 20; ++i)
        s.NumeriSerie[i + 1] = quint8(i < numeri.size() ? numeri[i] : 0);
    auto *w = new Ricerca2;
    Finestre().aggiungiFiglia(w);
    return w;
}

// Writes a series to the file of the scene's folder. Call it before opening the Serie window, so
// that the series is there when the window opens.
void serieSalvate(Banco &b)
{
    SerieFile::accoda(b.c.percorso(QStringLiteral("Impostazioni/Serie")), SerieFile::recordDaNumeri({7, 45, 90}));
}

// Stores a table of two series, opens the window on its second tab and chooses the first table of
// the list. The rows that use it refuse the question, so the stored table is still there for the
// next one, which saves it again under the same name.
PersonaliF *tabellaRossi(Banco &b)
{
    FormazioniFile::SalvaFormazione(b.c.percorso(QStringLiteral("Impostazioni/Formazioni")), QStringLiteral("Rossi"),
                                    {QStringLiteral(" 1 2"), QStringLiteral(" 3 4")});
    auto *w = qobject_cast<PersonaliF *>(mostra("PersonaliF"));
    w->SSTab1->setCurrentIndex(1);
    w->List2->setCurrentRow(0);
    // Setting the current row does not send itemClicked, which comes from a real click. The signal
    // is sent by hand so that the code connected to it runs as if the user had clicked the table.
    emit w->List2->itemClicked(w->List2->item(0));
    return w;
}

QListWidget *elencoBackup(QWidget *b, int n) { return b->findChild<QListWidget *>(QStringLiteral("Dir%1").arg(n)); }

// Picks a backup with a real mouse click. The list has to be on the visible tab first: the rows
// that use list 2 change the tab before calling this.
void scegliBackup(QWidget *b, int n, const QString &nome)
{
    QListWidget *l = elencoBackup(b, n);
    const auto trovate = l->findItems(nome, Qt::MatchExactly);
    // A check macro would leave only this helper and let the row go on with no backup chosen;
    // qFatal stops the whole run and names the folder.
    if (trovate.isEmpty())
        qFatal("no backup %s", qPrintable(nome));
    // The rectangle of an item is in viewport coordinates and the viewport is the widget that
    // receives the mouse, so the click goes there and not to the list itself.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(trovate.first()).center());
}

// A display that asks for a restart.
class DisplayRiavvio : public ServizioDisplay
{
public:
    // Whatever size is asked for, the reply is that a restart is needed, which brings up the
    // question without touching the real screen. Since riavvia() does nothing and returns false,
    // even a Yes cannot restart the machine.
    Esito cambiaRisoluzione(int, int) override { return Esito::RiavvioRichiesto; }
    bool riavvia() override { return false; }
};

using Innesco = std::function<void(Banco &)>;

} // namespace

// QTest keeps the cells of a data table by their meta-type, so the types of the columns that Qt
// does not know must be declared. The macro specializes a Qt template and has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Innesco)
Q_DECLARE_METATYPE(IconaMessaggio)
Q_DECLARE_METATYPE(PulsantiMessaggio)
Q_DECLARE_METATYPE(Risposta)

class TestDomande : public ProvaFinestre
{
    Q_OBJECT
    // One scene for every question: each answer is No or changes nothing, and the windows close
    // between the questions.
    std::unique_ptr<Banco> m_banco;
private slots:
    void initTestCase() { m_banco = std::make_unique<Banco>(); }
    void cleanupTestCase() { m_banco.reset(); }
protected:
    // Brings the shared scene back to a state from which the next question can start. The windows
    // are closed and really destroyed first, then the shared state and the record of dialogs are
    // cleared.
    void dopoProva() override
    {
        Banco &b = *m_banco;
        b.c.dialoghi.risposte.clear(); // closing asks, and Yes closes
        b.m->ChiudiFinestre();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App().ArchivioOccupato = 0;
        // This comes last because closing can ask questions of its own, for example about an entry
        // left open. Cleared earlier, the record would hand them to the next row, which could take
        // one of them for its own.
        b.c.dialoghi.registro.clear();
    }
private slots:
    void predefinito_data();
    void predefinito();
};

// Builds the table; nothing is asked here. The triggers are stored and run later, one at a time,
// in predefinito(), when the locals of this function are gone. A lambda may therefore use the
// scene it receives or values it has copied, but must not capture a local by reference.
void TestDomande::predefinito_data()
{
    QTest::addColumn<Innesco>("innesco");
    QTest::addColumn<QString>("testo"); // the question's text, or its beginning when it ends in "…"
    QTest::addColumn<QString>("titolo"); // empty: the program's title
    QTest::addColumn<IconaMessaggio>("icona");
    QTest::addColumn<PulsantiMessaggio>("pulsanti");
    QTest::addColumn<Risposta>("predefinito");
    using I = IconaMessaggio;
    using P = PulsantiMessaggio;
    using R = Risposta;
    // The warning shared by the rows in which a command would drop an unfinished entry or
    // modification.
    const QString perdita = QStringLiteral("Attenzione:i dati che hai inserito andranno persi !\nVuoi continuare?");

    // Application core.
    QTest::newRow("store a draw") << Innesco([](Banco &b) {
        // A draw that may follow the last one (21/08/2026): the question comes.
        QVector<int> n;
        for (int i = 1; i <= 50; ++i)
            n << i;
        App().DatiEstrazione = estrazione(22, 8, 2026, n);
        // The Nazionale record carries the same date as the draw, one day after the last one in
        // the archive.
        App().DatiNazionale = RecordNazionale{22, 8, 2026, 10914, {1, 2, 3, 4, 5}};
        risposte(b, {R::No}); // the archive stays as the next questions expect it
        ConfermaArchiviazione(2);
    })
                                  << "Archiviare Estrazione ?" << "" << I::Domanda << P::SiNo << R::No;
    // The text is compared whole, so the two blanks before the question mark count.
    QTest::newRow("save a searched series") << Innesco([](Banco &b) {
        ricerca({7, 45, 90});
        b.m->SalvaS();
    }) << "Salvare Serie_1  ?" << "" << I::Domanda << P::SiNo << R::No;
    QTest::newRow("restart the machine") << Innesco([](Banco &b) {
        DisplayRiavvio d;
        // The service is given the address of a local object. trigger() returns after the question
        // has been answered, so the object can be taken out again before it goes out of scope;
        // left in place, the pointer would dangle in the rows that follow.
        impostaDisplay(&d);
        b.m->voce(QStringLiteral("mnu_1024x768"))->trigger();
        impostaDisplay(nullptr);
    }) << "Riavviare il sistema?" << "" << I::Nessuna << P::SiNo << R::No;
    QTest::newRow("built-in background") << Innesco([](Banco &b) {
        // The question about going back to the built-in background needs another one to be set.
        // The path lives in the shared state, so it is cleared after the command and later rows do
        // not start with it.
        App().ImmagineSfondo = b.c.percorso(QStringLiteral("foto.bmp"));
        risposte(b, {R::No});
        b.m->voce(QStringLiteral("mnuSfondoCambio"))->trigger();
        App().ImmagineSfondo.clear();
    }) << "Ripristinare sfondo predefinito del programma?" << "" << I::Nessuna << P::SiNo << R::No;
    QTest::newRow("add a web link") << Innesco([](Banco &) {
        QWidget *o = mostra("frmOptions");
        o->findChild<QLineEdit *>(QStringLiteral("Text4"))->setText(QStringLiteral("https://www.lotto.it/"));
        // The button is found by its caption. If no caption matched, nothing would be clicked and
        // the row would fail in predefinito() as "not asked".
        for (QPushButton *p : o->findChildren<QPushButton *>())
            if (p->text() == QLatin1String("Aggiungi Link"))
                p->click();
    }) << "Aggiungere il nuovo indirizzo web" << "" << I::Domanda << P::SiNo << R::Si;

    // Draw archive: entering, importing, modifying, inserting and deleting draws.
    QTest::newRow("close during an entry") << Innesco([](Banco &b) {
        QWidget *a = mostra("Archivio");
        premi(a, QStringLiteral("Inserisci"));
        // The answer is queued after the entry has begun, so it is kept for the question of Esc.
        // With No the entry stays open, and dopoProva() then closes it with the queue empty.
        risposte(b, {R::No});
        premi(a, QStringLiteral("Esc"));
    }) << "Gestione Archivio: i dati che hai inserito andranno persi !\nVuoi continuare?" << "" << I::Errore << P::SiNo << R::No;
    QTest::newRow("new entry over an entry") << Innesco([](Banco &b) {
        QWidget *a = mostra("Archivio");
        premi(a, QStringLiteral("Inserisci"));
        risposte(b, {R::No});
        premi(a, QStringLiteral("Inserisci"));
    }) << perdita << "" << I::Errore << P::SiNo << R::No;
    QTest::newRow("clipboard over an entry") << Innesco([](Banco &b) {
        QWidget *a = mostra("Archivio");
        premi(a, QStringLiteral("Inserisci"));
        risposte(b, {R::No});
        premi(a, QStringLiteral("ClipB"));
    }) << perdita << "" << I::Errore << P::SiNo << R::No;
    QTest::newRow("fetch the draw from the web") << Innesco([](Banco &b) {
        // The page has a line with the date and one line for each of the ten wheels, with its name
        // in capitals and five numbers. The names are read from index 1. The page writes the month
        // as 08, while the question shows 22-8-2026.
        QByteArray pagina = "ESTRAZIONE DEL 22/08/2026 sabato\n";
        for (int w = 0; w < 10; ++w)
            pagina += QByteArray(NomiRuote[w + 1]).toUpper() + " 1 2 3 4 5\n";
        b.server.pagine.insert("/ultima", {200, pagina});
        // The first web link is pointed at the local test server, so the row needs no network.
        App().LinkWeb[0] = b.server.indirizzo("/ultima");
        risposte(b, {R::No});
        premi(mostra("Archivio"), QStringLiteral("web"));
    }) << "Data estrazione : 22-8-2026\nPrelevare Estrazione ? " << "" << I::Nessuna << P::SiNo << R::Si;
    QTest::newRow("modify a draw") << Innesco([](Banco &b) {
        risposte(b, {R::No});
        premi(archivio(7440), QStringLiteral("Command3"));
    }) << "Modificare Estrazione Visualizzata N° 7440" << "" << I::Nessuna << P::SiNo << R::Si;
    QTest::newRow("modify again during a modification") << Innesco([](Banco &b) {
        QWidget *a = archivio(7440);
        premi(a, QStringLiteral("Command3"));
        // The first press, made with the queue empty, begins the modification. The second brings
        // two questions: Yes passes the first and No answers the warning about lost data.
        // predefinito() looks for its question by text, so the others in the record do no harm.
        risposte(b, {R::Si, R::No});
        premi(a, QStringLiteral("Command3"));
    }) << perdita << "" << I::Errore << P::SiNo << R::No;
    QTest::newRow("insert a missing draw") << Innesco([](Banco &b) {
        risposte(b, {R::No});
        premi(archivio(7440), QStringLiteral("Command5"));
    }) << "Inserire estrazione mancante dopo l'estrazione visualizzata N° 7440" << "" << I::Nessuna << P::SiNo << R::Si;
    QTest::newRow("insert before the Nazionale") << Innesco([](Banco &b) {
        // The refusal comes after the usual question has been accepted, so two answers are needed:
        // Yes for the question and Ok for the message. Draw 100 is early enough in the archive to
        // be refused.
        risposte(b, {R::Si, R::Ok});
        premi(archivio(100), QStringLiteral("Command5"));
    }) << "Non è possibile inserire estrazioni prima dell'estrazione visualizzata" << "" << I::Nessuna << P::OkAnnulla << R::Ok;
    QTest::newRow("save a modification") << Innesco([](Banco &b) {
        QWidget *a = archivio(7440);
        premi(a, QStringLiteral("Command3"));
        risposte(b, {R::No});
        premi(a, QStringLiteral("Command6"));
    }) << "Vuoi Salvare la Modifica ?" << "" << I::Nessuna << P::SiNo << R::No;
    QTest::newRow("delete a draw") << Innesco([](Banco &b) {
        risposte(b, {R::No});
        premi(archivio(7440), QStringLiteral("Command8"));
    }) << "Eliminare estrazione N° 7440" << "" << I::Nessuna << P::SiNo << R::No;
    QTest::newRow("delete before the Nazionale") << Innesco([](Banco &b) {
        // As with inserting, the command first asks and then refuses: Yes reaches the message, Ok
        // closes it, and no draw is deleted.
        risposte(b, {R::Si, R::Ok});
        premi(archivio(100), QStringLiteral("Command8"));
    }) << "Non è possibile eliminare estrazioni entro questa data" << "" << I::Nessuna << P::OkAnnulla << R::Ok;
    QTest::newRow("delete during a modification") << Innesco([](Banco &b) {
        QWidget *a = archivio(7440);
        premi(a, QStringLiteral("Command3"));
        risposte(b, {R::Si, R::No});
        premi(a, QStringLiteral("Command8"));
    }) << perdita << "" << I::Errore << P::SiNo << R::No;
    QTest::newRow("download the whole archive") << Innesco([](Banco &b) {
        // The reply holds day, month, year and the address of the file, here in quotes; 12,3,2024
        // becomes 12/3/2024 in the question. No stops the command before anything is downloaded.
        b.server.pagine["/download/backup.txt"] = {200, "12,3,2024,\"http://esempio.it/a.zip\""};
        App().ServerArchivio = b.server.indirizzo("");
        risposte(b, {R::No});
        premi(mostra("Archivio"), QStringLiteral("Command2"));
    }) << "Archivio Estrazioni aggiornato al  12/3/2024\r\nVuoi prelevare l'aggiornamento?" << "Aggiornamento Disponibile!"
       << I::Nessuna << P::SiNo << R::No;
    QTest::newRow("download a shorter archive") << Innesco([](Banco &b) {
        const QByteArray l = leggiFile(archivioRealeLotto()), n = leggiFile(archivioRealeNazionale());
        b.server.pagine["/download/backup.txt"] = {200, "12,3,2024,\"http://esempio.it/a.zip\""};
        // Both files are cut at a whole number of records, so they are shorter but not broken in
        // the middle of one. The test needs a real archive of more than 7441 draws: left() would
        // return a shorter file whole, and the server's archive would no longer be the shorter
        // one.
        b.server.pagine["/Download/Archivio/Lotto.txt"] = {200, l.left(7441 * RecordEstrazione::Dimensione)};
        b.server.pagine["/Download/Archivio/Nazionale.txt"] = {200, n.left(2 * RecordNazionale::Dimensione)};
        App().ServerArchivio = b.server.indirizzo("");
        // Yes accepts the download, which lets the program compare the lengths; No then keeps the
        // present archive.
        risposte(b, {R::Si, R::No});
        premi(mostra("Archivio"), QStringLiteral("Command2"));
    }) << QStringLiteral("L'archivio del server è più corto di quello attuale.\n…") << "Aggiornamento Disponibile!"
       << I::Domanda << P::SiNo << R::No;

    // Backups.
    QTest::newRow("make a backup") << Innesco([](Banco &b) {
        // The date in the text is that of the last draw of the real archive. It holds because the
        // row that asks to store the draw of 22/8/2026 answers No.
        risposte(b, {R::No});
        premi(mostra("Backup"), QStringLiteral("Command2(1)"));
    }) << "Eseguire il backup aggiornato\nall'estrazione del 21/8/2026" << "" << I::Domanda << P::SiNo << R::No;
    QTest::newRow("restore a backup") << Innesco([](Banco &b) {
        // The folder is made before the window opens, so that it is there to be listed. mkpath
        // also succeeds when the folder exists, so the backup rows can share one name and each can
        // still be run alone.
        QDir().mkpath(b.c.percorso(QStringLiteral("Backup/4_5_2001_BK/Archivio")));
        QWidget *w = mostra("Backup");
        w->findChild<QTabWidget *>()->setCurrentIndex(1);
        scegliBackup(w, 2, QStringLiteral("4_5_2001_BK"));
        risposte(b, {R::No});
        premi(w, QStringLiteral("Command2(0)"));
    }) << "Ripristinare il backup relativo\nalla seguente cartella\n4_5_2001_BK" << "" << I::Domanda << P::SiNo << R::No;
    QTest::newRow("restore a shorter backup") << Innesco([](Banco &b) {
        // A backup of 100 whole draws with an empty Nazionale file, far shorter than the archive
        // in use. The first question is accepted so that the comparison is made, and the warning
        // that follows gets No.
        scriviFile(b.c.percorso(QStringLiteral("Backup/4_5_2001_BK/Archivio/Lotto.dat")),
                   leggiFile(archivioRealeLotto()).left(100 * RecordEstrazione::Dimensione));
        scriviFile(b.c.percorso(QStringLiteral("Backup/4_5_2001_BK/Archivio/Nazionale.dat")), {});
        QWidget *w = mostra("Backup");
        w->findChild<QTabWidget *>()->setCurrentIndex(1);
        scegliBackup(w, 2, QStringLiteral("4_5_2001_BK"));
        risposte(b, {R::Si, R::No});
        premi(w, QStringLiteral("Command2(0)"));
    }) << QStringLiteral("Il backup scelto non corrisponde all'archivio attuale.\n…") << "" << I::Domanda << P::SiNo << R::No;
    QTest::newRow("empty the backup folder") << Innesco([](Banco &b) {
        QDir().mkpath(b.c.percorso(QStringLiteral("Backup/4_5_2001_BK")));
        risposte(b, {R::No});
        premi(mostra("Backup"), QStringLiteral("Command2(2)"));
    }) << "Eliminare tutte le cartelle di backup dalla cartella backup" << "" << I::Domanda << P::SiNo << R::No;
    QTest::newRow("delete one backup") << Innesco([](Banco &b) {
        QDir().mkpath(b.c.percorso(QStringLiteral("Backup/4_5_2001_BK")));
        QWidget *w = mostra("Backup");
        scegliBackup(w, 1, QStringLiteral("4_5_2001_BK"));
        risposte(b, {R::No});
        // The left click in scegliBackup() has made the folder the current one; the right click,
        // near the top left corner of the list, is what asks.
        QTest::mouseClick(elencoBackup(w, 1)->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    }) << "Eliminare la cartella di Backup 4_5_2001_BK ?" << "" << I::Nessuna << P::SiNo << R::No;
    QTest::newRow("download a backup") << Innesco([](Banco &b) {
        // Here the address comes without quotes, unlike in the rows of the draw archive, and the
        // date is again written day, month, year.
        b.server.pagine["/download/backup.txt"] = {200, "3,11,2010,http://esempio.it/backup.zip"};
        App().ServerArchivio = b.server.indirizzo("");
        risposte(b, {R::No});
        premi(mostra("Backup"), QStringLiteral("Command3"));
    }) << "Estrazioni aggiornate al :3/11/2010\r\nVuoi prelevare l'aggiornamento?" << "Aggiornamento Disponibile!"
       << I::Nessuna << P::SiNo << R::Si;

    // System generator.
    QTest::newRow("save over a system file") << Innesco([](Banco &b) {
        const QString file = b.c.percorso(QStringLiteral("sistema.ten"));
        // The file must exist before the save for the question to come. No leaves its old content
        // in place. The answer is queued before the system is developed, so this row relies on
        // that step asking nothing.
        b.c.scrivi(QStringLiteral("sistema.ten"), "vecchio");
        risposte(b, {R::No});
        sistemaSviluppato(b)->SalvaSistema(file);
    }) << "Attenzione: Vuoi sovrascivere il file sistema.ten ?" << "" << I::Avviso << P::SiNo << R::No;
    // Makes the trigger for one button of the window of saved systems. The index is captured by
    // value because the inner function runs after this one has returned.
    const auto sistemiSalvati = [](int pulsante) {
        return Innesco([pulsante](Banco &b) {
            // The rows refuse, so from the second one on prova.ten already exists and this save
            // can ask to overwrite it. That is why No is queued further down, just before the
            // click under test.
            sistemaSviluppato(b)->SalvaSistema(b.c.percorso(QStringLiteral("prova.ten")));
            b.m->ChiudiFinestre();
            auto *w = qobject_cast<ArchivioSistemi10eLotto *>(mostra("ArchivioSistemi10eLotto"));
            w->AggiornaArchivio();
            risposte(b, {R::No});
            w->Command1[size_t(pulsante)]->click();
        });
    };
    QTest::newRow("delete every saved system") << sistemiSalvati(0) << "Eliminare Tutti i Sistemi Presenti in Archivio ?" << ""
                                               << I::Nessuna << P::SiNo << R::No;
    QTest::newRow("delete a saved system") << sistemiSalvati(1) << "Eliminare Sistema Nominato : prova.ten" << "" << I::Nessuna
                                           << P::SiNo << R::No;
    QTest::newRow("show a saved system") << sistemiSalvati(2) << "Visualizzare Sistema Nominato : prova.ten" << "" << I::Nessuna
                                         << P::SiNo << R::Si;
    QTest::newRow("print the slips") << Innesco([](Banco &b) {
        Ortogonali10elotto *w = sistemaSviluppato(b);
        // Annulla stops the command before anything goes to a printer.
        risposte(b, {R::Annulla});
        premi(w, QStringLiteral("Command5"));
    }) << "Assicurarsi che le schedine siano inserite nel caricatore…" << "" << I::Nessuna << P::OkAnnulla << R::Ok;

    // Series.
    QTest::newRow("copy the series") << Innesco([](Banco &b) {
        Ricerca2 *w = ricerca({7, 45, 90});
        // No leaves the clipboard alone, which other programs of the desktop share.
        risposte(b, {R::No});
        w->eseguiComando(QStringLiteral("copia"));
    }) << "Copiare elementi negli appunti ?" << "" << I::Nessuna << P::SiNo << R::Si;
    QTest::newRow("save a series") << Innesco([](Banco &b) {
        auto *s = qobject_cast<Serie *>(mostra("Serie"));
        // Two items are checked so that there is a series to save; the rows of the list count from
        // 0.
        s->List1->item(4)->setCheckState(Qt::Checked);
        s->List1->item(16)->setCheckState(Qt::Checked);
        risposte(b, {R::No});
        s->Command2[3]->click();
    }) << "Salvare Serie in Archivio ?" << "" << I::Domanda << P::SiNo << R::No;
    QTest::newRow("delete a series") << Innesco([](Banco &b) {
        serieSalvate(b);
        auto *s = qobject_cast<Serie *>(mostra("Serie"));
        // The question's text begins with a blank, which the comparison takes into account.
        risposte(b, {R::No});
        s->Command1[1]->click();
    }) << " Eliminare Serie selezionata ?" << "" << I::Domanda << P::SiNo << R::No;
    QTest::newRow("delete every series") << Innesco([](Banco &b) {
        serieSalvate(b);
        auto *s = qobject_cast<Serie *>(mostra("Serie"));
        risposte(b, {R::No});
        s->Command1[2]->click();
    }) << " Eliminare tutte le Serie in Archivio ?" << "" << I::Domanda << P::SiNo << R::No;

    // Personal tables.
    QTest::newRow("save a table") << Innesco([](Banco &b) {
        auto *w = qobject_cast<PersonaliF *>(mostra("PersonaliF"));
        w->Command4[0]->click();
        w->Text1->setText(QStringLiteral("Rossi"));
        // The signal is sent by hand for two cells of the same row, as a user would click them to
        // form a series; the slots connected to it run before the next step.
        for (int c : {1, 2})
            emit w->MSFlexGrid1->cellClicked(1, c);
        w->Command4[3]->click();
        risposte(b, {R::No});
        w->Command4[1]->click();
    }) << "Salvare la Tabella :  Rossi ?" << "" << I::Domanda << P::SiNo << R::No;
    QTest::newRow("delete a table's series") << Innesco([](Banco &b) {
        PersonaliF *w = tabellaRossi(b);
        // Checks the first series of the table that tabellaRossi() has just chosen, so that there
        // is something to delete.
        w->List3->item(0)->setCheckState(Qt::Checked);
        risposte(b, {R::No});
        w->Command6[4]->click();
    }) << " Eliminare Serie selezionata ?" << "" << I::Domanda << P::SiNo << R::No;
    QTest::newRow("delete a table") << Innesco([](Banco &b) {
        PersonaliF *w = tabellaRossi(b);
        risposte(b, {R::No});
        w->Command6[5]->click();
    }) << " Eliminare Tabella selezionata Rossi ?" << "" << I::Domanda << P::SiNo << R::No;
    QTest::newRow("rename a table") << Innesco([](Banco &b) {
        PersonaliF *w = tabellaRossi(b);
        risposte(b, {R::No});
        w->Command6[6]->click();
    }) << "Rinominare la Tabella :  Rossi ?" << "" << I::Domanda << P::SiNo << R::Si;
    QTest::newRow("add a series to a table") << Innesco([](Banco &b) {
        PersonaliF *w = tabellaRossi(b);
        risposte(b, {R::No});
        w->Command6[7]->click();
    }) << "Aggiungere una Serie alla Tabella Rossi ?" << "" << I::Domanda << P::SiNo << R::Si;

    // Accounts.
    QTest::newRow("delete a play") << Innesco([](Banco &b) {
        RecordGiocata r;
        ContabilitaFile::preparaVoce(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2009"), QStringLiteral("2"),
                                     QString(), QStringLiteral("uno"), r);
        // The play is written in place 1 before the window opens. The question calls it play 1,
        // while the grid shows it in row 0, which is the row clicked below.
        ContabilitaFile::scrivi(b.c.percorso(QStringLiteral("Impostazioni/Contabilita")), 1, r);
        auto *w = qobject_cast<Contabilita *>(mostra("Contabilita"));
        risposte(b, {R::No});
        QTest::mouseClick(w->MSFlexGrid1->viewport(), Qt::RightButton, {},
                          w->MSFlexGrid1->visualItemRect(w->MSFlexGrid1->item(0, 1)).center());
    }) << "Eliminare la giocata 1 ?" << "" << I::Domanda << P::SiNo << R::No;
    QTest::newRow("save over a damaged play") << Innesco([](Banco &b) {
        // Replaces the whole file, with any play written by the row above, by bytes that make no
        // valid play. It has to happen before the window opens and reads it.
        scriviFile(b.c.percorso(QStringLiteral("Impostazioni/Contabilita")), QByteArray(169, '\xff'));
        auto *w = qobject_cast<Contabilita *>(mostra("Contabilita"));
        w->Command1[2]->click();
        w->Text5[0]->setText(QStringLiteral("5"));
        w->Text5[1]->setText(QStringLiteral("3"));
        risposte(b, {R::No});
        w->Command1[3]->click();
    }) << QStringLiteral("La nuova giocata prenderà il posto dei dati danneggiati.\n…") << "" << I::Domanda << P::SiNo << R::No;
}

// Runs one row: it triggers the question, looks for it in the record of the dialogs shown and
// compares its looks. The service answers from the queue, so no real dialog waits for the user and
// the question is already recorded when the trigger returns.
void TestDomande::predefinito()
{
    QFETCH(Innesco, innesco);
    QFETCH(QString, testo);
    QFETCH(QString, titolo);
    QFETCH(IconaMessaggio, icona);
    QFETCH(PulsantiMessaggio, pulsanti);
    QFETCH(Risposta, predefinito);
    Banco &b = *m_banco;
    innesco(b);
    // A text ending in the single character "…" stands for a beginning. chopped(1) removes just
    // that character, so "attuale.\n…" still has to match up to and including the line break.
    const bool inizio = testo.endsWith(QChar(0x2026));
    const QString cercato = inizio ? testo.chopped(1) : testo;
    const DialogoRegistrato *d = nullptr;
    // The first match wins, so earlier questions of the same row are passed over. as_const keeps
    // the loop from detaching the container, and d points into it: the record must not change
    // until the last comparison.
    for (const DialogoRegistrato &r : std::as_const(b.c.dialoghi.registro))
        if (r.tipo == QLatin1String("messaggio") && (inizio ? r.testo.startsWith(cercato) : r.testo == cercato)) {
            d = &r;
            break;
        }
    // On failure this leaves the function, so d is not null below. The message lists the texts
    // that were shown, which tells a changed wording from a question that never came.
    QVERIFY2(d, qPrintable(QStringLiteral("not asked; shown: ") + b.c.dialoghi.testiMostrati().join(QStringLiteral(" | "))));
    QCOMPARE(d->titolo, titolo.isEmpty() ? TitoloProgramma() : titolo);
    QCOMPARE(d->icona, icona);
    QCOMPARE(d->pulsanti, pulsanti);
    QCOMPARE(d->predefinito, predefinito);
}

ZENTROVA_TEST_MAIN(TestDomande)
#include "test_domande.moc"
