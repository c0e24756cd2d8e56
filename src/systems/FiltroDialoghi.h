#pragma once
// The four condition dialogs of a system window. Each is a scratch copy of one condition: the
// window's button fills it, "OK" hands it back through the window's callback, "Annulla" drops it.
// A dialog lives in the slot of its window (dynamic property "Tag" = the slot number).
#include <QDialog>
#include <QStringList>
#include <array>

class Ortogonali10elotto;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

// The three list dialogs: choice list `List1`, current list `List2`, "Aggiungi", "Elimina",
// "Svuota Lista", "Annulla", "OK" and "Attiva".
class FiltroListe : public QDialog
{
    Q_OBJECT
public:
    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *Command4 = nullptr;  // OK
    QPushButton *annulla = nullptr;   // Command5(0) or Command3(0)
    QPushButton *aggiungi = nullptr;  // Command1(3)
    QPushButton *elimina = nullptr;   // Command1(2)
    QPushButton *svuota = nullptr;    // Command1(1)

    // Back to the design state, before the window's button fills the dialog.
    virtual void reimposta();
    QStringList voci(const QListWidget *l) const;

protected:
    using Richiamo = void (Ortogonali10elotto::*)();
    FiltroListe(const QString &titolo, const QString &nomeAnnulla, Richiamo richiamo, QWidget *parent);
    void Aggiungi();
    virtual void dopoModificaLista(bool svuotata) { Q_UNUSED(svuotata); }
    void conferma();
    void showEvent(QShowEvent *e) override;

    Richiamo m_richiamo; // the system window's procedure that takes the confirmed choice
};

class FiltroPresenzeSuper10 : public FiltroListe
{
    Q_OBJECT
public:
    explicit FiltroPresenzeSuper10(QWidget *parent = nullptr);
};

class FiltroPariDispari210 : public FiltroListe
{
    Q_OBJECT
public:
    explicit FiltroPariDispari210(QWidget *parent = nullptr);
    void reimposta() override;
};

class FiltroConsecutivi210 : public FiltroListe
{
    Q_OBJECT
public:
    explicit FiltroConsecutivi210(QWidget *parent = nullptr);
    void reimposta() override;
};

class FiltroGruppi10 : public FiltroListe
{
    Q_OBJECT
public:
    explicit FiltroGruppi10(QWidget *parent = nullptr);
    void reimposta() override;

    QListWidget *List3 = nullptr;          // names of the groups
    QComboBox *Combo1 = nullptr;           // minimum
    QComboBox *Combo2 = nullptr;           // maximum
    std::array<QComboBox *, 3> Gruppo1{};  // hidden: definitions, minimums, maximums
    QPushButton *Command2 = nullptr;       // "Inserisci Gruppo"
    QPushButton *Command5 = nullptr;       // "Elimina  Gruppo"

    static constexpr int MassimoGruppi = 100;
    QStringList vociGruppo(int indice) const;

protected:
    void dopoModificaLista(bool svuotata) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void InserisciGruppo();
    void EliminaGruppo();
    void mostraGruppo();
};

// The slot's dialog of a kind, created (with the slot as tag) when the slot holds none.
FiltroPresenzeSuper10 *dialogoPresenze(int slot);
FiltroPariDispari210 *dialogoPariDispari(int slot);
FiltroConsecutivi210 *dialogoConsecutivi(int slot);
FiltroGruppi10 *dialogoGruppi(int slot);
