#pragma once
// The notice "Aggiornamento Eseguito": shown after an archive change has been stored; it blinks in
// random colours and beeps every half second until "Chiudi" closes it.
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;
class QRandomGenerator;

class Conferma : public QWidget
{
    Q_OBJECT
public:
    static Conferma *mostra();
    static Conferma *corrente();

    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;
    QTimer *Timer1 = nullptr;

    // One blink: the two colour draws and the beep.
    void lampeggia();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    Conferma();
};

void mostraConferma();
