#include "front/kat_plani.h"
#include "kit/renk.h"

#include <gtest/gtest.h>

TEST(KatPlani, KaroRengiIlkEslesme) {
    struct D {
        const char* masa;
        quint32 renk;
    };
    const D durumlar[] = {
        {R"({"durum":"dolu","hesap_istendi":true})", renk::amber},
        {R"({"durum":"bos","hesap_istendi":true})", renk::amber},
        {R"({"durum":"dolu","hesap_istendi":false})", renk::kirmizi},
        {R"({"durum":"dolu","hesap_istendi":1})", renk::kirmizi},  // only the boolean true asks for the bill
        {R"({"durum":"Dolu"})", renk::yesil},
        {R"({"durum":"bos"})", renk::yesil},
        {R"({})", renk::yesil},
    };
    for (const D& d : durumlar) EXPECT_EQ(kat::masaRenk(Json::parse(d.masa)), d.renk) << d.masa;
}

TEST(KatPlani, BolgelerIlkGorulmeSirasinda) {
    const Json masalar = Json::parse(R"([
        {"id":1,"ad":"B1","bolge":"Bahce"},
        {"id":2,"ad":"S1","bolge":"Salon"},
        {"id":3,"ad":"P1"},
        {"id":4,"ad":"B2","bolge":"Bahce"},
        {"id":5,"ad":"P2","bolge":null},
        {"id":6,"ad":"S2","bolge":"Salon"}])");
    const auto bolgeler = kat::bolgeler(masalar);
    ASSERT_EQ(bolgeler.size(), 3u);
    EXPECT_EQ(bolgeler[0].ad, "Bahce");
    EXPECT_EQ(bolgeler[1].ad, "Salon");
    EXPECT_EQ(bolgeler[2].ad, "");
    auto idler = [](const kat::Bolge& b) {
        std::vector<int> v;
        for (const Json* m : b.masalar) v.push_back((*m)["id"].get<int>());
        return v;
    };
    EXPECT_EQ(idler(bolgeler[0]), (std::vector<int>{1, 4}));
    EXPECT_EQ(idler(bolgeler[1]), (std::vector<int>{2, 6}));
    EXPECT_EQ(idler(bolgeler[2]), (std::vector<int>{3, 5}));
    EXPECT_TRUE(kat::bolgeler(Json::array()).empty());
}

TEST(KatPlani, KaroAltYazisiYalnizDoluMasada) {
    EXPECT_EQ(kat::karoAltYazi(Json::parse(R"({"durum":"dolu","toplam":245.5})")), "246 TL");
    EXPECT_EQ(kat::karoAltYazi(Json::parse(R"({"durum":"dolu","toplam":245.49})")), "245 TL");
    EXPECT_EQ(kat::karoAltYazi(Json::parse(R"({"durum":"dolu","toplam":80})")), "80 TL");
    EXPECT_EQ(kat::karoAltYazi(Json::parse(R"({"durum":"bos","toplam":245.5})")), "");
    // Once parts are paid the tile shows what is left.
    EXPECT_EQ(kat::karoAltYazi(Json::parse(R"({"durum":"dolu","toplam":535,"kalan":355})")), "355 TL");
    EXPECT_EQ(kat::karoAltYazi(Json::parse(R"({"durum":"dolu","toplam":535,"kalan":null})")), "535 TL");
}

// The bill panel's footer: the total until parts are paid, then what is left beside what was paid.
TEST(KatPlani, AdisyonAltiKismiOdemedenSonraKalan) {
    struct D {
        const char* adisyon;
        const char* ad;
        const char* tutar;
        const char* odenen;
    };
    const D durumlar[] = {
        {R"({"toplam":535})", "TOPLAM", "535.00 TL", ""},
        {R"({"odenen":0,"kalan":535})", "TOPLAM", "535.00 TL", ""},
        {R"({"odenen":180,"kalan":355})", "KALAN", "355.00 TL", "Toplam 535.00 TL, odenen 180.00 TL"},
        {R"({"odenen":180})", "TOPLAM", "535.00 TL", ""},
    };
    for (const D& d : durumlar) {
        const kat::AdisyonAlti a = kat::adisyonAlti(Json::parse(d.adisyon), 535);
        EXPECT_EQ(a.ad, d.ad) << d.adisyon;
        EXPECT_EQ(a.tutar, d.tutar) << d.adisyon;
        EXPECT_EQ(a.odenen, d.odenen) << d.adisyon;
    }
}

TEST(KatPlani, KaroAciklamasiDurumTutarVeSecim) {
    struct D {
        const char* masa;
        bool secili;
        const char* aciklama;
    };
    const D durumlar[] = {
        {R"({"durum":"bos"})", false, "bos"},
        {R"({})", true, "bos, secili"},
        {R"({"durum":"dolu","toplam":245.5})", false, "dolu, 246 TL"},
        {R"({"durum":"Dolu","toplam":10})", false, "bos"},
        {R"({"durum":"dolu","toplam":60,"hesap_istendi":true})", true, "hesap istiyor, dolu, 60 TL, secili"},
        {R"({"durum":"bos","hesap_istendi":true})", false, "hesap istiyor, bos"},
    };
    for (const D& d : durumlar) EXPECT_EQ(kat::karoAciklamasi(Json::parse(d.masa), d.secili), d.aciklama) << d.masa;
}

