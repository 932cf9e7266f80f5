#pragma once

// Material-style icons from the icon font shipped in the program's resources.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ikon {

// The glyph of an icon by its Material name ("print", "point_of_sale"); empty when unknown.
QString glif(const char* ad);
// The icon font at a pixel size.
QFont yazi(int piksel);
QPixmap resim(const char* ad, QColor renk, int piksel);
QIcon ikon(const char* ad, QColor renk, int piksel = 24);

}  // namespace ikon
