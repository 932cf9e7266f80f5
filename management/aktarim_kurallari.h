#pragma once

// A bulk import sent in parts: a file's rows split into requests the service takes (by row count
// and by the size of the serialized body), the parts' answers summed into one answer for the
// whole file, and the texts that tell how far it got.
#include "management/csv.h"
#include "service/json.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace aktarim {

// What one request may carry. The service takes at most 5,000 rows and a body of 256 KiB; a part
// stays well under the size, so a longer envelope or a different escaping never tips it over.
struct Sinir {
    std::size_t enCokSatir = 5000;
    std::size_t enCokBayt = 192 * 1024;
};

// Rows [bas, bit) of the file's rows (by their place among the rows read, from 0): those sent, in
// order, and those too long for any request, skipped here and never sent.
struct Parca {
    std::size_t bas = 0;
    std::size_t bit = 0;
    std::vector<std::size_t> gonderilen;
    std::vector<std::size_t> cokUzun;
    std::size_t bayt = 0;  // the part's request body, serialized
    bool operator==(const Parca&) const = default;
};

// Why a row that alone makes a body too big is skipped.
inline const QString cokUzunNedeni = QStringLiteral("satir cok uzun");

// Splits the rows, in file order, into parts within `sinir`. `zarf` is the request body with an
// empty list under "satirlar": its own keys count toward every part's size. Each part's size is
// that of the body as it is written (compact JSON). The parts cover every row once, in order.
std::vector<Parca> bol(const std::vector<csv::Satir>& satirlar, const Json& zarf, Sinir sinir = {});
// The rows a part sends, as the service takes them.
Json satirlar(const std::vector<csv::Satir>& satirlar, const Parca& parca);

// The parts' answers, in order, summed as one answer for the whole file.
class Toplam {
public:
    // A part's answer. When `ok` is true every row of the part is done; otherwise the rows its
    // `eklenen` and `atlanan` cover (the first ones sent: the service goes in order), none when it
    // has no counts. The part's `sira` become places among the file's rows.
    void ekle(const Parca& parca, const Json& cevap);
    // Rows done, from the first: [0, islenen) of the file's rows.
    std::size_t islenen() const { return m_islenen; }
    qint64 eklenen() const { return m_eklenen; }
    qint64 atlanan() const { return m_atlanan; }
    // {"ok":true,"eklenen","atlanan","atlananlar":[{"sira","neden"}]}, `sira` from 1 among the
    // file's rows, as csv::sonucMetni reads it.
    Json cevap() const;

private:
    std::size_t m_islenen = 0;
    qint64 m_eklenen = 0;
    qint64 m_atlanan = 0;
    Json m_atlananlar = Json::array();
};

// The file's data lines: the rows read and the lines left out for too few fields.
std::size_t satirSayisi(const csv::Okuma& okuma);
// Of those, the ones before the first row not yet done (`islenen` rows done).
std::size_t islenenSatir(const csv::Okuma& okuma, std::size_t islenen);
// "X / Y satir islendi".
QString ilerlemeMetni(std::size_t islenen, std::size_t toplam);

// The import's own wording of `eklenen` and `atlanan` ("3 urun eklendi, 1 atlandi").
using Ozet = std::function<QString(const Json& cevap)>;
// Every part taken: the summary for the whole file, then the skipped lines by file line.
QString sonucMetni(const Toplam& toplam, const csv::Okuma& okuma, const Ozet& ozet);
// A part failed and the rest were not sent: the reason, then how far the import got (lines done,
// added and skipped so far, the skipped ones by file line). The reason alone when nothing was done.
QString yarimMetni(const QString& neden, const Toplam& toplam, const csv::Okuma& okuma, const Ozet& ozet);

}  // namespace aktarim
