// The till on a 1024x768 screen: the window fits it, and every action of the floor, the bill
// panel and each dialog stands inside it, however long the bill or the list in a dialog.
// This program runs on an offscreen screen of exactly that size.
#include "app/kasa_app.h"
#include "front/cagri_diyalogu.h"
#include "front/guncelleme_diyalogu.h"
#include "front/secenek_diyalogu.h"
#include "kit/kart_listesi.h"
#include "kit/tarih_secici.h"
#include "kit/mesaj_cubugu.h"
#include "kit/yonetim_sayfasi.h"
#include "front/giris_ekran.h"
#include "kit/onay_diyalogu.h"
#include "management/hammadde_diyalogu.h"
#include "management/toplu_ilerleme_diyalogu.h"
#include "management/toplu_yukleme_diyalogu.h"
#include "management/magaza_urun_diyalogu.h"
#include "management/magaza_yonetim.h"
#include "management/menu_ayar_ekran.h"
#include "management/personel_ekle_diyalogu.h"
#include "management/yetki_diyalogu.h"
#include "management/z_rapor_ekran.h"
#include "printing/fis.h"
#include "printing/fis_kagidi.h"
#include "printing/fis_onizleme_diyalogu.h"
#include "printing/yazici.h"
#include "printing/yazici_ayar_dialog.h"
#include "service/ayar.h"
#include "settlement/bolme_secici.h"
#include "settlement/esit_bol_diyalogu.h"
#include "settlement/masa_tasi_diyalogu.h"
#include "settlement/odeme_diyalogu.h"
#include "settlement/urun_bol_diyalogu.h"
#include "tests/support/kat_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <cstdlib>

namespace {

// A bill of `adet` lines with two VAT rates.
Json uzunAdisyon(int adet) {
    Json kalemler = Json::array();
    for (int i = 0; i < adet; ++i)
        kalemler.push_back({{"id", 100 + i},
                            {"urun", "Urun " + std::to_string(i + 1)},
                            {"adet", 1},
                            {"fiyat", 50 + i},
                            {"odendi", 0},
                            {"kdv_orani", i % 2 ? 20 : 10}});
    return {{"ok", true}, {"adisyon_id", 41}, {"toplam", 400}, {"kalemler", kalemler}};
}

const Json musteri = Json::parse(R"({"ok":true,
    "musteri":{"id":8,"ad":"Ayse Yilmaz","telefon":"05321234567","puan":150,"damga":3},
    "ayar":{"puan_aktif":1,"puan_deger":0.1,"damga_aktif":1,"damga_hedef":10}})");

}  // namespace

class KucukEkranTest : public KatTest {
protected:
    void SetUp() override {
        m_ekranaSigdir = true;
        KatTest::SetUp();
    }
    static QRect ekran() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Every named control is shown and wholly on the screen.
    void ekranda(QWidget* kok, const QStringList& adlar) {
        for (const QString& ad : adlar) {
            QAbstractButton* d = bul::dugme(ad, kok);
            ASSERT_NE(d, nullptr) << ad.toStdString();
            const QRect yer = bul::ekranYeri(d);
            EXPECT_TRUE(ekran().contains(yer))
                << ad.toStdString() << " at " << yer.x() << "," << yer.y() << " " << yer.width() << "x" << yer.height();
        }
    }
    // A window manager maps a window, and it is exposed, once it has placed and framed it.
    static bool yerinde(QWidget* pencere) {
        return pencere->windowHandle() && pencere->windowHandle()->isExposed();
    }
    // A dialog stands inside the screen, title included.
    void diyalogEkranda(QDialog* d, const QStringList& eylemler) {
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(test::bekle([d] { return d->isVisible(); }));
        // A window manager places and frames a window some time after it is shown.
        test::bekle([d] { return yerinde(d) && ekran().contains(d->frameGeometry()); });
        const QRect f = d->frameGeometry();
        EXPECT_TRUE(ekran().contains(f)) << d->windowTitle().toStdString() << " at " << f.x() << "," << f.y() << " "
                                          << f.width() << "x" << f.height();
        QLabel* baslik = bul::etiket(d->windowTitle(), d);
        ASSERT_NE(baslik, nullptr);
        EXPECT_TRUE(ekran().contains(bul::ekranYeri(baslik))) << d->windowTitle().toStdString();
        ekranda(d, eylemler);
    }
    // Where a control stands once the window manager has done moving its window: the same
    // place at two looks in a row.
    static QRect yerlesikYer(QWidget* w) {
        QRect once;
        const bool durdu = test::bekle([&] {
            test::olaylar(30);
            const QRect simdi = bul::ekranYeri(w);
            const bool ayni = simdi == once && yerinde(w->window()) && ekran().contains(w->window()->frameGeometry());
            once = simdi;
            return ayni;
        });
        EXPECT_TRUE(durdu);
        return once;
    }
    OdemeDiyalogu* odemeAc(int satir) {
        katiAc();
        masaSec("Masa 2", uzunAdisyon(satir));
        servis->get("sadakat_ayar.php", {{"ok", true}, {"ayar", {{"puan_aktif", 1}, {"damga_aktif", 1}}}});
        bul::tikla(bul::dugme("Odeme", panel()));
        return bul::ilk<OdemeDiyalogu>();
    }
};

