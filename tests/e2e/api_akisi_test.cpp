// The till's service client against the reference service: a table's whole day.
#include "service/depo.h"
#include "service/api.h"
#include "service/kayitlar.h"
#include "tests/e2e/uctan_uca.h"

using test::calistir;

// Adds two helpers over UctanUcaTest: one builds an order line in the shape Api::siparisGonder
// takes, and the other places a one-item order by table name and product name.
class ApiAkisiTest : public UctanUcaTest {
protected:
    // Quantity is always 1 and the note is always empty. A call with only urunId sends
    // varyasyon_id 0 and an empty ekstra_ids array, which is how siparis() below uses it.
    Json siparisKalemi(qint64 urunId, qint64 varyasyonId = 0, std::vector<qint64> ekstralar = {}) {
        Json k = Json::object();
        k["urun_id"] = urunId;
        k["adet"] = 1;
        k["not"] = "";
        k["varyasyon_id"] = varyasyonId;
        k["ekstra_ids"] = Json(ekstralar);
        return k;
    }
    // ASSERT_TRUE here returns from this helper only, not from the calling test. The failure still
    // marks the test failed and prints the whole reply.
    void siparis(const QString& masaAdi, const QString& urunAdi) {
        const Json cevap = calistir(
            Api::siparisGonder(json::id(masa(masaAdi)), Json::array({siparisKalemi(json::id(urun(urunAdi)))})));
        ASSERT_TRUE(json::dogruMu(cevap, "ok")) << cevap.dump();
    }
};

// Follows Masa 1 from free, through an order with a variation and extras, a partial payment of one
// line and a discounted card payment, back to free.
TEST_F(ApiAkisiTest, SiparistenOdemeye) {
    oturumAc("kasiyer");
    const Json masalar = calistir(Api::masalar());
    EXPECT_GE(masalar.size(), 20u);
    const Json masa1 = masa("Masa 1");
    EXPECT_FALSE(json::metinEsit(masa1, "durum", "dolu"));

    const Json pide = urun("Kasarli Pide");
    const Json secenekler = calistir(Api::urunSecenek(json::id(pide)));
    ASSERT_TRUE(json::dogruMu(secenekler, "ok"));
    const Json ayranSecenek = calistir(Api::urunSecenek(json::id(urun("Ayran"))));
    Json kalemler = Json::array();
    // The pide line carries the Buyuk variation and the Sucuk and Yumurta extras. Each id is
    // picked by name from the pide's own options.
    kalemler.push_back(
        siparisKalemi(json::id(pide), secenek(secenekler["varyasyonlar"], "Buyuk"),
                      {secenek(secenekler["ekstralar"], "Sucuk"), secenek(secenekler["ekstralar"], "Yumurta")}));
    kalemler.push_back(siparisKalemi(json::id(urun("Ayran")), secenek(ayranSecenek["varyasyonlar"], "Normal")));
    const Json gonderim = calistir(Api::siparisGonder(json::id(masa1), kalemler));
    ASSERT_TRUE(json::dogruMu(gonderim, "ok")) << gonderim.dump();

    Json adisyon = calistir(Api::adisyon(json::id(masa1)));
    ASSERT_TRUE(json::dogruMu(adisyon, "ok"));
    const Json& satirlar = adisyon["kalemler"];
    ASSERT_EQ(satirlar.size(), 2u);
    EXPECT_EQ(kayit::satirMetni(satirlar[0]), "1x Kasarli Pide (Buyuk)");
    EXPECT_EQ(satirlar[0]["ekstralar"], "Sucuk, Yumurta");
    EXPECT_DOUBLE_EQ(kayit::tutar(satirlar[0]), 270.0);  // 180 + 40 + 35 + 15
    EXPECT_DOUBLE_EQ(kayit::tutar(satirlar[1]), 40.0);
    // The bill total is the sum of both lines, 270 + 40 = 310, and the table list carries the same
    // total.
    EXPECT_DOUBLE_EQ(json::sayi(adisyon, "toplam", 0), 310.0);
    EXPECT_FALSE(kayit::odendiMi(satirlar[0]));
    const Json dolu = masa("Masa 1");
    EXPECT_TRUE(json::metinEsit(dolu, "durum", "dolu"));
    EXPECT_DOUBLE_EQ(json::sayi(dolu, "toplam", 0), 310.0);

    // A guest pays for the ayran.
    const qint64 adisyonId = json::id(adisyon, "adisyon_id");
    // Pays the ayran's 40.0 by naming its line id. The bill stays open with 310 - 40 = 270 left.
    const Json kismi = calistir(Api::kismiOdeme(adisyonId, 40.0, Json::array({satirlar[1]["id"]})));
    ASSERT_TRUE(json::dogruMu(kismi, "ok")) << kismi.dump();
    EXPECT_FALSE(json::dogruMu(kismi, "kapandi"));
    EXPECT_DOUBLE_EQ(json::sayi(kismi, "kalan", -1), 270.0);
    // The bill is fetched again so each line's paid flag reflects the partial payment.
    adisyon = calistir(Api::adisyon(json::id(masa1)));
    EXPECT_TRUE(kayit::odendiMi(adisyon["kalemler"][1]));
    EXPECT_FALSE(kayit::odendiMi(adisyon["kalemler"][0]));

    // The rest by card with 10 percent off.
    const Json odeme = calistir(Api::odemeAl(adisyonId, "kart", Json::array(), "yuzde", 0, 0, 10.0));
    ASSERT_TRUE(json::dogruMu(odeme, "ok")) << odeme.dump();
    EXPECT_DOUBLE_EQ(json::sayi(odeme, "ara_toplam", 0), 270.0);
    EXPECT_DOUBLE_EQ(json::sayi(odeme, "iskonto", 0), 27.0);
    EXPECT_DOUBLE_EQ(json::sayi(odeme, "net", 0), 243.0);
    EXPECT_FALSE(json::metinEsit(masa("Masa 1"), "durum", "dolu"));
}

