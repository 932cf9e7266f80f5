// The CSV rules of the bulk imports, with the product and the raw-material values.
#include "management/csv.h"

#include <gtest/gtest.h>

namespace {

using Satirlar = std::vector<csv::Satir>;

// Builds an expected row from UTF-8 literals, so Turkish letters in the expectations compare
// correctly as QString.
csv::Satir s(const char* a, const char* b, const char* c, const char* d, const char* e) {
    return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c), QString::fromUtf8(d),
            QString::fromUtf8(e)};
}

}  // namespace

TEST(Csv, SablonBaytlari) {
    const QByteArray b = csv::sablon(csv::urunSablonu);
    // The template starts with the UTF-8 byte order mark, separates fields with semicolons and
    // ends each line with LF alone.
    EXPECT_EQ(b, QByteArray("\xEF\xBB\xBF"
                            "Kategori;Urun Adi;Fiyat;Hazirlama (mutfak/bar/yok);KDV (1/10/20)\n"
                            "Sicak Icecekler;Turk Kahvesi;45;bar;10\n"
                            "Tatlilar;Cheesecake;90;mutfak;10\n"));
    EXPECT_FALSE(b.contains('\r'));
    const QByteArray h = csv::sablon(csv::hammaddeSablonu);
    EXPECT_TRUE(
        h.startsWith("\xEF\xBB\xBF"
                     "Hammadde Adi;Birim (adet/gram/kg/ml/lt);"));
    EXPECT_TRUE(h.endsWith("Kahve Cekirdegi;gram;2000;500;0.80\n"));
    // A header and two sample lines, each ending in LF.
    EXPECT_EQ(h.count('\n'), 3);
}

TEST(Csv, UrunSatirlari) {
    struct D {
        const char* ad;
        const char* metin;
        Satirlar beklenen;
    };
    // Product rules: the first line is always dropped, and a line with fewer than three fields is
    // skipped. Missing fourth and fifth fields become mutfak and 10, and anything past five is
    // cut. A field that is present but empty is kept empty: ";;;" leaves only the fifth field to
    // its default.
    const D durumlar[] = {
        {"header only", "Kategori;Urun Adi;Fiyat\n", {}},
        {"two fields skipped, three get the defaults",
         "H\nTatli;Kek\nTatli;Kek;50\n",
         {s("Tatli", "Kek", "50", "mutfak", "10")}},
        {"seven fields keep five", "H\nA;B;1;bar;20;x;y\n", {s("A", "B", "1", "bar", "20")}},
        {"CR LF as LF",
         "H\r\nA;B;1\r\nC;D;2\r\n",
         {s("A", "B", "1", "mutfak", "10"), s("C", "D", "2", "mutfak", "10")}},
        {"a BOM is no part of a name", "\xEF\xBB\xBFH\nA;B;1\n", {s("A", "B", "1", "mutfak", "10")}},
        {"BOM anywhere removed",
         "H\n\xEF\xBB\xBF"
         "A;B\xEF\xBB\xBF;1\n",
         {s("A", "B", "1", "mutfak", "10")}},
        {"two semicolons: three empty fields", "H\n;;\n", {s("", "", "", "mutfak", "10")}},
        {"three semicolons: four empty fields", "H\n;;;\n", {s("", "", "", "", "10")}},
        {"the first line always goes", "Cay;Bardak;5\nKek;Dilim;50\n", {s("Kek", "Dilim", "50", "mutfak", "10")}},
        {"fields and lines trimmed, blank lines skipped",
         "H\n  \n  Tatli ; Kek ;  50 ;bar \n\n",
         {s("Tatli", "Kek", "50", "bar", "10")}},
        {"no quoting", "H\n\"A;B\";C;1\n", {s("\"A", "B\"", "C", "1", "10")}},
        {"values sent as they are", "H\n;abc;;kasa;x\n", {s("", "abc", "", "kasa", "x")}},
    };
    // metin turns the bytes into text, and satirlar splits that text by the given rules.
    for (const D& d : durumlar)
        EXPECT_EQ(csv::satirlar(csv::metin(QByteArray(d.metin)), csv::urunKurallari), d.beklenen) << d.ad;
}