TEST_F(KucukEkranTest, EkranTamBuBoyda) {
    EXPECT_EQ(ekran().size(), QSize(1024, 768));
}

TEST_F(KucukEkranTest, PencereEkranaSigarVeKatinEylemleriGorunur) {
    katCevaplari(ornekMasalar(), Json::parse(R"([{"id":1,"tip":"hesap","masa":"Masa 3","saat":"14:05"},
                                                 {"id":2,"tip":"garson","masa":"Bahce 1","saat":"14:07"}])"));
    katiAc(Json{{"rol", "sahip"}, {"isletme_ad", "Deniz Lokanta"}});
    // Maximised over the whole screen, as on every screen size.
    EXPECT_TRUE(pencere->isMaximized());
    EXPECT_TRUE(ekran().contains(pencere->frameGeometry()));
    EXPECT_GE(pencere->frameGeometry().width(), 1024);
    ekranda(pencere.get(), {"2 Cagri", "Mutfak Ekrani", "Yazici Ayarlari", "Yenile", "Yonetim", "Cikis"});
    masaSec("Masa 2", uzunAdisyon(14));
    ekranda(panel(), {"Masa Tasi", "Kapat", "Mutfak Fisi", "Adisyon", "Siparis", "Odeme"});
    bul::tumEkranGoruntusu("kucuk_ekran_kat_secili");
}

TEST_F(KucukEkranTest, OdemeDiyaloguMusteriVeAltiSatirlaSigar) {
    OdemeDiyalogu* d = odemeAc(6);
    ASSERT_NE(d, nullptr);
    servis->post("musteri_bul.php", musteri);
    bul::alan("Telefon (05XX...)", d)->setText("05321234567");
    bul::tikla(bul::dugme("Bul", d));
    ASSERT_TRUE(test::bekle([d] { return d->musteri().has_value(); }));
    auto* iskonto = bul::hepsi<QComboBox>(d).value(0);
    iskonto->setCurrentIndex(iskonto->findText("Yuzde %"));
    bul::alan("Deger", d)->setText("10");
    // The dialog grew with the customer and the discount; it still stands on the screen.
    diyalogEkranda(d, {"Bol", "Iptal", "Tahsil Et + Fis"});
    bul::tumEkranGoruntusu("kucuk_ekran_odeme_diyalogu");
}

