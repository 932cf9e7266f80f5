// A bulk import in parts: rows split by count and by the size of the body as it is written, and
// the parts' answers told as one result for the whole file, by the file's own line numbers.
#include "management/aktarim_kurallari.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Parcalar = std::vector<aktarim::Parca>;

// Dumped, the product envelope is 15 bytes. The stock envelope's extra islem key makes it 37,
// which is what the envelope case below depends on.
const Json urunZarfi = Json::parse(R"({"satirlar":[]})");
const Json stokZarfi = Json::parse(R"({"islem":"toplu_yukle","satirlar":[]})");

// A row written in exactly `bayt` bytes (at least 16): ["x...","","","",""].
csv::Satir satir(std::size_t bayt) {
    // The 16 are the fixed characters of a dumped five-field row with four empty fields: two
    // brackets, ten quotes and four commas. The x's make up the rest, and a bayt under 16 would
    // wrap around in the subtraction.
    return {QString(static_cast<qsizetype>(bayt - 16), QLatin1Char('x')), {}, {}, {}, {}};
}

std::vector<csv::Satir> satirlar(std::initializer_list<std::size_t> baytlar) {
    std::vector<csv::Satir> s;
    for (std::size_t b : baytlar) s.push_back(satir(b));
    return s;
}

// Builds an expected part and leaves bayt at its default; the split test zeroes bayt on the real
// parts before comparing.
aktarim::Parca parca(std::size_t bas, std::size_t bit, std::vector<std::size_t> gonderilen,
                     std::vector<std::size_t> cokUzun = {}) {
    aktarim::Parca p;
    p.bas = bas;
    p.bit = bit;
    p.gonderilen = std::move(gonderilen);
    p.cokUzun = std::move(cokUzun);
    return p;
}

// Writes the parts as one text, so a mismatch shows the whole split in the failure message. bayt
// is not written.
std::string yaz(const Parcalar& parcalar) {
    std::string s;
    for (const aktarim::Parca& p : parcalar) {
        s += "[" + std::to_string(p.bas) + "," + std::to_string(p.bit) + ") gonderilen";
        for (std::size_t i : p.gonderilen) s += " " + std::to_string(i);
        s += " cokUzun";
        for (std::size_t i : p.cokUzun) s += " " + std::to_string(i);
        s += "; ";
    }
    return s;
}

// What any split must be: every row once, in order; each part's body, written out as it is sent,
// as big as the part says and within the limits.
void gecerli(const std::vector<csv::Satir>& rows, const Json& zarf, aktarim::Sinir sinir, const Parcalar& parcalar,
             const std::string& ad) {
    // sonraki is where the next part must begin, so the parts follow one another with no gap and
    // no overlap.
    std::size_t sonraki = 0;
    for (const aktarim::Parca& p : parcalar) {
        EXPECT_EQ(p.bas, sonraki) << ad;
        std::vector<std::size_t> hepsi = p.gonderilen;
        hepsi.insert(hepsi.end(), p.cokUzun.begin(), p.cokUzun.end());
        std::sort(hepsi.begin(), hepsi.end());
        // After sorting, the sent rows and the too long rows together must be exactly bas, bas+1,
        // ..., bit-1.
        for (std::size_t i = 0; i < hepsi.size(); ++i) EXPECT_EQ(hepsi[i], p.bas + i) << ad;
        EXPECT_EQ(p.bas + hepsi.size(), p.bit) << ad;
        sonraki = p.bit;
        // A part that holds only too long rows has no body, so its size and limits are not
        // checked.
        if (p.gonderilen.empty()) continue;
        Json govde = zarf;
        // The envelope is filled with just the part's sent rows, and that body's dump must be
        // exactly p.bayt bytes.
        govde["satirlar"] = aktarim::satirlar(rows, p);
        EXPECT_EQ(govde.dump().size(), p.bayt) << ad;
        EXPECT_LE(p.bayt, sinir.enCokBayt) << ad;
        EXPECT_LE(p.gonderilen.size(), sinir.enCokSatir) << ad;
    }
    EXPECT_EQ(sonraki, rows.size()) << ad;
}

// The summary line that yarimMetni and sonucMetni receive as their message maker, built from the
// eklenen and atlanan counts.
QString urunOzeti(const Json& c) {
    return json::metinBicimi(c, "eklenen") + QStringLiteral(" urun eklendi, ") + json::metinBicimi(c, "atlanan") +
           QStringLiteral(" atlandi");
}

}  // namespace

