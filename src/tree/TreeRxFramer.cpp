#include "tree/TreeRxFramer.h"

#include <QSet>

namespace {
const QSet<QString> &wordSet()
{
    static const QSet<QString> set(TreeRxFramer::words().cbegin(), TreeRxFramer::words().cend());
    return set;
}

int longestWord()
{
    static const int longest = [] {
        qsizetype n = 0;
        for (const QString &w : TreeRxFramer::words())
            n = qMax(n, w.size());
        return int(n);
    }();
    return longest;
}

bool emptiesBuffer(const QString &word)
{
    return word == QLatin1String("fim") || word == QLatin1String("Alinhar");
}
} // namespace

const QStringList &TreeRxFramer::words()
{
    static const QStringList list = [] {
        QStringList w{QStringLiteral("fim"),
                      QStringLiteral("MODO-PRO"),
                      QStringLiteral("MODO-DRAG"),
                      QStringLiteral("MODO-Handicap"),
                      QStringLiteral("MODO-OUTLAW"),
                      QStringLiteral("START-AUTO"),
                      QStringLiteral("START-MANUAL"),
                      QStringLiteral("PLACAR-PISTA"),
                      QStringLiteral("PLACAR-TOTAL"),
                      QStringLiteral("PLACAR-ON"),
                      QStringLiteral("PLACAR-OFF"),
                      QStringLiteral("GuardBeamON"),
                      QStringLiteral("GuardBeamOFF"),
                      QStringLiteral("stop"),
                      QStringLiteral("APS-HIGH"),
                      QStringLiteral("APS-LOW"),
                      QStringLiteral("BPS-HIGH"),
                      QStringLiteral("BPS-LOW"),
                      QStringLiteral("sA_Verde"),
                      QStringLiteral("sB_Verde"),
                      QStringLiteral("DesligouLampadas"),
                      QStringLiteral("SysOK"),
                      QStringLiteral("nao_alinhar"),
                      QStringLiteral("Alinhar"),
                      QStringLiteral("PistaFechadaON"),
                      QStringLiteral("PistaFechadaOFF"),
                      QStringLiteral("recebeu_stop"),
                      QStringLiteral("Largada")};
        for (const char *lane : {"A", "B"})
            for (const char *sensor : {"A", "B", "C", "D", "E", "F", "G", "I", "J"})
                for (const char *level : {"-HIGH", "-LOW"})
                    w << QStringLiteral("e_") + QLatin1String(lane) + QLatin1String(sensor) + QLatin1String(level);
        return w;
    }();
    return list;
}

const QStringList &TreeRxFramer::prefixWords()
{
    static const QStringList list{QStringLiteral("versao:"), QStringLiteral("ATSA")};
    return list;
}

std::optional<RxEvent> TreeRxFramer::push(char byte)
{
    if (byte == '\n') {
        RxEvent line{RxEvent::Kind::Line, m_buffer, {}};
        m_buffer.clear();
        return line;
    }
    if (byte == '\r')
        return RxEvent{RxEvent::Kind::ClearLog, {}, {}};

    m_buffer += QChar::fromLatin1(byte);
    if (m_buffer.size() <= longestWord() && wordSet().contains(m_buffer)) {
        RxEvent word{RxEvent::Kind::Word, m_buffer, {}};
        if (emptiesBuffer(m_buffer))
            m_buffer.clear();
        return word;
    }
    for (const QString &prefix : prefixWords())
        if (m_buffer.startsWith(prefix))
            return RxEvent{RxEvent::Kind::Word, prefix, m_buffer.mid(prefix.size())};
    return std::nullopt;
}
