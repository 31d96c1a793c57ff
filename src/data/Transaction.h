#pragma once

class RaceConnection;

// One explicit transaction on the race connection: rolled back unless committed, so an
// error half-way leaves every row as it was.
class Transaction
{
public:
    // Throws DbError when the server refuses to start one.
    explicit Transaction(RaceConnection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    RaceConnection &m_connection;
    bool m_done = false;
};
