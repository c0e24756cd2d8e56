#pragma once
// The printer seam. Everything printed goes through a SuperficieStampa: positions in twips from the
// top-left corner of the printable area, every drawn pixel black. A page starts only when something is
// drawn on it, so a job never ends with a blank page after its last one; a job that drew nothing at all
// ends with one empty page. The program's surfaces draw on Qt's paint devices for the system's printer
// and for PDF files; tests also print to a recording surface of their own.
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

// Dots are sized in pixels of a 600-dpi printer. A slip reader reads millimetres, so a dot keeps that
// size on paper whatever the printer's resolution: 45 pixels are 1.905 mm on every printer.
constexpr int DpiDeiPunti = 600;
// The diameter of such a dot in pixels of a device of `dpi` dots per inch (600 when unknown).
double DiametroSulDispositivo(int diametro, int dpi);

struct CarattereStampa
{
    QString nome;          // empty: the device's default family
    bool grassetto = false;
    double punti = 10;
};

class SuperficieStampa
{
public:
    virtual ~SuperficieStampa() = default;

    double CurrentX = 0; // twips
    double CurrentY = 0;
    CarattereStampa Font;

    // A filled black dot of the given diameter in pixels of a 600-dpi printer, centred at (x, y) twips.
    bool punto(double x, double y, int diametro);
    bool linea(double x1, double y1, double x2, double y2, int spessore = 1);
    // One line of text at the current position in the current font; then the position moves to the
    // start of the next line. An empty line only moves the position. A line wider than the room left on
    // the paper goes on at the left edge of the next line, broken after the last blank or "-" that fits
    // (where none does, where the room ends). A line that would run past the foot of a page that holds
    // something goes to the top of a new page: no text is lost off the paper.
    bool stampaRiga(const QString &testo);
    // Ends the current page; the next drawing starts a new one. Nothing happens on a page still empty.
    void nuovaPagina();
    bool fine();      // ends the document and sends it; one empty page when nothing was drawn
    void annulla();   // cancels the document
    bool ok() const { return !m_errore; }
    int numeroPagina() const { return m_iniziata ? m_pagine : m_pagine + 1; } // page of the next drawing
    int pagine() const { return m_pagine; }
    virtual double larghezzaStampabile() const = 0; // twips
    virtual double altezzaStampabile() const = 0;  // twips
    // Whether a line in the current font still fits above the foot of the current page.
    bool rigaEntra() const { return CurrentY + altezzaRiga(Font) <= altezzaStampabile(); }
    double altezzaRigaCorrente() const { return altezzaRiga(Font); } // twips, in the current font

    // Why a job failed, when the job knows better than "the printer failed": a file that could not be
    // written is told alone (no printer is to blame), a queue that refused the job after the message of
    // the print.
    struct Causa
    {
        QString testo;
        bool daSola = false;
        // The pages drawn, whole in this PDF file, when they could not reach the printer for a reason a
        // PDF file gets round (the print service stopped): the user may still save them. Empty otherwise.
        QString pagine;
        QString documento; // the job's title, for the name of that file
        // The user stopped the job before anything that could print reached the printer: nothing to tell.
        bool fermata = false;
    };
    virtual Causa causa() const { return {}; }
    // The message that tells a failed job, `problemi` being the print's own words for a printer that failed.
    QString messaggioErrore(const QString &problemi) const;

protected:
    virtual bool apriPagina(bool prima) = 0;
    virtual bool disegnaPunto(double x, double y, int diametro) = 0;
    virtual bool disegnaLinea(double x1, double y1, double x2, double y2, int spessore) = 0;
    virtual bool disegnaTesto(double x, double y, const QString &testo, const CarattereStampa &font) = 0;
    virtual double altezzaRiga(const CarattereStampa &font) const = 0; // twips
    virtual double larghezzaTesto(const QString &testo, const CarattereStampa &font) const = 0; // twips
    // At least the width of any one character of the font, so that a short line is known to fit unmeasured.
    virtual double larghezzaCarattere(const CarattereStampa &font) const = 0;
    virtual bool chiudi() = 0;  // only called once a page was begun
    virtual void interrompi() = 0;

private:
    bool pagina();
    bool esito(bool riuscito);
    bool stampaPezzo(const QString &testo);
    qsizetype pezzoCheEntra(QStringView testo, double larghezza) const;
    bool m_iniziata = false; // something drawn on the current page
    int m_pagine = 0;
    bool m_errore = false;
    bool m_chiuso = false;
};

// A long print on the interface thread. The print tells it, at every line or slip, how far it has got;
// the stop request is looked at every time, the progress whenever the page (or slip) changes, while
// pending events run only every few milliseconds by the clock: at every line they would cost more
// than the printing itself.
class CorsaStampa
{
public:
    const bool *interrompi = nullptr;                         // the stop request
    std::function<void()> eventi;                             // pending events (the progress shows then)
    std::function<void(int raggiunta, int totale)> progresso; // a new page or slip reached
    int intervalloMs = 10;

    // The print has reached page (or slip) `n` of the total: false once a stop was asked for. The first
    // call lets events through at once (the progress window shows as the print starts).
    bool a(int n);
    // The total grows when the print finds it has more pages than it counted.
    void impostaTotale(int totale) { m_totale = totale; }
    int raggiunta() const { return m_raggiunta; }
    int totale() const { return m_totale; }
    bool interrotta() const { return m_interrotta; }

private:
    int m_raggiunta = 0, m_totale = 0;
    bool m_interrotta = false, m_avviata = false;
    std::chrono::steady_clock::time_point m_ultimiEventi;
};

// What the user is told after a stop: "Stampa interrotta alla pagina 12 di 4.017." (`cosa`: "pagina",
// "schedina").
QString StampaInterrotta(const QString &cosa, int raggiunta, int totale);

// Where print jobs come from.
class ServizioStampa
{
public:
    virtual ~ServizioStampa() = default;
    // A new job; nullptr when there is none (the user was told why, or declined).
    virtual std::unique_ptr<SuperficieStampa> apri(const QString &documento) = 0;
};
