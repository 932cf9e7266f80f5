#include "kit/servis_resmi.h"

#include "kit/ikon.h"
#include "kit/renk.h"
#include "kit/resim_adresi.h"
#include "kit/tema.h"
#include "service/api.h"
#include "service/arka_plan.h"
#include "service/http_istemci.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>


#include <exception>
#include <memory>

namespace {

// Pictures are kept no larger than this on their longest side, nor than the largest box that asked
// for them: a 5 MB photo decoded whole would hold tens of megabytes for a thumbnail.
constexpr int azamiKenar = 1024;
constexpr int enAzKenar = 64;
// A picture that says it has more pixels than this is not decoded at all: no restaurant's photo
// needs it, and decoding one would hold the processor for seconds and the memory for gigabytes.
constexpr qint64 azamiPiksel = 100'000'000;
constexpr int yaricap = 8;

}  // namespace

std::optional<QImage> ResimOnbellegi::coz(const QByteArray& govde, int kenar) {
    QBuffer tampon;
    tampon.setData(govde);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    const QSize boyut = okuyucu.size();
    if (boyut.isValid()) {
        if (static_cast<qint64>(boyut.width()) * boyut.height() > azamiPiksel) return std::nullopt;
        // Enough to fill a square box of that side, which is how the boxes show them.
        if (boyut.width() > kenar && boyut.height() > kenar)
            okuyucu.setScaledSize(boyut.scaled(kenar, kenar, Qt::KeepAspectRatioByExpanding));
    }
    QImage resim = okuyucu.read();
    if (resim.isNull()) return std::nullopt;
    return resim;
}