TEST(Csv, HammaddeSatirlari) {
    struct D {
        const char* ad;
        const char* metin;
        Satirlar beklenen;
    };
    // Raw-material rules: a line needs at least a name and a unit, and missing third to fifth
    // fields become "0". Empty fields that are present stay empty, and values are not converted,
    // so decimal commas and upper-case units pass through unchanged.
    const D durumlar[] = {
        {"the template",
         "\xEF\xBB\xBFHammadde Adi;Birim\nSut;ml;5000;1000;0.05\nKahve Cekirdegi;gram;2000;500;0.80\n",
         {s("Sut", "ml", "5000", "1000", "0.05"), s("Kahve Cekirdegi", "gram", "2000", "500", "0.80")}},
        {"name and unit: three zeros", "H\nSeker;kg\n", {s("Seker", "kg", "0", "0", "0")}},
        {"name alone skipped", "H\nSeker\n", {}},
        {"empty fields stay empty", "H\nTuz;gram;;;\n", {s("Tuz", "gram", "", "", "")}},
        {"a decimal comma stays", "H\nUn;kg;2,5;1;0,5\n", {s("Un", "kg", "2,5", "1", "0,5")}},
        {"CR LF and blank lines only", "H\r\n\r\n  \r\n", {}},
        {"the template without its BOM reads the same",
         "Hammadde Adi;Birim\nSut;ml;5000;1000;0.05\nKahve Cekirdegi;gram;2000;500;0.80\n",
         {s("Sut", "ml", "5000", "1000", "0.05"), s("Kahve Cekirdegi", "gram", "2000", "500", "0.80")}},
        {"a data line first is lost", "Sut;ml;5000\nUn;kg\n", {s("Un", "kg", "0", "0", "0")}},
        {"fields past the fifth ignored, units as written", "H\nUn;KG;1;2;3;x\n", {s("Un", "KG", "1", "2", "3")}},
    };
    for (const D& d : durumlar)
        EXPECT_EQ(csv::satirlar(csv::metin(QByteArray(d.metin)), csv::hammaddeKurallari), d.beklenen) << d.ad;
}

TEST(Csv, TurkceKodSayfasiOkunur) {
    // "Çay;Şiş Kebap;...;İçecek ğüı" as a Turkish Windows spreadsheet saves it (code page 1254).
    const QByteArray windows(
        "H\n\xC7"
        "ay;\xDE"
        "i\xFE Kebap;45;mutfak;10\n\xDD\xE7"
        "ecek \xF0\xFC\xFD;Ayran;20\n");
    EXPECT_EQ(csv::satirlar(csv::metin(windows), csv::urunKurallari),
              (Satirlar{s("Çay", "Şiş Kebap", "45", "mutfak", "10"), s("İçecek ğüı", "Ayran", "20", "mutfak", "10")}));
    // The same text in UTF-8 reads the same; a valid UTF-8 file is never taken for 1254.
    const QString utf8 =
        csv::metin(QByteArray("H\n\xC3\x87"
                              "ay;\xC5\x9E"
                              "i\xC5\x9F Kebap;45\n"));
    EXPECT_EQ(csv::satirlar(utf8, csv::urunKurallari), (Satirlar{s("Çay", "Şiş Kebap", "45", "mutfak", "10")}));
    // Bytes the code page leaves out don't stop the reading.
    EXPECT_EQ(csv::windows1254(QByteArray("\x81\x80\xFF")), QString::fromUtf8("\xEF\xBF\xBD\xE2\x82\xAC\xC3\xBF"));
}

TEST(Csv, SatirlarJsonDizisi) {
    // Rows become an array of string arrays, and no rows give an empty array.
    EXPECT_EQ(csv::json({s("A", "B", "1", "mutfak", "10")}).dump(), R"([["A","B","1","mutfak","10"]])");
    EXPECT_EQ(csv::json({}).dump(), "[]");
}

// Where each row came from in the file, and what the reading itself left out.
TEST(Csv, OkumaDosyaSatirlariniTutar) {
    const csv::Okuma o = csv::oku(QStringLiteral("Kategori;Urun;Fiyat\r\n"
                                                 "Tatlilar;Kunefe;200\r\n"
                                                 "\r\n"
                                                 "Tatlilar;Eksik\r\n"
                                                 "Corbalar;Mercimek;60\r\n"),
                                  csv::urunKurallari);
    ASSERT_EQ(o.satirlar.size(), 2u);
    EXPECT_EQ(o.dosyaSatirlari, (std::vector<int>{2, 5}));
    EXPECT_EQ(o.eksikAlanli, (std::vector<int>{4}));
    // virgulluBaslik is set only when the header is separated by commas; a comma inside a
    // semicolon header does not set it.
    EXPECT_FALSE(o.virgulluBaslik);
    EXPECT_TRUE(csv::oku(QStringLiteral("Kategori,Urun,Fiyat\nA,B,1\n"), csv::urunKurallari).virgulluBaslik);
    EXPECT_FALSE(csv::oku(QStringLiteral("Kategori;Urun, adi;Fiyat\n"), csv::urunKurallari).virgulluBaslik);
}

