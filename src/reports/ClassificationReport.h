#pragma once

#include "reports/EventInfo.h"
#include "reports/Rankings.h"
#include "reports/ReportLayout.h"

#include <QDateTime>

class RaceConnection;

// A category as the classification walks it (start order, then SIGLA).
struct ReportCategory
{
    int codigo = 0;
    QString sigla;
    QString categoria;
    bool target = false; // NA_MOSCA: the run lines show the target and the deviation
};

// The classification of one category by one criterion: the ranked cars with their runs,
// then the page and receipt layouts that print them.
class ClassificationReport
{
public:
    ClassificationReport(const EventInfo &event, int criterion, const QDateTime &printedAt);

    static QList<ReportCategory> categories(const RaceConnection &db, int codCampeonato);

    int criterion() const { return m_criterion; }
    bool wholeEvent() const;

    // Two statements: the best runs with their vehicles, then the runs of those cars.
    QList<RankedCar> rank(const RaceConnection &db, const ReportCategory &category, bool withRuns = true) const;

    // The row model: places, differences and every text decided here.
    Report::Data data(const ReportCategory &category, const QList<RankedCar> &cars, bool summary) const;
    Report::Layout layout(const ReportCategory &category, bool summary) const;
    // The narrow list for receipt printers (TfrmPrintClassTermic).
    Report::Data receiptData(const ReportCategory &category, const QList<RankedCar> &cars) const;
    Report::Layout receiptLayout() const;

    QString title() const;
    QString categoryLine(const ReportCategory &category) const;
    // The ranking value as the car band prints it.
    QString valueText(double value) const;
    // Leader and previous differences: time in "00.000", flying start km/h, leader − car.
    QString differenceText(double car, double reference) const;

private:
    Report::Values carValues(int place, const RankedCar &car, double leader, double previous) const;
    Report::Values runValues(const QSqlRecord &run) const;
    bool showsTarget(const ReportCategory &category) const;

    EventInfo m_event;
    int m_criterion;
    QDateTime m_printedAt;
};
