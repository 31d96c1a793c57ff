#pragma once

#include <QDate>
#include <QImage>
#include <QString>

class RaceConnection;

// What report headers print about the event: championship, event, organiser and the
// station's split captions, read once per report.
struct EventInfo
{
    int codEvento = 0;
    int codCampeonato = 0;
    QString campeonato;
    QString patrocinador; // campeonato.PATROCINADOR
    QString evento;
    QString dataEvento; // DATA_EVENTO: "05/03/2024" or "05/03/2024 a 06/03/2024"
    QDate data;
    QString local;
    int trackLength = 0; // COMPRIMENTO_PISTA
    bool launchedStart = false;
    QString linkTempos;
    QImage eventLogo;
    QString organizador;
    QString site;
    QString fone;
    QString email;
    QString s50 = QStringLiteral("50M");   // configuracao.S_50M
    QString s100 = QStringLiteral("100M"); // configuracao.S_100M
    QString ticketModel;                   // configuracao.IMPRESSORA_TICKET

    // Throws DbError; an unknown event throws RaceError.
    static EventInfo load(const RaceConnection &db, int codEvento);
    // The event open in the console (organizador.COD_EVENTO_ABERTO), else the latest one; 0 when none.
    static int openEvent(const RaceConnection &db);

    // The results address printed in the credit lines: the event's page, else the organiser's site.
    QString resultsAddress() const { return linkTempos.isEmpty() ? site : linkTempos; }
};