TEST_F(ApiAkisiTest, TasimaVeBirlestirme) {
    oturumAc("kasiyer");
    siparis("Masa 2", "Cay");
    // 'tasi' moves Masa 2's bill onto the free Masa 4, so the source turns free and the target
    // turns occupied.
    const Json tasi = calistir(Api::masaIslem("tasi", json::id(masa("Masa 2")), json::id(masa("Masa 4"))));
    ASSERT_TRUE(json::dogruMu(tasi, "ok")) << tasi.dump();
    EXPECT_FALSE(json::metinEsit(masa("Masa 2"), "durum", "dolu"));
    EXPECT_TRUE(json::metinEsit(masa("Masa 4"), "durum", "dolu"));

    // The merge check is relative to Masa 3's total beforehand, so it holds whatever Masa 3
    // already carried. The merge must add 20.0 for the tea.
    const double onceki = json::sayi(masa("Masa 3"), "toplam", 0);
    const Json birlestir = calistir(Api::masaIslem("birlestir", json::id(masa("Masa 4")), json::id(masa("Masa 3"))));
    ASSERT_TRUE(json::dogruMu(birlestir, "ok")) << birlestir.dump();
    EXPECT_FALSE(json::metinEsit(masa("Masa 4"), "durum", "dolu"));
    EXPECT_DOUBLE_EQ(json::sayi(masa("Masa 3"), "toplam", 0), onceki + 20.0);
    bool cayVar = false;
    const Json birlesik = calistir(Api::adisyon(json::id(masa("Masa 3"))));
    for (const Json& k : birlesik["kalemler"]) cayVar = cayVar || json::metin(k, "urun") == "Cay";
    EXPECT_TRUE(cayVar) << birlesik.dump();

    // A merge onto a free table and a move onto an occupied one are refused with a message.
    siparis("Masa 6", "Cay");
    // Each refusal must come with a non-empty hata text, and afterwards Masa 6 still holds its
    // bill.
    for (const auto& [islem, hedef] : {std::pair{"birlestir", "Masa 7"}, std::pair{"tasi", "Masa 3"}}) {
        const Json red = calistir(Api::masaIslem(islem, json::id(masa("Masa 6")), json::id(masa(hedef))));
        EXPECT_FALSE(json::dogruMu(red, "ok")) << islem;
        EXPECT_FALSE(json::metin(red, "hata").isEmpty());
    }
    EXPECT_TRUE(json::metinEsit(masa("Masa 6"), "durum", "dolu"));
}

TEST_F(ApiAkisiTest, MutfakDurumlari) {
    oturumAc("kasiyer");
    siparis("Masa 5", "Cay");
    // Without the kitchen permission the kitchen list is refused: an empty list.
    EXPECT_TRUE(calistir(Api::mutfakListe()).empty());

    oturumAc("mutfak");
    // Fetches the kitchen list afresh on each call and looks for the Masa 5 tea. It returns
    // nullopt once that line has left the list.
    auto satir = [this]() -> std::optional<Json> {
        for (const Json& k : calistir(Api::mutfakListe()))
            if (json::metin(k, "masa") == "Masa 5" && json::metin(k, "urun") == "Cay") return k;
        return std::nullopt;
    };
    const auto bekleyen = satir();
    ASSERT_TRUE(bekleyen);
    EXPECT_FALSE(json::metinEsit(*bekleyen, "durum", "hazirlaniyor"));
    // A line just sent has waited 0 minutes; the -1 default sets a missing field apart from that.
    EXPECT_EQ(json::sayi(*bekleyen, "dk", -1), 0);
    const qint64 id = json::id(*bekleyen);
    // The reply is not checked; the new state is read back from the list instead.
    calistir(Api::mutfakDurum(id, "hazirlaniyor"));
    ASSERT_TRUE(satir());
    EXPECT_TRUE(json::metinEsit(*satir(), "durum", "hazirlaniyor"));

    // A waiter may not report kitchen states: the service refuses and nothing changes.
    oturumAc("garson");
    // The garson's attempt is expected to be refused, and its reply is ignored. The check, after
    // switching back to the kitchen session, is that the line is still listed.
    calistir(Api::mutfakDurum(id, "hazir"));
    oturumAc("mutfak");
    ASSERT_TRUE(satir());

    calistir(Api::mutfakDurum(id, "hazir"));
    EXPECT_FALSE(satir());
}

TEST_F(ApiAkisiTest, ReddedilenToken) {
    oturumAc("sahip");
    EXPECT_FALSE(calistir(Api::masalar()).empty());
    // A token the service doesn't know (restored from an older run): lists come back empty.
    Depo::ayarlar().setValue("kasa_token", "eski-bir-token");
    calistir(Api::tokenYukle());
    EXPECT_TRUE(calistir(Api::masalar()).empty());
    EXPECT_TRUE(calistir(Api::cagrilar()).empty());
    // Bill id 1 and an empty order are requests of any kind here. Both replies lack ok, and the
    // refused order also carries a message.
    EXPECT_FALSE(json::dogruMu(calistir(Api::adisyon(1)), "ok"));
    const Json red = calistir(Api::siparisGonder(1, Json::array()));
    EXPECT_FALSE(json::dogruMu(red, "ok"));
    EXPECT_FALSE(json::metin(red, "hata").isEmpty());
}
