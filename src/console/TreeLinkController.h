#pragma once

#include "io/SerialLink.h"

#include <QObject>
#include <functional>

class ConsoleDisplay;
class ConsoleState;
class OperatorDialogs;

// Opening and closing the tree controller's port from the console: the connect button and
// the two disconnect double clicks.
class TreeLinkController : public QObject
{
    Q_OBJECT
public:
    TreeLinkController(SerialLink &tree, ConsoleState &state, ConsoleDisplay &display, OperatorDialogs &dialogs,
                       QObject *parent = nullptr);

    // Equipment type of the configuration row: "E" tree controller, "P" partner controller.
    std::function<QString()> equipment = [] { return QStringLiteral("E"); };
    // The partner controller's port, closed with the tree's; connected instead for "P".
    std::function<void()> closePartner;
    std::function<void(const QString &port)> connectPartner;
    // The HTTP push endpoint, started once a real port was chosen.
    std::function<void()> startHttpListener;

    // btnConetaCom. An error opening the port reaches the program's error handler.
    void btnConetaComClick(const QString &portText);
    // lblTreeMode (tree only) or the communication picture (tree and partner).
    void disconnect(bool alsoPartner);

    static QString noPortMessage() { return QStringLiteral("Selecione a porta de Comunicação !"); }

private:
    SerialLink &m_tree;
    ConsoleState &m_state;
    ConsoleDisplay &m_display;
    OperatorDialogs &m_dialogs;
};
