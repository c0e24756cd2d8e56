#pragma once
// The print services of the tests: a recording printer, PDF files in a folder, print queues as a test
// sets them; and a disk that fills up under the files a print writes.
#include "ui/StampaQt.h"
#include <QList>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <memory>
#include <sys/resource.h>

// A recorded job: every dot, line and text with its page and twip coordinates.
struct ElementoStampa
{
    enum Tipo { Punto, Linea, Testo };
    Tipo tipo = Punto;
    int pagina = 0;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    int diametro = 0; // dots: diameter; lines: width
    QString testo;
    CarattereStampa font;
};

struct LavoroRegistrato
{
    QString documento;
    QList<ElementoStampa> elementi;
    int pagine = 0;
    bool finito = false;
    bool annullato = false;
    QList<ElementoStampa> dellaPagina(int pagina) const;
    QStringList testiDellaPagina(int pagina) const;
};

class SuperficieRegistrata : public SuperficieStampa
{
public:
    explicit SuperficieRegistrata(std::shared_ptr<LavoroRegistrato> lavoro, int falliscoAlDisegno = -1);
    double larghezzaStampabile() const override { return 11000; }
    double altezzaStampabile() const override { return altezza; }
    double altezza = 16000;
    std::shared_ptr<LavoroRegistrato> lavoro;

protected:
    bool apriPagina(bool prima) override;
    bool disegnaPunto(double x, double y, int diametro) override;
    bool disegnaLinea(double x1, double y1, double x2, double y2, int spessore) override;
    bool disegnaTesto(double x, double y, const QString &testo, const CarattereStampa &font) override;
    double altezzaRiga(const CarattereStampa &font) const override { return font.punti * 24; }
    // Every character 0.6 of the size wide, as in a typewriter face.
    double larghezzaTesto(const QString &testo, const CarattereStampa &font) const override
    {
        return testo.size() * larghezzaCarattere(font);
    }
    double larghezzaCarattere(const CarattereStampa &font) const override { return font.punti * 12; }
    bool chiudi() override;
    void interrompi() override;

private:
    bool registra(ElementoStampa e);
    int m_fallisco;
    int m_disegni = 0;
};

// Every job recorded; optionally each job fails at its n-th drawing (0 = the first).
class StampaRegistrata : public ServizioStampa
{
public:
    QList<std::shared_ptr<LavoroRegistrato>> lavori;
    int falliscoAlDisegno = -1;
    std::unique_ptr<SuperficieStampa> apri(const QString &documento) override;
};

// Every job becomes a PDF file (A4, 600 dpi) in `cartella`, drawn inside the margins given (millimetres;
// none unless set), as a printer's unprintable edges would leave it.
class StampaPdf : public ServizioStampa
{
public:
    explicit StampaPdf(const QString &cartella) : cartella(cartella) {}
    QString cartella;
    QStringList file; // one per job, in order
    int dpi = 600;
    QMarginsF margini;
    std::unique_ptr<SuperficieStampa> apri(const QString &documento) override;
};

// Queues as the test sets them; every job a queue takes is kept as a PDF file in `cartella`.
class CodeScritte : public CodeStampa
{
public:
    Elenco code;
    Carta foglio;
    QString rifiuto;    // when set, every queue refuses every job with this reason
    bool servizioFermo = false; // the refusal is the print service's, stopped
    QString cartella;   // where the jobs taken are kept
    QStringList inviati; // "queue: title" of every job handed over, taken or refused
    QStringList presi;   // the files of the jobs taken
    Elenco elenco() override { return code; }
    Carta carta(const QString &) override { return foglio; }
    RisposteCups::Risposta invia(const QString &coda, const QString &pdf, const QString &titolo,
                                 const AttesaConsegna &attesa) override;
};

// While it lives, no file of this process grows past `byte` bytes: a write beyond fails as on a full disk
// (EFBIG), whatever thread writes it. The kernel's own failure, not a seam of the program.
class DiscoPieno
{
public:
    explicit DiscoPieno(qint64 byte);
    ~DiscoPieno();
    DiscoPieno(const DiscoPieno &) = delete;
    DiscoPieno &operator=(const DiscoPieno &) = delete;

private:
    rlimit m_prima{};
    void (*m_segnale)(int) = nullptr;
};
