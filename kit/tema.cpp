/*
 * Puts the shared look into effect. uygula installs a Fusion-based proxy style, the application
 * palette and the font once, and the helpers then style single widgets as the screens build them.
 * Buttons, cards and the total footer get small style sheets of their own, with colours turned
 * into text by css. Labels get a font and a palette instead, which costs no style-sheet matching.
 * Text fields and tooltips are styled by the proxy style as each is polished, and onbellekliZemin
 * keeps painted tile grounds in the global QPixmapCache.
 */
#include "kit/tema.h"

#include "kit/kisaltma.h"
#include "kit/renk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QScrollArea>
#include <QShortcut>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace tema {

// Width 8, base 16 and '0' fill always give eight lowercase hex digits, so a zero alpha byte is
// kept: 0x00FFFFFF becomes "#00ffffff", not "#ffffff".
QString css(quint32 argb) {
    return QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0'));
}

namespace {
// Fusion, with the look of text fields and tooltips given to each of them as it is polished.
// A style sheet on the application would do the same, but then every widget the till makes
// (thousands of rows and chips in a long list) pays for matching its rules.
class TemaStili : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the Fusion style it wraps.
    TemaStili() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    // Base polish first, then the per-type rules; qobject_cast also matches subclasses of
    // QLineEdit, while the tooltip label is a private Qt class and can only be matched by its
    // class name with inherits.
    void polish(QWidget* w) override {
        QProxyStyle::polish(w);
        // Qt gives a tooltip a sheet of its own each time it shows one; the rules go before it again.
        if (qobject_cast<QLineEdit*>(w)) {
            // 8226 is the bullet code point shown in password mode; on focus the border grows to
            // 2px in the primary colour.
            _onune(w, QStringLiteral("QLineEdit { border: 1px solid #BDBDBD; border-radius: 6px; padding: 8px;"
                                     " background: white; lineedit-password-character: 8226; }"
                                     "QLineEdit:focus { border: 2px solid %1; }")
                          .arg(css(renk::birincil)));
        } else if (w->inherits("QTipLabel")) {
            _onune(w, QStringLiteral("QToolTip { color: white; background: #616161; border: none; padding: 4px; }"));
        }
    }
    using QProxyStyle::polish;

private:
    // The rules go before the widget's own sheet, so that one still wins where it says more.
    // Setting the sheet polishes the widget again: then the rules are already there.
    static void _onune(QWidget* w, const QString& kurallar) {
        // The startsWith check ends the loop: setStyleSheet polishes again, polish comes back here
        // with the rules already in front, and nothing more is set.
        if (!w->styleSheet().startsWith(kurallar)) w->setStyleSheet(kurallar + w->styleSheet());
    }
};
}  // namespace

void uygula(QApplication& uygulama) {
    uygulama.setStyle(new TemaStili);
    // Text and WindowText share one dark grey; Base and Button are white so fields and buttons
    // stand out on the page colour.
    QPalette p = uygulama.palette();
    p.setColor(QPalette::Window, renk(renk::sayfa));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Highlight, renk(renk::birincil));
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::WindowText, QColor(0x21, 0x21, 0x21));
    p.setColor(QPalette::Text, QColor(0x21, 0x21, 0x21));
    uygulama.setPalette(p);
    QFont f = uygulama.font();
    // A pixel size, so the text is 14 pixels whatever point size the platform font had.
    f.setPixelSize(14);
    uygulama.setFont(f);
}

// The sheet replaces any the button had. Disabled is grey whatever colours are given, and pressed
// grows the top padding by 2px so the label moves down. `yukseklik` is only a minimum, so a layout
// may still make the button taller.
void doluDugme(QAbstractButton* dugme, quint32 arka, quint32 yazi, int yukseklik) {
    dugme->setMinimumHeight(yukseklik);
    dugme->setCursor(Qt::PointingHandCursor);
    dugme->setStyleSheet(QStringLiteral("QAbstractButton { background: %1; color: %2; border: none; border-radius: 8px;"
                                        " padding: 0 16px; font-weight: 600; }"
                                        "QAbstractButton:disabled { background: #E0E0E0; color: #9E9E9E; }"
                                        "QAbstractButton:pressed { padding-top: 2px; }")
                             .arg(css(arka), css(yazi)));
}

