/*
 * Builds the import template bytes, decodes a file's bytes as UTF-8 or else Windows-1254, splits
 * the text into five-field rows, and writes the result message. oku keeps each row's file line
 * alongside it, so later answers can be reported by file line. ozetCevabi and sonucMetni both fold
 * the locally left-out lines into the service's answer.
 */
#include "management/csv.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace csv {

QByteArray sablon(const QStringList& satirlar) {
    QByteArray b("\xEF\xBB\xBF");
    for (const QString& s : satirlar) b += s.toUtf8() + '\n';
    return b;
}

QString windows1254(const QByteArray& baytlar) {
    // 0x80-0x9F as the code page has them (0 = not in it); 0xA0-0xFF are Latin-1 but six letters.
    static constexpr char16_t ust[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
                                         0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};
    QString s;
    s.reserve(baytlar.size());
    // Bytes 0x00-0x7F and 0xA0-0xFF keep their own value as the code point, except the six cases
    // in the switch; 0x80-0x9F come from the table, where a 0 entry gives U+FFFD.
    for (const char c : baytlar) {
        const auto b = static_cast<unsigned char>(c);
        char16_t k = b;
        if (b >= 0x80 && b < 0xA0) k = ust[b - 0x80] ? ust[b - 0x80] : char16_t(0xFFFD);
        switch (b) {
            case 0xD0:
                k = 0x011E;
                break;  // Ğ
            case 0xDD:
                k = 0x0130;
                break;  // İ
            case 0xDE:
                k = 0x015E;
                break;  // Ş
            case 0xF0:
                k = 0x011F;
                break;  // ğ
            case 0xFD:
                k = 0x0131;
                break;  // ı
            case 0xFE:
                k = 0x015F;
                break;  // ş
            default:
                break;
        }
        s.append(QChar(k));
    }
    return s;
}

namespace {

// The text, and whether the bytes were UTF-8 (else they were read in Windows-1254).
std::pair<QString, bool> coz(const QByteArray& baytlar) {
    // If any byte is not valid UTF-8, the whole file is re-read as Windows-1254, not just the bad
    // stretch.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(baytlar);
    if (!utf8.hasError()) return {std::move(s), true};
    return {windows1254(baytlar), false};
}

}  // namespace

QString metin(const QByteArray& baytlar) {
    return coz(baytlar).first;
}

Okuma oku(const QString& metin, const Kurallar& kurallar) {
    QString t = metin;
    // U+FEFF is removed wherever it appears, not only at the start.
    t.remove(QChar(0xFEFF));
    static const QRegularExpression satirSonu(QStringLiteral("\r?\n"));
    const QStringList satirlar = t.split(satirSonu);
    Okuma sonuc;
    const QString baslik = satirlar.value(0);
    // This is read only by bosMetni, to tell a comma-separated file why it gave no rows.
    sonuc.virgulluBaslik = baslik.contains(QLatin1Char(',')) && !baslik.contains(QLatin1Char(';'));
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const QString satir = satirlar[i].trimmed();
        // A blank line is skipped but still counts toward the file line numbers of the lines after
        // it.
        if (satir.isEmpty()) continue;
        const QStringList alanlar = satir.split(QLatin1Char(';'));
        const int dosyaSatiri = static_cast<int>(i) + 1;
        // Example: with urunKurallari, whose minimum is 3, a line with only two fields is left out
        // and recorded by its file line.
        if (alanlar.size() < kurallar.enAzAlan) {
            sonuc.eksikAlanli.push_back(dosyaSatiri);
            continue;
        }
        Satir s;
        // Fields past the fifth are dropped. Example: with hammaddeKurallari, the line "Un;kg"
        // gets "0" for stock, minimum and cost.
        for (int a = 0; a < 5; ++a) s[a] = a < alanlar.size() ? alanlar[a].trimmed() : kurallar.varsayilan[a];
        sonuc.satirlar.push_back(std::move(s));
        sonuc.dosyaSatirlari.push_back(dosyaSatiri);
    }
    return sonuc;
}

Okuma oku(const QByteArray& baytlar, const Kurallar& kurallar) {
    auto [metin, utf8] = coz(baytlar);
    Okuma sonuc = oku(metin, kurallar);
    // Only this overload sets windows1254; the text overload leaves it false.
    sonuc.windows1254 = !utf8;
    return sonuc;
}

std::vector<Satir> satirlar(const QString& metin, const Kurallar& kurallar) {
    return oku(metin, kurallar).satirlar;
}

Json ozetCevabi(const Json& cevap, const Okuma& okuma) {
    Json ozet = cevap;
    // Without left-out lines the answer is returned unchanged, even when it has no atlanan.
    if (!okuma.eksikAlanli.empty())
        ozet["atlanan"] = json::tamsayi(cevap, "atlanan").value_or(0) + static_cast<qint64>(okuma.eksikAlanli.size());
    return ozet;
}

QString bosMetni(const QString& bosMesaj, const Okuma& okuma) {
    if (!okuma.virgulluBaslik) return bosMesaj;
    return bosMesaj + QStringLiteral(": alanlar \";\" ile ayrilmali, bu dosyada \",\" kullanilmis");
}

QString sonucMetni(const QString& ozet, const Okuma& okuma, const Json& cevap) {
    // Skipped lines by their line in the file: those the reading left out and those the service
    // skipped (by their place among the rows sent), in file order.
    std::vector<std::pair<int, QString>> atlananlar;
    for (int satir : okuma.eksikAlanli) atlananlar.emplace_back(satir, QStringLiteral("eksik alan"));
    for (const Json& a : json::dizi(cevap, "atlananlar")) {
        const auto sira = json::tamsayi(a, "sira");
        // The service's sira counts from 1 among the rows read; a missing or out-of-range one is
        // dropped.
        if (!sira || *sira < 1 || *sira > static_cast<qint64>(okuma.dosyaSatirlari.size())) continue;
        atlananlar.emplace_back(okuma.dosyaSatirlari[static_cast<size_t>(*sira - 1)], json::metinBicimi(a, "neden"));
    }
    // Sorting by file line interleaves the left-out lines with the service's skipped ones.
    std::sort(atlananlar.begin(), atlananlar.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QString metin = ozet;
    if (!atlananlar.empty()) {
        // As many as a message can show; the rest counted.
        constexpr size_t gosterilen = 6;
        QStringList parcalar;
        for (size_t i = 0; i < atlananlar.size() && i < gosterilen; ++i)
            parcalar << QStringLiteral("%1 (%2)").arg(atlananlar[i].first).arg(atlananlar[i].second);
        metin += QStringLiteral("\nAtlanan satirlar: ") + parcalar.join(QStringLiteral(", "));
        if (atlananlar.size() > gosterilen) metin += QStringLiteral(" ve %1 satir daha").arg(atlananlar.size() - gosterilen);
    }
    if (okuma.windows1254) metin += QStringLiteral("\nDosya UTF-8 degil: Windows-1254 (Turkce) olarak okundu");
    return metin;
}

Json satirJson(const Satir& satir) {
    Json dizi = Json::array();
    for (const QString& alan : satir) dizi.push_back(alan.toStdString());
    return dizi;
}

Json json(const std::vector<Satir>& satirlar) {
    Json dizi = Json::array();
    for (const Satir& s : satirlar) dizi.push_back(satirJson(s));
    return dizi;
}

}  // namespace csv
