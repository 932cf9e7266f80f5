#pragma once

// Byte streams written the way the printer manuals write them: hex pieces and texts.
#include <QByteArray>
#include <QString>

#include <string>

// "1B 24 00 00" -> bytes (blanks are skipped).
inline QByteArray hex(const char* metin) {
    return QByteArray::fromHex(QByteArray(metin));
}

inline QByteArray tire(int n) {
    return QByteArray(n, '-');
}

// Hex with blanks, printable characters shown in brackets, so a failing comparison reads like a
// manual: 1B 24 00 00 [Masa 5] 0A.
inline std::string goster(const QByteArray& baytlar) {
    std::string sonuc;
    bool metinde = false;
    for (char c : baytlar) {
        const auto b = static_cast<unsigned char>(c);
        const bool yazilabilir = b >= 0x20 && b < 0x7F;
        if (yazilabilir != metinde) {
            sonuc += yazilabilir ? (sonuc.empty() ? "[" : " [") : "]";
            metinde = yazilabilir;
        }
        if (yazilabilir) {
            sonuc += char(b);
        } else {
            static const char rakam[] = "0123456789ABCDEF";
            if (!sonuc.empty()) sonuc += ' ';
            sonuc += rakam[b >> 4];
            sonuc += rakam[b & 15];
        }
    }
    if (metinde) sonuc += ']';
    return sonuc;
}
