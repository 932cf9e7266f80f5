#include "kit/ikon.h"

#include "kit/gomulu_yazi.h"

#include <QHash>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QResource>

#include <algorithm>
#include <cstring>
#include <iterator>


namespace ikon {
namespace {

struct Kod {
    const char* ad;
    char32_t nokta;
};

// The icons the till uses (Material Icons code points), sorted by name.
constexpr Kod kodlar[] = {
    {"add", 0xe145},
    {"add_circle", 0xe147},
    {"add_location_alt", 0xef3a},
    {"add_photo_alternate", 0xe43e},
    {"admin_panel_settings", 0xef3d},
    {"arrow_back", 0xe5c4},
    {"bar_chart", 0xe26b},
    {"calendar_today", 0xe935},
    {"call_split", 0xe0b6},
    {"card_giftcard", 0xe8f6},
    {"category", 0xe574},
    {"check_circle", 0xe86c},
    {"checklist", 0xe6b1},
    {"chevron_left", 0xe5cb},
    {"chevron_right", 0xe5cc},
    {"close", 0xe5cd},
    {"cloud_off", 0xe2c1},
    {"create_new_folder", 0xe2cc},
    {"delete", 0xe872},
    {"download", 0xf090},
    {"edit", 0xe3c9},
    {"group", 0xe7ef},
    {"image", 0xe3f4},
    {"inventory_2", 0xe1a1},
    {"local_fire_department", 0xef55},
    {"lock", 0xe897},
    {"logout", 0xe9ba},
    {"notifications_active", 0xe7f7},
    {"palette", 0xe40a},
    {"payments", 0xef63},
    {"people", 0xe7fb},
    {"person", 0xe7fd},
    {"person_add", 0xe7fe},
    {"point_of_sale", 0xf17e},
    {"print", 0xe8ad},
    {"receipt", 0xe8b0},
    {"receipt_long", 0xef6e},
    {"refresh", 0xe5d5},
    {"remove_circle", 0xe15c},
    {"restaurant", 0xe56c},
    {"restaurant_menu", 0xe561},
    {"room_service", 0xeb49},
    {"settings", 0xe8b8},
    {"shield", 0xe9e0},
    {"shopping_bag", 0xf1cc},
    {"storefront", 0xea12},
    {"swap_horiz", 0xe8d4},
    {"swap_vert", 0xe8d5},
    {"table_restaurant", 0xeac6},
    {"toggle_off", 0xe9f5},
    {"toggle_on", 0xe9f6},
    {"upload", 0xf09b},
    {"upload_file", 0xe9fc},
    {"visibility", 0xe8f4},
    {"visibility_off", 0xe8f5},
};

// Names asked for that the table lacks: such an icon draws nothing, a blank spot that still takes
// taps. Kept for the tests, which fail on any.
QStringList& eksikler() {
    static QStringList adlar;
    return adlar;
}

// The shipped font read straight from the program's resources. Icons are drawn with it rather than
// through a font family, which the system may answer with another file of the same name (a
// compressed web font that costs more to open than the whole login screen).
QRawFont gomuluFont() {
    static const QRawFont font = [] {
        gomuluKaynaklariKaydet();
        QResource kaynak(QStringLiteral(":/kasa/MaterialIcons-Regular.ttf"));
        return QRawFont(kaynak.uncompressedData(), 24);
    }();
    return font;
}

QString aile() {
    static const QString ad = [] {
        gomuluKaynaklariKaydet();
        const int no = QFontDatabase::addApplicationFont(QStringLiteral(":/kasa/MaterialIcons-Regular.ttf"));
        const QStringList aileler = QFontDatabase::applicationFontFamilies(no);
        return aileler.isEmpty() ? QStringLiteral("Material Icons") : aileler.first();
    }();
    return ad;
}

}  // namespace

QString glif(const char* ad) {
    auto it = std::lower_bound(std::begin(kodlar), std::end(kodlar), ad,
                               [](const Kod& k, const char* a) { return std::strcmp(k.ad, a) < 0; });
    if (it == std::end(kodlar) || std::strcmp(it->ad, ad) != 0) {
        const QString adi = QString::fromLatin1(ad);
        if (!eksikler().contains(adi)) {
            eksikler() << adi;
            qWarning("ikon: no glyph named %s", ad);
        }
        return {};
    }
    return QString::fromUcs4(&it->nokta, 1);
}

QStringList eksikAdlar() {
    return eksikler();
}

void eksikAdlariUnut() {
    eksikler().clear();
}

QList<std::pair<QString, char32_t>> tablo() {
    QList<std::pair<QString, char32_t>> sonuc;
    for (const Kod& k : kodlar) sonuc.append({QString::fromLatin1(k.ad), k.nokta});
    return sonuc;
}

QFont yazi(int piksel) {
    QFont f(aile());
    f.setPixelSize(piksel);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QPixmap resim(const char* ad, QColor renk, int piksel) {
    const qreal oran = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap p(QSize(piksel, piksel) * oran);
    p.setDevicePixelRatio(oran);
    p.fill(Qt::transparent);
    const QString metin = glif(ad);
    if (metin.isEmpty()) return p;
    QRawFont font = gomuluFont();
    font.setPixelSize(piksel);
    quint32 glifNo = 0;
    int adet = 1;
    if (!font.isValid() || !font.glyphIndexesForChars(metin.constData(), metin.size(), &glifNo, &adet) || adet != 1)
        return p;
    // Centred as a line of text would be: the advance across, ascent and descent down.
    const qreal en = font.advancesForGlyphIndexes(QList<quint32>{glifNo}).value(0).x();
    QGlyphRun satir;
    satir.setRawFont(font);
    satir.setGlyphIndexes({glifNo});
    satir.setPositions({QPointF((piksel - en) / 2, (piksel - font.ascent() - font.descent()) / 2 + font.ascent())});
    QPainter boya(&p);
    boya.setRenderHint(QPainter::TextAntialiasing);
    boya.setPen(renk);
    boya.drawGlyphRun(QPointF(0, 0), satir);
    return p;
}

QIcon ikon(const char* ad, QColor renk, int piksel) {
    // Drawn once per name, colour and size: a list of a thousand rows asks for the same few.
    static QHash<QString, QIcon> onbellek;
    const QString anahtar = QString::fromLatin1(ad) + QLatin1Char('/') + QString::number(renk.rgba(), 16) +
                            QLatin1Char('/') + QString::number(piksel);
    if (auto it = onbellek.constFind(anahtar); it != onbellek.constEnd()) return *it;
    QIcon i;
    i.addPixmap(resim(ad, renk, piksel), QIcon::Normal);
    i.addPixmap(resim(ad, QColor(0xBD, 0xBD, 0xBD), piksel), QIcon::Disabled);
    onbellek.insert(anahtar, i);
    return i;
}

}  // namespace ikon