TEST(AktarimKurallari, SatirSayisinaVeGovdeBoyunaGoreBoler) {
    // {"satirlar":[]} is 15 bytes; two rows of 20 make a body of 15 + 20 + 1 + 20 = 56.
    ASSERT_EQ(urunZarfi.dump().size(), 15u);
    ASSERT_EQ(csv::satirJson(satir(20)).dump().size(), 20u);
    struct D {
        const char* ad;
        std::vector<csv::Satir> satirlar;
        Json zarf;
        aktarim::Sinir sinir;
        Parcalar beklenen;
    };
    // Each Sinir is written {row limit, byte limit}. With the stock envelope, two 20-byte rows
    // make 37 + 20 + 1 + 20 = 78 bytes, which is over 70, while the product envelope gives 56. At
    // a limit of 50, a 40-byte row alone already makes 15 + 40 = 55, so it is too long and stays
    // in its part unsent.
    const D durumlar[] = {
        {"no rows, no part", {}, urunZarfi, {5000, 1000}, {}},
        {"all in one", satirlar({20, 20, 20}), urunZarfi, {5000, 1000}, {parca(0, 3, {0, 1, 2})}},
        {"by count",
         satirlar({20, 20, 20, 20, 20}),
         urunZarfi,
         {2, 1000},
         {parca(0, 2, {0, 1}), parca(2, 4, {2, 3}), parca(4, 5, {4})}},
        {"a body exactly at the limit goes",
         satirlar({20, 20, 20}),
         urunZarfi,
         {5000, 56},
         {parca(0, 2, {0, 1}), parca(2, 3, {2})}},
        {"a byte over it starts a part",
         satirlar({20, 20, 20}),
         urunZarfi,
         {5000, 55},
         {parca(0, 1, {0}), parca(1, 2, {1}), parca(2, 3, {2})}},
        {"the envelope's own keys count",
         satirlar({20, 20}),
         stokZarfi,
         {5000, 70},
         {parca(0, 1, {0}), parca(1, 2, {1})}},
        {"the same rows in a smaller envelope", satirlar({20, 20}), urunZarfi, {5000, 70}, {parca(0, 2, {0, 1})}},
        {"a row too long alone is skipped in its part",
         satirlar({20, 40, 20}),
         urunZarfi,
         {5000, 50},
         {parca(0, 2, {0}, {1}), parca(2, 3, {2})}},
        {"a too long row doesn't end a full part",
         satirlar({20, 60, 20}),
         urunZarfi,
         {1, 50},
         {parca(0, 2, {0}, {1}), parca(2, 3, {2})}},
        {"only too long rows: a part with nothing to send",
         satirlar({60, 60}),
         urunZarfi,
         {5000, 50},
         {parca(0, 2, {}, {0, 1})}},
    };
    for (const D& d : durumlar) {
        const Parcalar p = aktarim::bol(d.satirlar, d.zarf, d.sinir);
        Parcalar yalin = p;
        // The expected parts don't state bayt, so it is cleared only for the text comparison.
        // gecerli then checks the real bayt against the rebuilt body.
        for (aktarim::Parca& x : yalin) x.bayt = 0;
        EXPECT_EQ(yaz(yalin), yaz(d.beklenen)) << d.ad;
        gecerli(d.satirlar, d.zarf, d.sinir, p, d.ad);
    }
}

// Quotes, backslashes, control characters and Turkish letters are written longer than they are
// typed: the size is the body's as sent, not the text's length.
TEST(AktarimKurallari, KacisliMetinlerYazildigiKadarSayilir) {
    std::vector<csv::Satir> rows;
    // There are 400 rows so that the smaller limits below force many parts.
    for (int i = 0; i < 400; ++i)
        rows.push_back({QStringLiteral("\"Icecek\" \\ %1").arg(i), QString::fromUtf8("Çay\tŞeker\x01 ğüı"),
                        QStringLiteral("20"), QStringLiteral("bar"), QStringLiteral("10")});
    // A tight byte limit, a 7-row limit, and the defaults of Sinir{}.
    for (const aktarim::Sinir sinir : {aktarim::Sinir{5000, 4096}, aktarim::Sinir{7, 100000}, aktarim::Sinir{}}) {
        const Parcalar p = aktarim::bol(rows, stokZarfi, sinir);
        gecerli(rows, stokZarfi, sinir, p, std::to_string(sinir.enCokSatir) + "/" + std::to_string(sinir.enCokBayt));
    }
    // The service's limits: 12,000 short rows need three parts at least; none is over 5,000 rows.
    std::vector<csv::Satir> cok(12000, csv::Satir{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1"),
                                                  QStringLiteral("mutfak"), QStringLiteral("10")});
    // Without a Sinir, bol uses the defaults.
    const Parcalar p = aktarim::bol(cok, urunZarfi);
    // The 5,000-row limit means 12,000 rows need at least three parts; getting exactly three shows
    // the byte limit adds none here.
    EXPECT_EQ(p.size(), 3u);
    gecerli(cok, urunZarfi, {}, p, "12000");
    // The default byte limit stays under 256 KiB.
    EXPECT_LT(aktarim::Sinir{}.enCokBayt, 256u * 1024u);
}

