/*
 * Works out the cell size from the area width, then cell positions and the total height from that
 * size.
 */
#include "kit/izgara.h"

#include <algorithm>
#include <cmath>

QSize Izgara::hucre(int alanGenisligi) const {
    int genislik = alanGenisligi - 2 * kenar;
    if (azamiGenislik > 0) genislik = std::min(genislik, azamiGenislik);
    // For example, width 1000, kenar 10, sutun 4 and aralik 20 give (980 - 60) / 4 = 230. Rounding
    // down leaves a remainder, which ortala centres.
    const int en = std::max(1, (genislik - (sutun - 1) * aralik) / sutun);
    const int boy = std::max(1, static_cast<int>(std::lround(en / enBoyOrani)));
    return {en, boy};
}

QRect Izgara::yer(int alanGenisligi, int sira) const {
    const QSize boyut = hucre(alanGenisligi);
    const int kullanilan = sutun * boyut.width() + (sutun - 1) * aralik;
    const int x0 = ortala ? std::max(0, (alanGenisligi - kullanilan) / 2) : kenar;
    const int satir = sira / sutun, kolon = sira % sutun;
    return {QPoint(x0 + kolon * (boyut.width() + aralik), kenar + satir * (boyut.height() + aralik)), boyut};
}

int Izgara::yukseklik(int alanGenisligi, int adet) const {
    if (adet <= 0) return 0;
    // Rounds up, so 5 cells in 4 columns need 2 rows.
    const int satirlar = (adet + sutun - 1) / sutun;
    return 2 * kenar + satirlar * hucre(alanGenisligi).height() + (satirlar - 1) * aralik;
}
