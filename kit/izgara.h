#pragma once

// A grid of equal cells: a fixed number of columns, each cell a fixed width over
// height, gaps between cells and a margin around them. The kitchen cards and the
// hub's tiles are laid out by it.
#include <QRect>
#include <QSize>

struct Izgara {
    int sutun;
    double enBoyOrani;      // width over height
    int aralik;             // between cells, both ways
    int kenar;              // around the grid
    int azamiGenislik = 0;  // the grid keeps to this width, centred; 0: the whole area
    bool ortala = false;    // centre the columns in the area (what rounding down leaves over)

    // One cell in an area of this width (never below 1 x 1).
    QSize hucre(int alanGenisligi) const;
    // Where cell `sira` stands.
    QRect yer(int alanGenisligi, int sira) const;
    // The height `adet` cells need, margins included; 0 for none.
    int yukseklik(int alanGenisligi, int adet) const;
};
