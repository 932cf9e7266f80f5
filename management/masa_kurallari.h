#pragma once

// Rules of the tables and regions screen: a table chip's colour and the bodies the screen sends.
#include "service/json.h"

#include <QString>

#include <optional>

namespace masa {

// Only "dolu" is occupied; any other state is drawn as free.
bool doluMu(const Json& masa);
// The chip's background: light red for an occupied table, light green otherwise.
quint32 cipRengi(const Json& masa);
inline constexpr quint32 doluRengi = 0xFFFEE2E2;
inline constexpr quint32 bosRengi = 0xFFF0FDF4;

// The bodies of "bolge_ekle" and "masa_ekle" with the name trimmed; nothing for a blank name.
std::optional<Json> bolgeEkleGovdesi(const QString& ad);
std::optional<Json> masaEkleGovdesi(const Json& bolge, const QString& ad);
// The body of "bolge_sil" and "masa_sil": the record's id as received.
Json silGovdesi(const Json& kayit);
// The question before a delete, naming what goes: a region with its tables ("Bahce bolgesi ve
// 4 masasi silinsin mi?"), or a table ("Masa 3 silinsin mi?").
QString bolgeSilSorusu(const Json& bolge);
QString masaSilSorusu(const Json& masa);

}  // namespace masa