// A later table record against the bill the panel shows: what another till's change looks like.
TEST(KatPlani, AdisyonEskimisMasaKaydinaGore) {
    struct D {
        const char* masa;
        const char* adisyon;
        bool eskimis;
    };
    const char* const acik = R"({"ok":true,"adisyon_id":41,"toplam":340.0,"kalan":340.0,"kalemler":[{"id":1}]})";
    const D durumlar[] = {
        // Nothing changed: a free table and an empty bill, an open one with the same figures.
        {R"({"durum":"bos","toplam":0})", R"({"ok":true,"adisyon_id":null,"kalemler":[],"toplam":0.0})", false},
        {R"({"durum":"dolu","adisyon_id":41,"toplam":340,"kalan":340.0})", acik, false},
        // A record without the bill's id or what is open is judged by what it carries.
        {R"({"durum":"dolu","toplam":340.004})", acik, false},
        // Paid, moved away or merged away: the table is free, the panel shows a bill.
        {R"({"durum":"bos","toplam":0})", acik, true},
        // Guests sat down at another till: the panel shows the table free.
        {R"({"durum":"dolu","toplam":60})", R"({"ok":true,"adisyon_id":null,"kalemler":[],"toplam":0.0})", true},
        // Another bill stands here now, with the same total.
        {R"({"durum":"dolu","adisyon_id":42,"toplam":340})", acik, true},
        // Ordered on, or a part paid.
        {R"({"durum":"dolu","adisyon_id":41,"toplam":360})", acik, true},
        {R"({"durum":"dolu","adisyon_id":41,"toplam":340,"kalan":300})", acik, true},
    };
    for (const D& d : durumlar)
        EXPECT_EQ(kat::adisyonEskimis(Json::parse(d.masa), Json::parse(d.adisyon)), d.eskimis) << d.masa << " " << d.adisyon;
}

// The selected table's bill answer before and after a reload, against the list of that moment: what
// the panel says of a bill that left the table.
TEST(KatPlani, TasinmaNotuYalnizBaskaMasayaGidenAdisyonaGore) {
    const Json masalar = Json::parse(R"([
        {"id":2,"ad":"Masa 2","durum":"bos","adisyon_id":null},
        {"id":5,"ad":"Masa 5","durum":"dolu","adisyon_id":41},
        {"id":6,"ad":"Masa 6","durum":"dolu","adisyon_id":42}])");
    const char* const bos = R"({"ok":true,"adisyon_id":null,"kalemler":[],"toplam":0.0})";
    const char* const a41 = R"({"ok":true,"adisyon_id":41,"kalemler":[{"id":1}]})";
    struct D {
        const char* masalar;  // nullptr: the list above
        qint64 masa;
        const char* eski;
        const char* yeni;
        const char* not_;  // nullptr: stays as it was
    };
    const D durumlar[] = {
        // Moved to Masa 5 by another till.
        {nullptr, 2, a41, bos, "Adisyon baska masaya tasindi: Masa 5"},
        // The same bill, or still no bill: the note stays as it was.
        {nullptr, 2, a41, a41, nullptr},
        {nullptr, 2, bos, bos, nullptr},
        // Guests sat down here: their bill shows, nothing to say.
        {nullptr, 2, bos, a41, ""},
        {nullptr, 2, R"({"ok":true,"adisyon_id":40})", a41, ""},
        // Settled or merged: no table of the list holds the bill.
        {nullptr, 2, R"({"ok":true,"adisyon_id":40})", bos, ""},
        // The bill stands here (the list is older than the answer): not moved anywhere.
        {R"([{"id":2,"ad":"Masa 2","durum":"dolu","adisyon_id":41}])", 2, a41, bos, ""},
        // A list without bill ids can't tell.
        {R"([{"id":5,"ad":"Masa 5","durum":"dolu"}])", 2, a41, bos, ""},
        // A record naming the bill but free is not where it stands.
        {R"([{"id":5,"ad":"Masa 5","durum":"bos","adisyon_id":41}])", 2, a41, bos, ""},
    };
    for (const D& d : durumlar) {
        const auto not_ = kat::tasinmaNotu(d.masalar ? Json::parse(d.masalar) : masalar, d.masa, Json::parse(d.eski),
                                           Json::parse(d.yeni));
        if (!d.not_)
            EXPECT_FALSE(not_.has_value()) << d.eski << " -> " << d.yeni;
        else
            EXPECT_EQ(not_.value_or(QStringLiteral("(yok)")), d.not_) << d.eski << " -> " << d.yeni;
    }
}
