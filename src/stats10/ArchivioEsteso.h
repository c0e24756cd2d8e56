#pragma once
// "Archivio Esteso": the 10eLotto numbers of every draw of one calendar year, with the highlighting of
// a number, a formation or a saved series, and the marks of the year's last draw.
#include "stats10/GrigliaAspetto.h"
#include "stats10/TabellaAnno.h"
#include "stats10/TabelloneEvidenziato.h"
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class ModelloTabellaAnno;

// The year grid: row 0 (the fixed header) is the view's header, data row r is the model's row r - 1.
class GrigliaAnno : public GrigliaAspetto
{
    Q_OBJECT
public:
    explicit GrigliaAnno(QWidget *parent = nullptr);
    void imposta(const TabellaAnno &t);
    const TabellaAnno &tabella() const;
    int righe() const; // as the grid counts them, header included

private:
    ModelloTabellaAnno *m_modello = nullptr;
};

class ArchivioEsteso : public TabelloneEvidenziato
{
    Q_OBJECT
public:
    explicit ArchivioEsteso(QWidget *parent = nullptr);
    ~ArchivioEsteso() override;

    void ImpostazioniIniziali();
    void CaricaAnni();
    void CaricaTabelloneAnno();
    void Ultimi() override;

    const TabellaAnno &tabella() const { return m_tabella; }
    const QVector<qint32> &PrimaEstrazioneAnno() const { return m_anni; }
    bool Caricato = false;

    QGroupBox *Frame2 = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QLabel *Label1 = nullptr;
    std::array<QPushButton *, 2> Command3{}; // 0 "Aggiorna", 1 "Chiudi"
    GrigliaAnno *MSFlexGrid1 = nullptr;

protected:
    void evidenzia(Maschera insieme, qint64 colore) override;
    void mostraTabella() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void costruisci();
    void Form_Load();
    void HScroll1_Change(int valore);
    void Aggiorna();
    void posizionaCursore();
    QString titolo() const;

    TabellaAnno m_tabella;
    QVector<qint32> m_anni;
};
