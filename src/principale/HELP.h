#pragma once
// The help window "Guida In Linea": a tree of contents and the topic pane; the main window shows a
// topic with MostraGuida(title), the other windows through mostraGuida (core/Principale.h).
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class HELP : public QWidget
{
    Q_OBJECT
public:
    explicit HELP(QWidget *parent = nullptr);

    // Shows the topic of the title (letter case ignored); "Argomento non trovato" and the window
    // closes when the document holds no such topic (false).
    Q_INVOKABLE bool ricerca(const QString &TestoRicerca);
    bool argomentoMostrato() const;
    // The tree nodes in order (node n is element n - 1).
    const QList<QTreeWidgetItem *> &nodi() const { return m_nodi; }
    static QString documento(); // the help document's plain text

    QLabel *Label1 = nullptr;
    QTreeWidget *tv = nullptr;
    QTextEdit *Argomento0 = nullptr; // the topic pane
    QPushButton *Command1 = nullptr; // "Sommario"
    QPushButton *Command2 = nullptr; // "Chiudi"

    void setVisible(bool visibile) override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void tornaAllAlbero();
    QRect schermo() const;
    // The size changed with the frame kept at its place, inside the screen.
    void ridimensiona(const QSize &dimensione);
    // The frame, title bar included, moved inside the screen where it is past its top or left edge.
    void dentroLoSchermo();
    void costruisciAlbero();
    void disponi();
    void nodoScelto(QTreeWidgetItem *item);
    void sommario();
    QString titoloBase() const;

    QList<QTreeWidgetItem *> m_nodi;
    QString m_documento;
    QString m_argomento; // the title of the topic shown, as the caller wrote it; empty at the tree
    int m_larghezzaCarico = 0;
    int m_altezzaCarico = 0;
};

// The help window is registered by the name "HELP"; a help button closes it if open, asks for the topic
// ("ricerca") and shows it with Finestre().mostra("HELP"). MostraGuida takes those steps.
void registraGuida();
HELP *MostraGuida(const QString &argomento = {});
HELP *GuidaAperta(); // the open help window, or nullptr
