/*
 * Works out new start numbers for the listed categories and writes them. The three static helpers
 * turn the rows' current ORDEM_LARGADA values, gathered by orders(), into one number per row, or
 * into an empty list when nothing is to change. fillMissing, move and drop first check that the
 * list is open and has no edit under way, then pick a helper and pass its result to store. store
 * writes only the changed rows in one transaction, re-reads the list and finds the category that
 * was current again.
 */
#include "registration/StartOrder.h"

#include "data/NamedQuery.h"
#include "data/RaceConnection.h"
#include "data/Transaction.h"

#include <QSqlQuery>

namespace {
const QString kOrder = QStringLiteral("ORDEM_LARGADA");
const QString kCode = QStringLiteral("CODIGO");

// toInt of a value that is not a number gives 0, so such a value also counts as missing.
bool missing(const QVariant &order) { return order.isNull() || order.toInt() <= 0; }

QList<int> numbered(int count)
{
    QList<int> out;
    for (int i = 1; i <= count; ++i)
        out.append(i);
    return out;
}
} // namespace

StartOrder::StartOrder(RaceConnection &connection, NamedQuery &list) : m_connection(connection), m_list(list) {}

QString StartOrder::updateStatement()
{
    return QStringLiteral("UPDATE categoria SET ORDEM_LARGADA = :ordem WHERE CODIGO = :codigo");
}

QList<int> StartOrder::filled(const QList<QVariant> &orders)
{
    // The first pass finds the highest number present and whether any row lacks one.
    int highest = 0;
    bool anyMissing = false;
    for (const QVariant &o : orders) {
        if (missing(o))
            anyMissing = true;
        else
            highest = std::max(highest, o.toInt());
    }
    // With no row missing, the empty result tells the caller there is nothing to store.
    if (!anyMissing)
        return {};
    QList<int> out;
    for (const QVariant &o : orders)
        out.append(missing(o) ? ++highest : o.toInt());
    return out;
}

QList<int> StartOrder::swapped(const QList<QVariant> &orders, int row, int step)
{
    const int other = row + step;
    // An index out of range on either side, or a zero step, gives the empty result. At the top row
    // a step of -1 makes other -1, so nothing happens.
    if (row < 0 || row >= orders.size() || other < 0 || other >= orders.size() || step == 0)
        return {};
    QList<int> out;
    const QVariant a = orders.at(row);
    const QVariant b = orders.at(other);
    // Swapping a missing or equal pair would change nothing, so every row is first numbered by its
    // position: 2, NULL, 5 becomes 1, 2, 3, and then the swap is applied.
    if (missing(a) || missing(b) || a.toInt() == b.toInt()) {
        out = numbered(int(orders.size()));
    } else {
        for (const QVariant &o : orders)
            out.append(missing(o) ? 0 : o.toInt());
    }
    // The numbers are swapped, not the rows: 1, 2, 3 with row 1 and step 1 gives 1, 3, 2.
    std::swap(out[row], out[other]);
    return out;
}

QList<int> StartOrder::dropped(int count, int from, int to)
{
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return {};
    QList<int> rows;
    for (int i = 0; i < count; ++i)
        rows.append(i);
    // rows now holds the old row indexes in their new order. For count 4, from 0 and to 2 it is 1,
    // 2, 0, 3.
    rows.move(from, to);
    QList<int> out(count);
    for (int place = 0; place < count; ++place)
        out[rows.at(place)] = place + 1;
    return out;
}

QList<QVariant> StartOrder::orders() const
{
    QList<QVariant> out;
    for (int i = 0; i < m_list.rowCount(); ++i)
        out.append(m_list.rowAt(i).value(kOrder));
    return out;
}

void StartOrder::store(const QList<int> &numbers, const QVariant &current)
{
    {
        Transaction t(m_connection);
        for (int i = 0; i < numbers.size(); ++i) {
            const QSqlRecord row = m_list.rowAt(i);
            const QVariant was = row.value(kOrder);
            // Non-positive numbers and rows that already hold their new number are not written, so
            // an unchanged row costs no update.
            if (numbers.at(i) <= 0 || (!was.isNull() && was.toInt() == numbers.at(i)))
                continue;
            m_connection.exec(updateStatement(), {{QStringLiteral("ordem"), numbers.at(i)},
                                                  {QStringLiteral("codigo"), row.value(kCode)}});
        }
        // The inner block closes the transaction before the list is re-read, so the refresh sees
        // the committed numbers.
        t.commit();
    }
    m_list.refresh();
    // The refresh moves the cursor, so the category key taken before the change is used to find it
    // again.
    if (current.isValid() && !current.isNull())
        m_list.locate(kCode, current);
}

bool StartOrder::fillMissing()
{
    if (!m_list.isOpen() || m_list.hasPendingEdit())
        return false;
    const QList<int> numbers = filled(orders());
    if (numbers.isEmpty())
        return false;
    store(numbers, m_list.value(kCode));
    return true;
}

bool StartOrder::move(int step)
{
    if (!m_list.isOpen() || m_list.isEmpty() || m_list.hasPendingEdit())
        return false;
    const QList<int> numbers = swapped(orders(), m_list.currentRow(), step);
    if (numbers.isEmpty())
        return false;
    store(numbers, m_list.value(kCode));
    return true;
}

bool StartOrder::drop(int from, int to)
{
    if (!m_list.isOpen() || m_list.hasPendingEdit())
        return false;
    const QList<int> numbers = dropped(m_list.rowCount(), from, to);
    if (numbers.isEmpty())
        return false;
    // The key is read from row `from` before renumbering, so the dragged category stays current.
    store(numbers, m_list.rowAt(from).value(kCode));
    return true;
}
