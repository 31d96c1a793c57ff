#pragma once

#include "competition/BracketRounds.h"
#include "entry/CategoryPicker.h"
#include "entry/DriverLists.h"
#include "entry/EntryContext.h"
#include "entry/LaneSources.h"
#include "entry/QueuedNumbers.h"

#include <QObject>

// Putting a driver in a lane: by the number typed into the lane's vehicle box, picked from
// its driver list, queued in advance or brought in by the bracket. The lookup depends on the
// console's mode: random category, the lane's category, or training.
class DriverEntry : public QObject
{
    Q_OBJECT
public:
    explicit DriverEntry(EntryContext ctx, QObject *parent = nullptr);

    EntryContext &context() { return m_ctx; }
    LaneSources &sources(QChar lane) { return lane == QLatin1Char('B') ? m_b : m_a; }
    DriverLists &lists() { return m_lists; }
    BracketRounds &rounds() { return m_rounds; }
    CategoryPicker &picker() { return m_picker; }
    QueuedNumbers &queued() { return m_queued; }
    NamedQuery &qryDadosMM() { return *m_dadosMM; }

    // Enter in edtPlacaA / edtPlacaB.
    void ProcessaPlacaA() { ProcessaPlaca(QLatin1Char('A')); }
    void ProcessaPlacaB() { ProcessaPlaca(QLatin1Char('B')); }
    void ProcessaPlaca(QChar lane);

    // The text of a lane's vehicle box, and a number put into it.
    QString plate(QChar lane) const;
    void setPlate(QChar lane, const QString &text);
    // A double click on a lane's driver list (or on lane A's result list): the driver under
    // the list's cursor is entered, while a pairing is open.
    void enterListedDriver(QChar lane);
    // New pairing and cancel: the entered-driver queries closed.
    void closeEnteredDrivers();
    // New pairing: both driver lists read again and both result lists closed.
    void refreshLists();
    // Leaving a vehicle box that holds a number nobody entered: false after the warning.
    bool canLeavePlateBox(QChar lane);
    // The "ALEATORIO" images: on = the category comes from the vehicle number alone.
    void setCatAleatoria(bool on);
    // The operator typed or picked a heat.
    void heatTyped(QChar lane, const QString &heat);

    static QString notFoundRandom() { return QStringLiteral("Veiculo nao Encontrado"); }
    static QString notFoundInCategory() { return QStringLiteral("Veiculo não encontrado ou não inscrito!!"); }
    static QString noTarget(QChar lane);
    static QString noEnter(QChar lane) { return QStringLiteral("Não deu <ENTER> no Piloto ") + lane; }

signals:
    void focusRequested(const QString &control);

private:
    // The three modes. A failed category lookup stops before the common tail.
    void randomEntry(QChar lane, const QString &number);
    bool categoryEntry(QChar lane, const QString &number);
    void trainingEntry(QChar lane, const QString &number);
    void commonTail(QChar lane);
    void storeBestTrackTime(QChar lane);
    void handicapHeadStart();

    // Pieces the modes share.
    void lookUp(QChar lane, const QString &sql, const QVariantMap &params);
    QVariant piloto(QChar lane, const char *field);
    void showDriver(QChar lane);
    void showPosition(QChar lane);
    void sendLaneDriver(QChar lane, bool withNickname, bool withCategoryCode);
    void sendCategoryText(QChar lane, bool withCode);
    void checkTarget(QChar lane);
    void bracketOpponent();
    void setHeat(QChar lane);
    void applyHeatRule(QChar lane);
    void sendHeat(QChar lane);
    void laneTexts(QChar lane, const QString &number);

    EntryContext m_ctx;
    LaneSources m_a;
    LaneSources m_b;
    NamedQuery *m_dadosMM;
    DriverLists m_lists;
    BracketRounds m_rounds;
    CategoryPicker m_picker;
    QueuedNumbers m_queued;
};
