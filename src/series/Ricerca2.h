#pragma once
// The series search window: delays, maximum delays and hits of each number of a series and of each
// class from ambo to decina over the 10eLotto numbers of the search interval.
#include "core/FinestraFiglia.h"
#include "core/FinestreFiglie.h"
#include "series/RicercaSerie.h"

class QTableWidget;
class QToolBar;

class Ricerca2 : public FinestraFiglia, public ConSerieDaSalvare
{
    Q_OBJECT
public:
    // Loading reads NumeriSerie and the search interval, runs the whole search, then clears NumeriSerie.
    explicit Ricerca2(QWidget *parent = nullptr);

    // Row 1 back into NumeriSerie (slot = column) and onto the clipboard, each number followed by " - ".
    Q_INVOKABLE void PrelevaElementi();
    Q_INVOKABLE void FineRicerca();
    Q_INVOKABLE void AggiornaSerie();

    // A toolbar button by its key: "gioca", "salva", "help", "chiudi", "copia", "aggiorna".
    void eseguiComando(const QString &chiave);

    quint8 numero() const { return m_numero; }
    QStringList rigaSerie() const override; // row 1, columns 1..20, for the main window's SalvaS
    const RisultatoRicercaSerie &risultato() const { return m_risultato; }

    QToolBar *Toolbar1 = nullptr;
    QTableWidget *MSFlexGrid1 = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void impostaCaption();
    void PreparaGriglia();
    void creaPulsanti();
    void scriviCella(int riga, int colonna, const QString &testo, const QColor &sfondo, const QColor &testoColore,
                     bool grassetto = false);
    void SalvaS();

    quint8 m_numero = 0;
    int m_N = 0;
    RisultatoRicercaSerie m_risultato;
};
