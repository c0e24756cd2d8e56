// One rewrite of the program's files, run in a process of its own so that a test can kill it or fail
// its system calls at any point: operazione_prova <operation> <program folder> [server address].
// Exit 0: done; 3: the failure was reported (its text on standard output); 2: bad arguments.
// Before the operation it asks the system for the file MarcaInizio of the program folder, so that a
// trace can tell the preparation from the operation itself.
#include "archive/BackupLogica.h"
#include "archive/RiscritturaArchivio.h"
#include "archive/Scaricamento.h"
#include "archive/ServerArchivio.h"
#include "core/ArchivioFile.h"
#include "core/Dialoghi.h"
#include "core/FileSicuro.h"
#include "core/Impostazioni.h"
#include "core/ModificaArchivio.h"
#include "core/RipresaArchivio.h"
#include "core/SerieCorrente.h"
#include "core/Stato.h"
#include "series/SerieFile.h"
#include "slips/ContabilitaFile.h"
#include "systems/FileSistema.h"
#include "tables/FormazioniFile.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <cstdio>
#include <functional>
#include <map>
#include <unistd.h>

namespace {

RecordEstrazione estrazioneNuova(int g, int m, int a)
{
    RecordEstrazione r;
    r.Giorno = qint16(g);
    r.Mese = qint16(m);
    r.Anno = qint16(a);
    for (int w = 1; w <= 10; ++w)
        for (int p = 1; p <= 5; ++p)
            r.setNumero(p, w, qint16((w * 9 + p * 17) % 90 + 1));
    return r;
}

RecordNazionale nazionaleNuova(const RecordEstrazione &e, qint16 numero)
{
    RecordNazionale n;
    n.Giorno = e.Giorno;
    n.Mese = e.Mese;
    n.Anno = e.Anno;
    n.NumeroEstrazione = numero;
    for (int p = 0; p < 5; ++p)
        n.Numeri[p] = qint16(p * 11 + 3);
    return n;
}

// Draw n moved by `giorni` days, with new numbers: what the user would have typed.
RecordEstrazione spostata(qint32 n, int giorni)
{
    RecordEstrazione r;
    ArchivioFile::leggiEstrazione(App().PercorsoLotto, n, r);
    const QDate d = QDate(r.Anno, r.Mese, r.Giorno).addDays(giorni);
    return estrazioneNuova(d.day(), d.month(), d.year());
}

QString perche(bool ok, const QString &errore) { return ok ? QString() : (errore.isEmpty() ? QStringLiteral("?") : errore); }

// What the user typed is ready before the operation starts; the operation itself follows.
using Operazione = std::function<QString()>;
using Preparazione = std::function<Operazione()>;

Preparazione riscrittura(Riscrittura::Tipo tipo, qint32 indietro)
{
    return [tipo, indietro]() -> Operazione {
        const Stato &s = App();
        Riscrittura::Richiesta r;
        r.tipo = tipo;
        r.n = s.TotaleEstrazioni - indietro;
        // A modification keeps draw n's date, an insertion takes the day after it.
        r.estrazione = spostata(r.n, tipo == Riscrittura::Tipo::Inserimento ? 1 : 0);
        r.nazionale = nazionaleNuova(r.estrazione, 0);
        return [r] {
            QString errore;
            Riscrittura::riscrivi(App().PercorsoLotto, App().PercorsoNazionale, r, {}, &errore);
            return errore;
        };
    };
}

// An operation that needs nothing prepared.
Preparazione subito(Operazione o)
{
    return [o] { return o; };
}

const std::map<QString, Preparazione> &operazioni()
{
    static const std::map<QString, Preparazione> o{
        {QStringLiteral("impostazioni"),
         subito([] {
             App().EstrazioneIniziale = 4242;
             QString e;
             return perche(Impostazioni::DecrementaRicerca(&e), e);
         })},
        {QStringLiteral("serie-accoda"),
         subito([] {
             QString e;
             return perche(SerieFile::accoda(SerieFile::percorso(), SerieFile::recordDaNumeri({4, 8, 15, 16, 23, 42}), &e), e);
         })},
        {QStringLiteral("serie-elimina"),
         subito([] {
             QString e;
             return perche(SerieFile::elimina(SerieFile::percorso(), SerieFile::percorsoTemporaneo(), 2, &e), e);
         })},
        {QStringLiteral("tabelle-nuova"),
         subito([] {
             QString e;
             const auto r = FormazioniFile::SalvaFormazione(FormazioniFile::percorso(), QStringLiteral("Nuova"),
                                                            {QStringLiteral(" 1 2 3"), QStringLiteral(" 7 77")}, &e);
             return FormazioniFile::messaggio(r, e);
         })},
        {QStringLiteral("tabelle-rinomina"),
         subito([] {
             QString e;
             const auto r = FormazioniFile::RinominaFormazione(FormazioniFile::percorso(), FormazioniFile::percorsoTemporaneo(),
                                                               QStringLiteral("Seconda"), QStringLiteral("Altra"), &e);
             return FormazioniFile::messaggio(r, e);
         })},
        {QStringLiteral("contabilita-nuova"),
         subito([] {
             RecordGiocata r;
             ContabilitaFile::preparaVoce(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2026"), QStringLiteral("12,50"),
                                          QStringLiteral("40"), QStringLiteral("nuova"), r);
             // As the window: the ledger read, then the entry written after its last record.
             const ContabilitaFile::Registro registro = ContabilitaFile::leggiRegistro(ContabilitaFile::percorso());
             if (!registro.errore.isEmpty())
                 return registro.errore;
             QString e;
             return perche(ContabilitaFile::scrivi(ContabilitaFile::percorso(), qint32(registro.voci.size()) + 1, r, &e), e);
         })},
        {QStringLiteral("contabilita-elimina"),
         subito([] {
             QString e;
             return perche(ContabilitaFile::elimina(ContabilitaFile::percorso(), ContabilitaFile::percorsoTemporaneo(), 1, &e), e);
         })},
        {QStringLiteral("sistema"),
         subito([] {
             FileSistema::DaSalvare d;
             d.titolo = QStringLiteral("12 numeri sistema Integrale");
             d.elementi = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
             d.consecutivi = QStringList{QStringLiteral("2"), QStringLiteral("3")};
             QString e;
             return perche(FileSistema::ScriviSistema(App().percorso(QStringLiteral("prova.ten")), FileSistema::TestoSistema(d), &e), e);
         })},
        {QStringLiteral("accoda"),
         []() -> Operazione {
             const RecordEstrazione r = spostata(App().TotaleEstrazioni, 1);
             return [r] {
                 // As the store of a new draw: both archive files, then the start of the interval in the settings.
                 Stato &s = App();
                 QString e;
                 if (!ArchivioFile::accodaEstrazione(s.PercorsoLotto, s.PercorsoNazionale, s.TotaleEstrazioni, r,
                                                     nazionaleNuova(r, qint16(s.TotaleEstrazioni + 1)), &e,
                                                     s.EstrazioneIniziale + 1))
                     return perche(false, e);
                 s.EstrazioneIniziale += 1;
                 return ModificaArchivio::salvaInizioRicerca(s.PercorsoLotto);
             };
         }},
        {QStringLiteral("modifica"), riscrittura(Riscrittura::Tipo::Modifica, 3)},
        {QStringLiteral("inserimento"), riscrittura(Riscrittura::Tipo::Inserimento, 1)},
        {QStringLiteral("eliminazione"), riscrittura(Riscrittura::Tipo::Eliminazione, 2)},
        {QStringLiteral("ripristino"),
         subito([] {
             const QDir b(App().percorso(QStringLiteral("Backup")));
             const QStringList cartelle = b.entryList({QStringLiteral("*_RIPRISTINO_BK")}, QDir::Dirs);
             QString e;
             const bool ok = !cartelle.isEmpty()
                 && BackupArchivio::Ripristina(b.filePath(cartelle.first()), &e, [](const QString &) { return true; });
             return perche(ok, e);
         })},
        {QStringLiteral("backup"),
         subito([] {
             BackupAutomatico();
             return QString(); // its failures are told through the dialogs
         })},
        {QStringLiteral("crea-backup"),
         subito([] {
             // "Crea Backup" into the program's Backup folder, under the date of the last draw.
             QString e;
             const QString nome = BackupArchivio::NomeUltimaEstrazione(&e);
             return perche(!nome.isEmpty() && BackupArchivio::CreaBackup(App().percorso(QStringLiteral("Backup")), nome, &e), e);
         })},
        {QStringLiteral("avvio"),
         subito([] {
             // The start's repair: what it tells is the output.
             return RipresaArchivio::riprendi(App().cartellaProgramma).join(QLatin1Char('\n'));
         })},
        {QStringLiteral("scaricamento"),
         subito([] {
             QString e;
             return perche(Scaricamento::PrelevaArchivio(ServerArchivio::corrente(), Scaricamento::fileArchivio(), {}, &e,
                                                         [](const QString &) { return true; }),
                           e);
         })},
    };
    return o;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QStringList a = app.arguments();
    // "<operation>-in-attesa": the same operation, over a folder the test prepared with a journal waiting.
    const QString nome = QString(a.value(1)).remove(QStringLiteral("-in-attesa"));
    if (a.size() < 3 || !operazioni().count(nome)) {
        std::fprintf(stderr, "operazione_prova <operazione> <cartella> [server]\n");
        return 2;
    }
    DialoghiRegistrati dialoghi;
    impostaDialoghi(&dialoghi);
    Stato &s = App();
    s.impostaCartella(a[2]);
    QDir::setCurrent(s.cartellaProgramma);
    if (a.size() > 3)
        s.ServerArchivio = a[3];
    // What the user typed is prepared as the program read the folder before one of its own folders was
    // replaced by a link: the operation itself must still refuse to work through it.
    FileSicuro::impostaCartellaProgramma({}, {});
    ContaEstrazioni();
    s.EstrazioneIniziale = 100;
    const Operazione operazione = operazioni().at(nome)();
    s.impostaCartella(s.cartellaProgramma);
    ::access(QFile::encodeName(s.percorso(QStringLiteral("MarcaInizio"))).constData(), F_OK);
    QString errore = operazione();
    // A message shown is a failure told to the user.
    for (const DialogoRegistrato &d : std::as_const(dialoghi.registro))
        errore += d.testo;
    impostaDialoghi(nullptr);
    if (!errore.isEmpty()) {
        std::printf("%s\n", errore.toLocal8Bit().constData());
        return 3;
    }
    return 0;
}
