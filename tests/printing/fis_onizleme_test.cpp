// The receipt printer on the screen: the window a print opens, the paper it draws at both widths
// (ink only where the interpreter put rows), and prints from the bill panel that report success.
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "printing/escpos.h"
#include "printing/fis.h"
#include "printing/fis_kagidi.h"
#include "printing/fis_onizleme_diyalogu.h"
#include "printing/yazici.h"
#include "service/ayar.h"
#include "tests/support/kat_fixture.h"

#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString ONIZLEME_SAATI = QStringLiteral("07.03.2026 14:05");

// Two VAT rates, a variation and an extras line; 320 less a discount of 32.
const Json ONIZLEME_KALEMLERI = Json::parse(R"([
    {"adet": 1, "urun": "Adana Kebap", "varyasyon": "Acili", "fiyat": 200, "kdv_orani": 10},
    {"adet": 2, "urun": "Kola", "ekstralar": "Buzlu", "fiyat": 60, "kdv_orani": 20}
])");

QByteArray musteriFisi(int genislik) {
    return *fis::musteriFisi(genislik, "Deniz Lokanta", ONIZLEME_KALEMLERI, "Masa 2", "nakit", 320, 288, 32,
                             ONIZLEME_SAATI);
}

// Dark enough to be print, not the paper's edge or a cut mark.
bool murekkep(QRgb p) {
    return qGray(p) < 110;
}

}  // namespace

class FisOnizlemeTest : public KatTest {
protected:
    FisOnizlemeDiyalogu* bekle() {
        FisOnizlemeDiyalogu* d = nullptr;
        test::bekle([&] { return (d = bul::hepsi<FisOnizlemeDiyalogu>().value(0)) != nullptr; });
        return d;
    }
};

struct GenislikDurumu {
    int mm;
    int kagitEni;
    int kenar;
};
void PrintTo(const GenislikDurumu& d, std::ostream* os) {
    *os << d.mm << " mm";
}

class FisKagidiTest : public FisOnizlemeTest, public testing::WithParamInterface<GenislikDurumu> {};

TEST_P(FisKagidiTest, CustomerReceiptWithDiscountAndTwoRates) {
    const auto& d = GetParam();
    pencereAc();
    QPointer<FisOnizlemeDiyalogu> dlg = new FisOnizlemeDiyalogu(musteriFisi(d.mm), d.mm, pencere.get());
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    FisKagidi* kagit = dlg->kagit();
    EXPECT_EQ(kagit->width(), d.kagitEni);
    EXPECT_EQ(kagit->kenar(), d.kenar);
    const QStringList satirlar = kagit->kagit().metin();
    for (const char* metin : {"Deniz Lokanta", "Masa 2", "Ara Toplam 320.00", "Iskonto -32.00", "TOPLAM 288.00 TL",
                              "Odeme: nakit", "Tesekkur ederiz"})
        EXPECT_TRUE(satirlar.contains(metin)) << metin << "\n" << satirlar.join('\n').toStdString();
    EXPECT_EQ(satirlar.filter(QRegularExpression("^KDV %(10|20) \\(Matrah")).size(), 2);
    EXPECT_FALSE(bul::gorunur("Para cekmecesi acildi", dlg));
    EXPECT_EQ(kagit->accessibleDescription(), satirlar.join('\n'));
    bul::ekranGoruntusu(dlg, QStringLiteral("fis_onizleme_%1mm").arg(d.mm));
    bul::ekranGoruntusu(kagit, QStringLiteral("fis_kagidi_%1mm").arg(d.mm));

    // Ink only inside the printable line and inside the rows; every piece of text has some.
    const QImage resim = kagit->grab().toImage();
    const auto& k = kagit->kagit();
    auto satirda = [&](int y) {
        for (const auto& s : k.satirlar)
            if (y >= FisKagidi::UST_BOSLUK + s.y && y < FisKagidi::UST_BOSLUK + s.y + s.yukseklik) return true;
        return false;
    };
    int disarida = 0;
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            if (murekkep(resim.pixel(x, y)) && (x < d.kenar || x >= d.kenar + k.nokta || !satirda(y))) ++disarida;
    EXPECT_EQ(disarida, 0);
    for (const auto& s : k.satirlar)
        for (const auto& p : s.parcalar) {
            if (p.metin.trimmed().isEmpty()) continue;
            bool var = false;
            for (int y = FisKagidi::UST_BOSLUK + s.y; y < FisKagidi::UST_BOSLUK + s.y + s.taban && !var; ++y)
                for (int x = d.kenar + p.x; x < d.kenar + p.x + p.genislik() && !var; ++x)
                    var = murekkep(resim.pixel(x, y));
            EXPECT_TRUE(var) << p.metin.toStdString();
        }
    // The cut closes the paper.
    ASSERT_EQ(k.kesimler.size(), 1u);
    EXPECT_EQ(kagit->height(), FisKagidi::UST_BOSLUK + k.kesimler[0]);
    delete dlg.data();
}