// Eleven lines make the payment dialog taller than the screen: it is capped to it, centred
// over the till's window, its actions on the screen and its content scrolling with the wheel.
TEST_F(KucukEkranTest, OdemeDiyaloguOnBirSatirlaEkranaSigarVeKayar) {
    OdemeDiyalogu* d = odemeAc(11);
    diyalogEkranda(d, {"Bol", "Iptal", "Tahsil Et + Fis"});
    yerlesikYer(d);
    EXPECT_LE(std::abs(d->frameGeometry().center().x() - pencere->frameGeometry().center().x()), 8);
    QScrollBar* cubuk = d->kaydirma()->verticalScrollBar();
    ASSERT_GT(cubuk->maximum(), 0);
    QWidget* gorunum = d->kaydirma()->viewport();
    const QPoint orta = gorunum->rect().center();
    QWheelEvent tekerlek(orta, gorunum->mapToGlobal(orta), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
    QApplication::sendEvent(gorunum, &tekerlek);
    EXPECT_GT(cubuk->value(), 0);
    // Scrolled down, the payment types stand between the title and the actions.
    cubuk->setValue(cubuk->maximum());
    ekranda(d, {"Nakit", "Kart", "Yemek K.", "Diger"});
    bul::tumEkranGoruntusu("kucuk_ekran_odeme_on_bir_satir");
}

// Actions don't move under the finger: not when the content grows while the dialog is open
// (a discount's field, the printer's test button), nor from one opening to the next.
TEST_F(KucukEkranTest, DiyalogEylemleriParmaginAltindaKalir) {
    OdemeDiyalogu* d = odemeAc(6);
    ASSERT_TRUE(test::bekle([d] { return d->isVisible(); }));
    const QRect tahsil = yerlesikYer(bul::dugme("Tahsil Et + Fis", d));
    const QRect bol = yerlesikYer(bul::dugme("Bol", d));
    auto* iskonto = bul::hepsi<QComboBox>(d).value(0);
    iskonto->setCurrentIndex(iskonto->findText("Yuzde %"));
    ASSERT_TRUE(test::bekle([d] { return bul::alan("Deger", d)->isVisible(); }));
    bul::alan("Deger", d)->setText("12.5");
    ASSERT_GT(d->ozet().iskonto, 0);
    EXPECT_EQ(yerlesikYer(bul::dugme("Tahsil Et + Fis", d)), tahsil);
    EXPECT_EQ(yerlesikYer(bul::dugme("Bol", d)), bol);
    bul::tikla(bul::dugme("Iptal", d));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<OdemeDiyalogu>().isEmpty(); }));

    bul::tikla(bul::dugme("Odeme", panel()));
    OdemeDiyalogu* yeniden = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (yeniden = bul::ilk<OdemeDiyalogu>()) && yeniden->isVisible(); }));
    EXPECT_EQ(yerlesikYer(bul::dugme("Tahsil Et + Fis", yeniden)), tahsil);
    bul::tikla(bul::dugme("Iptal", yeniden));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<OdemeDiyalogu>().isEmpty(); }));

    Ayar::yazici.reset();
    auto* yazici = new YaziciAyarDialog(pencere.get());
    yazici->open();
    ASSERT_TRUE(test::bekle([yazici] { return yazici->isVisible(); }));
    EXPECT_FALSE(bul::gorunur("Test Yazdir", yazici));
    const QRect kaydet = yerlesikYer(bul::dugme("Kaydet", yazici));
    auto* liste = bul::hepsi<QComboBox>(yazici).value(0);
    const int ekranYazicisi = liste->findText(Yazici::EKRAN);
    ASSERT_GE(ekranYazicisi, 0);
    liste->setCurrentIndex(ekranYazicisi);
    Q_EMIT liste->activated(ekranYazicisi);
    ASSERT_TRUE(test::bekle([yazici] { return bul::gorunur("Test Yazdir", yazici); }));
    EXPECT_EQ(yerlesikYer(bul::dugme("Kaydet", yazici)), kaydet);
    yazici->reject();
}

TEST_F(KucukEkranTest, HerDiyalogunEylemleriEkranda) {
    // The split chooser, both splits over a long bill, and the move chooser.
    bul::tikla(bul::dugme("Bol", odemeAc(30)));
    diyalogEkranda(bul::ilk<BolmeSecici>(), {"Esit Bol (kisi sayisina)", "Urune Gore Bol (kim ne yedi)", "Iptal"});
    bul::tikla(bul::dugme("Urune Gore Bol (kim ne yedi)", bul::ilk<BolmeSecici>()));
    auto* urunBol = bul::ilk<UrunBolDiyalogu>();
    diyalogEkranda(urunBol, {"Kapat", "Tahsil Et"});
    bul::tumEkranGoruntusu("kucuk_ekran_urune_gore_bol");
    bul::tikla(bul::dugme("Kapat", urunBol));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<UrunBolDiyalogu>().isEmpty(); }));

    bul::tikla(bul::dugme("Odeme", panel()));
    bul::tikla(bul::dugme("Bol", bul::ilk<OdemeDiyalogu>()));
    bul::tikla(bul::dugme("Esit Bol (kisi sayisina)", bul::ilk<BolmeSecici>()));
    auto* esit = bul::ilk<EsitBolDiyalogu>();
    diyalogEkranda(esit, {"Kapat", "Azalt", "Artir"});
    bul::tikla(bul::dugme("Kapat", esit));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<EsitBolDiyalogu>().isEmpty(); }));

    Json masalar = Json::array();
    for (int i = 1; i <= 60; ++i)
        masalar.push_back({{"id", i}, {"ad", "Masa " + std::to_string(i)}, {"bolge", "Salon"}, {"durum", "bos"}});
    servis->get("masalar.php", {{"ok", true}, {"masalar", masalar}});
    bul::tikla(bul::dugme("Masa Tasi", panel()));
    auto* tasi = bul::ilk<MasaTasiDiyalogu>();
    diyalogEkranda(tasi, {"Iptal"});
    bul::tikla(bul::dugme("Iptal", tasi));
}

