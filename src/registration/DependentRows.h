#pragma once

#include <QList>
#include <QString>

class RaceConnection;

// The rows that still refer to a championship, event or category, counted before it is
// deleted: a delete never leaves runs or inscriptions without the row they belong to.
class DependentRows
{
public:
    static DependentRows ofChampionship(const RaceConnection &connection, int code);
    static DependentRows ofEvent(const RaceConnection &connection, int code);
    static DependentRows ofCategory(const RaceConnection &connection, int code);

    bool isEmpty() const;
    // "2 eventos, 340 resultados e 55 inscrições": only the kinds that have rows.
    QString describe() const;

    struct Count
    {
        int rows;
        QString one;
        QString many;
    };
    QList<Count> counts;

private:
    void add(const RaceConnection &connection, const QString &sql, int code, const char *one, const char *many);
};
