/*
 * Moves the static Ayar fields to and from the Depo::ayarlar() store, one key per field; both
 * functions finish without suspending.
 */
#include "service/ayar.h"

#include "service/depo.h"

QCoro::Task<> Ayar::yukle() {
    QSettings& d = Depo::ayarlar();
    const QVariant y = d.value(QStringLiteral("yazici"));
    // A missing key leaves no printer chosen.
    yazici = y.isValid() ? std::optional<QString>(y.toString()) : std::nullopt;
    bool tamam = false;
    const int g = d.value(QStringLiteral("genislik")).toInt(&tamam);
    // A missing or non-integer width falls back to 80.
    genislik = tamam ? g : 80;
    const QVariant m = d.value(QStringLiteral("otoMutfak"));
    // A missing key for either automatic print means on; missing drawer and Turkish keys mean off.
    otoMutfak = m.isValid() ? m.toBool() : true;
    const QVariant u = d.value(QStringLiteral("otoMusteri"));
    otoMusteri = u.isValid() ? u.toBool() : true;
    paraCekmecesi = d.value(QStringLiteral("paraCekmecesi"), false).toBool();
    turkceKarakter = d.value(QStringLiteral("turkceKarakter"), false).toBool();
    co_return;
}

QCoro::Task<> Ayar::kaydet() {
    QSettings& d = Depo::ayarlar();
    // An absent printer writes nothing: an older stored name stays.
    if (yazici) d.setValue(QStringLiteral("yazici"), *yazici);
    d.setValue(QStringLiteral("genislik"), genislik);
    d.setValue(QStringLiteral("otoMutfak"), otoMutfak);
    d.setValue(QStringLiteral("otoMusteri"), otoMusteri);
    d.setValue(QStringLiteral("paraCekmecesi"), paraCekmecesi);
    d.setValue(QStringLiteral("turkceKarakter"), turkceKarakter);
    d.sync();
    co_return;
}
