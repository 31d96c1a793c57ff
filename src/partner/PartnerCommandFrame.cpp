/*
 * Assembles the byte payloads for the partner controller from PartnerOptions: command frames,
 * status polls and the panel-flag byte that is also used elsewhere. Each flag byte starts with the
 * high bit set and ORs in one bit per option.
 */
#include "partner/PartnerCommandFrame.h"

namespace {
char bit(bool on, int mask) { return on ? char(mask) : char(0); }

char photocells(const std::array<bool, 7> &on)
{
    // Bit i carries on[i]; with only cells 0 and 2 on, the byte is 0x85.
    char b = char(0x80);
    for (int i = 0; i < 7; ++i)
        b |= bit(on[size_t(i)], 1 << i);
    return b;
}

// Bracket block: always the same 19 characters.
const char kBracket[] = "?00,00000,00000,000";
} // namespace

QByteArray PartnerCommandFrame::command(Command command, const PartnerOptions &o)
{
    QByteArray p("\x22\x78", 2);
    p += char(command);
    // In dragster mode this byte is '#'; otherwise SE_Cadencia 500 gives 500 / 50 + 32 = 42.
    p += o.CB_Dragster ? '#' : char(o.SE_Cadencia / 50 + 32);
    // SE_Tmp_Alinhar 2000 gives 2000 / 500 + 32 = 36.
    p += char(o.SE_Tmp_Alinhar / 500 + 32);
    p += o.CB_Larg_Aut ? '!' : ' ';
    p += o.CB_Dragster ? '!' : ' ';
    p += char(0x80 | bit(o.CB_Pista_Fechada, 0x10) | bit(o.CB_Pisca_Painel_Venc, 0x20));
    p += char(0x80 | bit(o.CB_Hab_Fot3, 0x01) | bit(o.CB_Hab_Fot1, 0x02) | bit(o.CB_Conta_Fot3, 0x04)
              | bit(o.CB_Usa_Bot_Largar, 0x08) | bit(o.CB_Mostra_Larg_Aut, 0x40));
    p += char(0x80 | bit(o.CB_Mostra_Pl_PR, 0x01) | bit(o.CB_Mostra_Pl_Alternado, 0x02)
              | bit(o.CB_Modo_Listas, 0x04) | bit(o.CB_Painel_Listras, 0x08) | bit(o.RB_Pista_400, 0x40));
    // This byte always carries bit 0x01 as well as the high bit.
    p += char(0x81 | bit(o.CB_20m, 0x40));
    p += photocells(o.photocellsA);
    p += photocells(o.photocellsB);
    p += char(o.SEd_Esp_Largar + 32);
    // sizeof counts the terminating NUL, so exactly the 19 visible characters are appended,
    // bringing the frame to 33 bytes.
    p += QByteArray(kBracket, int(sizeof kBracket) - 1);
    return p;
}

char PartnerCommandFrame::panelFlags(const PartnerOptions &o)
{
    return char(0x80 | bit(o.CB_RET, 0x01) | bit(o.CB_REV, 0x02) | bit(o.CB_RDT, 0x04) | bit(o.CB_RDV, 0x08)
                | bit(o.CB_Pista_Fechada, 0x10) | bit(o.CB_Pisca_Painel_Venc, 0x20) | bit(o.commandSent, 0x40));
}

QByteArray PartnerCommandFrame::poll(const PartnerOptions &o)
{
    // The poll is six bytes long: three fixed bytes, then the panel flags, the start options and
    // the scoreboard content.
    QByteArray p("\x22\x78\x29", 3);
    p += panelFlags(o);
    p += char(0x80 | bit(o.CB_Hab_Fot3, 0x01) | bit(o.CB_Hab_Fot1, 0x02) | bit(o.CB_Conta_Fot3, 0x04)
              | bit(o.CB_Usa_Bot_Largar, 0x08));
    p += char(0x80 | bit(o.CB_PlacarM_R, 0x01) | bit(o.CB_PlacarM_60P, 0x02) | bit(o.CB_PlacarM_100m, 0x04)
              | bit(o.CB_PlacarM_201m, 0x08) | bit(o.CB_PlacarM_302m, 0x10) | bit(o.CB_PlacarM_402m, 0x20)
              | bit(o.CB_PlacarM_Soma, 0x40));
    return p;
}