INSTANTIATE_TEST_SUITE_P(Genislikler, FisKagidiTest,
                         testing::Values(GenislikDurumu{80, 640, 32}, GenislikDurumu{58, 464, 40}));

// The marks above Turkish capitals in font B's short cell: each letter is drawn whole, so it reaches
// higher on the paper than its plain form (a mark cut off by the cell would leave the two alike).
TEST_F(FisOnizlemeTest, FontBCapitalsKeepTheirMarks) {
    auto enUstMurekkep = [](const QString& harf) {
        EscPos b(80);
        b.pc857Sec();
        b.satir(harf, EscPos::Stil(EscPos::Hiza::Sol, false, 1, 1, EscPos::Yazi::B));
        FisKagidi kagit(yorum::yorumla(b.baytlar(), 80));
        kagit.resize(kagit.sizeHint());
        const QImage resim = kagit.grab().toImage();
        for (int y = 0; y < resim.height(); ++y)
            for (int x = kagit.kenar(); x < kagit.kenar() + 9; ++x)
                if (murekkep(resim.pixel(x, y))) return y;
        return -1;
    };
    for (const auto& [isaretli, duz] :
         {std::pair(u"Ğ"_s, u"G"_s), {u"İ"_s, u"I"_s}, {u"Ö"_s, u"O"_s}, {u"Ü"_s, u"U"_s}}) {
        const int isaretliUst = enUstMurekkep(isaretli);
        const int duzUst = enUstMurekkep(duz);
        ASSERT_GE(duzUst, 0) << duz.toStdString();
        ASSERT_GE(isaretliUst, 0) << isaretli.toStdString();
        EXPECT_LT(isaretliUst, duzUst) << isaretli.toStdString();
    }
}

TEST_F(FisOnizlemeTest, DrawerPulseAloneShowsTheNoteAndNoPaper) {
    pencereAc();
    QPointer<FisOnizlemeDiyalogu> dlg = new FisOnizlemeDiyalogu(fis::cekmece(), 80, pencere.get());
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    EXPECT_TRUE(bul::gorunur("Para cekmecesi acildi", dlg));
    EXPECT_FALSE(dlg->kagit()->isVisible());
    bul::tikla(bul::dugme("Kapat", dlg));
    EXPECT_TRUE(test::bekle([&] { return dlg.isNull(); }));
}

// Both bill prints with the screen chosen: a window each, the till stays usable, the panel says
// they were printed, as with paper.
TEST_F(FisOnizlemeTest, BillPanelPrintsOnTheScreen) {
    Ayar::yazici = Yazici::EKRAN;
    Ayar::genislik = 58;
    katiAc();
    masaSec("Masa 2", Json::parse(R"({"ok":true,"adisyon_id":41,"toplam":320,"kalemler":[
        {"id":11,"urun":"Adana Kebap","adet":1,"fiyat":200,"odendi":0,"kdv_orani":10},
        {"id":12,"urun":"Kola","adet":2,"fiyat":60,"odendi":0,"kdv_orani":20}]})"));
    bul::tikla(bul::dugme("Adisyon", panel()));
    FisOnizlemeDiyalogu* adisyon = bekle();
    ASSERT_NE(adisyon, nullptr);
    EXPECT_FALSE(adisyon->isModal());
    EXPECT_EQ(adisyon->kagit()->width(), 464);
    EXPECT_TRUE(adisyon->kagit()->kagit().metin().contains("Odeme: BEKLEMEDE"));
    ASSERT_TRUE(test::bekle([&] { return pencere->mesajCubugu()->isVisible(); }));
    EXPECT_EQ(pencere->mesajCubugu()->metin(), "Adisyon yazdirildi");
    EXPECT_EQ(pencere->mesajCubugu()->renk(), renk::yesil);

    // The window does not hold the till: the panel's next print goes through while it stands.
    pencere->mesajCubugu()->hide();
    bul::tikla(bul::dugme("Mutfak Fisi", panel()));
    // A dialog of the main window is found both as a window and as its child: count each once.
    const auto pencereler = [] {
        const auto hepsi = bul::hepsi<FisOnizlemeDiyalogu>();
        return QSet<FisOnizlemeDiyalogu*>(hepsi.begin(), hepsi.end());
    };
    ASSERT_TRUE(test::bekle([&] { return pencereler().size() == 2; }));
    EXPECT_TRUE(adisyon->isVisible());
    ASSERT_TRUE(test::bekle([&] { return pencere->mesajCubugu()->isVisible(); }));
    EXPECT_EQ(pencere->mesajCubugu()->metin(), "Mutfak fisi yazdirildi");
    bool mutfak = false;
    for (auto* d : pencereler()) mutfak = mutfak || d->kagit()->kagit().metin().contains("MUTFAK");
    EXPECT_TRUE(mutfak);
}