TEST_F(KucukEkranTest, UzunListeliDiyaloglarSigar) {
    katiAc();
    // Options of a product with many variations and extras.
    Json varyasyonlar = Json::array(), ekstralar = Json::array();
    for (int i = 0; i < 20; ++i) {
        varyasyonlar.push_back({{"id", i + 1}, {"ad", "Boy " + std::to_string(i)}, {"fark", i}});
        ekstralar.push_back({{"id", 100 + i}, {"ad", "Ekstra " + std::to_string(i)}, {"fiyat", 5}});
    }
    auto* secenek =
        new SecenekDiyalogu(Json{{"id", 7}, {"ad", "Pizza"}, {"fiyat", 100}}, varyasyonlar, ekstralar, pencere.get());
    secenek->open();
    diyalogEkranda(secenek, {"Iptal", "Sepete Ekle"});
    secenek->reject();

    // Twenty waiting calls.
    Json cagrilar = Json::array();
    for (int i = 0; i < 20; ++i)
        cagrilar.push_back(
            {{"id", i + 1}, {"tip", "garson"}, {"masa", "Masa " + std::to_string(i)}, {"saat", "14:05"}});
    auto* cagri = new CagriDiyalogu(cagrilar, pencere.get());
    cagri->open();
    diyalogEkranda(cagri, {"Kapat"});
    cagri->reject();

    // An update with long release notes.
    QString notlar;
    for (int i = 0; i < 60; ++i) notlar += QStringLiteral("Yenilik %1: daha hizli odeme ve fis\n").arg(i);
    const Json surum{{"ok", true}, {"surum_kodu", 2}, {"surum", "1.4.0"}, {"notlar", notlar.toStdString()}};
    auto* guncelleme = new GuncellemeDiyalogu(surum, false, QStringLiteral("http://127.0.0.1/indir"), pencere.get());
    guncelleme->open();
    diyalogEkranda(guncelleme, {"Sonra", "Indir"});
    guncelleme->reject();

    auto* yazici = new YaziciAyarDialog(pencere.get());
    yazici->open();
    diyalogEkranda(yazici, {"Iptal", "Kaydet"});
    yazici->reject();
}

TEST_F(KucukEkranTest, YonetimEkranlariVeDiyaloglariSigar) {
    // Forty staff, a long permission catalogue, many regions and both loyalty schemes on.
    Json personel = Json::array(), katalog = Json::object(), bolgeler = Json::array();
    for (int i = 0; i < 40; ++i)
        personel.push_back({{"id", i + 2},
                            {"ad_soyad", "Personel " + std::to_string(i)},
                            {"kullanici_adi", "p" + std::to_string(i)},
                            {"rol", "garson"},
                            {"ozel", 0},
                            {"durum", "aktif"},
                            {"yetkiler", Json::array()}});
    for (int i = 0; i < 30; ++i) katalog["yetki_" + std::to_string(i)] = "Yetki " + std::to_string(i);
    for (int i = 0; i < 12; ++i) {
        Json masalar = Json::array();
        for (int m = 0; m < 14; ++m) masalar.push_back({{"id", i * 100 + m}, {"ad", "Masa " + std::to_string(m)}});
        bolgeler.push_back({{"id", i + 1}, {"ad", "Bolge " + std::to_string(i)}, {"masalar", masalar}});
    }
    servis->get("yonetim_personel.php", {{"ok", true},
                                         {"personel", personel},
                                         {"tum_yetkiler", katalog},
                                         {"roller", {"sahip", "yonetici", "sef", "kasiyer", "garson", "mutfak"}}});
    servis->get("yonetim_masa.php", {{"ok", true}, {"bolgeler", bolgeler}});
    servis->get("sadakat_ayar.php", {{"ok", true}, {"ayar", {{"puan_aktif", 1}, {"damga_aktif", 1}}}});
    katiAc();
    auto ac = [this](const char* kutu, const QStringList& eylemler) {
        bul::tikla(bul::dugme("Yonetim"));
        bul::tikla(bul::dugme(kutu));
        auto* ekran = qobject_cast<YonetimSayfasi*>(pencere->ustEkran());
        ASSERT_NE(ekran, nullptr) << kutu;
        ASSERT_TRUE(test::bekle([ekran] { return !ekran->yukleniyor() && bul::cizildi(ekran); })) << kutu;
        ekranda(ekran, eylemler);
    };
    ac("Personel ve Yetki", {"Geri", "Personel Ekle"});
    bul::tikla(bul::dugme("Personel Ekle"));
    diyalogEkranda(bul::ilk<PersonelEkleDiyalogu>(), {"Iptal", "Ekle"});
    bul::tikla(bul::dugme("Iptal", bul::ilk<PersonelEkleDiyalogu>()));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<PersonelEkleDiyalogu>().isEmpty(); }));
    bul::tikla(bul::dugme("Yetki"));
    diyalogEkranda(bul::ilk<YetkiDiyalogu>(), {"Iptal", "Kaydet"});
    bul::tumEkranGoruntusu("kucuk_ekran_yetki_diyalogu");
    bul::tikla(bul::dugme("Iptal", bul::ilk<YetkiDiyalogu>()));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<YetkiDiyalogu>().isEmpty(); }));
    bul::tikla(bul::dugme("Geri", pencere->ustEkran()));
    bul::tikla(bul::dugme("Geri", pencere->ustEkran()));

    ac("Masa ve Bolge", {"Geri", "Bolge Ekle"});
    // The chips are drawn once their widths come back from the worker thread.
    ASSERT_TRUE(test::bekle([] { return bul::gorunur("Masa 13"); }));
    pencere->repaint();
    bul::tumEkranGoruntusu("kucuk_ekran_masa_ve_bolge");
    bul::tikla(bul::dugme("Geri", pencere->ustEkran()));
    bul::tikla(bul::dugme("Geri", pencere->ustEkran()));
    ac("Sadakat Programi", {"Geri", "Puan Sistemi", "Damga Sistemi", "Kaydet"});
    bul::tumEkranGoruntusu("kucuk_ekran_sadakat");
}