// The file: header, a blank line, a line with too few fields; rows 0 to 4 on lines 2, 4, 6, 7, 8.
// Part one sends rows 0 and 1; part two sends rows 2 and 4, row 3 being too long to send.
TEST(AktarimKurallari, ParcalarinCevaplariDosyaninSatirlariylaSoylenir) {
    const csv::Okuma okuma = csv::oku(QStringLiteral("Kategori;Urun;Fiyat\n"
                                                     "A;U1;1\n"
                                                     "\n"
                                                     "A;U2;1\n"
                                                     "A;eksik\n"
                                                     "A;U3;1\n"
                                                     "A;U4;1\n"
                                                     "A;U5;1\n"),
                                      csv::urunKurallari);
    ASSERT_EQ(okuma.dosyaSatirlari, (std::vector<int>{2, 4, 6, 7, 8}));
    // The parts are given by hand, with row 3 as the second part's too long row, so bol plays no
    // part in this test.
    const Parcalar parcalar{parca(0, 2, {0, 1}), parca(2, 5, {2, 4}, {3})};
    const Json ilkTamam =
        Json::parse(R"({"ok":true,"eklenen":1,"atlanan":1,"atlananlar":[{"sira":2,"neden":"ayni adli urun var"}]})");
    struct D {
        const char* ad;
        std::vector<Json> cevaplar;  // one a part, until the first that is not ok
        const char* mesaj;
    };
    const D durumlar[] = {
        {"every part taken: one summary, skipped lines by file line",
         {ilkTamam, Json::parse(R"({"ok":true,"eklenen":1,"atlanan":1,"atlananlar":[{"sira":2,"neden":"gecersiz fiyat"},
            {"sira":3,"neden":"part has no third row"}]})")},
         "2 urun eklendi, 4 atlandi\nAtlanan satirlar: 4 (ayni adli urun var), 5 (eksik alan), 7 (satir cok uzun), "
         "8 (gecersiz fiyat)"},
        {"stopped in the second part after one row: the too long row before the stop counts",
         {ilkTamam, Json::parse(R"({"ok":false,"hata":"Servis kapaniyor","eklenen":1,"atlanan":0,
            "atlananlar":[{"sira":2,"neden":"not reached"}]})")},
         "Servis kapaniyor\nYukleme yarida kaldi: 5 / 6 satir islendi, 2 urun eklendi, 3 atlandi\n"
         "Atlanan satirlar: 4 (ayni adli urun var), 5 (eksik alan), 7 (satir cok uzun)"},
        {"second part refused whole: only the first part's lines",
         {ilkTamam, Json::parse(R"({"ok":false,"hata":"Istek cok buyuk"})")},
         "Istek cok buyuk\nYukleme yarida kaldi: 3 / 6 satir islendi, 1 urun eklendi, 2 atlandi\n"
         "Atlanan satirlar: 4 (ayni adli urun var), 5 (eksik alan)"},
        {"first part stopped after its first row",
         {Json::parse(R"({"ok":false,"hata":"Servis kapaniyor","eklenen":1})")},
         "Servis kapaniyor\nYukleme yarida kaldi: 1 / 6 satir islendi, 1 urun eklendi, 0 atlandi"},
        {"nothing done: the reason alone", {Json::parse(R"({"ok":false,"hata":"Yetkiniz yok"})")}, "Yetkiniz yok"},
        {"nothing done, no reason", {Json::parse(R"({"ok":false})")}, "Hata"},
    };
    for (const D& d : durumlar) {
        aktarim::Toplam toplam;
        QString mesaj;
        for (std::size_t i = 0; i < d.cevaplar.size(); ++i) {
            toplam.ekle(parcalar[i], d.cevaplar[i]);
            // Only an answer that is not ok builds the half-done message, and in every case it is
            // the last answer.
            if (!json::dogruMu(d.cevaplar[i], "ok"))
                mesaj = aktarim::yarimMetni(json::hata(d.cevaplar[i]), toplam, okuma, urunOzeti);
        }
        // When every answer was ok, the whole-file result message is built instead.
        if (mesaj.isEmpty()) mesaj = aktarim::sonucMetni(toplam, okuma, urunOzeti);
        EXPECT_EQ(mesaj.toStdString(), d.mesaj) << d.ad;
    }
}

TEST(AktarimKurallari, IlerlemeMetniYereleUymaz) {
    // The counts are written without thousands separators.
    EXPECT_EQ(aktarim::ilerlemeMetni(12000, 100000), QStringLiteral("12000 / 100000 satir islendi"));
}
