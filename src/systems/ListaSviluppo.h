#pragma once
// The paged listing of a development: a page header on every page, then the development lines as the
// window shows them, read back through the work file. Positions in twips, font "Courier New" 9.
#include <QDate>
#include <QString>
#include <QStringList>

class ColonneSviluppate;
class CorsaStampa;
class SuperficieStampa;

// What the header reads of its window, taken when the listing starts.
struct IntestazioneLista
{
    QString nomeSistema;   // the window's caption
    QString tipo;          // Label7
    QString elementi;      // Label1
    QString costo;         // Label10
    // The condition boxes as the run left them; an absent list is a hidden box.
    bool pariVisibile = false, fisseVisibile = false, consecutiviVisibile = false;
    QStringList pariDispari, fisse, consecutivi;
    QStringList gruppi;      // the lines of List4
    QStringList definizioni; // definizioni[i]: the definition of the group of line i + 1
    QDate data;
    QString titolo, azienda, sito;

    bool condizionato() const { return pariVisibile || fisseVisibile || consecutiviVisibile || !gruppi.isEmpty(); }
};

// The header's lines: the two above the rule, then those below it.
QStringList RigheSopraRiga(const IntestazioneLista &h, int pagina);
QStringList RigheSottoRiga(const IntestazioneLista &h);

// Prints the header at the current position; false when the printer fails.
bool StampaIntestazione(SuperficieStampa &s, const IntestazioneLista &h);

// The first page holds 44 lines, every later one 46 (a new page starts before line k when k + 1 is a
// multiple of 46), as long as the header leaves room for them above the foot of the page: a page
// whose header is longer holds as many lines as fit, and the next page follows at once.
constexpr int RigheListaPerPagina = 46;
inline int RigheSullaPagina(int pagina) { return pagina == 1 ? RigheListaPerPagina - 2 : RigheListaPerPagina; }
int PagineLista(int righe); // with headers that leave room for all of them
// The pages of `righe` lines when every page holds at most `primaPagina` lines on the first page and
// `altrePagine` on the others.
int PagineLista(int righe, int primaPagina, int altrePagine);

enum class EsitoLista { Riuscita, Vuota, ErroreIntestazione, ErroreFile, ErroreStampa, Interrotta };

// The whole listing on `s`: writes the development to the work file at `fileLavoro`, reads it back
// line by line, prints, ends the document and deletes the file on every path. On a failure or a stop
// the document is cancelled. `corsa`, when given, learns the page reached out of the pages counted
// (from the first header, the work file being written counts as page 1) and can stop the listing.
EsitoLista StampaListaSviluppo(SuperficieStampa &s, const IntestazioneLista &h, const ColonneSviluppate &colonne,
                               const QString &fileLavoro, CorsaStampa *corsa = nullptr);
