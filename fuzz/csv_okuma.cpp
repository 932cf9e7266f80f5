// A filled import file, as bytes, through the CSV reading of both bulk imports (products and raw
// materials): the text of the bytes, the rows, and the rows as the service takes them.
#include "fuzz/ortak.h"
#include "management/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    const QByteArray bayt(reinterpret_cast<const char*>(veri), static_cast<qsizetype>(boyut));
    const QString metin = csv::metin(bayt);
    fuzz::dogrula(csv::windows1254(bayt).size() == bayt.size());
    const qsizetype satirSayisi = metin.count(QLatin1Char('\n')) + 1;
    for (const csv::Kurallar* k : {&csv::urunKurallari, &csv::hammaddeKurallari}) {
        const std::vector<csv::Satir> satirlar = csv::satirlar(metin, *k);
        // Never more rows than lines after the header; fields split at every ";", trimmed, no BOM.
        fuzz::dogrula(static_cast<qsizetype>(satirlar.size()) < satirSayisi);
        for (const csv::Satir& s : satirlar)
            for (const QString& alan : s)
                fuzz::dogrula(!alan.contains(QLatin1Char(';')) && !alan.contains(QChar(0xFEFF)) &&
                              alan == alan.trimmed());
        const Json j = csv::json(satirlar);
        fuzz::dogrula(j.size() == satirlar.size());
        // The body the service gets is valid JSON that reads back the same.
        fuzz::dogrula(json::cozumle(j.dump()) == j);
    }
    return 0;
}
