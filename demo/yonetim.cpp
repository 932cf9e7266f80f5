/*
 * Helpers for management actions: finding the action's name, reading numbers and texts from
 * imported cells, and tracking a bulk import. TopluAktarim counts added and skipped rows, with a
 * reason for each skipped one. After each row it may yield the writer through the context's araVer
 * hook once a batch's time has passed. The caller reports eklendi or atlandi for a row, then
 * satirBitti, and finally cevap.
 */
#include "demo/yonetim.h"

#include "demo/demo_servis.h"
#include "demo/girdi.h"
#include "demo/red.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace demo::yonetim {

std::string islemAdi(const Baglam& b) {
    // A GET carries the action in the query string; any other method carries it in the body's
    // "islem" field, read with 50 as its limit.
    if (b.istek.method == "GET") {
        const auto islem = b.sorguMetni("islem");
        if (!islem) Girdi::gecersiz("islem");
        return *islem;
    }
    return Girdi(b.govde).metin("islem", 50);
}

void bilinmeyenIslem() {
    throw Red("Bilinmeyen islem");
}

Json sayiDegeri(double d) {
    // Whole values below 1e15 are written as JSON integers: 3.0 becomes 3, while 2.5 stays a
    // double.
    if (std::floor(d) == d && std::fabs(d) < 1e15) return Json(static_cast<int64_t>(d));
    return Json(d);
}

std::string kirp(std::string_view metin) {
    const auto bas = metin.find_first_not_of(" \t");
    // Only spaces and tabs are trimmed; an all-blank text gives an empty string.
    if (bas == std::string_view::npos) return {};
    const auto son = metin.find_last_not_of(" \t");
    return std::string(metin.substr(bas, son - bas + 1));
}

std::optional<double> hucreSayisi(std::string_view metin) {
    std::string s = kirp(metin);
    // Accepts only digits with at most one '.' or ',' as a separator, with no sign or exponent. "
    // 12,5 " becomes "12.5", which gives 12.5. "1.2.3", "-5", ".5" and "5." are all refused.
    if (s.empty() || s.size() > 20) return std::nullopt;
    bool ayracVar = false;
    size_t rakamlar = 0;
    for (char& c : s) {
        if (c >= '0' && c <= '9') {
            ++rakamlar;
        } else if ((c == '.' || c == ',') && !ayracVar) {
            ayracVar = true;
            c = '.';
        } else {
            return std::nullopt;
        }
    }
    if (rakamlar == 0 || s.front() == '.' || s.back() == '.') return std::nullopt;
    // from_chars, not strtod: inside the till the process locale may use a decimal comma.
    double deger = 0;
    std::from_chars(s.data(), s.data() + s.size(), deger);
    return deger;
}

std::optional<std::string> hucreMetni(const Json& hucre, size_t enUzun) {
    if (!hucre.is_string()) return std::nullopt;
    const auto& s = hucre.get_ref<const std::string&>();
    // The length limit counts bytes before trimming. Any control character, tab included, refuses
    // the cell.
    if (s.size() > enUzun) return std::nullopt;
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) return std::nullopt;
    }
    return kirp(s);
}

TopluAktarim::TopluAktarim(Baglam& b)
    : m_b(b),
      m_parti(std::max(b.secenekler.aktarimPartisiMs, 0)),
      m_partiBasi(std::chrono::steady_clock::now()) {}

void TopluAktarim::eklendi() {
    ++m_eklenen;
}

void TopluAktarim::atlandi(int64_t sira, std::string neden) {
    ++m_atlanan;
    m_atlananlar.push_back({{"sira", sira}, {"neden", std::move(neden)}});
}

void TopluAktarim::satirBitti() {
    // With no araVer hook the import never yields.
    if (!m_b.araVer) return;
    const auto simdi = std::chrono::steady_clock::now();
    if (simdi - m_partiBasi < m_parti) return;
    // A false answer from araVer stops the import with 503, keeping the counts so far and how many
    // rows were processed.
    if (!m_b.araVer()) {
        Json ek = sayim();
        ek["islenen"] = m_eklenen + m_atlanan;
        throw Red("Servis kapaniyor", 503, std::move(ek));
    }
    // The next batch is timed from after the pause, so time spent waiting for other writers does
    // not shorten it.
    m_partiBasi = std::chrono::steady_clock::now();
}

Json TopluAktarim::sayim() const {
    Json j = Json::object();
    j["eklenen"] = m_eklenen;
    j["atlanan"] = m_atlanan;
    j["atlananlar"] = m_atlananlar;
    return j;
}

Json TopluAktarim::cevap() const {
    Json j = tamam();
    const Json s = sayim();
    // The counts are merged into the usual success answer from tamam.
    for (const auto& [ad, deger] : s.items()) j[ad] = deger;
    return j;
}

}  // namespace demo::yonetim
