// The receipt layouts and the ESC/POS builder with any texts and numbers. The input is read as:
// a byte of choices (paper width, which layout), three doubles (subtotal, total, discount, raw:
// NaN and infinities included), then texts separated by 0x1F: business, table, payment, time,
// and the bill's lines as JSON; what follows drives the builder directly.
#include "printing/fis.h"
#include "fuzz/okuyucu.h"
#include "fuzz/ortak.h"
#include "printing/escpos.h"

namespace {

QString metin(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

EscPos::Stil stil(Okuyucu& o) {
    const uint8_t b = o.bayt();
    const auto hiza = static_cast<EscPos::Hiza>(b % 3);
    const auto yazi = static_cast<EscPos::Yazi>((b / 3) % 3);
    return EscPos::Stil(hiza, b & 0x10, (b & 0x20) ? 2 : 1, (b & 0x40) ? 2 : 1, yazi);
}

// The builder driven by the rest of the input: lines, columns (widths that add up to 12, as the
// builder asks), rules, feeds and cuts.
void insaci(Okuyucu& o, int genislik) {
    EscPos b(genislik);
    for (int adim = 0; adim < 64 && !o.bitti(); ++adim) {
        switch (o.aralik(0, 4)) {
            case 0:
                b.satir(metin(o.metin()), stil(o));
                break;
            case 1: {
                std::vector<EscPos::Sutun> sutunlar;
                int kalan = 12;
                while (kalan > 0) {
                    const int w = o.bitti() ? kalan : o.aralik(1, kalan);
                    sutunlar.push_back({w, metin(o.metin()), stil(o)});
                    kalan -= w;
                }
                b.sutunlar(sutunlar);
                break;
            }
            case 2:
                b.cizgi();
                break;
            case 3:
                b.besle(o.aralik(-10, 300));
                break;
            default:
                b.kes();
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    Okuyucu o(veri, boyut);
    const uint8_t secim = o.bayt();
    const int genislik = (secim & 1) ? 58 : 80;
    const double araToplam = o.reel(), toplam = o.reel(), iskonto = o.reel();
    const QString isletme = metin(o.metin()), masa = metin(o.metin()), odeme = metin(o.metin()),
                  saat = metin(o.metin());
    const std::string_view kalemMetni = o.metin();
    Json kalemler = json::cozumle(kalemMetni);
    if (kalemler.is_discarded()) kalemler = Json::array();
    const std::optional<QByteArray> musteri =
        fis::musteriFisi(genislik, isletme, kalemler, masa, odeme, araToplam, toplam, iskonto, saat);
    const std::optional<QByteArray> mutfak = fis::mutfakFisi(genislik, kalemler, masa, saat);
    // A kitchen ticket is refused only for lines that aren't a list of objects, and then so is the
    // receipt; every printed one ends with the cut.
    if (!mutfak) fuzz::dogrula(!musteri);
    for (const auto& f : {musteri, mutfak})
        if (f)
            fuzz::dogrula(
                f->endsWith(QByteArray("\x1D"
                                       "V0",
                                       3)));
    insaci(o, genislik);
    return 0;
}
