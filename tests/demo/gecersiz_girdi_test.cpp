// Bad input: every malformed, mistyped or unknown value is refused with a message and leaves the
// database exactly as it was.
#include "demo_ortami.h"

namespace demo::test {
namespace {

// One malformed request and what its refusal must say. ad names the generated test and must be a
// valid, unique test name; yol and govde may hold placeholders that doldur fills in before
// sending.
struct GecersizIstek {
    const char* ad;
    // The exact text "GET" sends a GET without a body; any other value sends govde as a raw POST.
    const char* yontem;
    const char* yol;
    std::string govde;  // {PLACEHOLDERS} are replaced by ids of the seeded restaurant
    // The test checks that the refusal message is not empty whatever this holds, and matches it
    // exactly only when it is not empty.
    const char* hata;   // expected message, or "" for any
};

// gtest prints this for a failing case, so the case shows by its name instead of as raw struct
// bytes.
void PrintTo(const GecersizIstek& d, std::ostream* os) {
    *os << d.ad;
}

// gtest builds a fresh fixture for every case, so m_yerler starts empty in each one.
class GecersizGirdi : public DemoOrtami, public ::testing::WithParamInterface<GecersizIstek> {
protected:
    // Swaps each placeholder in metin for an id from the seeded restaurant. The table is built on
    // the first call and reused for the second, so the body and the path share one set of lookups.
    // Every placeholder starts with '{', so "{EKSTRA}" never matches inside "{BASKA_EKSTRA}", and
    // the order of replacement does not matter.
    std::string doldur(std::string metin) {
        if (m_yerler.empty()) {
            // Masa 3's bill supplies both {ADISYON} and {KALEM}. {KALEM} takes the id of the
            // bill's first line, so the seeded bill needs at least one line.
            const int64_t masa3 = masaId("Masa 3");
            const Json a = adisyon(masa3);
            const int64_t pide = urunId("Kasarli Pide");
            const int64_t iskender = urunId("Iskender");
            // Ids read from Json are written with dump() so they stay bare JSON numbers. The
            // BASKA_ entries belong to other products (Ayran, Iskender), which lets the ownership
            // checks run against real ids.
            m_yerler = {
                {"{MASA}", std::to_string(masa3)},
                {"{ADISYON}", a["adisyon_id"].dump()},
                {"{KALEM}", a["kalemler"][0]["id"].dump()},
                {"{URUN}", std::to_string(pide)},
                {"{VARYASYON}", std::to_string(varyasyonId(pide, "Normal"))},
                {"{EKSTRA}", std::to_string(ekstraId(pide, "Sucuk"))},
                {"{BASKA_VARYASYON}", std::to_string(varyasyonId(urunId("Ayran"), "Buyuk"))},
                {"{BASKA_EKSTRA}", std::to_string(ekstraId(iskender, "Ekstra Yogurt"))},
            };
        }
        // Each search starts again from the beginning of the text. This ends because every
        // replacement is digits only, so it can't bring the placeholder back.
        for (const auto& [yer, deger] : m_yerler) {
            for (auto p = metin.find(yer); p != std::string::npos; p = metin.find(yer))
                metin.replace(p, yer.size(), deger);
        }
        return metin;
    }
    std::map<std::string, std::string> m_yerler;
};

// Every listed request must come back as a JSON refusal with a message, and the database dump must
// be identical before and after.
TEST_P(GecersizGirdi, ReddedilirVeritabaniDegismez) {
    const GecersizIstek& g = GetParam();
    const std::string yol = doldur(g.yol);
    const std::string govde = doldur(g.govde);
    // The owner's token, so a refusal comes from the input and not from a missing session.
    const std::string t = token("sahip");
    // The snapshot is taken after doldur, so the lookups made while filling placeholders come
    // before the point of comparison.
    const std::string once = dokum();
    const Cevap c = std::string(g.yontem) == "GET" ? get(yol, t) : postHam(yol, govde, t);
    // A Cevap whose durum is 0 means no response arrived, and the checks below would then be
    // meaningless.
    ASSERT_NE(c.durum, 0) << "no answer";
    EXPECT_EQ(c.tur, "application/json; charset=utf-8");
    EXPECT_FALSE(c.ok()) << c.ham;
    // This is an ASSERT because the lines after it index into govde as an object.
    ASSERT_TRUE(c.govde.is_object()) << c.ham;
    EXPECT_EQ(c.govde["ok"], false);
    EXPECT_FALSE(c.hata().empty());
    if (*g.hata) {
        EXPECT_EQ(c.hata(), g.hata);
    }
    // This catches partial writes too, such as a valid first order line kept after a later line
    // was refused.
    EXPECT_EQ(dokum(), once);
}

// A valid order line of the seeded menu, to be spoiled one key at a time.
std::string siparis(const std::string& masa, const std::string& kalemler) {
    return R"({"masa_id":)" + masa + R"(,"kalemler":)" + kalemler + "}";
}
// Substituting this as the whole kalemler list would be accepted. Each case spoils a single key of
// it, so the refusal can only come from that key.
const std::string kIyiKalem =
    R"({"urun_id":{URUN},"adet":1,"not":"","varyasyon_id":{VARYASYON},"ekstra_ids":[{EKSTRA}]})";

// Every argument is a raw JSON fragment, so strings carry their own quotes. For example,
// odeme("{ADISYON}", R"("nakit")", R"("yok")", "0.0", "[]", "0", "0") gives
// {"adisyon_id":{ADISYON},"tip":"nakit",…,"kullan_puan":0}, and doldur then fills in the id.
std::string odeme(const std::string& adisyon, const std::string& tip, const std::string& iskontoTip,
                  const std::string& deger, const std::string& ikram, const std::string& musteri,
                  const std::string& puan) {
    return R"({"adisyon_id":)" + adisyon + R"(,"tip":)" + tip + R"(,"iskonto_tip":)" + iskontoTip +
           R"(,"iskonto_deger":)" + deger + R"(,"ikram_idler":)" + ikram + R"(,"musteri_id":)" + musteri +
           R"(,"kullan_puan":)" + puan + "}";
}

// Builds a partial payment body. tip is fixed to "nakit", so only the bill, the amount and the
// line list vary.
std::string kismi(const std::string& adisyon, const std::string& tutar, const std::string& kalemler) {
    return R"({"adisyon_id":)" + adisyon + R"(,"tutar":)" + tutar + R"(,"tip":"nakit","kalem_idler":)" + kalemler + "}";
}

const char* const kSiparis = "/api/v1/siparis.php";
const char* const kOdemeYolu = "/api/v1/odeme.php";
const char* const kKismi = "/api/v1/kismi_odeme.php";

// Order cases: a body that is not a JSON object, then masa_id types, unknown or foreign
// references, and the fields of each line. "3.0" is expected to fail just as "3.5" does, so a
// whole number written as a real is refused as well. The name generator requires every ad to be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Siparis, GecersizGirdi,
    ::testing::Values(
        GecersizIstek{"BozukJson", "POST", kSiparis, R"({"masa_id": 1,)", "Gecersiz istek"},
        GecersizIstek{"JsonDegil", "POST", kSiparis, "masa_id=1", "Gecersiz istek"},
        GecersizIstek{"DiziGovde", "POST", kSiparis, "[1,2]", "Gecersiz istek"},
        GecersizIstek{"BosGovde", "POST", kSiparis, "", "Gecersiz istek"},
        GecersizIstek{"MasaMetin", "POST", kSiparis, siparis(R"("{MASA}")", "[" + kIyiKalem + "]"),
                      "Gecersiz istek (masa_id)"},
        GecersizIstek{"MasaKesirli", "POST", kSiparis, siparis("3.5", "[" + kIyiKalem + "]"),
                      "Gecersiz istek (masa_id)"},
        GecersizIstek{"MasaReelYazilmis", "POST", kSiparis, siparis("3.0", "[" + kIyiKalem + "]"),
                      "Gecersiz istek (masa_id)"},
        GecersizIstek{"MasaNegatif", "POST", kSiparis, siparis("-3", "[" + kIyiKalem + "]"),
                      "Gecersiz istek (masa_id)"},
        GecersizIstek{"MasaYok", "POST", kSiparis, R"({"kalemler":[]})", "Gecersiz istek (masa_id)"},
        GecersizIstek{"BilinmeyenMasa", "POST", kSiparis, siparis("99999", "[" + kIyiKalem + "]"), "Masa bulunamadi"},
        GecersizIstek{"BosSiparis", "POST", kSiparis, siparis("{MASA}", "[]"), "Siparis bos"},
        GecersizIstek{"KalemlerNesne", "POST", kSiparis, siparis("{MASA}", "{}"), "Gecersiz istek (kalemler)"},
        GecersizIstek{"BilinmeyenUrun", "POST", kSiparis,
                      siparis("{MASA}", R"([{"urun_id":99999,"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[]}])"),
                      "Urun bulunamadi"},
        GecersizIstek{
            "BaskaUrununVaryasyonu", "POST", kSiparis,
            siparis("{MASA}",
                    R"([{"urun_id":{URUN},"adet":1,"not":"","varyasyon_id":{BASKA_VARYASYON},"ekstra_ids":[]}])"),
            "Varyasyon bu urune ait degil"},
        GecersizIstek{
            "BaskaUrununEkstrasi", "POST", kSiparis,
            siparis("{MASA}",
                    R"([{"urun_id":{URUN},"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[{BASKA_EKSTRA}]}])"),
            "Ekstra bu urune ait degil"},
        GecersizIstek{"AdetSifir", "POST", kSiparis,
                      siparis("{MASA}", R"([{"urun_id":{URUN},"adet":0,"not":"","varyasyon_id":0,"ekstra_ids":[]}])"),
                      "Gecersiz istek (adet)"},
        GecersizIstek{"AdetMetin", "POST", kSiparis,
                      siparis("{MASA}", R"([{"urun_id":{URUN},"adet":"2","not":"","varyasyon_id":0,"ekstra_ids":[]}])"),
                      "Gecersiz istek (adet)"},
        GecersizIstek{
            "EkstraTekrar", "POST", kSiparis,
            siparis("{MASA}",
                    R"([{"urun_id":{URUN},"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[{EKSTRA},{EKSTRA}]}])"),
            "Gecersiz istek (ekstra_ids)"},
        GecersizIstek{
            "EkstraMetin", "POST", kSiparis,
            siparis("{MASA}", R"([{"urun_id":{URUN},"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":["{EKSTRA}"]}])"),
            "Gecersiz istek (ekstra_ids)"},
        // Nothing of the first, valid line may stay behind.
        GecersizIstek{
            "IkinciKalemHatali", "POST", kSiparis,
            siparis("{MASA}",
                    "[" + kIyiKalem + R"(,{"urun_id":99999,"adet":1,"not":"","varyasyon_id":0,"ekstra_ids":[]}])"),
            "Urun bulunamadi"},
        GecersizIstek{"NotCokUzun", "POST", kSiparis,
                      siparis("{MASA}", R"([{"urun_id":{URUN},"adet":1,"not":")" + std::string(300, 'x') +
                                            R"(","varyasyon_id":0,"ekstra_ids":[]}])"),
                      "Gecersiz istek (not)"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// Payment and partial payment cases against Masa 3's open bill. A partial amount of zero expects