void cerceveliDugme(QAbstractButton* dugme, quint32 renk, int yukseklik) {
    dugme->setMinimumHeight(yukseklik);
    dugme->setCursor(Qt::PointingHandCursor);
    // %1 appears twice and arg fills both, so the text and the border always share one colour.
    dugme->setStyleSheet(QStringLiteral("QAbstractButton { background: transparent; color: %1; border: 1px solid %1;"
                                        " border-radius: 8px; padding: 0 12px; font-weight: 600; }"
                                        "QAbstractButton:disabled { color: #9E9E9E; border-color: #E0E0E0; }")
                             .arg(css(renk)));
}

void metinDugme(QAbstractButton* dugme, quint32 renk) {
    dugme->setMinimumHeight(36);
    dugme->setCursor(Qt::PointingHandCursor);
    dugme->setStyleSheet(QStringLiteral("QAbstractButton { background: transparent; color: %1; border: none;"
                                        " padding: 0 12px; font-weight: 600; }"
                                        "QAbstractButton:disabled { color: #9E9E9E; }")
                             .arg(css(renk)));
}

void ipucu(QWidget* w, const QString& metin) {
    w->setToolTip(metin);
    w->setAccessibleName(metin);
}

void kisayol(QAbstractButton* dugme, int tus, const QString& ipucu) {
    // Its own shortcut object rather than the button's, which repeats while the key is held.
    auto* k = new QShortcut(QKeySequence(tus), dugme);
    k->setAutoRepeat(false);
    // The connection's context is the button, so it ends when the button is deleted; animateClick
    // shows the press and emits clicked as a tap would.
    QObject::connect(k, &QShortcut::activated, dugme, [dugme] { dugme->animateClick(); });
    // Only the tooltip is set here, not the accessible name that ipucu also gives.
    dugme->setToolTip(ipucu);
}

void yazi(QLabel* etiket, int boyut, bool kalin, quint32 renk) {
    QFont f = etiket->font();
    f.setPixelSize(boyut);
    f.setBold(kalin);
    etiket->setFont(f);
    QPalette p = etiket->palette();
    // tema::renk is qualified because the parameter `renk` hides the function of that name.
    p.setColor(QPalette::WindowText, tema::renk(renk));
    etiket->setPalette(p);
}

QLabel* etiket(const QString& metin, int boyut, bool kalin, quint32 renk, QWidget* ebeveyn) {
    auto* e = new QLabel(kisalt::sayfa(metin), ebeveyn);
    yazi(e, boyut, kalin, renk);
    return e;
}

void tekSatir(QLabel* etiket) {
    QSizePolicy p = etiket->sizePolicy();
    // Ignored makes the layout disregard the label's width hint, and the zero minimum width
    // removes the floor its text would set. The vertical policy is left as it was.
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    etiket->setSizePolicy(p);
    etiket->setMinimumWidth(0);
}

QScrollArea* kaydirmaAlani(QWidget* ebeveyn, bool icerikGenisligi) {
    auto* alan = new QScrollArea(ebeveyn);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // True: the area resizes its widget to the viewport's width. False leaves the widget at the
    // size its owner gives it. With the horizontal bar always off, content wider than the viewport
    // is cut, not scrolled.
    alan->setWidgetResizable(icerikGenisligi);
    return alan;
}

KaydirmaliSutun kaydirmaliSutun(QWidget* ebeveyn, int kenar, int aralik) {
    QScrollArea* alan = kaydirmaAlani(ebeveyn);
    auto* liste = new QWidget;
    auto* satirlar = new QVBoxLayout(liste);
    satirlar->setContentsMargins(kenar, kenar, kenar, kenar);
    satirlar->setSpacing(aralik);
    // The list is made without a parent; setWidget reparents it into the area, which then owns it.
    alan->setWidget(liste);
    return {alan, satirlar};
}

