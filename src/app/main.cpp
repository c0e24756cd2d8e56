#include "core/CopiaUnica.h"
#include "core/Dialoghi.h"
#include "core/DialoghiQt.h"
#include "principale/MDIForm1.h"
#include "core/Stato.h"
#include "core/Appunti.h"
#include "ui/AppuntiSistema.h"
#include "ui/Caratteri.h"
#include "ui/StileProgramma.h"
#include "ui/Traduzioni.h"
#include <QApplication>
#include <QFileInfo>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QString::fromLatin1(NomeProdotto));
    app.setApplicationVersion(QStringLiteral("%1.%2").arg(VersioneMaggiore).arg(VersioneMinore));
    app.setOrganizationName(QStringLiteral("Zentrova Software")); // the company name of the version record
    // The interface is Italian throughout: day names, dates and amounts follow the Italian forms.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Traduzioni::caricaQtItaliano(); // Qt's own dialogs and buttons too
    Caratteri::sostituisciMancanti();
    installaStileProgramma();
    DialoghiQt dialoghi;
    impostaDialoghi(&dialoghi);
    AppuntiSistema appunti;
    impostaAppunti(&appunti);

    const CopiaUnica copia(QCoreApplication::applicationDirPath());
    if (!copia.consentiAvvio(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()))
        return 0;
    auto *principale = new MDIForm1(QCoreApplication::applicationDirPath());
    principale->setAttribute(Qt::WA_DeleteOnClose);
    principale->showMaximized();
    // The keyboard belongs to the new window at once, also where no window manager hands it over.
    principale->activateWindow();
    return app.exec();
}