// The report's date picker, and the Z report screen: its refresh in the title bar, and the red
// button at the end of its column once scrolled to.
TEST_F(KucukEkranTest, RaporTarihSeciciVeZRaporuSigar) {
    katiAc();
    auto* secici = new TarihSecici(QDate(2025, 3, 7), QDate(2024, 1, 1), QDate(2025, 3, 7), pencere.get());
    secici->open();
    diyalogEkranda(secici, {"Iptal", "Tamam", "Onceki ay", "Sonraki ay"});
    secici->reject();

    servis->get("z_rapor.php", Json::parse(R"({"ok":true,"rapor":{"ciro":1234.5,"islem":7,"nakit":1000,"kart":200.5,
        "yemek_karti":34,"diger":0,"kdv":{"1":{"matrah":99,"kdv":0.99},"10":{"matrah":1110.45,"kdv":111.05},
        "20":{"matrah":100,"kdv":20}},"iskonto":12.5,"ikram":60,"iptal":0}})"));
    bul::tikla(bul::dugme("Yonetim"));
    bul::tikla(bul::dugme("Z Raporu"));
    auto* z = qobject_cast<ZRaporEkran*>(pencere->ustEkran());
    ASSERT_NE(z, nullptr);
    QAbstractButton* al = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (al = bul::dugme("Z Raporu Al (Gun Sonu Kapat)", z)) != nullptr; }));
    ekranda(z, {"Geri", "Yenile"});
    KartListesi* sutun = bul::hepsi<KartListesi>(z).value(0);
    ASSERT_TRUE(test::bekle([&] { return al->y() > 0; }));  // laid out
    sutun->ensureWidgetVisible(al);
    ASSERT_TRUE(test::bekle([&] { return bul::ustte(al); }));
    ekranda(z, {"Z Raporu Al (Gun Sonu Kapat)"});
    bul::ekranGoruntusu(pencere.get(), "kucuk_ekran_z_raporu");
    bul::tikla(bul::dugme("Geri", z));

    // The sales report with more best sellers than fit: its date buttons and first rows in view.
    Json rapor = Json::parse(R"({"ok":true,"ciro":1234.5,"islem":12,"gider":99.5,"net_kar":1135,
        "tipler":{"nakit":150,"kart":1084.5},"en_cok_satan":[]})");
    for (int i = 1; i <= 40; ++i)
        rapor["en_cok_satan"].push_back({{"urun_ad", "Urun " + std::to_string(i)}, {"adet", 41 - i}, {"tutar", 10 * i}});
    servis->get("yonetim_rapor.php", rapor);
    bul::tikla(bul::dugme("Raporlar"));
    ASSERT_TRUE(test::bekle([this] { return bul::etiket("Urun 1", pencere->ustEkran()) != nullptr; }));
    ekranda(pencere->ustEkran(), {"Geri"});
    for (QPushButton* d : bul::hepsi<QPushButton>(pencere->ustEkran()))
        if (d->text().startsWith("Bas: ") || d->text().startsWith("Bit: ")) ekranda(pencere->ustEkran(), {d->text()});
    pencere->repaint();
    bul::tumEkranGoruntusu("kucuk_ekran_raporlar");
}

