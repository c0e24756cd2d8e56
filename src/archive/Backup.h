#pragma once
// The backup window "Gestione Backup": creates dated backups of the archive folder, restores one and
// re-initialises the application, deletes backup folders and hands on the server's download link.
#include "core/FinestraFiglia.h"
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

class Backup : public FinestraFiglia
{
    Q_OBJECT
public:
    explicit Backup(QWidget *parent = nullptr);

    // The folder each list shows (0: Dir1, 1: Dir2) and the entry highlighted in it: the selected
    // subfolder, or the shown folder when none is selected.
    QString percorso(int lista) const { return m_percorso[lista]; }
    QString evidenziata(int lista) const;
    void impostaPercorso(int lista, const QString &cartella);

public slots:
    void CreaBackup_Click();
    void SvuotaBackup_Click();
    void Ripristina_Click();
    void ScaricaBackup_Click();
    void Chiudi_Click();
    void Guida_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void sistemaTelaio(QMdiSubWindow *sub) override;

private:
    void costruisci();
    void riempi(int lista);
    void eliminaEvidenziata(int lista);
    void sfoglia(int lista);
    void erroreComune(const QString &perche = {});
    void mostraCartellaProgramma();

    QString m_cartella; // the program folder, taken when the window loads
    QString m_percorso[2];

    QTabWidget *SSTab1 = nullptr;
    QListWidget *Dir[2] = {nullptr, nullptr};
    QLabel *m_etichetta[2] = {nullptr, nullptr};
    QPushButton *Command2[3] = {nullptr, nullptr, nullptr};
    QPushButton *Command3 = nullptr;
    QPushButton *m_sfoglia[2] = {nullptr, nullptr};
    QPushButton *Chiudi = nullptr;
    QToolButton *Guida = nullptr;
    QLabel *Label1 = nullptr;
};