TEST(Csv, SonucMetniAtlananSatirlariVeKodSayfasiniSoyler) {
    const csv::Okuma o = csv::oku(QStringLiteral("Baslik\nA;B;1\nA;B\nC;D;x\nE;F;2\n"), csv::urunKurallari);
    // Rows sent: 1 = line 2, 2 = line 4, 3 = line 5; line 3 was left out here.
    const Json cevap = Json::parse(R"({"ok":true,"atlananlar":[{"sira":2,"neden":"gecersiz fiyat"},
        {"sira":9,"neden":"yok boyle"},{"neden":"sirasiz"}]})");
    EXPECT_EQ(csv::sonucMetni(QStringLiteral("2 urun eklendi, 2 atlandi"), o, cevap),
              QStringLiteral("2 urun eklendi, 2 atlandi\nAtlanan satirlar: 3 (eksik alan), 4 (gecersiz fiyat)"));
    csv::Okuma turkce = o;
    // With windows1254 set, a note about the code page is added at the end of the message.
    turkce.windows1254 = true;
    EXPECT_EQ(csv::sonucMetni(QStringLiteral("1 urun eklendi"), turkce, Json::object()),
              QStringLiteral("1 urun eklendi\nAtlanan satirlar: 3 (eksik alan)\n"
                             "Dosya UTF-8 degil: Windows-1254 (Turkce) olarak okundu"));
    // As many as a message shows; the rest counted.
    QString dosya = QStringLiteral("Baslik\n");
    for (int i = 0; i < 9; ++i) dosya += QStringLiteral("eksik\n");
    const csv::Okuma cok = csv::oku(dosya, csv::urunKurallari);
    EXPECT_EQ(csv::sonucMetni(QStringLiteral("0 urun eklendi"), cok, Json::object()),
              QStringLiteral("0 urun eklendi\nAtlanan satirlar: 2 (eksik alan), 3 (eksik alan), 4 (eksik alan), "
                             "5 (eksik alan), 6 (eksik alan), 7 (eksik alan) ve 3 satir daha"));
    // bosMetni gives only the text passed in, with none of the reading's skipped lines.
    EXPECT_EQ(csv::bosMetni(QStringLiteral("Gecerli satir yok"), cok), QStringLiteral("Gecerli satir yok"));
}

TEST(Csv, Utf8OlmayanDosyaBilinir) {
    // Valid UTF-8 is read as UTF-8. A lone 0xC7 is not valid UTF-8, so it is read as 1254. Empty
    // input is not marked 1254.
    EXPECT_FALSE(csv::oku(QByteArray("\xC3\x87" "ay"), csv::urunKurallari).windows1254);
    EXPECT_TRUE(csv::oku(QByteArray("\xC7" "ay"), csv::urunKurallari).windows1254);
    EXPECT_FALSE(csv::oku(QByteArray(), csv::urunKurallari).windows1254);
    // Read from the bytes, the reading says which it was, and the skipped lines are counted in.
    const csv::Okuma o = csv::oku(QByteArray("Baslik\nIcecekler;\xC7" "ay;20\nTek\n"), csv::urunKurallari);
    EXPECT_TRUE(o.windows1254);
    ASSERT_EQ(o.satirlar.size(), 1u);
    EXPECT_EQ(o.satirlar[0][1], QStringLiteral("\u00C7ay"));
    EXPECT_FALSE(csv::oku(QByteArray("Baslik\nA;B;1\n"), csv::urunKurallari).windows1254);
    // ozetCevabi adds the reading's own skipped line, "Tek", to the service's atlanan: 2 + 1 = 3.
    EXPECT_EQ(csv::ozetCevabi(Json{{"ok", true}, {"atlanan", 2}}, o)["atlanan"], 3);
}
