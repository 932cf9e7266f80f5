/*
 * Builds the management hub: a top bar whose back button pops the navigator, then a scrollable
 * grid of tiles. Each tile comes from one entry of yonetim::gorunenler and, when clicked, pushes a
 * new screen made by sayfaYap. Tile positions are computed by hand in _yerlestir from
 * yonetim::izgara, and eventFilter recomputes them whenever the scroll area's viewport is resized.
 * With no visible tile, the scroll area is hidden and a "no permission" text takes its place.
 */
#include "management/yonetim_ekran.h"

#include "kit/gezgin.h"
#include "kit/ikon.h"
#include "kit/tema.h"
#include "kit/ust_bar.h"
#include "management/magaza_yonetim.h"
#include "management/masa_yonetim.h"
#include "management/menu_ayar_ekran.h"
#include "management/menu_yonetim.h"
#include "management/personel_yonetim.h"
#include "management/rapor_ekran.h"
#include "management/sadakat_yonetim.h"
#include "management/stok_yonetim.h"
#include "management/yonetim_kutulari.h"
#include "management/z_rapor_ekran.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The one place where a tile meets its screen: each case returns a new instance of its
// screen. A tile whose screen doesn't exist yet gives nothing and does nothing.
QWidget* sayfaYap(yonetim::Sayfa sayfa) {
    // Every Sayfa value has a case; the trailing nullptr is reached only for a value outside the
    // enum, and the click handler then pushes nothing.
    switch (sayfa) {
        case yonetim::Sayfa::MenuYonetim:
            return new MenuYonetim;
        case yonetim::Sayfa::PersonelYonetim:
            return new PersonelYonetim;
        case yonetim::Sayfa::MasaYonetim:
            return new MasaYonetim;
        case yonetim::Sayfa::RaporEkran:
            return new RaporEkran;
        case yonetim::Sayfa::SadakatYonetim:
            return new SadakatYonetim;
        case yonetim::Sayfa::ZRaporEkran:
            return new ZRaporEkran;
        case yonetim::Sayfa::StokYonetim:
            return new StokYonetim;
        case yonetim::Sayfa::MenuAyarEkran:
            return new MenuAyarEkran;
        case yonetim::Sayfa::MagazaYonetim:
            return new MagazaYonetim;
    }
    return nullptr;
}

// A hub tile: a white rounded card with a light shadow, the icon in the tile's colour
// and the bold title below it, both centred.
class YonetimKutusu : public QAbstractButton {
public:
    // The icon pixmap is rendered once, here, in the tile's colour, rather than on every paint.
    YonetimKutusu(const yonetim::Kutu& kutu, QWidget* ebeveyn) : QAbstractButton(ebeveyn) {
        setText(QString::fromLatin1(kutu.ad));
        setCursor(Qt::PointingHandCursor);
        m_ikon = ikon::resim(kutu.ikon, tema::renk(kutu.renk), yonetim::ikonBoyutu);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal r = yonetim::kutuYaricapi;
        // The face is inset 2 px at the sides, 1 px at the top and 5 px at the bottom, leaving
        // room below it for the shadow golgeBoya paints.
        const QRectF yuz = QRectF(rect()).adjusted(2, 1, -2, -5);
        tema::golgeBoya(p, yuz, r, 4, 0.9, 10);
        QPainterPath yol;
        yol.addRoundedRect(yuz, r, r);
        // A pressed tile is filled light grey instead of white, the only visual sign of the press.
        p.fillPath(yol, isDown() ? QColor(0xF1, 0xF5, 0xF9) : QColor(Qt::white));

        QFont f = font();
        f.setPixelSize(yonetim::baslikPunto);
        f.setBold(true);
        const QFontMetrics fm(f);
        // Icon, gap and one text line are centred together as one block. For example, with a 20 px
        // line height the block is 48 + 12 + 20 = 80 px, and in a 140 px face it starts 30 px
        // below the top.
        const int blok = yonetim::ikonBoyutu + yonetim::ikonBaslikArasi + fm.height();
        const int y = static_cast<int>(yuz.top() + (yuz.height() - blok) / 2);
        p.drawPixmap(QPoint(static_cast<int>(yuz.center().x()) - yonetim::ikonBoyutu / 2, y), m_ikon);
        p.setFont(f);
        p.setPen(tema::renk(yonetim::kutuBaslikRengi));
        // The title row is inset 8 px on each side; a title wider than that is cut with an
        // ellipsis rather than wrapped.
        const QRect satir(static_cast<int>(yuz.left()) + 8, y + yonetim::ikonBoyutu + yonetim::ikonBaslikArasi,
                          static_cast<int>(yuz.width()) - 16, fm.height());
        p.drawText(satir, Qt::AlignCenter, fm.elidedText(text(), Qt::ElideRight, satir.width()));
    }

private:
    QPixmap m_ikon;
};

}  // namespace

YonetimEkran::YonetimEkran(QWidget* ebeveyn) : QWidget(ebeveyn) {
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);
    auto* ustBar = new UstBar(QString::fromLatin1(yonetim::baslikMetni), this, yonetim::baslikRengi, nullptr, true);
    connect(ustBar, &UstBar::geri, this, [] { Gezgin::ornek()->pop(); });
    dis->addWidget(ustBar);

    // The grid is sized here from the viewport's width.
    const tema::IzgaraAlani izgaraAlani = tema::izgaraAlani(this, this);
    m_kaydirma = izgaraAlani.alan;
    m_izgara = izgaraAlani.izgara;
    dis->addWidget(m_kaydirma, 1);

    _ciz();
}

void YonetimEkran::_ciz() {
    const std::vector<yonetim::Kutu> kutular = yonetim::gorunenler();
    // On this path _yerlestir never runs and m_kutular stays empty, so later resizes lay out
    // nothing.
    if (kutular.empty()) {
        m_kaydirma->hide();
        layout()->addWidget(tema::bosMetin(QString::fromLatin1(yonetim::yetkiYokMetni), this, yonetim::yetkiYokPunto));
        return;
    }
    for (const yonetim::Kutu& k : kutular) {
        auto* kutu = new YonetimKutusu(k, m_izgara);
        // Only the Sayfa value is captured, so every click builds a fresh screen instance rather
        // than reusing one.
        connect(kutu, &QAbstractButton::clicked, this, [sayfa = k.sayfa] {
            if (QWidget* ekran = sayfaYap(sayfa)) Gezgin::ornek()->push(ekran);
        });
        m_kutular.push_back(kutu);
    }
    _yerlestir();
}

bool YonetimEkran::eventFilter(QObject* nesne, QEvent* olay) {
    // Only resize events of the viewport trigger a relayout; every event still goes on to
    // QWidget's handling.
    if (nesne == m_kaydirma->viewport() && olay->type() == QEvent::Resize) _yerlestir();
    return QWidget::eventFilter(nesne, olay);
}

void YonetimEkran::_yerlestir() {
    const int adet = static_cast<int>(m_kutular.size());
    // maximumViewportSize is the viewport without scroll bars, which is what the fit test below
    // needs.
    const QSize alan = m_kaydirma->maximumViewportSize();
    int en = alan.width();
    // Leave room for the scroll bar only when the tiles don't fit without it.
    if (yonetim::izgara.yukseklik(en, adet) > alan.height()) en -= m_kaydirma->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < adet; ++i) m_kutular[i]->setGeometry(yonetim::izgara.yer(en, i));
    // The grid widget gets the full height of all its rows, so the scroll area can scroll over
    // whatever does not fit.
    m_izgara->resize(en, yonetim::izgara.yukseklik(en, adet));
}