TEST_F(KucukEkranTest, MenuAyarlariVeMagazaEylemleriEkranda) {
    const Json temalar = {
        {"premium", "Premium"}, {"klasik", "Klasik"}, {"modern", "Modern"}, {"sicak", "Sicak"}, {"minimal", "Minimal"}};
    servis->get("menu_ayar.php", {{"ok", true}, {"ayar", {{"adres", "Cadde 1\nKat 2"}}}, {"temalar", temalar}});
    Json urunler = Json::array();
    for (int i = 1; i <= 30; ++i) urunler.push_back({{"id", i}, {"ad", "Urun " + std::to_string(i)}, {"fiyat", 10}});
    servis->get("yonetim_magaza.php", {{"ok", true}, {"urunler", urunler}});
    katiAc();
    bul::tikla(bul::dugme("Yonetim"));
    bul::tikla(bul::dugme("Menu Ayarlari"));
    auto* ayarlar = qobject_cast<MenuAyarEkran*>(pencere->ustEkran());
    ASSERT_NE(ayarlar, nullptr);
    ASSERT_TRUE(test::bekle([ayarlar] { return !ayarlar->yukleniyor(); }));
    test::olaylar(30);
    // The long page scrolls; saving stays on the screen.
    ekranda(ayarlar, {"Geri", "Logo Yukle", "Kapak", "Kaydet"});
    bul::tumEkranGoruntusu("kucuk_ekran_menu_ayarlari");
    bul::tikla(bul::dugme("Geri", ayarlar));

    ASSERT_TRUE(test::bekle([] { return bul::dugme("Magaza") != nullptr; }));
    bul::tikla(bul::dugme("Magaza"));
    auto* magaza = qobject_cast<MagazaYonetim*>(pencere->ustEkran());
    ASSERT_NE(magaza, nullptr);
    ASSERT_TRUE(test::bekle([magaza] { return !magaza->yukleniyor(); }));
    ekranda(magaza, {"Geri", "Urun Ekle"});
    bul::tikla(bul::dugme("Urun Ekle", magaza));
    diyalogEkranda(bul::ilk<MagazaUrunDiyalogu>(), {"Iptal", "Kaydet"});
}

// The menu screen with a long menu: its actions, and every button of the first product and of one
// far down (scrolled to), stand on the screen.
TEST_F(KucukEkranTest, MenuYonetimiUzunMenuyleSigar) {
    Json kategoriler = Json::array();
    for (int k = 0; k < 10; ++k) {
        Json urunler = Json::array();
        for (int u = 1; u <= 30; ++u)
            urunler.push_back({{"id", k * 100 + u},
                               {"ad", "Urun " + std::to_string(k * 100 + u)},
                               {"fiyat", 10},
                               {"aktif", 1},
                               {"mutfak_yazici", "mutfak"}});
        kategoriler.push_back({{"id", k + 1},
                               {"ad", "Kategori " + std::to_string(k + 1)},
                               {"ust_kategori_id", nullptr},
                               {"urunler", urunler}});
    }
    servis->get("yonetim_menu.php", {{"ok", true}, {"kategoriler", kategoriler}});
    katiAc();
    bul::tikla(bul::dugme("Yonetim"));
    bul::tikla(bul::dugme("Menu Yonetimi"));
    auto* menu = qobject_cast<YonetimSayfasi*>(pencere->ustEkran());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(test::bekle([menu] { return !menu->yukleniyor() && bul::cizildi(menu); }));
    ekranda(menu, {"Geri", "Toplu Ekle (CSV)", "Kategori Ekle", "Urun Ekle"});
    for (const char* ad : {"Urun 1", "Urun 930"}) {
        QLabel* e = bul::etiket(ad, menu);
        ASSERT_NE(e, nullptr) << ad;
        ASSERT_TRUE(test::bekle([menu] { return bul::cizildi(menu); })) << ad;
        ekranda(e->parentWidget(), {"Satista (kapat)", "Resim", "Recete", "Duzenle", "Sil"});
    }
    test::olaylar(30);
    bul::tumEkranGoruntusu("kucuk_ekran_menu_yonetimi");
}

