// The tables and regions screen against the scripted fake service: region cards and table chips,
// the two add dialogs, deletions without a question and the service's refusal.
#include "management/masa_yonetim.h"
#include "app/kasa_app.h"
#include "kit/golgeli_kart.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
#include "kit/renk.h"
#include "kit/satir_listesi.h"
#include "management/ad_diyalogu.h"
#include "management/masa_kurallari.h"
#include "tests/support/bulucu.h"
#include "tests/support/kasa_test.h"

#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <string_view>

namespace {

const Json bolgeListesi = Json::parse(R"({"ok":true,"bolgeler":[
    {"id":1,"ad":"Salon","masalar":[{"id":13,"ad":"Masa 10","durum":"bos"},{"id":11,"ad":"Masa 2","durum":"dolu"},
                                    {"id":12,"ad":"Masa 1","durum":"Dolu"}]},
    {"id":2,"ad":"Teras","masalar":[]}]})");

// `bolge` regions "Bolge 1".. sharing `adet` tables "Masa 1".. (id = number) in turn.
Json uzunListe(int bolge, int adet) {
    Json bolgeler = Json::array();
    for (int b = 1; b <= bolge; ++b)
        bolgeler.push_back({{"id", b}, {"ad", "Bolge " + std::to_string(b)}, {"masalar", Json::array()}});
    for (int i = 1; i <= adet; ++i)
        bolgeler[(i - 1) % bolge]["masalar"].push_back(
            {{"id", i}, {"ad", "Masa " + std::to_string(i)}, {"durum", "bos"}});
    return {{"ok", true}, {"bolgeler", bolgeler}};
}

}  // namespace

class MasaYonetimTest : public KasaTest {
protected:
    void SetUp() override {
        KasaTest::SetUp();
        servis->get("masalar.php", {{"ok", true}, {"masalar", Json::array()}});
        servis->get("cagri_liste.php", {{"ok", true}, {"cagrilar", Json::array()}});
        servis->get("yonetim_masa.php", bolgeListesi);
        servis->post("yonetim_masa.php", {{"ok", true}});
    }
    MasaYonetim* ac() {
        girisYap(Json{{"rol", "garson"}, {"yetkiler", {"masa_yonet"}}});
        pencereAc();
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme("Masa ve Bolge"));
        m_ekran = qobject_cast<MasaYonetim*>(pencere->ustEkran());
        EXPECT_NE(m_ekran, nullptr);
        EXPECT_TRUE(hazir());
        return m_ekran;
    }
    // Loaded and drawn.
    bool hazir() {
        return test::bekle([this] { return m_ekran && !m_ekran->yukleniyor() && bul::cizildi(m_ekran); });
    }
    // A region's band and a table's chip: the parents of their names.
    QWidget* bant(const QString& ad) { return bul::etiket(ad, m_ekran)->parentWidget(); }
    QWidget* cip(const QString& ad) { return bul::etiket(ad, m_ekran)->parentWidget(); }
    // Waits for a change and the reload after it; gives the change's body.
    std::string degisiklik(int listeOnce) {
        EXPECT_TRUE(test::bekle([&] { return servis->sayi("yonetim_masa.php") >= listeOnce + 2; }));
        EXPECT_TRUE(hazir());
        for (const auto& i : servis->istekler("yonetim_masa.php"))
            if (i.yontem == "POST") return i.govde.toStdString();
        return {};
    }
    int postSayisi() const {
        int n = 0;
        for (const auto& i : servis->istekler("yonetim_masa.php")) n += i.yontem == "POST";
        return n;
    }
    AdDiyalogu* diyalog() {
        AdDiyalogu* d = nullptr;
        test::bekle([&] { return (d = bul::hepsi<AdDiyalogu>().value(0)) != nullptr; });
        return d;
    }
    // The colour a widget shows a few points inside its left edge, half way down.
    static QColor zemin(QWidget* w) { return w->grab().toImage().pixelColor(6, w->height() / 2); }

    QPointer<MasaYonetim> m_ekran;
};

