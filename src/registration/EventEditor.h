#pragma once

#include "data/NamedQuery.h"
#include "registration/EditSession.h"
#include "registration/EventPictures.h"

#include <QObject>

class OperatorDialogs;
class RaceConnection;

// "Cadastrar Evento" without its widgets: its own list of every event (pictures left out and
// read for the current event only), the championship drop-down list, new-event defaults,
// the date and field checks, the delete guard and the pictures.
class EventEditor : public QObject
{
    Q_OBJECT
public:
    EventEditor(RaceConnection &connection, OperatorDialogs &dialogs, int currentEvent, QObject *parent = nullptr);

    EditSession &session() { return m_session; }
    NamedQuery &list() { return m_list; }
    NamedQuery &championships() { return m_championships; }
    EventPictures &pictures() { return m_pictures; }

    void open();

    static QStringList pictureColumns();
    QString listStatement() const;
    static QString championshipsStatement();
    static QStringList firstSplits() { return {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("201")}; }
    static QStringList secondSplits() { return {QStringLiteral("100"), QStringLiteral("201"), QStringLiteral("302")}; }

    QString checkSave() const;
    QString refuseDelete() const;

private:
    RaceConnection &m_connection;
    NamedQuery m_list;
    NamedQuery m_championships;
    EditSession m_session;
    EventPictures m_pictures;
    int m_current;
    QVariant m_linkAsRead;
    bool m_wasEditing = false;
};
