// Pictures as the service sends them, for tests.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace test {

// A PNG of one colour.
inline QByteArray png(QColor renk, QSize boyut) {
    QImage resim(boyut, QImage::Format_RGB32);
    resim.fill(renk);
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return veri;
}

}  // namespace test