IzgaraAlani izgaraAlani(QWidget* ebeveyn, QObject* izleyici) {
    // Not resizable by the area: the owner sets the grid's size.
    QScrollArea* alan = kaydirmaAlani(ebeveyn, false);
    alan->viewport()->setAutoFillBackground(false);
    auto* izgara = new QWidget;
    alan->setWidget(izgara);
    izgara->setAutoFillBackground(false);  // setWidget turns it on
    // The filter goes on the viewport, not the area, because the viewport's width is what the grid
    // is sized from.
    alan->viewport()->installEventFilter(izleyici);
    return {alan, izgara};
}

ToplamAlti toplamAlti(QWidget* ebeveyn, const QString& etiket, int tutarBoyutu) {
    auto* alt = new QFrame(ebeveyn);
    // The object name scopes the sheet's rule to the frame alone, so its child labels get no
    // border; WA_StyledBackground lets a plain frame paint the sheet's background.
    alt->setObjectName(QStringLiteral("toplamAlti"));
    alt->setAttribute(Qt::WA_StyledBackground);
    alt->setStyleSheet(
        QStringLiteral("#toplamAlti { border-top: 1px solid %1; background: white; }").arg(css(renk::ayirac)));
    auto* satirlar = new QVBoxLayout(alt);
    satirlar->setContentsMargins(16, 12, 16, 16);
    auto* toplam = new QHBoxLayout;
    QLabel* ad = tema::etiket(etiket, 15, false, renk::koyuGri, alt);
    toplam->addWidget(ad);
    toplam->addStretch(1);
    // The amount label starts empty for the caller to fill; rows the caller adds to `satirlar` go
    // below the total.
    QLabel* tutar = tema::etiket({}, tutarBoyutu, true, renk::birincil, alt);
    toplam->addWidget(tutar);
    satirlar->addLayout(toplam);
    return {alt, satirlar, tutar, ad};
}

QLabel* bosMetin(const QString& metin, QWidget* ebeveyn, int boyut) {
    QLabel* e = etiket(metin, boyut, false, renk::gri, ebeveyn);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

void golgeBoya(QPainter& p, const QRectF& kutu, qreal yaricap, int katman, qreal kayma, int alfa) {
    // Fills katman rounded rectangles, farthest first, each shifted down by i*kayma in the same
    // faint black, so the overlaps darken nearest the box. Defaults: shifts 1.8, 1.2 and 0.6 px at
    // alpha 14, and where all three overlap the shadow reaches about 40 of 255. The box itself is
    // not painted: the caller draws it on top.
    for (int i = katman; i >= 1; --i) {
        QPainterPath golge;
        golge.addRoundedRect(kutu.translated(0, i * kayma), yaricap, yaricap);
        p.fillPath(golge, QColor(0, 0, 0, alfa));
    }
}

QPixmap onbellekliZemin(const QString& anahtar, QSize boyut, qreal oran, const std::function<void(QPainter&)>& ciz) {
    // Size and ratio go into the key, so one anahtar at another size or screen ratio is a separate
    // entry: "kart" at 120x80 on ratio 2 becomes "kart/120x80@2".
    const QString tam = anahtar + QStringLiteral("/%1x%2@%3").arg(boyut.width()).arg(boyut.height()).arg(oran);
    QPixmap resim;
    // On a hit `ciz` is not called. The cache may drop entries when full, so `ciz` must be able to
    // draw the same picture again at any time. QPixmapCache is for the GUI thread only.
    if (QPixmapCache::find(tam, &resim)) return resim;
    // A 120x80 box at ratio 2 gets a 240x160 pixmap; with the ratio set, `ciz` paints in the
    // logical units of `boyut`.
    resim = QPixmap((QSizeF(boyut) * oran).toSize());
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    ciz(p);
    // The painter ends before the pixmap is stored, so the cached copy holds the finished drawing.
    p.end();
    QPixmapCache::insert(tam, resim);
    return resim;
}

void kart(QWidget* w, int yaricap, quint32 arka) {
    w->setAttribute(Qt::WA_StyledBackground);
    // An object name the widget already has is kept and used as the selector; only an unnamed
    // widget becomes "kart". The sheet replaces the widget's own.
    w->setObjectName(w->objectName().isEmpty() ? QStringLiteral("kart") : w->objectName());
    w->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border-radius: %3px; }").arg(w->objectName(), css(arka)).arg(yaricap));
}

}  // namespace tema
