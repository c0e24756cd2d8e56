#pragma once
// The tab "Spoglio" of a system window: the drawn numbers, the scrutiny of the development, the list
// of winning slips and the window of the archive scrutiny.
#include "systems/Spoglio.h"
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class VistaRighe;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class Ortogonali10elotto;

// "Elenco schedine vincenti": one window for all system windows, kept above the others.
class SchedineV : public QWidget
{
    Q_OBJECT
public:
    static SchedineV *istanza(); // created hidden when missing
    static SchedineV *corrente();
    VistaRighe *List1 = nullptr;
    ElencoVincenti *elenco() const { return m_elenco; }
    // The button that showed the list ("Schedine Vincenti"): Esc gives it the keyboard back.
    void apertaDa(QWidget *pulsante) { m_apertaDa = pulsante; }

private:
    SchedineV();
    ElencoVincenti *m_elenco = nullptr;
    QPointer<QWidget> m_apertaDa;
};

// "Spoglio ultime N colonne vincenti 10eLotto": the result of the archive scrutiny.
class SpoglioArchivio10elotto : public QDialog
{
    Q_OBJECT
public:
    SpoglioArchivio10elotto(int quante, const RisultatoSpoglioArchivio &r, QWidget *parent = nullptr);
    QTabWidget *SSTab1 = nullptr;
    QTableView *MSFlexGrid1 = nullptr; // chosen numbers
    QTableView *MSFlexGrid2 = nullptr; // developed columns
};

class PaginaSpoglio : public QObject
{
    Q_OBJECT
public:
    PaginaSpoglio(Ortogonali10elotto *finestra, QWidget *pagina);
    bool inCorso() const { return m_inCorso; }
    const SortitiSpoglio &sortiti() const { return m_sortiti; }
    // The lowest edge of the tab's frames, in the tab's coordinates.
    int fondoCornici() const { return m_fondoCornici; }

    // The counts and the list of the last scrutiny back to nothing.
    void azzera();

    // Commands of the tab.
    void clicGriglia(int riga, int colonna);
    void Deseleziona();
    void CaricaColonnaRandom();
    void CaricaUltimaColonna();
    void Spoglio();
    void SchedineVincenti();
    void SpoglioDaArchivio();

private:
    void mostraSortiti();
    void CaricaSpoglio();

    Ortogonali10elotto *m_finestra;
    SortitiSpoglio m_sortiti;
    bool m_inCorso = false;
    bool m_MostraVincenti = false;
    int m_fondoCornici = 0;

    QTableWidget *MSFlexGrid2 = nullptr;
    QLabel *Label5 = nullptr, *Label9 = nullptr;
    std::array<QLabel *, 7> Label6{};
    QComboBox *Combo5 = nullptr;
    QWidget *m_vincenti = nullptr; // "Schedine Vincenti"
};
