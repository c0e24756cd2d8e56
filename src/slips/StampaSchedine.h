#pragma once
// Playing a developed system: every column on a slip page of its own, and the summary page with the
// numbers in play and the cost.
#include "slips/ModelloSchedina.h"
#include <QDate>
#include <QStringList>
#include <functional>

class CorsaStampa;

namespace schedina {

using Colonne = QVector<QVector<int>>;
// Column k (from 1) of a development read on demand, for developments too large to hold as lists.
using ColonnaPerNumero = std::function<QVector<int>(int k)>;

enum class EsitoStampa { Riuscita, ColonnaNonValida, ErroreStampante, Interrotta };

// Empties the marks and marks the column's numbers in order; false when it holds more than ten.
bool CaricaColonna(ModelloSchedina &m, const QVector<int> &colonna);

// The lines of the summary page.
QStringList RigheRiepilogo(const QDate &oggi, const QString &azienda, QVector<int> numeri, const QString &costo);
// The summary page from y = 567 twips in bold 10-point text; the page is not ended.
bool StampaRiepilogo(SuperficieStampa &s, const QStringList &righe);

// Called after each column is marked and before its page prints (the window shows the slip).
using MostraScheda = std::function<void(int scheda, const ModelloSchedina &m)>;

// A long run passes `corsa`: after each slip page, with the marks of that slip, it learns the slip
// reached (its place in the run) out of the slips of the run, and it can stop the run, which cancels
// the job; the marks then end empty (all slips) or holding the slip reached (an interval). `mostra` is
// for runs without `corsa`.

// Every column, headed by its page number, then the summary page; the document ends. The marks end
// empty. On failure the job is cancelled.
EsitoStampa StampaTutteLeSchede(SuperficieStampa &s, ModelloSchedina &m, const Colonne &colonne,
                                const std::function<Parametri()> &parametri, const QStringList &riepilogo,
                                const MostraScheda &mostra = {});
EsitoStampa StampaTutteLeSchede(SuperficieStampa &s, ModelloSchedina &m, int quante, const ColonnaPerNumero &colonna,
                                const std::function<Parametri()> &parametri, const QStringList &riepilogo,
                                const MostraScheda &mostra = {}, CorsaStampa *corsa = nullptr);
// Slips da..a (from 1), each headed by its number; the document ends. The marks end holding slip a.
EsitoStampa StampaIntervalloSchede(SuperficieStampa &s, ModelloSchedina &m, const Colonne &colonne, int da, int a,
                                   const std::function<Parametri()> &parametri, const MostraScheda &mostra = {});
EsitoStampa StampaIntervalloSchede(SuperficieStampa &s, ModelloSchedina &m, int quante, const ColonnaPerNumero &colonna,
                                   int da, int a, const std::function<Parametri()> &parametri,
                                   const MostraScheda &mostra = {}, CorsaStampa *corsa = nullptr);

} // namespace schedina
