#include "systems/ListaSviluppo.h"
#include "core/Cp1252.h"
#include "core/FileSicuro.h"
#include "systems/ColonneSviluppate.h"
#include "systems/Sviluppo.h"
#include "ui/Stampante.h"
#include <QFile>
#include <QLocale>

namespace {
const CarattereStampa CarattereLista{QStringLiteral("Courier New"), false, 9};
}

QStringList RigheSopraRiga(const IntestazioneLista &h, int pagina)
{
    // The page number carries the blank of its sign: two blanks after the colon.
    return {QStringLiteral("Pagina:  ") + QString::number(pagina),
            QLocale().toString(h.data, QLocale::ShortFormat) + QStringLiteral("   ") + h.titolo + QStringLiteral("  ")
                + h.azienda + QStringLiteral("   <") + h.sito + QLatin1Char('>')};
}

QStringList RigheSottoRiga(const IntestazioneLista &h)
{
    QStringList r;
    r << QString() << QStringLiteral(" Nome Sistema : ") + h.nomeSistema << QString() << QString() << QString();
    const bool cond = h.condizionato();
    r << (cond ? h.tipo + QStringLiteral("    Condizionato") : h.tipo);
    r << QString() << QStringLiteral("Elementi:") << h.elementi << QString();
    if (cond) {
        if (h.pariVisibile) {
            QString t = QStringLiteral("Pari/Dispari: ");
            for (const QString &v : h.pariDispari)
                t += v + QStringLiteral("   ");
            r << t;
        }
        if (h.fisseVisibile) {
            QString t = QStringLiteral("Fisse: ");
            for (const QString &v : h.fisse)
                t += v + QLatin1Char(' ');
            r << t;
        }
        if (h.consecutiviVisibile) {
            QString t = QStringLiteral("Consecutivi: ");
            for (const QString &v : h.consecutivi)
                t += v + QLatin1Char(' ');
            r << t;
        }
        if (!h.gruppi.isEmpty()) {
            r << QStringLiteral("Gruppi:");
            for (int i = 0; i < h.gruppi.size(); ++i)
                r << h.gruppi[i] + QStringLiteral(" -----> ") + h.definizioni.value(i);
        }
    }
    r << QString() << QStringLiteral("Costo sistema:  ") + h.costo << QString() << QString() << QString()
      << QStringLiteral("SVILUPPO") << QString() << QString();
    return r;
}

bool StampaIntestazione(SuperficieStampa &s, const IntestazioneLista &h)
{
    s.Font = CarattereLista;
    s.CurrentX = 0;
    for (const QString &t : RigheSopraRiga(h, s.numeroPagina()))
        if (!s.stampaRiga(t))
            return false;
    const double y = s.CurrentY + 40;
    if (!s.linea(0, y, s.larghezzaStampabile(), y))
        return false;
    for (const QString &t : RigheSottoRiga(h))
        if (!s.stampaRiga(t))
            return false;
    return true;
}

int PagineLista(int righe) { return PagineLista(righe, RigheSullaPagina(1), RigheSullaPagina(2)); }

int PagineLista(int righe, int primaPagina, int altrePagine)
{
    if (righe <= 0)
        return 0;
    primaPagina = qMax(1, primaPagina);
    altrePagine = qMax(1, altrePagine);
    return righe <= primaPagina ? 1 : 1 + int((qint64(righe) - primaPagina + altrePagine - 1) / altrePagine);
}

namespace {
// The body lines a page takes under a header that ends at the current position: the first one
// whatever room is left, then as many as fit above the foot, up to `massimo` (the loop below).
int righeSottoIntestazione(const SuperficieStampa &s, int massimo)
{
    const double h = s.altezzaRigaCorrente(), fondo = s.altezzaStampabile();
    int n = 1;
    for (double y = s.CurrentY + h; n < massimo && y + h <= fondo; y += h)
        ++n;
    return n;
}
} // namespace

EsitoLista StampaListaSviluppo(SuperficieStampa &s, const IntestazioneLista &h, const ColonneSviluppate &colonne,
                               const QString &fileLavoro, CorsaStampa *c)
{
    if (colonne.vuoto())
        return EsitoLista::Vuota;
    if (!StampaIntestazione(s, h)) {
        s.annulla();
        return EsitoLista::ErroreIntestazione;
    }
    // Every page has the same header: the count of pages follows from the room left under the first.
    CorsaStampa senza;
    CorsaStampa &corsa = c ? *c : senza;
    corsa.impostaTotale(PagineLista(colonne.righe(), righeSottoIntestazione(s, RigheSullaPagina(1)),
                                    righeSottoIntestazione(s, RigheSullaPagina(2))));
    const auto elimina = [&] {
        if (!fileLavoro.isEmpty())
            FileSicuro::rimuovi(fileLavoro);
    };
    const auto fine = [&](EsitoLista e) {
        elimina();
        s.annulla();
        return e;
    };
    if (!corsa.a(1))
        return fine(EsitoLista::Interrotta);
    if (fileLavoro.isEmpty() || !ScriviFileLavoro(colonne, fileLavoro, [&] { return corsa.a(1); }))
        return fine(corsa.interrotta() ? EsitoLista::Interrotta : EsitoLista::ErroreFile);
    int pagina = 1, sullaPagina = 0;
    EsitoLista esito = EsitoLista::Riuscita;
    const bool letto = LeggiFileLavoro(fileLavoro, [&](const QByteArray &b) {
        if (!corsa.a(pagina)) {
            esito = EsitoLista::Interrotta;
            return false;
        }
        // A page full by count, or by the foot of the paper: the next page and its header. Right under
        // a header the line is printed whatever room is left (the printer carries it over).
        if (sullaPagina == RigheSullaPagina(pagina) || (sullaPagina > 0 && !s.rigaEntra())) {
            s.nuovaPagina();
            ++pagina;
            sullaPagina = 0;
            if (pagina > corsa.totale())
                corsa.impostaTotale(pagina);
            if (!StampaIntestazione(s, h)) {
                esito = EsitoLista::ErroreIntestazione;
                return false;
            }
        }
        ++sullaPagina;
        if (!s.stampaRiga(Cp1252::decodifica(b))) {
            esito = EsitoLista::ErroreStampa;
            return false;
        }
        return true;
    });
    if (esito == EsitoLista::Riuscita && !letto)
        esito = EsitoLista::ErroreFile;
    if (esito != EsitoLista::Riuscita)
        return fine(esito);
    elimina();
    return s.fine() ? EsitoLista::Riuscita : EsitoLista::ErroreStampa;
}