// A bulk import of 12,000 rows: the progress dialog while a part is on its way, then the message
// for the whole file (skipped lines named), and that of an import stopped half way, on the screen.
TEST_F(KucukEkranTest, TopluYuklemeIlerlemesiVeSonucuSigar) {
    servis->get("yonetim_menu.php", {{"ok", true}, {"kategoriler", Json::array()}});
    QByteArray dosya = "Kategori;Urun Adi;Fiyat\n";
    for (int i = 0; i < 12000; ++i) dosya += "T;U" + QByteArray::number(i) + ";1\n";
    const QString dosyaYolu = yol("buyuk.csv");
    QFile f(dosyaYolu);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dosya);
    f.close();
    const auto cevap = [](const char* govde, int durum = 200, int gecikmeMs = 0) {
        return SahteServis::Cevap{durum, "application/json", QByteArray(govde), gecikmeMs};
    };
    const SahteServis::Cevap ilk = cevap(R"({"ok":true,"eklenen":4998,"atlanan":2,"atlananlar":[
        {"sira":3,"neden":"ayni adli urun var"},{"sira":40,"neden":"gecersiz fiyat"}]})");
    katiAc();
    bul::tikla(bul::dugme("Yonetim"));
    bul::tikla(bul::dugme("Menu Yonetimi"));
    auto* menu = qobject_cast<YonetimSayfasi*>(pencere->ustEkran());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(test::bekle([menu] { return !menu->yukleniyor(); }));
    struct D {
        const char* ad;
        QList<SahteServis::Cevap> cevaplar;
        const char* resim;
    };
    const D durumlar[] = {
        // The second part waits long enough for the window manager to place the dialog.
        {"whole",
         {ilk, cevap(R"({"ok":true,"eklenen":5000,"atlanan":0})", 200, 3000),
          cevap(R"({"ok":true,"eklenen":1999,"atlanan":1,"atlananlar":[{"sira":2000,"neden":"ayni adli urun var"}]})")},
         "kucuk_ekran_toplu_sonuc"},
        {"stopped",
         {ilk, cevap(R"({"ok":false,"hata":"Servis kapaniyor","eklenen":1200,"atlanan":0})", 503, 3000)},
         "kucuk_ekran_toplu_yarim"},
    };
    for (const D& d : durumlar) {
        servis->cevapla("POST", "toplu_urun.php", d.cevaplar);
        pencere->mesajCubugu()->hide();
        bul::tikla(bul::dugme("Toplu Ekle (CSV)"));
        bul::tikla(bul::dugme("CSV Yukle", bul::ilk<TopluYuklemeDiyalogu>()));
        ASSERT_TRUE(bul::dosyaSec(dosyaYolu));
        ASSERT_TRUE(test::bekle([] { return bul::gorunur("5000 / 12000 satir islendi"); })) << d.ad;
        auto* ilerleme = bul::ilk<TopluIlerlemeDiyalogu>();
        diyalogEkranda(ilerleme, {});
        test::olaylar(50);  // the new count painted (the bar repaints at once, a label at the next turn)
        bul::tumEkranGoruntusu(QStringLiteral("kucuk_ekran_toplu_ilerleme_%1").arg(d.ad));
        // Taken while the part was still on its way.
        EXPECT_TRUE(bul::gorunur("5000 / 12000 satir islendi", ilerleme)) << d.ad;
        ASSERT_TRUE(test::bekle([&] { return !mesaj().isEmpty(); }, 15000)) << d.ad;
        ASSERT_TRUE(test::bekle([] { return bul::hepsi<TopluIlerlemeDiyalogu>().isEmpty(); })) << d.ad;
        // The whole message stands on the screen, under the screen it belongs to.
        ASSERT_TRUE(test::bekle([this] { return pencere->mesajCubugu()->isVisible(); })) << d.ad;
        const QRect bar = bul::ekranYeri(pencere->mesajCubugu());
        EXPECT_TRUE(ekran().contains(bar)) << d.ad << " at " << bar.y() << " height " << bar.height();
        bul::tumEkranGoruntusu(QString::fromLatin1(d.resim));
        ASSERT_TRUE(test::bekle([] { return bul::dugme("Toplu Ekle (CSV)")->isEnabled(); })) << d.ad;
    }
}