// "Gecersiz tutar", while a negative or string amount expects "Gecersiz istek (tutar)", so the
// expected messages keep the two checks apart.
INSTANTIATE_TEST_SUITE_P(
    Odeme, GecersizGirdi,
    ::testing::Values(
        GecersizIstek{"AdisyonMetin", "POST", kOdemeYolu,
                      odeme(R"("{ADISYON}")", R"("nakit")", R"("yok")", "0.0", "[]", "0", "0"),
                      "Gecersiz istek (adisyon_id)"},
        GecersizIstek{"BilinmeyenAdisyon", "POST", kOdemeYolu,
                      odeme("99999", R"("nakit")", R"("yok")", "0.0", "[]", "0", "0"), "Adisyon bulunamadi"},
        GecersizIstek{"TipGecersiz", "POST", kOdemeYolu,
                      odeme("{ADISYON}", R"("bitcoin")", R"("yok")", "0.0", "[]", "0", "0"), "Gecersiz istek (tip)"},
        GecersizIstek{"IskontoTipGecersiz", "POST", kOdemeYolu,
                      odeme("{ADISYON}", R"("nakit")", R"("hediye")", "0.0", "[]", "0", "0"),
                      "Gecersiz istek (iskonto_tip)"},
        GecersizIstek{"YuzdeYuzuAsar", "POST", kOdemeYolu,
                      odeme("{ADISYON}", R"("nakit")", R"("yuzde")", "150.0", "[]", "0", "0"), "Gecersiz iskonto"},
        GecersizIstek{"IskontoNegatif", "POST", kOdemeYolu,
                      odeme("{ADISYON}", R"("nakit")", R"("tutar")", "-5.0", "[]", "0", "0"),
                      "Gecersiz istek (iskonto_deger)"},
        GecersizIstek{"IskontoMetin", "POST", kOdemeYolu,
                      odeme("{ADISYON}", R"("nakit")", R"("tutar")", R"("10")", "[]", "0", "0"),
                      "Gecersiz istek (iskonto_deger)"},
        GecersizIstek{"BilinmeyenIkram", "POST", kOdemeYolu,
                      odeme("{ADISYON}", R"("nakit")", R"("yok")", "0.0", "[99999]", "0", "0"), "Kalem bulunamadi"},
        GecersizIstek{"BilinmeyenMusteri", "POST", kOdemeYolu,
                      odeme("{ADISYON}", R"("nakit")", R"("yok")", "0.0", "[]", "99999", "0"), "Musteri bulunamadi"},
        GecersizIstek{"MusterisizPuan", "POST", kOdemeYolu,
                      odeme("{ADISYON}", R"("nakit")", R"("yok")", "0.0", "[]", "0", "10"),
                      "Gecersiz istek (kullan_puan)"},
        GecersizIstek{"PuanNegatif", "POST", kOdemeYolu,
                      odeme("{ADISYON}", R"("nakit")", R"("yok")", "0.0", "[]", "0", "-1"),
                      "Gecersiz istek (kullan_puan)"},
        GecersizIstek{"KismiTutarMetin", "POST", kKismi, kismi("{ADISYON}", R"("10")", "[]"), "Gecersiz istek (tutar)"},
        GecersizIstek{"KismiTutarNegatif", "POST", kKismi, kismi("{ADISYON}", "-5.0", "[]"), "Gecersiz istek (tutar)"},
        GecersizIstek{"KismiTutarSifir", "POST", kKismi, kismi("{ADISYON}", "0.0", "[]"), "Gecersiz tutar"},
        GecersizIstek{"KismiBilinmeyenKalem", "POST", kKismi, kismi("{ADISYON}", "10.0", "[99999]"),
                      "Kalem bulunamadi"},
        GecersizIstek{"KismiKalemMetin", "POST", kKismi, kismi("{ADISYON}", "10.0", R"(["{KALEM}"])"),
                      "Gecersiz istek (kalem_idler)"},
        GecersizIstek{"KismiKalemTekrar", "POST", kKismi, kismi("{ADISYON}", "10.0", "[{KALEM},{KALEM}]"),
                      "Gecersiz istek (kalem_idler)"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// The remaining endpoints. Their bodies use literal ids that doldur leaves alone unless they hold
// a placeholder. The GET cases cover bad, missing, doubled and SQL-looking masa query values; each
// one expects "Gecersiz istek (masa)".
INSTANTIATE_TEST_SUITE_P(
    Diger, GecersizGirdi,
    ::testing::Values(
        GecersizIstek{"MutfakDurumGecersiz", "POST", "/api/v1/mutfak_durum.php", R"({"kalem_id":1,"durum":"bitti"})",
                      "Gecersiz istek (durum)"},
        GecersizIstek{"MutfakKalemKesirli", "POST", "/api/v1/mutfak_durum.php", R"({"kalem_id":1.5,"durum":"hazir"})",
                      "Gecersiz istek (kalem_id)"},
        GecersizIstek{"MutfakBilinmeyenKalem", "POST", "/api/v1/mutfak_durum.php",
                      R"({"kalem_id":99999,"durum":"hazir"})", "Kalem bulunamadi"},
        GecersizIstek{"CagriBilinmeyen", "POST", "/api/v1/cagri_gordum.php", R"({"id":99999})", "Cagri bulunamadi"},
        GecersizIstek{"CagriNull", "POST", "/api/v1/cagri_gordum.php", R"({"id":null})", "Gecersiz istek (id)"},
        GecersizIstek{"MusteriTelefonSayi", "POST", "/api/v1/musteri_bul.php", R"({"telefon":5321234567,"ad":""})",
                      "Gecersiz istek (telefon)"},
        GecersizIstek{"SadakatAktifIki", "POST", "/api/v1/sadakat_ayar.php", R"({"puan_aktif":2})",
                      "Gecersiz istek (puan_aktif)"},
        GecersizIstek{"SadakatHedefMetin", "POST", "/api/v1/sadakat_ayar.php", R"({"damga_hedef":"x"})",
                      "Gecersiz istek (damga_hedef)"},
        GecersizIstek{"SadakatOranNegatif", "POST", "/api/v1/sadakat_ayar.php", R"({"puan_aktif":1,"puan_oran":-1})",
                      "Gecersiz istek (puan_oran)"},
        GecersizIstek{"SadakatDegerNegatif", "POST", "/api/v1/sadakat_ayar.php", R"({"puan_deger":-0.5})",
                      "Gecersiz istek (puan_deger)"},
        GecersizIstek{"SadakatHedefSifir", "POST", "/api/v1/sadakat_ayar.php", R"({"damga_hedef":0})",
                      "Gecersiz istek (damga_hedef)"},
        GecersizIstek{"SadakatOranCokBuyuk", "POST", "/api/v1/sadakat_ayar.php", R"({"puan_oran":5000})",
                      "Gecersiz istek (puan_oran)"},
        GecersizIstek{"MasaIslemKaynakMetin", "POST", "/api/v1/masa_islem.php",
                      R"({"islem":"tasi","kaynak_masa":"{MASA}","hedef_masa":9})", "Gecersiz istek (kaynak_masa)"},
        GecersizIstek{"AdisyonMasaHarf", "GET", "/api/v1/adisyon.php?masa=abc", "", "Gecersiz istek (masa)"},
        GecersizIstek{"AdisyonMasaSql", "GET", "/api/v1/adisyon.php?masa={MASA}%20OR%201=1", "",
                      "Gecersiz istek (masa)"},
        GecersizIstek{"AdisyonMasaNegatif", "GET", "/api/v1/adisyon.php?masa=-1", "", "Gecersiz istek (masa)"},
        GecersizIstek{"AdisyonMasaKesirli", "GET", "/api/v1/adisyon.php?masa=1.5", "", "Gecersiz istek (masa)"},
        GecersizIstek{"AdisyonMasaYok", "GET", "/api/v1/adisyon.php", "", "Gecersiz istek (masa)"},
        GecersizIstek{"AdisyonIkiMasa", "GET", "/api/v1/adisyon.php?masa={MASA}&masa=4", "", "Gecersiz istek (masa)"},
        GecersizIstek{"UrunSecenekSifir", "GET", "/api/v1/urun_secenek.php?urun=0", "", "Gecersiz istek (urun)"},
        GecersizIstek{"UrunSecenekBilinmeyen", "GET", "/api/v1/urun_secenek.php?urun=99999", "", "Urun bulunamadi"}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// Starts from the same seeded restaurant, with no parameters.
class KapaliAdisyon : public DemoOrtami {};

// After a bill has been paid, both a second full payment and a partial payment must be refused
// with "Adisyon kapali", and the database must stay unchanged.
TEST_F(KapaliAdisyon, IkinciOdemeVeKismiOdemeReddedilir) {
    const int64_t masa3 = masaId("Masa 3");
    const Json a = adisyon(masa3);
    const Json govde = {
        {"adisyon_id", a["adisyon_id"]}, {"tip", "nakit"},  {"iskonto_tip", "yok"}, {"iskonto_deger", 0.0},
        {"ikram_idler", Json::array()},  {"musteri_id", 0}, {"kullan_puan", 0}};
    // This first payment is what closes the bill. Its answer is not checked here.
    sahipPost(kOdemeYolu, govde);
    // The snapshot is taken after the closing payment, so only the two refused calls are compared
    // against it.
    const std::string once = dokum();
    const Cevap c = post(kOdemeYolu, govde, token("sahip"));
    EXPECT_FALSE(c.ok());
    EXPECT_EQ(c.hata(), "Adisyon kapali");
    const Cevap k = post(
        kKismi, {{"adisyon_id", a["adisyon_id"]}, {"tutar", 10.0}, {"tip", "nakit"}, {"kalem_idler", Json::array()}},
        token("sahip"));
    EXPECT_FALSE(k.ok());
    EXPECT_EQ(k.hata(), "Adisyon kapali");
    EXPECT_EQ(dokum(), once);
}

}  // namespace
}  // namespace demo::test
