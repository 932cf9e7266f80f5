/*
 * Turns an order into ESC/POS bytes for a customer receipt or a kitchen ticket, using an EscPos
 * builder that collects commands and text in call order and hands them back through baytlar().
 * Each layout first checks the item list, then writes its lines from top to bottom. The customer
 * receipt runs from the header through the items, totals and a per-rate VAT summary to the payment
 * line, the feeds, the optional drawer pulse and the cut. The time stamp comes in as text already
 * formatted by saat(). The test receipt is written directly as bytes, without the builder.
 */
#include "printing/fis.h"

#include <map>
#include <utility>

#include "printing/escpos.h"
#include "service/bicim.h"
#include "service/kayitlar.h"

namespace fis {

namespace {

using Hiza = EscPos::Hiza;
using Stil = EscPos::Stil;
using Yazi = EscPos::Yazi;

// A field is present when it is not absent and its text form is not empty.
std::optional<QString> varsa(const Json& kalem, std::string_view anahtar) {
    // An empty text form counts as absent, so an empty "ekstralar" or "not" adds no line at all.
    QString metin = json::metinBicimi(kalem, anahtar);
    if (metin.isEmpty()) return std::nullopt;
    return metin;
}

// An empty array passes, so an order with no items still gives a header, rules and totals.
bool nesneDizisi(const Json& kalemler) {
    if (!kalemler.is_array()) return false;
    for (const Json& kalem : kalemler)
        if (!kalem.is_object()) return false;
    return true;
}

}  // namespace

std::optional<QByteArray> musteriFisi(int genislik, const QString& isletme, const Json& kalemler, const QString& masa,
                                      const QString& odeme, double araToplam, double toplam, double iskonto,
                                      const QString& saat, Secenekler secenekler) {
    // Every check happens before the builder starts, so a bad item returns nullopt and no partial
    // stream is produced.
    if (!nesneDizisi(kalemler)) return std::nullopt;

    struct Kalem {
        double tutar;
        double oran;
    };
    // Kept in the same order as kalemler, so the item loop below reads an item's total by that
    // item's index.
    std::vector<Kalem> tutarlar;
    for (const Json& kalem : kalemler) {
        const Json* adet = json::al(kalem, "adet");
        const Json* fiyat = json::al(kalem, "fiyat");
        if (!adet || !adet->is_number() || !fiyat || !fiyat->is_number()) return std::nullopt;
        // A missing kdv_orani means 10; a kdv_orani that is present but not a number rejects the
        // whole receipt.
        double oran = 10;
        if (const Json* kdv = json::al(kalem, "kdv_orani")) {
            if (!kdv->is_number()) return std::nullopt;
            oran = kdv->get<double>();
        }
        // For example, adet 2 and fiyat 12.5 give a line total of 25, stored with its rate.
        tutarlar.push_back({adet->get<double>() * fiyat->get<double>(), oran});
    }

    const Stil duz;
    // Item rows name font A: after an extras line (font B) the next item is back in the font its
    // columns are placed for.
    const Stil kalemSol = Stil(Hiza::Sol, false, 1, 1, Yazi::A);
    const Stil kalemSag = Stil(Hiza::Sag, false, 1, 1, Yazi::A);
    const Stil sag = Stil(Hiza::Sag, false);
    EscPos b(genislik);
    b.yaziASec();
    if (secenekler.pc857) b.pc857Sec();
    b.satir(isletme, Stil(Hiza::Orta, true, 2));
    b.satir(masa, Stil(Hiza::Orta, false));
    b.satir(saat, Stil(Hiza::Orta, false));
    b.cizgi();
    for (size_t i = 0; i < kalemler.size(); ++i) {
        const Json& kalem = kalemler[i];
        // The line text from kayit::satirMetni goes in the wider left column and the line total
        // goes right-aligned in the narrower one.
        b.sutunlar({{8, kayit::satirMetni(kalem), kalemSol}, {4, bicim::iki(tutarlar[i].tutar), kalemSag}});
        if (auto ekstralar = varsa(kalem, "ekstralar"))
            b.satir(QStringLiteral("  + ") + *ekstralar, Stil(Hiza::Sol, false, 1, 1, Yazi::B));
    }
    b.cizgi();
    b.sutunlar({{8, QStringLiteral("Ara Toplam"), duz}, {4, bicim::iki(araToplam), sag}});
    // Only a positive discount is printed. toplam is taken as given and is not worked out from
    // araToplam and iskonto here.
    if (iskonto > 0)
        b.sutunlar({{8, QStringLiteral("Iskonto"), duz}, {4, QLatin1Char('-') + bicim::iki(iskonto), sag}});
    b.sutunlar({{7, QStringLiteral("TOPLAM"), Stil(Hiza::Sol, true, 2)},
                {5, bicim::iki(toplam) + QStringLiteral(" TL"), Stil(Hiza::Sag, true, 2)}});
    b.cizgi();

    // Net and VAT sums per rate, rates in ascending order; the discount is not spread over them.
    std::map<double, std::pair<double, double>> kdv;
    for (const Kalem& k : tutarlar) {
        // Prices include VAT, so the net is the gross divided by 1 + rate/100. For example, 110 at
        // rate 10 gives a net of 100 and VAT of 10.
        const double matrah = k.tutar / (k.oran / 100 + 1);
        // operator[] creates a zero pair for a new rate, so lines with the same rate add up into
        // one row.
        auto& toplamlar = kdv[k.oran];
        toplamlar.first += matrah;
        toplamlar.second += k.tutar - matrah;
    }
    const Stil kdvSol = Stil(Hiza::Sol, false, 1, 1, Yazi::B);
    const Stil kdvSag = Stil(Hiza::Sag, false, 1, 1, Yazi::B);
    // Each row names the rate through bicim::sabit with no decimals, puts the net sum in
    // parentheses, and shows the VAT sum on the right in font B.
    for (const auto& [oran, toplamlar] : kdv) {
        b.sutunlar({{8,
                     QStringLiteral("KDV %") + bicim::sabit(oran, 0) + QStringLiteral(" (Matrah ") +
                         bicim::iki(toplamlar.first) + QLatin1Char(')'),
                     kdvSol},
                    {4, bicim::iki(toplamlar.second), kdvSag}});
    }
    b.cizgi();
    b.satir(QStringLiteral("Odeme: ") + odeme, Stil(Hiza::Orta, false));
    b.besle(1);
    b.satir(QStringLiteral("Tesekkur ederiz"), Stil(Hiza::Orta, true));
    b.besle(2);
    // The drawer opens while the paper still feeds, so the receipt is out when it is.
    if (secenekler.cekmece) b.cekmeceAc();
    // The cut comes after the feeds and the optional drawer pulse.
    b.kes();
    return b.baytlar();
}

std::optional<QByteArray> mutfakFisi(int genislik, const Json& kalemler, const QString& masa, const QString& saat,
                                     bool pc857) {
    // Only the list's shape is checked; the kitchen ticket prints no prices, so adet and fiyat are
    // never read.
    if (!nesneDizisi(kalemler)) return std::nullopt;

    EscPos b(genislik);
    b.yaziASec();
    if (pc857) b.pc857Sec();
    b.satir(QStringLiteral("MUTFAK"), Stil(Hiza::Orta, true, 2, 2));
    b.satir(masa, Stil(Hiza::Orta, true, 2));
    b.satir(saat, Stil(Hiza::Orta, false));
    b.cizgi();
    for (const Json& kalem : kalemler) {
        // Items are bold and large, and notes are bold too, so they stand out from the plain
        // extras lines.
        b.satir(kayit::satirMetni(kalem), Stil(Hiza::Sol, true, 2));
        if (auto ekstralar = varsa(kalem, "ekstralar"))
            b.satir(QStringLiteral("  + ") + *ekstralar, Stil(Hiza::Sol, false));
        if (auto not_ = varsa(kalem, "not")) b.satir(QStringLiteral("  NOT: ") + *not_, Stil(Hiza::Sol, true));
    }
    b.cizgi();
    b.besle(2);
    b.kes();
    return b.baytlar();
}

QByteArray cekmece() {
    return EscPos::cekmeceDarbesi();
}

QString saat(const QDateTime& an) {
    const QDate g = an.date();
    const QTime z = an.time();
    // Pads to two digits with zeros, so 7 becomes "07".
    auto iki = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return iki(g.day()) + QLatin1Char('.') + iki(g.month()) + QLatin1Char('.') + QString::number(g.year()) +
           QLatin1Char(' ') + iki(z.hour()) + QLatin1Char(':') + iki(z.minute());
}

QByteArray testFisi(const QDateTime& an) {
    // ESC @ comes first and resets the printer, so no earlier settings carry over into the test
    // text.
    QByteArray b("\x1B\x40", 2);
    b += "TORMELAN KASA\nTest Fisi\n";
    // Only digits and separators are written, so the Latin-1 conversion loses nothing.
    b += an.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    // The clock gives milliseconds only, so no microsecond digits ever follow.
    b += "\n\n\n";
    b += QByteArray("\x1D\x56\x00", 3);
    return b;
}

}  // namespace fis
