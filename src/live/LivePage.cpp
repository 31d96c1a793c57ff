#include "live/LivePage.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// One page caption: its JSON key and its text in each of the three languages, as UTF-8.
struct Caption
{
    const char *key;
    const char *pt;
    const char *es;
    const char *en;
};

// The page's own words; the values are the console's labels as they are.
constexpr Caption kCaptions[] = {
    {"title", "Resultados ao vivo", "Resultados en vivo", "Live results"},
    {"laneA", "PISTA A (ESQUERDA)", "PISTA A (IZQUIERDA)", "LANE A (LEFT)"},
    {"laneB", "PISTA B (DIREITA)", "PISTA B (DERECHA)", "LANE B (RIGHT)"},
    {"reaction", "Reação", "Reacción", "Reaction"},
    {"sixty", "60 pés", "60 pies", "60 ft"},
    {"split1", "Parcial 1", "Parcial 1", "Split 1"},
    {"split2", "Parcial 2", "Parcial 2", "Split 2"},
    {"track", "Pista", "Pista", "Track"},
    {"total", "Total", "Total", "Total"},
    {"speed", "km/h", "km/h", "km/h"},
    {"position", "Posição", "Posición", "Place"},
    {"winner", "VENCEDOR", "GANADOR", "WINNER"},
    {"results", "Últimos resultados", "Últimos resultados", "Last results"},
    {"standings", "Classificação", "Clasificación", "Standings"},
    {"offline", "Sem conexão, reconectando…", "Sin conexión, reconectando…", "No connection, reconnecting…"},
};

QJsonObject captions(Language language)
{
    QJsonObject o;
    for (const Caption &c : kCaptions) {
        // Spanish and English pick their own column; any other language falls back to the
        // Portuguese text.
        const char *text = language == Language::Spanish ? c.es : language == Language::English ? c.en : c.pt;
        o.insert(QLatin1String(c.key), QString::fromUtf8(text));
    }
    return o;
}

QByteArray langTag(Language language)
{
    // Portuguese, and any value the switch does not name, reach the "pt-BR" return below.
    switch (language) {
    case Language::Spanish: return "es";
    case Language::English: return "en";
    case Language::Portuguese: break;
    }
    return "pt-BR";
}

} // namespace

QByteArray LivePage::html(Language language)
{
    QFile file(QStringLiteral(":/live/page.html"));
    // An unreadable resource gives an empty page rather than an error, and the server still
    // answers it with 200.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray page = file.readAll();
    page.replace("{{LANG}}", langTag(language));
    // Our own captions; '<' escaped all the same so no text can close the script.
    QByteArray json = QJsonDocument(captions(language)).toJson(QJsonDocument::Compact);
    json.replace('<', "\\u003c");
    // Every occurrence of the marker is replaced, including its "null".
    page.replace("/*CAPTIONS*/null", json);
    return page;
}
