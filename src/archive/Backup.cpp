/*
 * Runs the backup window: one tab creates or empties backups, one restores them and one looks for
 * a newer archive on the web. The first two tabs each hold a folder list, and index 0 or 1 picks
 * its path, label and list together. The button handlers check and ask, then leave the work on
 * files to BackupArchivio and report its outcome. Most of their exits set the process's working
 * directory back to the program folder. A restore also closes the windows and initialises the main
 * window again in place.
 */
#include "archive/Backup.h"
#include "archive/BackupLogica.h"
#include "archive/ComandiServer.h"
#include "core/Dialoghi.h"
#include "core/FileSicuro.h"
#include "core/Principale.h"
#include "core/MenuExtended.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "core/Tastiera.h"
#include "core/TastoEsc.h"
#include "core/Twip.h"
#include "ui/Collegamenti.h"
#include "ui/Rete.h"
#include "ui/Shell.h"
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Entry that leads to the parent folder. It is recognised by its text, which no listed folder can
// share because riempi leaves out "." and "..".
const QString Su = QStringLiteral("..");

// Last part of a path, for the questions to the user: a path ending in "Backup/7_1_2020_BK" gives
// "7_1_2020_BK".
QString nomeProprio(const QString &percorso)
{
    return QDir(percorso).dirName();
}

} // namespace

// The widgets must exist before impostaPercorso, which writes to the label and the list at once.
// Both lists start on the program's Backup folder.
Backup::Backup(QWidget *parent) : FinestraFiglia(Sistemazione::Propria, parent)
{
    setObjectName(QStringLiteral("Backup"));
    setWindowTitle(QStringLiteral("Gestione Backup"));
    m_cartella = App().cartellaProgramma;
    costruisci();
    const QString backup = App().percorso(QStringLiteral("Backup"));
    impostaPercorso(0, backup);
    impostaPercorso(1, backup);
    SSTab1->setCurrentIndex(0);
}

