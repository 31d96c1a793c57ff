#pragma once

#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <functional>

class RaceConnection;

// What one import did, shown to the operator at its end.
struct ImportSummary
{
    int imported = 0;
    int updated = 0;
    QStringList skipped; // "name: reason"
    QString error;       // the failure that ended the import early, if any

    QString text() const;
};

// The import of the online registration service's paid sales of the current event into
// vehicles of the championship and their inscriptions. The online database is only read;
// each sale is written in a local transaction of its own.
class OnlineImport
{
public:
    OnlineImport(RaceConnection &local, RaceConnection &online, int championship, int event, QString accountKey);

    // Called once per sale before it is imported (the window lets events run there).
    std::function<void(int done, int total, const QString &driver)> progress;
    std::function<void(const QString &)> status;

    // Connects, imports, and closes the online connection on every way out.
    ImportSummary run();

    static QString startText() { return QStringLiteral("Iniciando Importar GLR"); }
    static QString noEventText() { return QStringLiteral("Evento nao encontrado no GLR, verifique as confirgurações"); }
    static QString manyEventsText();
    static QString eventStatement();
    static QString salesStatement();
    static QString categoriesStatement();

    // An online text as the local column holds it: trimmed and cut to the width.
    static QString fitted(const QVariant &value, int width);

private:
    struct Sale;
    void importAll(ImportSummary &summary);
    void importSale(const QSqlRecord &sale, ImportSummary &summary);
    QList<int> matches(const QString &driver, const QString &car) const;
    int writeVehicle(const Sale &sale, const QList<int> &found);
    void inscribe(int vehicle, const QString &name, ImportSummary &summary, int sale);

    RaceConnection &m_local;
    RaceConnection &m_online;
    int m_championship;
    int m_event;
    QString m_accountKey;
    int m_practice = 0;
    QList<int> m_categories;
};
