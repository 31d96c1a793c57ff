#!/usr/bin/env python3
"""Prints the CREATE TABLE statement of area_rodada for db/schema.sql.

The list-round sheet has 198 columns whose names follow fixed rules, so they
are generated here rather than typed by hand. Paste the output over the
area_rodada statement in schema.sql when the layout changes.
"""

POSITIONS = 20


def pairs(first):
    # Rounds 1 and 3 pair 2x3 .. 18x19, rounds 2 and 4 pair 1x2 .. 19x20.
    return [f"{a}X{a + 1}" for a in range(first, POSITIONS, 2)]


def column_groups():
    groups = []
    for prefix in ("INI", "ROD1", "ROD2", "ROD3", "ROD4", "FIM"):
        groups.append([f"{prefix}_{n}" for n in range(1, POSITIONS + 1)])
    # Column order is part of the stored format shared with other programs.
    for kind, rnd in (("VENC", 1), ("VENC", 3), ("VENC", 2), ("VENC", 4),
                      ("PERD", 2), ("PERD", 4), ("PERD", 1), ("PERD", 3)):
        first = 2 if rnd in (1, 3) else 1
        groups.append([f"{kind}_ROD{rnd}_{p}" for p in pairs(first)])
    return groups


def statement():
    lines = ["  CODIGO INT NOT NULL AUTO_INCREMENT,", "  COD_EVENTO INT,"]
    count = 2
    for group in column_groups():
        count += len(group)
        for i in range(0, len(group), 10):
            chunk = group[i:i + 10]
            lines.append("  " + ", ".join(f"{c} INT" for c in chunk) + ",")
    assert count == 198, count
    lines.append("  PRIMARY KEY (CODIGO),")
    lines.append("  KEY idx_area_rodada_cod_evento (COD_EVENTO)")
    return ("CREATE TABLE area_rodada (\n" + "\n".join(lines) +
            "\n) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;")


if __name__ == "__main__":
    print(statement())
