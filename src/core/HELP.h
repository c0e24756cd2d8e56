#pragma once
// The help window "Guida In Linea": a tree of contents and the topic pane; other windows show a
// topic with MostraGuida(title).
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
    // closes when the document holds no such topic.
    Q_INVOKABLE void ricerca(const QString &TestoRicerca);
    bool argomentoMostrato() const;
    // The tree nodes in order (node n is element n - 1).
    const QList<QTreeWidgetItem *> &nodi() const { return m_nodi; }
    static QString documento(); // the help document's plain text

    QLabel *Label1 = nullptr;
    QTreeWidget *tv = nullptr;
    QTextEdit *Argomento0 = nullptr; // the topic pane
    QPushButton *Command1 = nullptr; // "Sommario"
    QPushButton *Command2 = nullptr; // "Chiudi"

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void costruisciAlbero();
    void disponi();
    void nodoScelto(QTreeWidgetItem *item);
    void sommario();
    QString titoloBase() const;

    QList<QTreeWidgetItem *> m_nodi;
    QString m_documento;
    int m_larghezzaCarico = 0;
    int m_altezzaCarico = 0;
};

// Closes the help window if it is open and opens it anew at its tree; with a title, shows that topic.
HELP *MostraGuida(const QString &argomento = {});
HELP *GuidaAperta(); // the open help window, or nullptr