TEST_F(MasaYonetimTest, BolgeKartlariVeMasaCipleri) {
    ac();
    ASSERT_NE(m_ekran, nullptr);
    EXPECT_EQ(servis->son("yonetim_masa.php").yontem, "GET");
    EXPECT_EQ(servis->son("yonetim_masa.php").sorgu, "islem=liste");
    EXPECT_TRUE(bul::gorunur("Masa ve Bolge", m_ekran));
    EXPECT_NE(bul::dugme("Bolge Ekle", m_ekran), nullptr);
    // Both bands are green with the name in white bold and their two actions, even with no tables.
    for (const char* bolge : {"Salon", "Teras"}) {
        QLabel* ad = bul::etiket(bolge, m_ekran);
        ASSERT_NE(ad, nullptr) << bolge;
        EXPECT_EQ(bul::yaziRengi(ad), QColor(Qt::white)) << bolge;
        EXPECT_TRUE(ad->font().bold()) << bolge;
        EXPECT_NE(bul::dugme("Masa Ekle", bant(bolge)), nullptr) << bolge;
        EXPECT_NE(bul::dugme("Bolge Sil", bant(bolge)), nullptr) << bolge;
        EXPECT_EQ(zemin(bant(bolge)), QColor::fromRgba(renk::yesil)) << bolge;
    }
    QLabel* yok = bul::etiket("Masa yok", m_ekran);
    ASSERT_NE(yok, nullptr);
    EXPECT_EQ(bul::yaziRengi(yok), QColor::fromRgba(renk::gri));
    EXPECT_EQ(bul::metinler(m_ekran).count("Masa yok"), 1);
    // Chips in the list's order, not sorted; only "dolu" is red; each has its close mark.
    QStringList sira;
    for (const QString& m : bul::metinler(m_ekran))
        if (m.startsWith("Masa ") && m != "Masa yok" && m != "Masa ve Bolge") sira << m;
    EXPECT_EQ(sira, (QStringList{"Masa 10", "Masa 2", "Masa 1"}));
    struct D {
        const char* masa;
        quint32 renk;
    };
    for (const D& d : {D{"Masa 10", masa::bosRengi}, D{"Masa 2", masa::doluRengi}, D{"Masa 1", masa::bosRengi}}) {
        EXPECT_EQ(zemin(cip(d.masa)), QColor::fromRgba(d.renk)) << d.masa;
        EXPECT_NE(bul::dugme("Masa Sil", cip(d.masa)), nullptr) << d.masa;
    }
    // Chips flow on one line while there is room.
    EXPECT_EQ(cip("Masa 10")->y(), cip("Masa 1")->y());
    EXPECT_EQ(cip("Masa 2")->x() - (cip("Masa 10")->x() + cip("Masa 10")->width()), 8);
    bul::ekranGoruntusu(pencere.get(), "masa_ve_bolge");
}

TEST_F(MasaYonetimTest, EkleDiyaloglari) {
    ac();
    struct D {
        const char* acan;  // the band whose plus opens the dialog; nullptr for the title bar's action
        const char* baslik;
        const char* etiket;
        const char* yazilan;
        const char* govde;
    };
    const D durumlar[] = {
        {nullptr, "Bolge Ekle", "Bolge adi (orn: Salon)", "  Ust Kat ", R"({"islem":"bolge_ekle","ad":"Ust Kat"})"},
        {"Teras", "Masa Ekle", "Masa adi (orn: Masa 1)", " Teras 5\t",
         R"({"islem":"masa_ekle","bolge_id":2,"ad":"Teras 5"})"},
        {"Salon", "Masa Ekle", "Masa adi (orn: Masa 1)", "Masa 11",
         R"({"islem":"masa_ekle","bolge_id":1,"ad":"Masa 11"})"},
    };
    auto ac = [&](const D& d) {
        bul::tikla(d.acan ? bul::dugme("Masa Ekle", bant(d.acan)) : bul::dugme("Bolge Ekle", m_ekran));
        return diyalog();
    };
    for (const D& d : durumlar) {
        servis->temizle();
        // Enter in the field confirms nothing; a blank name sends nothing; "Iptal" neither.
        AdDiyalogu* a = ac(d);
        ASSERT_NE(a, nullptr) << d.govde;
        QPointer<AdDiyalogu> izle(a);
        EXPECT_EQ(a->windowTitle(), d.baslik);
        QLineEdit* alan = bul::alan(d.etiket, a);
        ASSERT_NE(alan, nullptr) << d.govde;
        ASSERT_TRUE(test::bekle([alan] { return alan->hasFocus(); })) << d.govde;
        QTest::keyClicks(alan, "Bir");
        QTest::keyClick(alan, Qt::Key_Return);
        test::olaylar(50);
        EXPECT_TRUE(izle && izle->isVisible()) << d.govde;
        bul::tikla(bul::dugme("Iptal", a));
        a = ac(d);
        bul::alan(d.etiket, a)->setText("   ");
        bul::tikla(bul::dugme("Ekle", a));
        test::olaylar(100);
        EXPECT_EQ(servis->sayi("yonetim_masa.php"), 0) << d.govde;
        EXPECT_EQ(mesaj(), "");

        a = ac(d);
        bul::alan(d.etiket, a)->setText(d.yazilan);
        bul::tikla(bul::dugme("Ekle", a));
        EXPECT_EQ(degisiklik(0), d.govde);
    }
}

