#pragma once

#include <QString>

#include <functional>

class OperatorDialogs;
class RaceConnection;

// What the time image windows need from the console.
struct ImageWindowContext
{
    RaceConnection &db;
    OperatorDialogs &dialogs;
    // The program-wide error handler (status bar, logErro.txt).
    std::function<void(const QString &)> reportError;
    QString programFolder;
};
