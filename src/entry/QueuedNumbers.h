#pragma once

#include <QChar>
#include <QObject>
#include <QString>
#include <QTimer>

struct EntryContext;
class NamedQuery;

// The numbers queued for the next run (edtNextA / edtNextB, NEXT_PILA / NEXT_PILB of the
// configuration row). Other stations queue numbers too, so the row is re-read every second
// once the first pairing has started.
class QueuedNumbers : public QObject
{
    Q_OBJECT
public:
    explicit QueuedNumbers(EntryContext &ctx, QObject *parent = nullptr);

    void startRefresh();
    bool isRefreshing() const { return m_timer.isActive(); }
    // Re-reads the row; a box the operator is typing into keeps his text.
    void refresh();
    // The operator changed a box without storing it yet.
    void edited(QChar lane);
    // Enter in a box: the row is stored and the focus moves to the other box.
    void store(QChar lane);
    // Takes the number queued for a lane and clears it in the row; empty when none.
    QString take(QChar lane);

    static QString field(QChar lane);

private:
    void tick();
    NamedQuery &row() const;
    void reread();
    void show(QChar lane);

    EntryContext &m_ctx;
    QTimer m_timer;
    bool m_editing[2] = {false, false};
};
