// Rules of the staff screen: the card texts, the catalogue, and the permission dialog's working
// copy as role presets and ticks change it.
#include "management/personel_kurallari.h"
#include "service/yetki.h"

#include <gtest/gtest.h>

namespace {

std::string metin(const QString& s) {
    return s.toStdString();
}

}  // namespace

TEST(PersonelKurallari, KartMetinleri) {
    struct D {
        const char* kayit;
        const char* altYazi;
        const char* harf;
        bool sahip;
        bool aktif;
    };
    const D durumlar[] = {
        {R"({"ad_soyad":"Ali Can","kullanici_adi":"ali","rol":"garson","ozel":1,"durum":"aktif"})",
         "Garson (ozel yetki) \u2022 @ali", "A", false, true},
        {R"({"ad_soyad":"Deniz","kullanici_adi":"sahip","rol":"sahip","ozel":0,"durum":"aktif"})",
         "Sahip \u2022 @sahip", "D", true, true},
        // ozel counts only as the number 1; an unknown role shows its key.
        {R"({"ad_soyad":"x","kullanici_adi":"b","rol":"barmen","ozel":1.0,"durum":"pasif"})",
         "barmen (ozel yetki) \u2022 @b", "x", false, false},
        {R"({"ad_soyad":"Ece","kullanici_adi":"e","rol":"kasiyer","ozel":"1","durum":"Aktif"})", "Kasiyer \u2022 @e",
         "E", false, false},
        {R"({"ad_soyad":"","kullanici_adi":"m","rol":"mutfak"})", "Mutfak \u2022 @m", "", false, false},
        // "Sahip" is not the owner's key.
        {R"({"ad_soyad":"\ud835\udc9c li","kullanici_adi":"s","rol":"Sahip","ozel":0})", "Sahip \u2022 @s",
         "\xf0\x9d\x92\x9c", false, false},
        {R"({})", " \u2022 @", "", false, false},
    };
    for (const D& d : durumlar) {
        const Json k = Json::parse(d.kayit);
        EXPECT_EQ(metin(personel::altYazi(k)), d.altYazi) << d.kayit;
        EXPECT_EQ(metin(personel::basHarf(k)), d.harf) << d.kayit;
        EXPECT_EQ(personel::sahipMi(k), d.sahip) << d.kayit;
        EXPECT_EQ(personel::aktifMi(k), d.aktif) << d.kayit;
    }
}

TEST(PersonelKurallari, KatalogVeRollerGeldigiSirada) {
    const Json cevap = Json::parse(
        R"({"tum_yetkiler":{"rapor_gor":"Raporlar","kasa_kullan":"Kasa","ozel_is":7},"roller":["sef",3,"garson"]})");
    std::vector<std::string> katalog;
    for (const personel::Yetki& y : personel::katalog(cevap)) katalog.push_back(metin(y.anahtar + "=" + y.etiket));
    EXPECT_EQ(katalog, (std::vector<std::string>{"rapor_gor=Raporlar", "kasa_kullan=Kasa", "ozel_is=7"}));
    EXPECT_EQ(personel::roller(cevap), (QStringList{"sef", "garson"}));
    const Json bos = Json::parse(R"({"ok":true,"tum_yetkiler":[],"roller":null})");
    EXPECT_TRUE(personel::katalog(bos).empty());
    EXPECT_TRUE(personel::roller(bos).isEmpty());
}

TEST(PersonelKurallari, YetkiSecimi) {
    // Each step: a role picked (when `rol` is set), then boxes ticked (+key) or unticked (-key).
    struct D {
        const char* kayit;
        const char* rol;
        QStringList isaretler;
        const char* govde;
    };
    const char* ali =
        R"({"id":2,"ad_soyad":"Ali","rol":"garson","yetkiler":["kasa_kullan","masa_yonet","menu_duzenle"]})";
    const D durumlar[] = {
        // Untouched: the record's own role and permissions go back.
        {ali, nullptr, {}, R"({"id":2,"rol":"garson","yetkiler":["kasa_kullan","masa_yonet","menu_duzenle"]})"},
        // A preset replaces the set, in the preset's order.
        {ali,
         "kasiyer",
         {},
         R"({"id":2,"rol":"kasiyer","yetkiler":["kasa_kullan","odeme_al","iskonto_yap","ikram_yap","masa_yonet","gun_sonu"]})"},
        {ali, "sahip", {}, R"({"id":2,"rol":"sahip","yetkiler":[]})"},
        {ali, "barmen", {}, R"({"id":2,"rol":"barmen","yetkiler":[]})"},
        // Ticks add at the end, unticks remove, a repeated tick adds nothing.
        {ali,
         "garson",
         {"+rapor_gor", "-kasa_kullan", "+masa_yonet", "+kasa_kullan"},
         R"({"id":2,"rol":"garson","yetkiler":["masa_yonet","rapor_gor","kasa_kullan"]})"},
        {ali,
         nullptr,
         {"-menu_duzenle", "-yok_boyle"},
         R"({"id":2,"rol":"garson","yetkiler":["kasa_kullan","masa_yonet"]})"},
        // Repeats fall away; the id and a role the till doesn't know go back as received.
        {R"({"id":"7","rol":"barmen","yetkiler":["odeme_al","odeme_al",5]})",
         nullptr,
         {},
         R"({"id":"7","rol":"barmen","yetkiler":["odeme_al"]})"},
        {R"({"ad_soyad":"Yeni"})", nullptr, {"+gun_sonu"}, R"({"id":null,"rol":null,"yetkiler":["gun_sonu"]})"},
    };
    for (const D& d : durumlar) {
        personel::YetkiSecimi s(Json::parse(d.kayit));
        if (d.rol) s.rolSec(QString::fromLatin1(d.rol));
        for (const QString& i : d.isaretler) s.isaretle(i.mid(1), i.startsWith('+'));
        EXPECT_EQ(s.govde().dump(), d.govde) << d.kayit << " " << (d.rol ? d.rol : "-");
        for (const QString& y : s.yetkiler()) EXPECT_TRUE(s.var(y));
    }
    personel::YetkiSecimi s(Json::parse(ali));
    EXPECT_EQ(s.rol(), "garson");
    EXPECT_FALSE(s.var("odeme_al"));
}

TEST(PersonelKurallari, EkleGovdesi) {
    struct D {
        personel::YeniPersonel p;
        const char* govde;
    };
    const D durumlar[] = {
        // Nothing is checked here: empty fields go as empty texts, the role as "garson".
        {{}, R"({"ad_soyad":"","kullanici_adi":"","sifre":"","pin":"","rol":"garson"})"},
        // The password exactly as typed; everything else trimmed.
        {{" Ayse Kaya ", "\tayse ", " 12 34 ", " 0042 ", "kasiyer"},
         R"({"ad_soyad":"Ayse Kaya","kullanici_adi":"ayse","sifre":" 12 34 ","pin":"0042","rol":"kasiyer"})"},
    };
    for (const D& d : durumlar) EXPECT_EQ(personel::ekleGovdesi(d.p).dump(), d.govde);
}
