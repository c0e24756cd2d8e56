#pragma once
// The base of every test that runs windows. After each test function, once the tested command has
// returned, no window may be left modal: a window left modal keeps every other window from taking
// the mouse and close requests, and the program can then only be killed. And after every long run
// (ElaborazioneInCorso) the keyboard focus must be back in the window that ran, or in a window the
// run opened, as long as that window is open: a window without the focus takes no Esc until it is
// clicked. The checks run first; then the test's own dopoProva().
//
// A test starts with ZENTROVA_TEST_MAIN(Classe) instead of QTEST_MAIN, for a class derived from
// ProvaFinestre that leaves the slot cleanup() to it.
#include <QObject>
#include <QString>
#include <QtTest>
#include <type_traits>

class ProvaFinestre : public QObject
{
    Q_OBJECT
public:
    // The window left modal, by its class and name, or empty when none is.
    static QString modaleRimasta();
    // The runs of the test function after which the focus was elsewhere, one line each.
    static QStringList fuochiPersi();
    // Stops the test program when `classe` has a cleanup() of its own, which would hide the check.
    static void verificaClasse(const QMetaObject &classe);

protected:
    // What the test does after each test function (the check has run already).
    virtual void dopoProva() {}

private slots:
    void cleanup();
};

#define ZENTROVA_TEST_MAIN(Classe)                                                                          \
    static_assert(std::is_base_of_v<ProvaFinestre, Classe>, "a window test derives from ProvaFinestre");  \
    QTEST_MAIN_WRAPPER(Classe, QTEST_MAIN_SETUP() ProvaFinestre::verificaClasse(Classe::staticMetaObject);)
