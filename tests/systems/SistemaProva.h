#pragma once
// The system window as the main window's "Nuovo Sistema" opens it, in a main window of the tests'
// own, and what the tests of that window do as a user does it.
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "systems/Ortogonali10elotto.h"
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

class QMainWindow;
class QMdiArea;

// What the main window's "Nuovo Sistema" does: the lowest free slot (or a new one), the window and
// its four dialogs with the slot as tag.
Ortogonali10elotto *nuovoSistema();

template <typename T = QWidget>
T *figlio(QObject *w, const QString &nome)
{
    T *c = w->findChild<T *>(nome);
    if (!c)
        qFatal("missing control %s", qPrintable(nome));
    return c;
}

QString testo(QObject *w, const char *label);
// A click on a cell of the pronostico grid, as the user makes it.
void clicCella(Ortogonali10elotto *w, int riga, int colonna);
void scegli(Ortogonali10elotto *w, std::initializer_list<int> numeri);
void scegliDa1A(Ortogonali10elotto *w, int quanti);
void premi(QObject *w, const char *nome);
// Runs `comando`, and `azione` on the modal dialog that it opens once the dialog shows with the
// keyboard; a dialog still open afterwards is closed, so that a failed check fails the test instead of
// hanging it. Empty when the dialog showed and no other did, otherwise what went wrong.
QString suDialogo(std::function<void()> azione, const std::function<void()> &comando);
bool verde(QObject *w, const char *pulsante);

class ProvaSistema : public ProvaFinestre
{
    Q_OBJECT
protected:
    void dopoProva() override;
    std::unique_ptr<CartellaProva> c;
    QMainWindow *principale = nullptr;
    QMdiArea *area = nullptr;

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
};
