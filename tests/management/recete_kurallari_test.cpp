// Rules of the recipe screen: the line and cost panel texts (rounding of the profit percentage)
// and the body of a new line.
#include "management/recete_kurallari.h"
#include "tests/management/ortak.h"

#include <gtest/gtest.h>

namespace {

using yonetim_testi::govde;

}  // namespace

TEST(ReceteKurallari, KalemVePanel) {
    // The subtitle uses the quantity as sent (18, 0.25) and the cost with two decimals. The name
    // is not needed.
    EXPECT_EQ(recete::kalemAltYazisi(Json::parse(R"({"ad":"Kahve","miktar":18,"birim":"gram","maliyet":14.4})")),
              QString::fromUtf8("18 gram \u2022 Maliyet: 14.40 TL"));
    EXPECT_EQ(recete::kalemAltYazisi(Json::parse(R"({"miktar":0.25,"birim":"lt","maliyet":2.5})")),
              QString::fromUtf8("0.25 lt \u2022 Maliyet: 2.50 TL"));
    const Json cevap = Json::parse(R"({"ok":true,"toplam_maliyet":37.5,"matrah":50,"kar":12.5,"kar_yuzde":24.6})");
    // The panel always has three rows in the checked order, and only KAR has buyuk set. panelVar
    // needs ok to be the boolean true.
    const std::vector<recete::KarSatiri> p = recete::panel(cevap);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].etiket, "Toplam Maliyet");
    EXPECT_EQ(p[0].deger, "37.50 TL");
    EXPECT_EQ(p[0].renk, 0xFFDC2626u);
    EXPECT_FALSE(p[0].buyuk);
    EXPECT_EQ(p[1].etiket, "Satis (KDV haric matrah)");
    EXPECT_EQ(p[1].deger, "50.00 TL");
    EXPECT_EQ(p[1].renk, 0xFF1E3A5Fu);
    EXPECT_EQ(p[2].etiket, "KAR");
    EXPECT_EQ(p[2].deger, "12.50 TL (%25)");
    EXPECT_EQ(p[2].renk, 0xFF16A34Au);
    EXPECT_TRUE(p[2].buyuk);
    EXPECT_TRUE(recete::panelVar(cevap));
    for (const char* ok : {R"({"ok":1})", R"({"ok":"true"})", R"({})", R"({"ok":false})"})
        EXPECT_FALSE(recete::panelVar(Json::parse(ok))) << ok;
}

TEST(ReceteKurallari, KarYuzdesiYuvarlanir) {
    struct D {
        double kar;
        double yuzde;
        const char* beklenen;
    };
    // The percentage rounds halves away from zero: 24.5 → 25, 24.49 → 24 and -24.5 → -25. -0.4
    // shows as %0 with no sign. kar always has two decimals.
    const D durumlar[] = {{12.5, 24.6, "12.50 TL (%25)"}, {12.5, 24.5, "12.50 TL (%25)"}, {3, 24.49, "3.00 TL (%24)"},
                          {-5, -24.5, "-5.00 TL (%-25)"}, {-0.1, -0.4, "-0.10 TL (%0)"},  {0, 0, "0.00 TL (%0)"}};
    for (const D& d : durumlar)
        EXPECT_EQ(recete::karMetni(Json{{"kar", d.kar}, {"kar_yuzde", d.yuzde}}), d.beklenen) << d.yuzde;
}

TEST(ReceteKurallari, KalemGovdesi) {
    // A decimal comma is read, and "18" goes out as the double 18.0.
    EXPECT_EQ(govde(recete::kalemGovdesi(12, 3, "0,25")), R"({"urun_id":12,"hammadde_id":3,"miktar":0.25})");
    EXPECT_EQ(govde(recete::kalemGovdesi(12, 3, "18")), R"({"urun_id":12,"hammadde_id":3,"miktar":18.0})");
    // Zero, letters, empty and negative quantities are all refused, which govde shows as "-".
    for (const char* m : {"0", "abc", "", "-1"}) EXPECT_EQ(govde(recete::kalemGovdesi(12, 3, m)), "-") << m;
    // A choice is shown as "ad (birim)".
    EXPECT_EQ(recete::hammaddeSecenegi(Json{{"id", 7}, {"ad", "Sut"}, {"birim", "ml"}}), "Sut (ml)");
}
