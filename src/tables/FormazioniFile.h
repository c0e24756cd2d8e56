#pragma once
// The personal tables (Impostazioni/Formazioni): 1204-byte records, each the table's name and its 300
// series texts written back to back as a 16-bit length and the Windows-1252 characters.
#include <QString>
#include <QStringList>
#include <QVector>

struct RecordFormazione
{
    static constexpr int Dimensione = 1204;
    static constexpr int Posti = 300;
    static constexpr int CaratteriMassimi = Dimensione - 2 * (Posti + 1); // 602

    QString Nome;
    QVector<QString> ElencoSerie = QVector<QString>(Posti); // place p (1..300) at index p-1

    // The series in use: the non-empty places in place order.
    QStringList serie() const;
    int caratteri() const; // name and series texts together
};

namespace FormazioniFile {

QString percorso();             // Impostazioni/Formazioni of the shared state's program folder
QString percorsoTemporaneo();   // Impostazioni/Formazioni2
QString percorsoTemporaneoDi(const QString &file); // the file's name followed by "2"

// The 1204 bytes of a record; false (nothing produced) when its texts exceed 602 characters.
bool codifica(const RecordFormazione &r, QByteArray &out);
// False when a length runs past the record: a damaged record, `out` then left empty.
bool decodifica(const char *byte, RecordFormazione &out);
// The name alone (the first text); false when its length runs past the record.
bool decodificaNome(const char *byte, QString &nome);

// A series text: one blank before every number ("␣5␣12␣33").
QString testoSerie(const QVector<int> &numeri);
// The numbers of a series text: the runs between single blanks from the second character.
QVector<int> numeriSerie(const QString &testo);

enum class Esito { Ok, Danneggiato, ErroreSalvataggio, NonTrovata, Doppione };
// "Il file delle formazioni è mancante oppure è stato danneggiato" / "Errore nel salvataggio dei dati" /
// the duplicate name.
QString messaggio(Esito e);
// The same with the reason on a line of its own under it, when there is one.
QString messaggio(Esito e, const QString &perche);
// Why a table does not fit in its record: the limit, and how far past it the table would go.
QString oltreIlLimite(const RecordFormazione &r);

struct Elenco
{
    Esito esito = Esito::Ok;
    QStringList nomi; // tables in record order; NumeroTabelle = nomi.size()
    QString perche;   // why the file could not be read, when it could not
};
// The tables: records up to the first one with an empty name. A missing file is created empty.
Elenco CaricaFormazioni(const QString &file);
// The series of every record named exactly `nome`, in record and place order. Damaged records are
// passed over.
QStringList CaricaSerieF(const QString &file, const QString &nome);
// True when a record (empty names included) has the name without regard to case; for a rename the
// records named exactly `nomeAttuale` are passed over.
bool NomeTabellaPresente(const QString &file, const QString &nome, const QString &nomeAttuale = {});

// Every write below tells in `perche`, when it fails to save, why: the limit a table would pass
// (oltreIlLimite) or why the file could not be read or written (a full or read-only disk).

// A new table over the first record with an empty name (or past the end); nothing is written when the
// table does not fit, holds more than 300 series or its name is taken (NomeTabellaPresente: Doppione).
Esito SalvaFormazione(const QString &file, const QString &nome, const QStringList &serie, QString *perche = nullptr);

// Rewrites through `temporaneo` (FileSicuro::scrivi): on any failure the old file stays as it was and
// the temporary file is removed. A rename to a name another table has is refused (Doppione).
Esito RinominaFormazione(const QString &file, const QString &temporaneo, const QString &nome, const QString &nuovoNome,
                         QString *perche = nullptr);
// The first free place of every record with the name; a record that is full or would not fit fails
// the whole rewrite.
Esito AggiungiSerieInFormazione(const QString &file, const QString &temporaneo, const QString &nome, const QString &testo,
                                QString *perche = nullptr);
// Removes series k (1.., numbered across the records with the name as CaricaSerieF gives them); each
// record is rebuilt from its own remaining series.
Esito EliminaSerie(const QString &file, const QString &temporaneo, const QString &nome, int k, QString *perche = nullptr);
// Drops the records with the name; the others move up.
Esito EliminaFormazione(const QString &file, const QString &temporaneo, const QString &nome, QString *perche = nullptr);

} // namespace FormazioniFile