// A delete asks first, naming what goes; "Iptal" sends nothing, and a refusal is said in red.
TEST_F(MasaYonetimTest, SilmeOnceSorarReddiGosterilir) {
    ac();
    struct D {
        const char* bolge;  // the band whose delete is tapped, or
        const char* masa;   // the chip whose close mark is
        const char* soru;
        Json cevap;
        const char* govde;
        const char* mesaj;
    };
    const D durumlar[] = {
        {nullptr,
         "Masa 2",
         "Masa 2 silinsin mi?",
         {{"ok", false}, {"hata", "Masada acik adisyon var, once hesabi kapatin"}},
         R"({"islem":"masa_sil","id":11})",
         "Masada acik adisyon var, once hesabi kapatin"},
        {nullptr, "Masa 10", "Masa 10 silinsin mi?", {{"ok", true}}, R"({"islem":"masa_sil","id":13})", ""},
        {"Salon", nullptr, "Salon bolgesi ve 3 masasi silinsin mi?", {{"ok", false}}, R"({"islem":"bolge_sil","id":1})",
         "Hata"},
        {"Teras", nullptr, "Teras bolgesi silinsin mi?", {{"ok", true}}, R"({"islem":"bolge_sil","id":2})", ""},
    };
    for (const D& d : durumlar) {
        for (const char* cevap : {"Iptal", "Sil"}) {
            servis->temizle();
            pencere->mesajCubugu()->hide();
            servis->post("yonetim_masa.php", d.cevap, 200);
            QAbstractButton* sil =
                d.masa ? bul::dugme("Masa Sil", cip(d.masa)) : bul::dugme("Bolge Sil", bant(d.bolge));
            ASSERT_NE(sil, nullptr) << d.govde;
            // A double tap asks once.
            QTest::mouseClick(sil, Qt::LeftButton);
            QTest::mouseClick(sil, Qt::LeftButton);
            OnayDiyalogu* soru = nullptr;
            ASSERT_TRUE(test::bekle([&] { return (soru = bul::ilk<OnayDiyalogu>()) != nullptr; })) << d.govde;
            EXPECT_EQ(bul::hepsi<OnayDiyalogu>().size(), 1) << d.govde;
            EXPECT_TRUE(bul::gorunur(d.soru, soru)) << d.soru;
            bul::tikla(bul::dugme(cevap, soru));
            if (std::string_view(cevap) == "Iptal") {
                ASSERT_TRUE(test::bekle([] { return bul::hepsi<OnayDiyalogu>().isEmpty(); }));
                test::olaylar(50);
                EXPECT_EQ(postSayisi(), 0) << d.govde;
                continue;
            }
            EXPECT_EQ(degisiklik(0), d.govde);
            EXPECT_EQ(postSayisi(), 1) << d.govde;
            EXPECT_EQ(mesaj(), d.mesaj);
            if (*d.mesaj) {
                EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::kirmizi);
            }
        }
    }
}

TEST_F(MasaYonetimTest, BolgelerYoksaSayfaBos) {
    servis->get("yonetim_masa.php", {{"ok", true}});
    ac();
    ASSERT_NE(m_ekran, nullptr);
    EXPECT_FALSE(bul::gorunur("Masa yok", m_ekran));
    EXPECT_TRUE(bul::hepsi<GolgeliKart>(m_ekran).isEmpty());
    EXPECT_NE(bul::dugme("Bolge Ekle", m_ekran), nullptr);
}

// Thousands of tables, in many regions or in one: only about a screenful of them exist as
// widgets, and a table far down is reached and its close mark asks and sends.
TEST_F(MasaYonetimTest, UzunListedeYalnizGorunenlerYapilir) {
    struct D {
        int bolge;
        int adet;
    };
    for (const D& d : {D{2000, 2000}, D{1, 2000}}) {
        servis->get("yonetim_masa.php", uzunListe(d.bolge, d.adet));
        ac();
        ASSERT_NE(m_ekran, nullptr) << d.bolge;
        auto* liste = m_ekran->findChild<SatirListesi*>();
        ASSERT_NE(liste, nullptr);
        const auto yapilanlar = [&] {
            int n = 0;
            for (int i = 0; i < liste->sayi(); ++i) n += liste->yapilmis(i) != nullptr;
            return n;
        };
        const auto cipler = [&] {
            int n = 0;
            for (QAbstractButton* b : bul::hepsi<QAbstractButton>(m_ekran)) n += b->accessibleName() == "Masa Sil";
            return n;
        };
        EXPECT_LT(yapilanlar(), 60) << d.bolge;
        EXPECT_LT(cipler(), 300) << d.bolge;
        EXPECT_FALSE(bul::metinler(m_ekran).contains("Masa 1999")) << d.bolge;

        QAbstractButton* sil = bul::dugme("Masa Sil", cip("Masa 1999"));
        ASSERT_NE(sil, nullptr) << d.bolge;
        EXPECT_GT(liste->verticalScrollBar()->value(), 0);
        EXPECT_LT(yapilanlar(), 60) << d.bolge;
        EXPECT_LT(cipler(), 300) << d.bolge;
        const int once = servis->sayi("yonetim_masa.php");
        bul::tikla(sil);
        OnayDiyalogu* soru = nullptr;
        ASSERT_TRUE(test::bekle([&] { return (soru = bul::ilk<OnayDiyalogu>()) != nullptr; })) << d.bolge;
        EXPECT_TRUE(bul::gorunur("Masa 1999 silinsin mi?", soru));
        bul::tikla(bul::dugme("Sil", soru));
        EXPECT_EQ(degisiklik(once), R"({"islem":"masa_sil","id":1999})") << d.bolge;
        // Reloaded where it stood.
        EXPECT_NE(bul::etiket("Masa 1999", m_ekran), nullptr);
        pencere.reset();
        servis->temizle();
    }
}