// The printer settings with every control shown (a printer chosen, the drawer on), and the
// on-screen printer's window over a long receipt: it stands on the screen and scrolls.
TEST_F(KucukEkranTest, YaziciAyarlariVeFisOnizlemeSigar) {
    Ayar::yazici = Yazici::EKRAN;
    Ayar::paraCekmecesi = true;
    katiAc();
    bul::tikla(bul::dugme("Yazici Ayarlari"));
    auto* ayar = bul::ilk<YaziciAyarDialog>();
    diyalogEkranda(ayar, {"58mm", "80mm", "Mutfak fisi otomatik", "Musteri fisi otomatik", "Para cekmecesi",
                          "Turkce karakter (PC857)", "Test Yazdir", "Cekmeceyi ac", "Iptal", "Kaydet"});
    bul::tumEkranGoruntusu("kucuk_ekran_yazici_ayarlari");
    bul::tikla(bul::dugme("Iptal", ayar));
    ASSERT_TRUE(test::bekle([] { return bul::hepsi<YaziciAyarDialog>().isEmpty(); }));

    const Json kalemler = uzunAdisyon(40)["kalemler"];
    for (int genislik : {80, 58}) {
        const auto akis = fis::musteriFisi(genislik, "Deniz Lokanta", kalemler, "Masa 2", "nakit", 2380, 2300, 80,
                                           Yazici::_saat(), {.cekmece = true});
        ASSERT_TRUE(akis.has_value());
        auto* onizleme = new FisOnizlemeDiyalogu(*akis, genislik, pencere.get());
        onizleme->show();
        diyalogEkranda(onizleme, {"Kapat"});
        EXPECT_TRUE(bul::gorunur("Para cekmecesi acildi", onizleme));
        // Taller than the screen: the paper keeps its full length and scrolls inside the window.
        EXPECT_GT(onizleme->kagit()->height(), ekran().height());
        EXPECT_GT(onizleme->kaydirma()->verticalScrollBar()->maximum(), 0);
        bul::tumEkranGoruntusu(QStringLiteral("kucuk_ekran_fis_onizleme_%1mm").arg(genislik));
        onizleme->close();
    }
}

// The questions and messages added for a person in a hurry: a delete's question, a raw material
// refused for a number it can't read (the dialog stays, the reason under its fields), the floor
// of an account without the till's permission, and the login screen with the service's reason.
TEST_F(KucukEkranTest, SorularVeUyarilarSigar) {
    katiAc();
    auto* soru = new OnayDiyalogu(QStringLiteral("Bolge Sil"), QStringLiteral("Bahce bolgesi ve 4 masasi silinsin mi?"),
                                  QStringLiteral("Sil"), renk::kirmizi, pencere.get());
    soru->open();
    diyalogEkranda(soru, {"Iptal", "Sil"});
    EXPECT_TRUE(ekran().contains(bul::ekranYeri(bul::etiket("Bahce bolgesi ve 4 masasi silinsin mi?", soru))));
    soru->reject();

    auto* hammadde = new HammaddeDiyalogu(nullptr, pencere.get());
    hammadde->open();
    ASSERT_TRUE(test::bekle([hammadde] { return hammadde->isVisible(); }));
    bul::alan("Ad (orn: Sut)", hammadde)->setText("Un");
    bul::alan("Baslangic stok", hammadde)->setText("bes kilo");
    bul::tikla(bul::dugme("Kaydet", hammadde));
    QLabel* uyari = bul::etiket("Baslangic stok okunamadi: bir sayi girin (orn: 12,50)", hammadde);
    ASSERT_NE(uyari, nullptr);
    diyalogEkranda(hammadde, {"Iptal", "Kaydet"});
    EXPECT_TRUE(ekran().contains(bul::ekranYeri(uyari)));
    bul::tumEkranGoruntusu("kucuk_ekran_hammadde_uyarisi");
    hammadde->reject();
    pencere.reset();

    girisYap(Json{{"rol", "garson"}, {"yetkiler", {"menu_duzenle"}}});
    pencereAc();
    QLabel* neden = nullptr;
    ASSERT_TRUE(test::bekle([&] {
        return (neden = bul::etiket("Bu hesabin kasa yetkisi yok: masalar gosterilmez.")) != nullptr;
    }));
    EXPECT_TRUE(ekran().contains(bul::ekranYeri(neden)));
    ekranda(pencere.get(), {"Yonetim", "Cikis"});

    pencere->replace(new GirisEkran(QStringLiteral("Oturum gecersiz: tekrar giris yapin")));
    QLabel* mesaj = nullptr;
    ASSERT_TRUE(test::bekle([&] { return (mesaj = bul::etiket("Oturum gecersiz: tekrar giris yapin")) != nullptr; }));
    EXPECT_TRUE(ekran().contains(bul::ekranYeri(mesaj)));
    ekranda(pencere.get(), {"Giris Yap"});
    ASSERT_TRUE(test::bekle([&] { return bul::cizildi(pencere->ustEkran()); }));
    bul::tumEkranGoruntusu("kucuk_ekran_oturum_reddi");
}
