#pragma once
// The table window of the personal series opened from a main window over an empty archive, and what
// the tests of that window do as a user does it.
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "principale/MDIForm1.h"
#include "tables/PersonaliF.h"
#include <QByteArray>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <memory>

class QListWidget;

// One record of the tables' file.
QByteArray record(const QString &nome, const QStringList &serie);
QStringList voci(const QListWidget *l);
// Brings the page holding `controllo` to the front.
void davanti(QWidget *controllo);
void clicca(PersonaliF *w, int r, int c);
void clicca(QPushButton *b);
// "Nuova Tabella" named Neri, with the series 1 2 added and not yet saved.
void nuovaTabellaNeri(PersonaliF *w);
void scegliTabella(PersonaliF *w, int riga);
// Twenty two-digit numbers, 11..30: 60 characters.
extern const QString Serie60;
// The line under "Errore nel salvataggio dei dati" when a table would not fit.
QString oltre602(int caratteri);

class ProvaPersonali : public ProvaFinestre
{
    Q_OBJECT
protected:
    void dopoProva() override;
    PersonaliF *apri();
    std::unique_ptr<CartellaProva> c;
    MDIForm1 *m = nullptr;

private slots:
    void init();
};