namespace {

// Decoded on a worker thread: a large picture must not hold the screen.
QCoro::Task<std::optional<QImage>> arkadaCoz(QByteArray govde, int kenar) {
    // Named before the wait: GCC 12 destroys a lambda temporary of a co_await expression twice.
    auto coz = [govde = std::move(govde), kenar] { return ResimOnbellegi::coz(govde, kenar); };
    std::optional<QImage> resim = co_await arkadaCalistir(std::move(coz));
    co_return resim;
}

QCoro::Task<std::optional<QImage>> indir(QString yol, int kenar) {
    const std::optional<QUrl> adres = resim::adres(Api::origin(), yol);
    if (!adres) co_return std::nullopt;
    HttpIstek istek;
    istek.adres = *adres;  // and no header: see servis_resmi.h
    HttpYanit yanit;
    try {
        yanit = co_await http::gonder(std::move(istek));
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
    if (yanit.durum < 200 || yanit.durum > 299) co_return std::nullopt;
    const std::optional<QImage> resim = co_await arkadaCoz(std::move(yanit.govde), kenar);
    co_return resim;
}

}  // namespace

// ---- cache -------------------------------------------------------------------------------

ResimOnbellegi::ResimOnbellegi(QObject* sahip) : QObject(sahip) {}

const QImage* ResimOnbellegi::resim(const QString& yol) const {
    const auto it = m_resimler.constFind(yol);
    return it == m_resimler.constEnd() ? nullptr : &*it;
}

void ResimOnbellegi::iste(const QString& yol, QSize kutu) {
    const int kenar = kutu.isEmpty() ? azamiKenar : qBound(enAzKenar, qMax(kutu.width(), kutu.height()), azamiKenar);
    // Boxes that ask while it is on its way share the largest size asked for.
    if (m_kenarlar.value(yol) < kenar) m_kenarlar.insert(yol, kenar);
    if (m_resimler.contains(yol) || m_istenen.contains(yol)) return;
    m_istenen.insert(yol, ++m_sayac);
    m_sira.append(yol);
    _siradakiler();
}

void ResimOnbellegi::unut(const QString& yol) {
    m_resimler.remove(yol);
    m_istenen.remove(yol);
    m_kenarlar.remove(yol);
    m_sira.removeAll(yol);
}

void ResimOnbellegi::_siradakiler() {
    while (m_yolda < ayniAnda && !m_sira.isEmpty()) {
        const QString yol = m_sira.takeFirst();
        ++m_yolda;
        _getir(yol, m_istenen.value(yol));
    }
}

QCoro::Task<> ResimOnbellegi::_getir(QString yol, quint64 no) {
    QPointer<ResimOnbellegi> self(this);
    const int kenar = m_kenarlar.value(yol, azamiKenar);
    const std::optional<QImage> resim = co_await indir(yol, kenar);
    if (!self) co_return;
    --m_yolda;
    // An answer for a forgotten request is dropped.
    if (m_istenen.value(yol) == no) {
        m_istenen.remove(yol);
        if (resim) m_resimler.insert(yol, *resim);
        Q_EMIT geldi(yol, resim.has_value());
    }
    if (self) _siradakiler();
}

// ---- box ---------------------------------------------------------------------------------

ServisResmi::ServisResmi(ResimOnbellegi* onbellek, Gorunum gorunum, QWidget* ebeveyn)
    : QLabel(ebeveyn), m_onbellek(onbellek), m_gorunum(std::move(gorunum)) {
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setObjectName(QStringLiteral("servisResmi"));
    setStyleSheet(QStringLiteral("#servisResmi { background: %1; border-radius: %2px; }")
                      .arg(tema::css(renk::ayirac))
                      .arg(yaricap));
    tema::yazi(this, 13, false, renk::gri);
    if (m_onbellek) connect(m_onbellek, &ResimOnbellegi::geldi, this, &ServisResmi::_geldi);
    _ciz();
}

void ServisResmi::goster(const std::optional<QString>& yol) {
    m_yol = yol && !yol->isEmpty() ? yol : std::nullopt;
    if (!m_yol || !m_onbellek) {
        m_durum = m_yol ? Durum::Hata : Durum::Yok;
    } else if (m_onbellek->resim(*m_yol)) {
        m_durum = Durum::Resim;
    } else {
        m_durum = Durum::Yukleniyor;
        m_onbellek->iste(*m_yol, size() * devicePixelRatioF());
    }
    _ciz();
}

void ServisResmi::_geldi(const QString& yol, bool basarili) {
    if (m_durum != Durum::Yukleniyor || m_yol != yol) return;
    m_durum = basarili && m_onbellek && m_onbellek->resim(yol) ? Durum::Resim : Durum::Hata;
    _ciz();
}

void ServisResmi::resizeEvent(QResizeEvent* olay) {
    QLabel::resizeEvent(olay);
    if (m_durum == Durum::Resim) _ciz();
}

void ServisResmi::_ciz() {
    const QSize kutu = size();
    const int ikonBoyu = qMax(16, qMin(kutu.width(), kutu.height()) * 45 / 100);
    const QColor gri = tema::renk(renk::gri);
    switch (m_durum) {
        case Durum::Yok:
            if (m_gorunum.yokIkonu)
                setPixmap(ikon::resim(m_gorunum.yokIkonu, gri, ikonBoyu));
            else
                setText(m_gorunum.yokMetni);
            return;
        case Durum::Yukleniyor:
            clear();
            return;
        case Durum::Hata:
            setPixmap(ikon::resim(m_gorunum.hataIkonu, gri, ikonBoyu));
            return;
        case Durum::Resim:
            break;
    }
    const QImage* resim = m_onbellek ? m_onbellek->resim(*m_yol) : nullptr;
    if (!resim || kutu.isEmpty()) return;
    // The picture fills the box (cut to its shape) with rounded corners.
    const qreal oran = devicePixelRatioF();
    QPixmap p(kutu * oran);
    p.setDevicePixelRatio(oran);
    p.fill(Qt::transparent);
    QPainter boya(&p);
    boya.setRenderHint(QPainter::Antialiasing);
    boya.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath sekil;
    sekil.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(kutu)), yaricap, yaricap);
    boya.setClipPath(sekil);
    const QSizeF dolu = QSizeF(resim->size()).scaled(QSizeF(kutu), Qt::KeepAspectRatioByExpanding);
    const QRectF hedef(QPointF((kutu.width() - dolu.width()) / 2, (kutu.height() - dolu.height()) / 2), dolu);
    boya.drawImage(hedef, *resim);
    boya.end();
    setPixmap(p);
}
