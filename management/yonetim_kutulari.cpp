#include "management/yonetim_kutulari.h"

#include "service/api.h"
#include "service/yetki.h"

#include <algorithm>
#include <cmath>

namespace yonetim {

std::vector<Kutu> suz(const std::function<bool(const QString&)>& yetkiVar) {
    std::vector<Kutu> sonuc;
    for (const Kutu& k : kutular)
        if (yetkiVar(QString::fromLatin1(k.anahtar))) sonuc.push_back(k);
    return sonuc;
}

std::vector<Kutu> gorunenler(const Json* kullanici) {
    return suz([kullanici](const QString& anahtar) { return yetki::var(kullanici, anahtar); });
}

std::vector<Kutu> gorunenler() {
    return suz([](const QString& anahtar) { return Api::yetki(anahtar); });
}

namespace {
struct Izgara {
    int x0;
    QSize kutu;
};
Izgara izgara(int alanGenisligi) {
    const int genislik = std::max(sutun, std::min(alanGenisligi - 2 * kenar, azamiGenislik));
    const int en = std::max(1, (genislik - (sutun - 1) * aralik) / sutun);
    const int boy = std::max(1, static_cast<int>(std::lround(en / enBoyOrani)));
    const int kullanilan = sutun * en + (sutun - 1) * aralik;
    return {std::max(0, (alanGenisligi - kullanilan) / 2), QSize(en, boy)};
}
}  // namespace

QRect kutuYeri(int alanGenisligi, int sira) {
    const Izgara i = izgara(alanGenisligi);
    const int satir = sira / sutun;
    const int kolon = sira % sutun;
    return {QPoint(i.x0 + kolon * (i.kutu.width() + aralik), kenar + satir * (i.kutu.height() + aralik)), i.kutu};
}

int izgaraYuksekligi(int alanGenisligi, int adet) {
    if (adet <= 0) return 0;
    const int satirlar = (adet + sutun - 1) / sutun;
    return 2 * kenar + satirlar * izgara(alanGenisligi).kutu.height() + (satirlar - 1) * aralik;
}

}  // namespace yonetim
