#pragma once
// "Archivio Sistemi 10eLotto": the saved systems (*.ten) of one folder; opens one in a new system
// window, deletes one or all of them. It never reads a system file itself: the system window does.
#include "core/FinestraFiglia.h"
#include "core/FinestreFiglie.h"
#include <QListWidget>
#include <QStringList>
#include <array>

class QGroupBox;
class QPushButton;

// `Dir1`: the folders from the drive's root down to the shown folder, then that folder's subfolders.
// A double click (or Enter) on a folder shows it.
class ElencoCartelle : public QListWidget
{
    Q_OBJECT
public:
    explicit ElencoCartelle(QWidget *parent = nullptr);
    QString percorso() const { return m_percorso; }
    // Shows the folder; `cambiato` when it differs from the one shown.
    void impostaPercorso(const QString &cartella);
    // Reads the folders again.
    void aggiorna();

signals:
    void cambiato();

protected:
    void focusInEvent(QFocusEvent *e) override;

private:
    QString m_percorso;
};

class ArchivioSistemi10eLotto : public FinestraFiglia, public ConControlloIniziale
{
    Q_OBJECT
public:
    explicit ArchivioSistemi10eLotto(QWidget *parent = nullptr);
    QWidget *controlloIniziale() const override; // the systems, else the folder list

    // Rebuilds the entries from the files of the shown folder.
    Q_INVOKABLE void AggiornaArchivio();
    // Opens the saved system `nomeFile` of the shown folder in a new system window.
    Q_INVOKABLE void CaricaSistema(const QString &nomeFile);

    QListWidget *ListView1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    std::array<QPushButton *, 4> Command1{};
    ElencoCartelle *Dir1 = nullptr;

protected:
    void primaApparizione() override;
    void sistemaTelaio(QMdiSubWindow *sub) override;
    void disponi() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void clicPulsante(int indice);
    QString selezionato() const;

    QStringList m_file1; // `File1`: the *.ten files of the shown folder
};
