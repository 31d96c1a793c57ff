#pragma once

#include <QList>
#include <QVariant>

class NamedQuery;
class RaceConnection;

// The start order (categoria.ORDEM_LARGADA) of the listed categories: missing numbers
// filled, one place up or down, a dragged category dropped in another place. Each change
// is one transaction, then the list is read again on the same category; a failure rolls
// everything back, leaves the list as it was and throws DbError.
class StartOrder
{
public:
    StartOrder(RaceConnection &connection, NamedQuery &list);

    // Rows with no positive number get the numbers after the highest one, in list order
    // (5, NULL, NULL -> 5, 6, 7). Nothing runs while a row is being edited.
    bool fillMissing();
    // Swaps the current category with the one above (-1) or below (+1); nothing at the ends.
    bool move(int step);
    // The category of row `from` takes the place of row `to`; the list is numbered 1..n.
    bool drop(int from, int to);

    // New numbers per row, in list order; empty when nothing changes, 0 for a row left as it
    // is. A number is missing when NULL, zero or negative.
    static QList<int> filled(const QList<QVariant> &orders);
    // A swap with a missing or equal neighbour numbers the list 1..n first.
    static QList<int> swapped(const QList<QVariant> &orders, int row, int step);
    static QList<int> dropped(int count, int from, int to);

    static QString updateStatement();

private:
    QList<QVariant> orders() const;
    void store(const QList<int> &numbers, const QVariant &current);

    RaceConnection &m_connection;
    NamedQuery &m_list;
};