// Builds the window with fixed positions, all derived from the window's size, and connects the
// handlers. It runs once, from the constructor, before a path is set.
void Backup::costruisci()
{
    setFixedSize(twip(6960), twip(4455) - 30); // the frame's caption takes the rest of the height
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(8, 8, width() - 16, height() - 56);
    const char *tab[] = {"Crea Backup", "Ripristina Backup", "Preleva dal Web"};
    QWidget *pagina[3];
    for (int i = 0; i < 3; ++i) {
        // The page has no parent here; addTab hands it to the tab widget, which then owns it.
        pagina[i] = new QWidget;
        SSTab1->addTab(pagina[i], QString::fromUtf8(tab[i]));
    }
    const int larghezza = SSTab1->width() - 24;
    // The create and restore pages get the same label, browse button and list. The lambdas capture
    // l by value, so each keeps its own list number after the loop ends.
    for (int l = 0; l < 2; ++l) {
        m_etichetta[l] = new QLabel(pagina[l]);
        m_etichetta[l]->setGeometry(8, 6, larghezza - 90, 20);
        m_sfoglia[l] = new QPushButton(QStringLiteral("Sfoglia..."), pagina[l]);
        m_sfoglia[l]->setObjectName(QStringLiteral("Sfoglia%1").arg(l + 1));
        m_sfoglia[l]->setGeometry(larghezza - 76, 4, 84, 24);
        connect(m_sfoglia[l], &QPushButton::clicked, this, [this, l] { sfoglia(l); });
        Dir[l] = new QListWidget(pagina[l]);
        Dir[l]->setObjectName(QStringLiteral("Dir%1").arg(l + 1));
        Dir[l]->setGeometry(8, 32, larghezza - 150, 128);
        // Mouse presses on an item view arrive at its viewport, so a filter on the list itself
        // would not see the right button.
        Dir[l]->viewport()->installEventFilter(this);
        // A double-click or Return opens the folder; the Menu key and Shift+F10 are the right button.
        connect(Dir[l], &QListWidget::itemActivated, this, [this, l](QListWidgetItem *it) {
            // For ".." absolutePath gives the parent: from "/prog/Backup" it is "/prog". This
            // relies on m_percorso having no trailing slash, which impostaPercorso ensures with
            // cleanPath.
            const QString nuovo = it->text() == Su ? QFileInfo(m_percorso[l]).absolutePath()
                                                   : QDir(m_percorso[l]).filePath(it->text());
            // The new path is worked out before this call because riempi clears the list, and that
            // deletes the item the signal came with.
            impostaPercorso(l, nuovo);
        });
        collegaTastoMenu(Dir[l], [this, l] { eliminaEvidenziata(l); });
        selezioneSegueFuoco(Dir[l]);
    }
    auto pulsante = [](QWidget *pagina, const QString &caption, const QString &nome, const QString &suggerimento) {
        auto *p = new QPushButton(caption, pagina);
        p->setObjectName(nome);
        p->setToolTip(suggerimento);
        return p;
    };
    // The index is not the order on screen: 1 creates and 2 empties on the first tab, 0 restores
    // on the second.
    Command2[1] = pulsante(pagina[0], QStringLiteral("Crea Backup"), QStringLiteral("Command2(1)"), QStringLiteral("Crea un nuovo backup"));
    Command2[1]->setGeometry(larghezza - 130, 60, 130, 32);
    Command2[2] = pulsante(pagina[0], QStringLiteral("Svuota Backup"), QStringLiteral("Command2(2)"),
                           QStringLiteral("Elimina tutte le cartelle di backup"));
    Command2[2]->setGeometry(larghezza - 130, 110, 130, 32);
    Command2[0] = pulsante(pagina[1], QStringLiteral("Ripristina"), QStringLiteral("Command2(0)"), QStringLiteral("Aggiorna estrazioni "));
    Command2[0]->setGeometry(larghezza - 130, 85, 130, 32);
    Label1 = new QLabel(QStringLiteral("Prima di scaricare il Backup assicurarsi di aver avviato la connessione internet"), pagina[2]);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(20, 20, larghezza - 30, 60);
    Command3 = pulsante(pagina[2], QStringLiteral("Scarica Backup"), QStringLiteral("Command3"), QStringLiteral("Preleva il backup da Internet"));
    Command3->setGeometry((larghezza - 140) / 2, 110, 150, 36);
    connect(Command2[1], &QPushButton::clicked, this, &Backup::CreaBackup_Click);
    connect(Command2[2], &QPushButton::clicked, this, &Backup::SvuotaBackup_Click);
    connect(Command2[0], &QPushButton::clicked, this, &Backup::Ripristina_Click);
    connect(Command3, &QPushButton::clicked, this, &Backup::ScaricaBackup_Click);

    Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    Chiudi->setObjectName(QStringLiteral("Command1(0)"));
    Chiudi->setToolTip(QStringLiteral("Chiudi Finestra"));
    Chiudi->setGeometry(width() - 110, height() - 40, 100, 30);
    // Esc goes through the button's click, so the key and the mouse close the window by the same
    // route.
    collegaEsc(this, [this] { Chiudi->click(); });
    connect(Chiudi, &QPushButton::clicked, this, &Backup::Chiudi_Click);
    Guida = new QToolButton(this);
    Guida->setObjectName(QStringLiteral("Command1(1)"));
    Guida->setIcon(MenuExtended::icona(QStringLiteral("help"))); // the program's help picture, as elsewhere
    Guida->setIconSize(QSize(24, 24));
    Guida->setToolTip(QStringLiteral("Guida in Linea"));
    Guida->setGeometry(10, height() - 42, 34, 34);
    connect(Guida, &QToolButton::clicked, this, &Backup::Guida_Click);
    rigaDeiPulsanti({Guida, Chiudi});
}

// The one place where a list's folder changes. The path is stored absolute and clean, and the list
// is refilled at once so that the label, the entries and m_percorso agree.
void Backup::impostaPercorso(int lista, const QString &cartella)
{
    m_percorso[lista] = QDir::cleanPath(QDir(cartella).absolutePath());
    riempi(lista);
}

