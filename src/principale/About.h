#pragma once
#include <QWidget>

class QPushButton;

// The about box: the version drawn as 3-D text, "&System Info..." and "OK".
class About : public QWidget
{
    Q_OBJECT
public:
    About();
    QPushButton *cmdSysInfo = nullptr;
    QPushButton *Command1 = nullptr;

    // Starts the system information tool named in the registry; otherwise shows
    // "System Information Is Unavailable At This Time".
    void StartSysInfo();
    // The version line: the executable's name, " Ver. ", major "." minor.
    static QString rigaVersione();

protected:
    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Text3D(QPainter &p, const QString &testo, const QString &font, double punti, int x, int y, int profondita,
                int rosso, int verde, int blu);
};

void mostraAbout();
