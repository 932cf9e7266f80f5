// Two tills on one service: this till's screens against what another till does meanwhile.
#include "app/kasa_app.h"
#include "front/kat_plani.h"
#include "front/siparis_ekran.h"
#include "kit/masa_karti.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "service/api.h"
#include "service/ayar.h"
#include "settlement/bolme_secici.h"
#include "settlement/esit_bol_diyalogu.h"
#include "settlement/masa_tasi_diyalogu.h"
#include "settlement/odeme_diyalogu.h"
#include "tests/e2e/uctan_uca.h"
#include "tests/printing/test_yazici.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>

#include <httplib.h>

#include <memory>

using test::calistir;

namespace {

// The other till: a session of its own (the cashier's) on its own connection, speaking the protocol.
class IkinciKasa {
public:
    explicit IkinciKasa(int port) : m_istemci("127.0.0.1", port) {
        const Json cevap = post("login.php", {{"kullanici_adi", "kasiyer"}, {"sifre", "kasiyer123"}, {"cihaz", "test"}});
        m_token = cevap.value("token", "");
    }
    bool hazir() const { return !m_token.empty(); }
    Json get(const std::string& yol) {
        auto r = m_istemci.Get(("/api/v1/" + yol).c_str(), basliklar());
        return r ? Json::parse(r->body, nullptr, false) : Json();
    }
    Json post(const std::string& yol, const Json& govde) {
        auto r = m_istemci.Post(("/api/v1/" + yol).c_str(), basliklar(), govde.dump(), "application/json");
        return r ? Json::parse(r->body, nullptr, false) : Json();
    }
    qint64 masaId(const std::string& ad) {
        const Json cevap = get("masalar.php");
        for (const Json& m : json::dizi(cevap, "masalar"))
            if (m["ad"] == ad) return m["id"].get<qint64>();
        return 0;
    }
    // Pays the table's whole bill as the other till sees it.
    bool ode(const std::string& masa) {
        const Json a = get("adisyon.php?masa=" + std::to_string(masaId(masa)));
        return json::dogruMu(post("odeme.php", {{"adisyon_id", a["adisyon_id"]}, {"tip", "nakit"}, {"iskonto_tip", "yok"},
                                                {"iskonto_deger", 0.0}, {"ikram_idler", Json::array()},
                                                {"musteri_id", 0}, {"kullan_puan", 0}}),
                             "ok");
    }
    bool siparis(const std::string& masa, qint64 urunId) {
        const Json satir = {{"urun_id", urunId}, {"adet", 1}, {"not", ""}, {"varyasyon_id", 0},
                            {"ekstra_ids", Json::array()}};
        const Json cevap = post("siparis.php", {{"masa_id", masaId(masa)}, {"kalemler", Json::array({satir})}});
        EXPECT_TRUE(json::dogruMu(cevap, "ok")) << cevap.dump();
        return json::dogruMu(cevap, "ok");
    }
    bool tasi(const std::string& kaynak, const std::string& hedef, const std::string& islem = "tasi") {
        return json::dogruMu(
            post("masa_islem.php", {{"islem", islem}, {"kaynak_masa", masaId(kaynak)}, {"hedef_masa", masaId(hedef)}}),
            "ok");
    }

private:
    httplib::Headers basliklar() const { return {{"Authorization", "Bearer " + m_token}}; }
    httplib::Client m_istemci;
    std::string m_token;
};

class KasalarAkisiTest : public UctanUcaTest {
protected:
    void SetUp() override {
        UctanUcaTest::SetUp();
        oturumAc("sahip");
        diger = std::make_unique<IkinciKasa>(QUrl(Api::origin()).port());
        ASSERT_TRUE(diger->hazir());
    }
    void TearDown() override {
        KasaEkran::cagriAraligi = std::chrono::milliseconds(8000);
        UctanUcaTest::TearDown();
    }
    void ac() {
        pencereAc();
        ASSERT_TRUE(test::bekle([this] { return kat() && !kat()->yukleniyor(); }));
    }
    MasaKarti* karo(const QString& ad) {
        for (auto* k : bul::hepsi<MasaKarti>(pencere.get()))
            if (k->text() == ad && !qobject_cast<QDialog*>(k->window())) return k;
        return nullptr;
    }
    void sec(const QString& ad) {
        ASSERT_NE(karo(ad), nullptr) << ad.toStdString();
        bul::tikla(karo(ad));
        ASSERT_TRUE(
            test::bekle([&] { return panel() && !kat()->yukleniyor() && json::metin(panel()->masa(), "ad") == ad; }));
    }
    const Json* kayit(const QString& ad) {
        for (const Json& m : kat()->masalar())
            if (json::metin(m, "ad") == ad) return &m;
        return nullptr;
    }
    std::unique_ptr<IkinciKasa> diger;
};

// What the other till does shows on this floor on the poll, without a tap and without a loading
// state: the table area keeps its scroll and the keyboard's cursor, the selection and its panel
// stay, and the panel shows the new line where its list stood.
TEST_F(KasalarAkisiTest, BaskaKasaninDegisikligiKataKendiGelirYerlerKorunur) {
    QStringList caylar;
    for (int i = 0; i < 30; ++i) caylar << "Cay";
    siparis("Teras 4", caylar);  // 600.00
    KasaEkran::cagriAraligi = std::chrono::milliseconds(100);
    ac();
    pencere->resize(900, 520);
    auto* alan = kat()->findChild<QScrollArea*>();
    ASSERT_TRUE(test::bekle([&] { return alan->verticalScrollBar()->maximum() > 0; }));
    alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
    ASSERT_TRUE(test::bekle([&] { return karo("Teras 4") != nullptr; }));
    sec("Teras 4");
    QPointer<AdisyonPanel> p = panel();
    auto* liste = p->findChild<SatirListesi*>();
    ASSERT_TRUE(test::bekle([&] { return liste->verticalScrollBar()->maximum() > 200; }));
    liste->verticalScrollBar()->setValue(200);
    alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
    const int katYeri = alan->verticalScrollBar()->value();
    ASSERT_GT(katYeri, 0);
    // The keyboard's cursor shows, on the selected table.
    ASSERT_TRUE(test::bekle([&] { return !kat()->yukleniyor(); }));
    kat()->_imleciTasi(klavye::Yon::Sol);
    const auto imlec = kat()->imlec();
    ASSERT_TRUE(imlec.has_value());
    QPointer<MasaKarti> terasKarosu = karo("Teras 4");

    // The other till orders on this table, opens a bill at Masa 1 and takes Masa 3's money.
    const qint64 kola = json::id(urun("Kola"));
    ASSERT_TRUE(diger->siparis("Teras 4", kola));
    ASSERT_TRUE(diger->siparis("Masa 1", kola));
    ASSERT_TRUE(diger->ode("Masa 3"));

    bool yukledi = false;
    ASSERT_TRUE(test::bekle(
        [&] {
            yukledi = yukledi || kat()->yukleniyor();
            const Json* masa1 = kayit("Masa 1");
            const Json* masa3 = kayit("Masa 3");
            return p && p->kalemler().size() == 31 && masa1 && kat::dolu(*masa1) && masa3 && !kat::dolu(*masa3) &&
                   terasKarosu && terasKarosu->altYazi() == "660 TL";
        },
        20000));
    EXPECT_FALSE(yukledi);
    EXPECT_EQ(kat()->panel(), p.data());
    EXPECT_EQ(json::metin(kat()->secim().value(), "ad"), "Teras 4");
    EXPECT_EQ(p->toplam(), 660.0);
    EXPECT_EQ(alan->verticalScrollBar()->value(), katYeri);
    EXPECT_EQ(liste->verticalScrollBar()->value(), 200);
    EXPECT_EQ(kat()->imlec(), imlec);
    EXPECT_EQ(terasKarosu->renk(), renk::kirmizi);
}

// This till still shows a bill that the other till has paid or moved meanwhile (before a poll
// brought it): the action is refused with the service's words, nothing is taken or ordered twice,
// and the panel shows the table as it is now.
TEST_F(KasalarAkisiTest, BaskaKasaOdediyseOdemeReddedilirPanelTazelenir) {
    siparis("Masa 1", {"Adana Kebap", "Kola"});
    ac();
    sec("Masa 1");
    ASSERT_EQ(panel()->kalemler().size(), 2u);
    ASSERT_TRUE(diger->ode("Masa 1"));

    bul::tikla(bul::dugme("Odeme", panel()));
    auto* d = bul::ilk<OdemeDiyalogu>();
    ASSERT_NE(d, nullptr);
    bul::tikla(bul::dugme("Tahsil Et + Fis", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Adisyon kapali"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    ASSERT_TRUE(test::bekle([&] { return panel() && !kat()->yukleniyor() && panel()->kalemler().empty(); }));
    EXPECT_TRUE(bul::gorunur("Henuz siparis yok", panel()));
    EXPECT_FALSE(kat::dolu(*kayit("Masa 1")));
    // Paid once: the day's takings hold the one payment of 340.00.
    const Json rapor = json::nesne(calistir(Api::zRaporOnizle()), "rapor");
    EXPECT_EQ(json::sayi(rapor, "ciro", -1), 340.0) << rapor.dump();
    EXPECT_EQ(json::tamsayi(rapor, "islem"), 1) << rapor.dump();
}

TEST_F(KasalarAkisiTest, BaskaKasaTasidiysaSiparisReddedilirEskiMasayaGitmez) {
    siparis("Masa 2", {"Cay"});
    ac();
    sec("Masa 2");
    ASSERT_TRUE(diger->tasi("Masa 2", "Masa 5"));

    bul::tikla(bul::dugme("Siparis", panel()));
    QPointer<SiparisEkran> ekran = qobject_cast<SiparisEkran*>(pencere->ustEkran());
    ASSERT_NE(ekran, nullptr);
    ASSERT_TRUE(test::bekle([&] { return !ekran->yukleniyor(); }));
    bul::tikla(bul::dugme("Kola", ekran));
    // The cart takes the line on the next turn of the event loop (later on a loaded machine).
    ASSERT_TRUE(test::bekle([&] { return ekran->sepet().size() == 1; }));
    bul::tikla(bul::dugme("Siparisi Gonder", ekran));
    // Refused, and back on the floor, which shows the table as it is now.
    ASSERT_TRUE(test::bekle([&] { return ekran.isNull(); }));
    EXPECT_EQ(mesaj(), "Adisyon baska masaya tasindi");
    ASSERT_TRUE(test::bekle([&] { return panel() && !kat()->yukleniyor() && panel()->kalemler().empty(); }));
    EXPECT_FALSE(kat::dolu(*kayit("Masa 2")));
    // The moved bill kept its one line; no new bill was opened at the old table.
    const Json tasinan = calistir(Api::adisyon(json::id(masa("Masa 5"))));
    EXPECT_EQ(json::dizi(tasinan, "kalemler").size(), 1u);
}

// The equal split was worked out on the lines shown; the other till orders meanwhile: the next share
// is refused, nothing is taken, and the panel shows the bill with the new line.
TEST_F(KasalarAkisiTest, BaskaKasaSiparisVerdiyseEsitPayReddedilirPanelTazelenir) {
    siparis("Masa 1", {"Adana Kebap", "Kola"});  // 340.00
    ac();
    sec("Masa 1");
    bul::tikla(bul::dugme("Odeme", panel()));
    bul::tikla(bul::dugme("Bol", bul::ilk<OdemeDiyalogu>()));
    bul::tikla(bul::dugme("Esit Bol (kisi sayisina)", bul::ilk<BolmeSecici>()));
    QPointer<EsitBolDiyalogu> d = bul::ilk<EsitBolDiyalogu>();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(diger->siparis("Masa 1", json::id(urun("Kola"))));

    bul::tikla(bul::dugme("170.00 Tahsil", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Adisyonun kalemleri degisti"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    ASSERT_TRUE(test::bekle([&] { return d.isNull(); }));
    ASSERT_TRUE(test::bekle([&] { return panel() && !kat()->yukleniyor() && panel()->kalemler().size() == 3; }));
    EXPECT_EQ(panel()->toplam(), 400.0);
    // Nothing was taken: the whole bill is still open.
    const Json a = calistir(Api::adisyon(json::id(masa("Masa 1"))));
    EXPECT_EQ(json::sayi(a, "kalan", -1), 400.0) << a.dump();
}

// The merge target as the chooser showed it: the other till settles it and new guests sit down there.
// The merge is refused instead of landing on the new guests' bill.
TEST_F(KasalarAkisiTest, HedefMasaDegistiyseBirlestirmeReddedilir) {
    siparis("Masa 2", {"Cay"});
    siparis("Masa 1", {"Kola"});
    ac();
    sec("Masa 2");
    bul::tikla(bul::dugme("Masa Tasi", panel()));
    auto* secici = bul::ilk<MasaTasiDiyalogu>();
    ASSERT_NE(secici, nullptr);
    MasaKarti* hedef = nullptr;
    for (auto* k : bul::hepsi<MasaKarti>(secici))
        if (k->text() == "Masa 1") hedef = k;
    ASSERT_NE(hedef, nullptr);
    ASSERT_EQ(hedef->altYazi(), "Birlestir");
    ASSERT_TRUE(diger->ode("Masa 1"));
    ASSERT_TRUE(diger->siparis("Masa 1", json::id(urun("Ayran"))));

    bul::tikla(hedef);
    ASSERT_TRUE(test::bekle([&] { return mesaj() == "Hedef masanin adisyonu kapali"; }));
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
    // The panel stays on its table with its bill; the new guests' bill holds only their own line.
    ASSERT_TRUE(
        test::bekle([&] { return panel() && !kat()->yukleniyor() && kayit("Masa 1") && kat::dolu(*kayit("Masa 1")); }));
    EXPECT_EQ(json::metin(kat()->secim().value(), "ad"), "Masa 2");
    EXPECT_EQ(panel()->kalemler().size(), 1u);
    const Json yeniMisafir = calistir(Api::adisyon(json::id(masa("Masa 1"))));
    ASSERT_EQ(json::dizi(yeniMisafir, "kalemler").size(), 1u) << yeniMisafir.dump();
    EXPECT_EQ(json::metin(json::dizi(yeniMisafir, "kalemler")[0], "urun"), "Ayran");
}

// The other till moved the bill after this till loaded it: the bill is still paid here, and its
// receipt names the table the guests sit at now.
TEST_F(KasalarAkisiTest, TasinmisAdisyonunFisiYeniMasayiYazar) {
    TestYazici yazici;
    ASSERT_TRUE(yazici.start()) << yazici.hata().toStdString();
    Ayar::yazici = yazici.kuyruk();
    siparis("Masa 2", {"Cay", "Kola"});  // 80.00
    ac();
    sec("Masa 2");
    ASSERT_TRUE(diger->tasi("Masa 2", "Masa 5"));

    bul::tikla(bul::dugme("Odeme", panel()));
    auto* d = bul::ilk<OdemeDiyalogu>();
    ASSERT_NE(d, nullptr);
    bul::tikla(bul::dugme("Tahsil Et + Fis", d));
    ASSERT_TRUE(test::bekle([&] { return mesaj().startsWith("Odeme alindi"); }, 20000));
    EXPECT_EQ(mesaj(), "Odeme alindi: 80.00 TL");
    const QByteArray fis = yazici.alinan();
    EXPECT_TRUE(fis.contains("Masa 5")) << fis.toStdString();
    EXPECT_FALSE(fis.contains("Masa 2")) << fis.toStdString();
}

// A poll finds the selected table's bill moved away by the other till: the panel stays on the table,
// shows it free as it is, and says where the bill went. Selecting the other table shows the bill; a
// bill settled elsewhere leaves the table free without such a word.
TEST_F(KasalarAkisiTest, SeciliMasaninAdisyonuTasinincaPanelNeredeOldugunuSoyler) {
    siparis("Masa 2", {"Cay", "Kola"});
    KasaEkran::cagriAraligi = std::chrono::milliseconds(100);
    ac();
    sec("Masa 2");
    QPointer<AdisyonPanel> p = panel();
    ASSERT_TRUE(diger->tasi("Masa 2", "Masa 5"));

    bool yukledi = false;
    ASSERT_TRUE(test::bekle(
        [&] {
            yukledi = yukledi || kat()->yukleniyor();
            return p && p->kalemler().empty() && bul::gorunur("Adisyon baska masaya tasindi: Masa 5", p);
        },
        20000));
    EXPECT_FALSE(yukledi);
    EXPECT_EQ(kat()->panel(), p.data());
    EXPECT_EQ(json::metin(kat()->secim().value(), "ad"), "Masa 2");
    EXPECT_TRUE(bul::gorunur("Henuz siparis yok", p));
    EXPECT_FALSE(bul::dugme("Odeme", p)->isEnabled());
    EXPECT_EQ(karo("Masa 2")->renk(), renk::yesil);

    sec("Masa 5");
    EXPECT_EQ(panel()->kalemler().size(), 2u);
    EXPECT_FALSE(bul::gorunur("Adisyon baska masaya tasindi: Masa 5", panel()));

    // Settled at the other till: free, and nothing to say where it went.
    ASSERT_TRUE(diger->ode("Masa 5"));
    ASSERT_TRUE(test::bekle([&] { return panel() && panel()->kalemler().empty(); }, 20000));
    EXPECT_TRUE(bul::gorunur("Henuz siparis yok", panel()));
    EXPECT_TRUE(panel()->notMetni().isEmpty());
}

}  // namespace