// Rebuilds the label and the entries from m_percorso and the disk. Nothing here watches the
// folder, so code that adds or deletes folders must call this again, directly or through
// impostaPercorso.
void Backup::riempi(int lista)
{
    QListWidget *d = Dir[lista];
    d->clear();
    // A long folder is shortened in its middle, where its start (the disk) and its end (the folder) stay
    // readable; the whole path is the label's tip.
    const QString percorso = QDir::toNativeSeparators(m_percorso[lista]);
    QLabel *etichetta = m_etichetta[lista];
    // The text is cut to the label's present width, so the label must have its geometry before the
    // first call.
    etichetta->setText(etichetta->fontMetrics().elidedText(percorso, Qt::ElideMiddle, etichetta->width()));
    etichetta->setToolTip(percorso);
    const QDir cartella(m_percorso[lista]);
    // A disk's root has no parent, so it gets no ".." entry.
    if (!cartella.isRoot())
        d->addItem(Su);
    // A linked own folder of the program (Backup) lists nothing: no backup is read through it.
    if (FileSicuro::cartellaCollegata(m_percorso[lista]).isEmpty())
        d->addItems(cartella.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    // With no current row, evidenziata answers with the open folder itself until the user picks an
    // entry.
    d->setCurrentRow(-1);
    d->clearSelection();
    // A folder opened from the keyboard: the cursor stays in the list, on its first entry.
    if (d->hasFocus() && d->count() > 0)
        d->setCurrentRow(0);
}

// Gives the full path of the selected subfolder, or the open folder when nothing or ".." is
// selected. Callers therefore get a path in each case and must check that it is a backup folder.
// The current item alone is not enough, as an item can stay current after its selection is
// cleared.
QString Backup::evidenziata(int lista) const
{
    const QListWidgetItem *it = Dir[lista]->currentItem();
    if (it && it->isSelected() && it->text() != Su)
        return QDir(m_percorso[lista]).filePath(it->text());
    return m_percorso[lista];
}

// Lets the user pick a list's folder in a dialog. An empty answer, or a folder that does not
// exist, leaves the list where it was.
void Backup::sfoglia(int lista)
{
    // The chosen path is only ever used as a folder to copy into or to read from.
    const QString scelta = Dialoghi().scegliCartella(QStringLiteral("Gestione Backup"), m_percorso[lista]);
    if (!scelta.isEmpty() && QDir(scelta).exists())
        impostaPercorso(lista, scelta);
}

// Moves both lists to the program folder. After a deletion this also matters because the open
// folder may be the very one that was deleted, and m_percorso would then name a folder that is
// gone.
void Backup::mostraCartellaProgramma()
{
    impostaPercorso(0, m_cartella);
    impostaPercorso(1, m_cartella);
}

// Shows the fixed text about a backup already present, with perche below it when there is one. The
// working directory is set back before the message opens.
void Backup::erroreComune(const QString &perche)
{
    QDir::setCurrent(m_cartella);
    Avviso(QStringLiteral("Attenzione il backup è gia presente:\ncambiare cartella di destinazione")
               + (perche.isEmpty() ? QString() : QStringLiteral("\n\n") + perche),
           IconaMessaggio::Errore);
}

// Creates a backup named after the last draw in the folder of the first list. The name and the
// refusal check come before the question, so the user is not asked to confirm a backup that would
// be refused.
void Backup::CreaBackup_Click()
{
    QString perche;
    const QString nome = BackupArchivio::NomeUltimaEstrazione(&perche);
    if (nome.isEmpty()) {
        erroreComune(perche);
        return;
    }
    // An archive the check refuses is not offered for a backup at all.
    if (const QString rifiuto = BackupArchivio::rifiutoCreaBackup(m_percorso[0], nome); !rifiuto.isEmpty()) {
        QDir::setCurrent(m_cartella);
        Avviso(rifiuto, IconaMessaggio::Errore);
        return;
    }
    // The date shown in the question comes from the shared record, not from nome.
    const RecordEstrazione &r = App().DatiEstrazione;
    if (!Chiedi(QStringLiteral("Eseguire il backup aggiornato\nall'estrazione del %1/%2/%3").arg(r.Giorno).arg(r.Mese).arg(r.Anno),
                Risposta::No)) {
        QDir::setCurrent(m_cartella);
        return;
    }
    // The same string served the name lookup above; it is emptied so that only the cause of a
    // failed copy can be shown.
    perche.clear();
    bool giaPresente = false;
    if (!BackupArchivio::CreaBackup(m_percorso[0], nome, &perche, &giaPresente)) {
        // Only a backup already there is told so; any other cause (a refused archive, a read-only or
        // full disk) is told as it is.
        if (giaPresente) {
            erroreComune();
        } else {
            QDir::setCurrent(m_cartella);
            Avviso(perche, IconaMessaggio::Errore);
        }
        return;
    }
    Avviso(QStringLiteral("Il Backup è stato eseguito con successo \nE' stata creata la nuova cartella ") + nome
               + QStringLiteral("\nal seguente indirizzo: ") + QDir::toNativeSeparators(m_percorso[0]),
           IconaMessaggio::Avviso);
    // Both lists are filled again from the program folder, whichever folder received the copy.
    mostraCartellaProgramma();
    QDir::setCurrent(m_cartella);
}

// Empties the program's own Backup folder, whatever folder the user was browsing. The first list
// is moved there at the start, so it shows what the question is about.
void Backup::SvuotaBackup_Click()
{
    impostaPercorso(0, App().percorso(QStringLiteral("Backup")));
    // Each call gives a reason to refuse, or an empty string. The first reason found ends the
    // method before a question is asked or a folder deleted.
    for (const QString &r : {FileSicuro::rifiutoCollegamento(App().percorso(QStringLiteral("Backup"))),
                             FileSicuro::fileAlPosto(App().percorso(QStringLiteral("Backup")))})
        if (!r.isEmpty()) {
            Avviso(QStringLiteral("La cartella di backup non è stata svuotata.\n") + r, IconaMessaggio::Avviso);
            return;
        }
    // With no backup to delete there is nothing to confirm. The message tells an empty folder from
    // one that holds other entries, and names those.
    if (BackupArchivio::sottocartelleBackup().isEmpty()) {
        const QStringList altre = BackupArchivio::altreVociBackup();
        Avviso(altre.isEmpty() ? QStringLiteral("La cartella di backup è già vuota")
                               : QStringLiteral("La cartella di backup non contiene backup (cartelle del tipo g_m_aaaa_BK): "
                                                "contiene solo %1, che il programma non elimina.")
                                     .arg(altre.join(QStringLiteral(", "))),
               IconaMessaggio::Avviso);
        return;
    }
    if (!Chiedi(QStringLiteral("Eliminare tutte le cartelle di backup dalla cartella backup"), Risposta::No))
        return;
    QString rimasto;
    const bool ok = BackupArchivio::SvuotaBackup(&rimasto);
    // Either list may be showing the Backup folder, so both are read again, even when only part of
    // it was deleted.
    riempi(0);
    riempi(1);
    QDir::setCurrent(m_cartella);
    // rimasto serves both outcomes: with a failure it completes the error, with a success it is
    // shown as a notice if it holds text. A success that leaves it empty shows no message, only
    // the refreshed lists.
    if (!ok)
        Avviso(QStringLiteral("Attenzione: non è stato possibile eliminare tutti i backup.\n") + rimasto, IconaMessaggio::Errore);
    else if (!rimasto.isEmpty())
        Avviso(QStringLiteral("I backup sono stati eliminati.\n") + rimasto, IconaMessaggio::Avviso);
}

// Replaces the archive with a chosen backup, then brings the program's state in line with it. The
// order matters: choose the folder, read the settings, note the search distance, ask, restore,
// close the windows, count the draws again, and only then initialise the main window.
void Backup::Ripristina_Click()
{
    Stato &s = App();
    // The folder: the one shown when the user opened it, else the entry selected with one click.
    QString scelta;
    bool evidenziataScelta = false;
    // An open backup folder wins over an entry highlighted inside it. If neither is a backup
    // folder scelta stays empty, which is reported further down, after the settings have been
    // read.
    if (BackupArchivio::cartellaDiBackup(m_percorso[1])) {
        scelta = m_percorso[1];
    } else if (BackupArchivio::cartellaDiBackup(evidenziata(1))) {
        scelta = evidenziata(1);
        evidenziataScelta = true;
    }
    // The pointer turns null if the main window is destroyed while the dialogs run or the windows
    // close, hence the test before each use.
    QPointer<Principale> principale = FinestraPrincipale();
    {
        // The settings are read again first; their automatic backup leaves the chosen folder as it is.
        const BackupArchivio::ProteggiCartella protetta(scelta);
        if (principale)
            principale->CaricaIni();
    }
    // Distance from the start of the search interval to the last draw, for example 10000 - 9900 =
    // 100. It has to be taken here, after the settings are read and before the restored archive is
    // counted.
    const qint32 distanza = s.TotaleEstrazioni - s.EstrazioneIniziale;
    if (scelta.isEmpty()) {
        QDir::setCurrent(m_cartella);
        Avviso(QStringLiteral("Selezionare una cartella di backup \ndel tipo g_m_aaaa_BK"), IconaMessaggio::Avviso);
        return;
    }
    if (!Chiedi(QStringLiteral("Ripristinare il backup relativo\nalla seguente cartella\n") + nomeProprio(scelta), Risposta::No)) {
        QDir::setCurrent(m_cartella);
        return;
    }
    QString perche;
    // A backup that is shorter than the archive, or differs from it, replaces it only when the user says so.
    const auto conferma = [](const QString &avviso) {
        return Chiedi(QStringLiteral("Il backup scelto non corrisponde all'archivio attuale.\n") + avviso
                          + QStringLiteral("\nRipristinare comunque?"),
                      Risposta::No);
    };
    // Every other window closes before the archive changes, so none goes on showing the old draws.
    const auto chiudiAltre = [this] { return Finestre().chiudiTutte(this); };
    QString avviso;
    // A false result has two meanings: with perche empty the user declined and no message follows,
    // otherwise perche holds the cause and is shown.
    if (!BackupArchivio::Ripristina(scelta, &perche, conferma, chiudiAltre, &avviso)) {
        QDir::setCurrent(m_cartella);
        if (perche.isEmpty())
            return; // the user declined: the archive stays as it is
        Avviso(QStringLiteral("Attenzione: il ripristino non è stato eseguito,\nl'archivio attuale è rimasto invariato:\n") + perche,
               IconaMessaggio::Errore);
        return;
    }
    // What the swap set aside on the way is told as a start tells it.
    if (!avviso.isEmpty())
        Avviso(avviso, IconaMessaggio::Avviso);
    Avviso(QStringLiteral("Il Ripristino è stato eseguito con successo \nil programma verrà riavviato per rendere\n"
                          "effettivi i cambiamenti"),
           IconaMessaggio::Avviso);

    // Re-initialisation in place; this window closes on the way, so only the main window is used below.
    if (principale && evidenziataScelta)
        principale->hide();
    // This closes the present window too, so from here on the code uses s, principale and local
    // variables, not the members.
    Finestre().chiudiTutte();
    ContaEstrazioni();
    // The start is worked out from the old start, the distance noted earlier and the new total.
    // The search is updated only if the start really changes.
    const qint32 nuovo = BackupArchivio::inizioDopoRipristino(s.EstrazioneIniziale, distanza, s.TotaleEstrazioni);
    if (nuovo != s.EstrazioneIniziale) {
        s.EstrazioneIniziale = nuovo;
        if (principale)
            principale->DecrementaRicerca();
    }
    if (principale) {
        principale->ImpostazioniIniziali();
        if (evidenziataScelta) {
            principale->show();
            principale->activateWindow(); // hidden and shown again, it would otherwise wait for a click
        }
        principale->CaricaWeb();
        principale->ImpostaIconeMenu();
    }
    // Read from the shared state rather than m_cartella, since this window may no longer exist.
    QDir::setCurrent(s.cartellaProgramma);
}

// Asks the server which version it offers and, if the user agrees, opens the link. Nothing is
// downloaded or restored by this method itself.
void Backup::ScaricaBackup_Click()
{
    // Having only the loopback address means the computer is on no network, so the request is not
    // tried.
    if (IndirizzoLocale() == QLatin1String("127.0.0.1")) {
        Avviso(QStringLiteral("Errore: Avviare Connessione Internet"), IconaMessaggio::Errore);
        return;
    }
    const QUrl server = ComandiServer::server();
    if (!server.isValid())
        return;
    BackupArchivio::Versione v;
    {
        // The inner block ends the wait object's life as soon as the answer is in, before a
        // message box opens.
        const ComandiServer::Attesa attesa;
        v = BackupArchivio::scaricaVersione(server);
    }
    QDir::setCurrent(m_cartella);
    // Tested before ok, so that an interrupted request ends quietly instead of being reported as
    // an error.
    if (v.interrotta)
        return;
    if (!v.ok) {
        Dialoghi().messaggio(QStringLiteral("Errore durante il tentativo dell'aggiornamento.\r\n"
                                            "Verificare connessione o contattare l'assistenza per il supporto")
                                 + (v.errore.isEmpty() ? QString() : QStringLiteral("\r\n\r\nCausa: ") + v.errore),
                             QStringLiteral("Error in Aggiornamento da Internet!"), IconaMessaggio::Errore, PulsantiMessaggio::Ok,
                             Risposta::Ok);
        return;
    }
    if (Dialoghi().messaggio(QStringLiteral("Estrazioni aggiornate al :%1/%2/%3\r\nVuoi prelevare l'aggiornamento?")
                                 .arg(v.giorno).arg(v.mese).arg(v.anno),
                             QStringLiteral("Aggiornamento Disponibile!"), IconaMessaggio::Nessuna, PulsantiMessaggio::SiNo,
                             Risposta::Si) // Yes only opens the download page in the browser
        != Risposta::Si)
        return;
    // Only a web address goes to the browser, never a file, a program or another scheme; the main
    // window's opening of links says when one does not open.
    if (Principale *m = FinestraPrincipale())
        m->ExecuteLink(v.link);
    else if (const QUrl url = Collegamenti::indirizzoWeb(v.link); url.isValid())
        Shell().apri(url);
    App().ArchivioOccupato = 0;
}

void Backup::Chiudi_Click() { chiudi(); }

void Backup::Guida_Click()
{
    mostraGuida(QStringLiteral("Gestione backup"));
}

// Deletes one backup folder after a question. It is reached by the right button and by the menu
// key in either list.
void Backup::eliminaEvidenziata(int lista)
{
    const QString cartella = evidenziata(lista);
    // evidenziata may return an ordinary folder or the open one. Those that are not backup folders
    // are ignored without a message, while an open backup folder with nothing selected can be
    // deleted.
    if (!BackupArchivio::cartellaDiBackup(cartella))
        return;
    if (Dialoghi().messaggio(QStringLiteral("Eliminare la cartella di Backup ") + nomeProprio(cartella) + QStringLiteral(" ?"),
                             TitoloProgramma(), IconaMessaggio::Nessuna, PulsantiMessaggio::SiNo, Risposta::No)
        != Risposta::Si)
        return;
    if (QString perche; !BackupArchivio::EliminaCartella(cartella, &perche)) {
        QDir::setCurrent(m_cartella);
        Avviso((lista == 0 ? QStringLiteral("Attenzione: si è verificato un errore nell'eliminazione della cartella !!")
                           : QStringLiteral("Attenzione: si è verificato un errore nella cancellazione della cartella !!"))
                   + QLatin1Char('\n') + perche,
               IconaMessaggio::Errore);
        mostraCartellaProgramma();
        return;
    }
    Avviso(QStringLiteral("La cartella selezionata è stata eliminta con successo"), IconaMessaggio::Avviso);
    mostraCartellaProgramma();
    QDir::setCurrent(m_cartella);
}

// Turns a right press in either list into a request to delete; other events go on to the base
// class.
bool Backup::eventFilter(QObject *o, QEvent *e)
{
    for (int l = 0; l < 2; ++l) {
        if (o != Dir[l]->viewport() || e->type() != QEvent::MouseButtonPress)
            continue;
        auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() == Qt::RightButton) {
            // The highlighted entry, not the one under the pointer.
            eliminaEvidenziata(l);
            // The press stops here, so the list does not handle it and move the selection to the
            // entry under the pointer.
            return true;
        }
    }
    return FinestraFiglia::eventFilter(o, e);
}

// Gives the window a fixed frame with a title and a close button but no minimise or maximise, then
// places and shows it.
void Backup::sistemaTelaio(QMdiSubWindow *sub)
{
    sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    sub->adjustSize();
    // The size is frozen only after adjustSize has fitted the frame to the fixed-size contents.
    sub->setFixedSize(sub->size());
    // Without an MDI area the window's own width is used, which puts it at x = 0.
    const int larghezzaArea = sub->mdiArea() ? sub->mdiArea()->width() : sub->width();
    // Centred across the area: width 1000 and window 480 give 500 - 240 = 260. In an area of 400
    // the result would be -40, and qMax keeps the left edge visible at 0.
    sub->move(qMax(0, larghezzaArea / 2 - sub->width() / 2), twip(500));
    sub->show();
}
