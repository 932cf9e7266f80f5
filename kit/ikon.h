#pragma once

// Material-style icons from the icon font shipped in the program's resources.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <utility>

namespace ikon {

// The glyph of an icon by its Material name ("print", "point_of_sale"); empty when unknown (and
// the name is remembered in eksikAdlar).
QString glif(const char* ad);
// The names asked for since the last eksikAdlariUnut that have no glyph.
QStringList eksikAdlar();
void eksikAdlariUnut();
// The names and code points the kit knows, in the table's order.
QList<std::pair<QString, char32_t>> tablo();
// The icon font at a pixel size.
QFont yazi(int piksel);
QPixmap resim(const char* ad, QColor renk, int piksel);
QIcon ikon(const char* ad, QColor renk, int piksel = 24);

}  // namespace ikon
