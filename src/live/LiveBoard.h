#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

class ConsoleDisplay;
struct ConsoleState;

// The public scoreboard's view of the pairing: the console's own lane labels, copied as
// they change, plus the winner. Only scoreboard labels are read, so nothing of the
// registry beyond the shown name and category can reach the page.
class LiveBoard : public QObject
{
    Q_OBJECT
public:
    LiveBoard(const ConsoleState &state, const ConsoleDisplay &display, QObject *parent = nullptr);

    // The page's field for a console label ("lblFA" -> lane A "total"); empty when the
    // label is not one the page shows.
    static QString fieldOf(const QString &label, QChar *lane = nullptr);
    static QStringList fields();

    QJsonObject snapshot() const;
    // Keeps the pairing just saved, as shown, among the last results (newest first).
    void recordPairing();
    static constexpr int kLastResults = 10;
    // Each category's classification, as LiveStandings reads it.
    void setStandings(const QJsonArray &standings);
    QString winner() const { return m_winner; }

    // One Server-Sent Events message.
    static QByteArray sseEvent(const QByteArray &name, const QJsonObject &data);

signals:
    // A ready SSE message for every connected page.
    void event(const QByteArray &message);

private:
    void onText(const QString &label, const QString &text);
    void updateWinner();

    const ConsoleState &m_state;
    QHash<QString, QString> m_laneA;
    QHash<QString, QString> m_laneB;
    QString m_winner;
    QJsonArray m_results;
    QJsonArray m_standings;
};
