/*
 * Splits parsed CSV rows into request-sized parts, folds each part's answer into a Toplam, and
 * turns the total into a final or stopped-halfway text. bol runs first, and each part's answer is
 * then handed to Toplam::ekle in part order, because m_islenen is overwritten by the latest part.
 * The line counts move between row places and file lines through the Okuma from csv::oku.
 */
#include "management/aktarim_kurallari.h"

#include <algorithm>
#include <limits>

namespace aktarim {

// A row whose body alone passes the byte limit goes to the cokUzun of the part in progress and is
// never sent. Otherwise a part closes once it holds a row and either has enCokSatir rows or the
// next row plus its comma would pass enCokBayt. Example: a 20-byte envelope, 10-byte rows and a
// 45-byte limit give 30 after the first row and 41 after the second; the third would make 52, so
// the part ends with bit 2.
std::vector<Parca> bol(const std::vector<csv::Satir>& satirlar, const Json& zarf, Sinir sinir) {
    std::vector<Parca> parcalar;
    if (satirlar.empty()) return parcalar;
    // Compact JSON: a body's size is the envelope's with an empty list, plus each row as it is
    // written, plus a comma between two rows.
    const std::size_t bos = zarf.dump().size();
    Parca p;
    p.bayt = bos;
    for (std::size_t i = 0; i < satirlar.size(); ++i) {
        const std::size_t bayt = csv::satirJson(satirlar[i]).dump().size();
        if (bos + bayt > sinir.enCokBayt) {
            p.cokUzun.push_back(i);
            continue;
        }
        const bool dolu =
            !p.gonderilen.empty() && (p.gonderilen.size() >= sinir.enCokSatir || p.bayt + 1 + bayt > sinir.enCokBayt);
        if (dolu) {
            p.bit = i;
            parcalar.push_back(std::move(p));
            p = Parca{};
            p.bas = i;
            p.bayt = bos;
        }
        // The first row of a part has no comma before it; each later row adds one byte.
        p.bayt += bayt + (p.gonderilen.empty() ? 0 : 1);
        p.gonderilen.push_back(i);
    }
    p.bit = satirlar.size();
    parcalar.push_back(std::move(p));
    return parcalar;
}

Json satirlar(const std::vector<csv::Satir>& satirlar, const Parca& parca) {
    Json dizi = Json::array();
    for (std::size_t i : parca.gonderilen) dizi.push_back(csv::satirJson(satirlar[i]));
    return dizi;
}

// Example: a part sent rows 5, 6 and 8 (row 7 too long) and failed with eklenen 1 and atlanan 1.
// Two rows are done, m_islenen becomes 8, and row 7, lying before 8, is counted as skipped.
// Negative counts read as 0.
void Toplam::ekle(const Parca& parca, const Json& cevap) {
    const qint64 eklenen = std::max<qint64>(json::tamsayi(cevap, "eklenen").value_or(0), 0);
    const qint64 atlanan = std::max<qint64>(json::tamsayi(cevap, "atlanan").value_or(0), 0);
    const std::size_t gonderilen = parca.gonderilen.size();
    // A part that stopped half way did the first rows it was sent, as many as it counted.
    const std::size_t yapilan =
        json::dogruMu(cevap, "ok") ? gonderilen : std::min(static_cast<std::size_t>(eklenen + atlanan), gonderilen);
    m_islenen = yapilan < gonderilen ? parca.gonderilen[yapilan] : parca.bit;
    m_eklenen += eklenen;
    m_atlanan += atlanan;
    for (const Json& a : json::dizi(cevap, "atlananlar")) {
        const auto sira = json::tamsayi(a, "sira");
        // The service's sira counts from 1 among the rows this part sent. One past the rows done,
        // or missing, is dropped; the rest become 1-based places among the file's rows.
        if (!sira || *sira < 1 || static_cast<std::size_t>(*sira) > yapilan) continue;
        m_atlananlar.push_back(
            {{"sira", parca.gonderilen[static_cast<std::size_t>(*sira - 1)] + 1}, {"neden", json::deger(a, "neden")}});
    }
    for (std::size_t i : parca.cokUzun) {
        if (i >= m_islenen) continue;
        ++m_atlanan;
        m_atlananlar.push_back({{"sira", i + 1}, {"neden", cokUzunNedeni.toStdString()}});
    }
}

Json Toplam::cevap() const {
    Json c = Json::object();
    c["ok"] = true;
    c["eklenen"] = m_eklenen;
    c["atlanan"] = m_atlanan;
    c["atlananlar"] = m_atlananlar;
    return c;
}

std::size_t satirSayisi(const csv::Okuma& okuma) {
    return okuma.satirlar.size() + okuma.eksikAlanli.size();
}

namespace {

// The file line of the first row not done; past every line when all are done.
int ilkKalanSatir(const csv::Okuma& okuma, std::size_t islenen) {
    return islenen < okuma.dosyaSatirlari.size() ? okuma.dosyaSatirlari[islenen] : std::numeric_limits<int>::max();
}

}  // namespace

std::size_t islenenSatir(const csv::Okuma& okuma, std::size_t islenen) {
    const int sinir = ilkKalanSatir(okuma, islenen);
    const auto eksik = std::lower_bound(okuma.eksikAlanli.begin(), okuma.eksikAlanli.end(), sinir);
    return std::min(islenen, okuma.satirlar.size()) + static_cast<std::size_t>(eksik - okuma.eksikAlanli.begin());
}

QString ilerlemeMetni(std::size_t islenen, std::size_t toplam) {
    return QStringLiteral("%1 / %2 satir islendi").arg(islenen).arg(toplam);
}

QString sonucMetni(const Toplam& toplam, const csv::Okuma& okuma, const Ozet& ozet) {
    const Json c = toplam.cevap();
    return csv::sonucMetni(ozet(csv::ozetCevabi(c, okuma)), okuma, c);
}

QString yarimMetni(const QString& neden, const Toplam& toplam, const csv::Okuma& okuma, const Ozet& ozet) {
    if (toplam.islenen() == 0) return neden;
    // Only the lines before the stop count: those after it were never looked at.
    csv::Okuma kadar;
    kadar.dosyaSatirlari = okuma.dosyaSatirlari;
    kadar.windows1254 = okuma.windows1254;
    const int sinir = ilkKalanSatir(okuma, toplam.islenen());
    for (int satir : okuma.eksikAlanli)
        if (satir < sinir) kadar.eksikAlanli.push_back(satir);
    const Json c = toplam.cevap();
    const QString ust = neden + QStringLiteral("\nYukleme yarida kaldi: ") +
                        ilerlemeMetni(islenenSatir(okuma, toplam.islenen()), satirSayisi(okuma)) +
                        QStringLiteral(", ") + ozet(csv::ozetCevabi(c, kadar));
    return csv::sonucMetni(ust, kadar, c);
}

}  // namespace aktarim
