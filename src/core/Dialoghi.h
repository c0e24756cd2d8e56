#pragma once
// The one seam for every message box, question, input box, file picker and colour picker.
// The program installs the Qt implementation; tests install DialoghiRegistrati, which records each
// call and answers from a script, so no test ever blocks on a modal dialog.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

enum class IconaMessaggio { Nessuna, Informazione, Avviso, Errore, Domanda };
enum class PulsantiMessaggio { Ok, OkAnnulla, SiNo, SiNoAnnulla };
enum class Risposta { Ok, Annulla, Si, No };

class ServizioDialoghi
{
public:
    virtual ~ServizioDialoghi() = default;
    // `predefinito` is the button that Enter presses: Ok for a notice; for a question the answer that
    // is safe when pressed unread (No wherever Yes would store, overwrite, delete or drop data).
    virtual Risposta messaggio(const QString &testo, const QString &titolo, IconaMessaggio icona,
                               PulsantiMessaggio pulsanti, Risposta predefinito) = 0;
    // Nothing when the user cancels.
    virtual std::optional<QString> input(const QString &richiesta, const QString &titolo, const QString &predefinito) = 0;
    virtual QString apriFile(const QString &titolo, const QString &cartella, const QString &filtro) = 0;
    // Asks nothing about an existing file: whoever saves asks before replacing one. With a filter of one
    // kind of file, a name given without its extension gets it (ConEstensione), in every implementation.
    virtual QString salvaFile(const QString &titolo, const QString &cartella, const QString &filtro) = 0;
    virtual QString scegliCartella(const QString &titolo, const QString &cartella) = 0;
    // Colours as blue-green-red numbers, as the settings hold them.
    virtual std::optional<quint32> colore(quint32 iniziale) = 0;
};

// The name a save picker returns for `percorso` under `filtro`: when the filter names one kind of file
// ("Sistemi Files (*.ten)"), a name that does not end with its extension gets it ("dodici" ->
// "dodici.ten"), so that the file is listed where that kind is looked for. Under any other filter
// (several kinds, "*", none) and for an empty path the path stays as it is.
QString ConEstensione(const QString &percorso, const QString &filtro);

ServizioDialoghi &Dialoghi();
void impostaDialoghi(ServizioDialoghi *servizio); // not owned

// Shorthands used across the program; the title is the program's title unless given.
void Avviso(const QString &testo, IconaMessaggio icona = IconaMessaggio::Avviso, const QString &titolo = {});
// The colour picker of the whole program: it starts from `iniziale` when given (the colour being
// changed), otherwise from the colour it returned last, wherever that was.
std::optional<quint32> ScegliColore(std::optional<quint32> iniziale = std::nullopt);

// Yes/No question with the question icon; true on Yes. `predefinito` is Risposta::Si or Risposta::No.
bool Chiedi(const QString &testo, Risposta predefinito, const QString &titolo = {});

// The lines of a message as a box shows them, `largo` giving the width of a text. A line wider than
// `larghezza` wraps at its blanks, "N°" staying with what follows it. A path or an address stays whole,
// on a line of its own when it does not fit after the words before it, and the sentences widen to it,
// up to `massimo` (all the screen gives). A piece wider than that breaks after the last "/", "-" or "_"
// that fits; only one with none of them in reach is cut where the room ends.
QStringList RigheMessaggio(const QString &testo, const std::function<qreal(const QString &)> &largo, qreal larghezza,
                           qreal massimo);

struct DialogoRegistrato
{
    QString tipo; // "messaggio", "input", "apriFile", "salvaFile", "scegliCartella", "colore"
    QString testo;
    QString titolo;
    IconaMessaggio icona = IconaMessaggio::Nessuna;
    PulsantiMessaggio pulsanti = PulsantiMessaggio::Ok;
    Risposta predefinito = Risposta::Ok;
    quint32 coloreIniziale = 0; // the colour a picker started from
};

class DialoghiRegistrati : public ServizioDialoghi
{
public:
    QList<DialogoRegistrato> registro;
    QList<Risposta> risposte;                 // for messages; when empty: Si for questions, Ok otherwise
    QList<std::optional<QString>> testi;      // for input and pickers; when empty: cancelled
    QList<std::optional<quint32>> colori;

    Risposta messaggio(const QString &testo, const QString &titolo, IconaMessaggio icona,
                       PulsantiMessaggio pulsanti, Risposta predefinito) override;
    std::optional<QString> input(const QString &richiesta, const QString &titolo, const QString &predefinito) override;
    QString apriFile(const QString &titolo, const QString &cartella, const QString &filtro) override;
    QString salvaFile(const QString &titolo, const QString &cartella, const QString &filtro) override;
    QString scegliCartella(const QString &titolo, const QString &cartella) override;
    std::optional<quint32> colore(quint32 iniziale) override;

    QStringList testiMostrati() const; // texts of every message shown, in order
    QString ultimo() const;
};
