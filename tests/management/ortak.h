// Small helpers several management tests share.
#pragma once

#include "management/yonetim_kutulari.h"
#include "service/json.h"
#include "tests/support/resim.h"
#include "tests/support/sahte_servis.h"

#include <QColor>
#include <QStringList>

#include <optional>
#include <string>

namespace yonetim_testi {

// A 32x32 PNG of one colour, as the service would send a picture.
inline QByteArray png(QColor renk) {
    return test::png(renk, QSize(32, 32));
}

inline SahteServis::Cevap resimCevabi(QColor renk) {
    SahteServis::Cevap c;
    c.icerikTipi = "image/png";
    c.govde = png(renk);
    return c;
}

// A list of texts as one line, so a failed comparison shows every element.
inline std::string liste(const QStringList& l) {
    return l.join(" / ").toStdString();
}

// A request body as text, "-" when the rule sends nothing.
inline std::string govde(const std::optional<Json>& j) {
    return j ? j->dump() : std::string("-");
}

// The hub tiles' titles, in order.
inline QStringList basliklar(const std::vector<yonetim::Kutu>& kutular) {
    QStringList sonuc;
    for (const yonetim::Kutu& k : kutular) sonuc << QString::fromLatin1(k.ad);
    return sonuc;
}

}  // namespace yonetim_testi
