/*
 * Maps a stored loyalty settings record to the screen's field texts and back. On load the screen
 * uses alanlar; on save it first asks okunamayan and, only when that finds nothing, builds the
 * record with kayit.
 */
#include "management/sadakat_kurallari.h"

#include "service/bicim.h"

using namespace Qt::StringLiterals;

namespace sadakat {

namespace {
QString metinVeya(const Json& ayar, std::string_view anahtar, const QString& varsayilan) {
    // Only a value that json::yok reports absent takes the default text; any present value is
    // shown as formatted from the record.
    return json::yok(ayar, anahtar) ? varsayilan : json::metinBicimi(ayar, anahtar);
}
}  // namespace

Alanlar alanlar(const Json& ayar) {
    Alanlar a;
    a.puanAktif = json::birMi(ayar, "puan_aktif");
    a.puanOran = metinVeya(ayar, "puan_oran", u"1"_s);
    a.puanDeger = metinVeya(ayar, "puan_deger", u"1"_s);
    a.damgaAktif = json::birMi(ayar, "damga_aktif");
    a.damgaHedef = metinVeya(ayar, "damga_hedef", u"10"_s);
    a.damgaOdul = metinVeya(ayar, "damga_odul", u"1 Ucretsiz Icecek"_s);
    return a;
}

Json kayit(const Alanlar& a) {
    Json k = Json::object();
    k["puan_aktif"] = a.puanAktif ? 1 : 0;
    // value_or covers an empty or unreadable text. Because the screen runs okunamayan first, in
    // practice only an empty field saves as 1.
    k["puan_oran"] = bicim::sayiGirdisi(a.puanOran).value_or(1.0);
    k["puan_deger"] = bicim::sayiGirdisi(a.puanDeger).value_or(1.0);
    k["damga_aktif"] = a.damgaAktif ? 1 : 0;
    k["damga_hedef"] = bicim::tamSayiGirdisi(a.damgaHedef).value_or(10);
    k["damga_odul"] = a.damgaOdul.trimmed().toStdString();
    return k;
}

std::optional<QString> okunamayan(const Alanlar& a) {
    const auto bos = [](const QString& m) { return m.trimmed().isEmpty(); };
    // An empty field passes this check, since kayit gives it its default instead.
    if (!bos(a.puanOran) && !bicim::sayiGirdisi(a.puanOran)) return bicim::okunamadi(u"Puan orani"_s);
    if (!bos(a.puanDeger) && !bicim::sayiGirdisi(a.puanDeger)) return bicim::okunamadi(u"Puan degeri"_s);
    if (!bos(a.damgaHedef) && !bicim::tamSayiGirdisi(a.damgaHedef))
        return u"Damga hedefi okunamadi: bir tam sayi girin (orn: 10)"_s;
    return std::nullopt;
}

}  // namespace sadakat
