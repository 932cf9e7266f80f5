#include "kit/karo_alani.h"

#include "kit/kisaltma.h"
#include "kit/masa_karti.h"
#include "kit/renk.h"
#include "kit/tema.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>

#include <algorithm>

namespace {
constexpr int kYan = 20, kUst = 16, kAlt = 20;
// Between a title and its tiles, and after a group's tiles.
constexpr int kGrupAraligi = 10;
constexpr int kKaroAraligi = 12;
// What the view has not laid out yet counts as this tall.
constexpr int kVarsayilanGorunum = 1080;
}  // namespace

KaroAlani::KaroAlani(QSize karoBoyutu, QWidget* ebeveyn) : QWidget(ebeveyn), m_karo(karoBoyutu) {
    QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politika.setHeightForWidth(true);
    setSizePolicy(politika);
    // Every title is one line of the same type: measured once.
    QLabel* olcu = tema::etiket(QStringLiteral("Bolge"), 18, true, renk::birincil);
    m_baslikBoyu = olcu->sizeHint().height();
    delete olcu;
}

void KaroAlani::doldur(const std::vector<Grup>& gruplar, std::vector<Icerik> icerikler) {
    m_icerikler = std::move(icerikler);
    m_adetler.clear();
    m_grupBasi.clear();
    int toplam = 0;
    for (const Grup& g : gruplar) {
        m_grupBasi.push_back(toplam);
        m_adetler.push_back(g.adet);
        toplam += g.adet;
    }
    // Titles are few: one per group, kept and relabelled. What is let go is hidden at once and
    // freed later, as the tap that led here may be one of its own.
    while (m_basliklar.size() > gruplar.size()) {
        m_basliklar.back()->hide();
        m_basliklar.back()->deleteLater();
        m_basliklar.pop_back();
    }
    for (size_t i = 0; i < gruplar.size(); ++i) {
        const QString metin = kisalt::satir(gruplar[i].baslik);
        if (i < m_basliklar.size()) {
            if (m_basliklar[i]->text() != metin) m_basliklar[i]->setText(metin);
            continue;
        }
        QLabel* baslik = tema::etiket(metin, 18, true, renk::birincil, this);
        tema::tekSatir(baslik);
        baslik->show();
        m_basliklar.push_back(baslik);
    }
    // Every made tile takes the contents now at its place; those past the end go.
    for (auto it = m_yapilan.begin(); it != m_yapilan.end();) {
        if (it->first < toplam) {
            _icerikVer(it->second, it->first);
            ++it;
        } else {
            it->second->hide();
            it->second->deleteLater();
            it = m_yapilan.erase(it);
        }
    }
    _yerlestir();
    updateGeometry();
}

void KaroAlani::imlecAyarla(std::optional<int> sira) {
    m_imlec = sira;
    for (auto& [yer, karo] : m_yapilan) karo->imlecAyarla(m_imlec == yer);
}

void KaroAlani::_icerikVer(MasaKarti* karo, int sira) {
    const Icerik& i = m_icerikler[static_cast<size_t>(sira)];
    karo->guncelle(i.baslik, i.altYazi, i.renk, i.secili, i.aciklama);
    karo->imlecAyarla(m_imlec == sira);
}

KaroAlani::Duzen KaroAlani::_duzen(int genislik) const {
    Duzen d;
    d.sutun = qMax(1, (genislik - 2 * kYan + kKaroAraligi) / (m_karo.width() + kKaroAraligi));
    int y = kUst;
    for (const int adet : m_adetler) {
        d.baslikUstu.push_back(y);
        y += m_baslikBoyu + kGrupAraligi;
        d.karoUstu.push_back(y);
        const int satir = (adet + d.sutun - 1) / d.sutun;
        if (satir > 0) y += satir * m_karo.height() + (satir - 1) * kKaroAraligi + kGrupAraligi;
    }
    d.yukseklik = y - kGrupAraligi + kAlt;
    return d;
}

int KaroAlani::heightForWidth(int genislik) const {
    return _duzen(genislik).yukseklik;
}

QSize KaroAlani::sizeHint() const {
    const int genislik = kYan * 2 + m_karo.width();
    return {genislik, heightForWidth(genislik)};
}

QSize KaroAlani::minimumSizeHint() const {
    return {kYan * 2 + m_karo.width(), kUst + kAlt};
}

QRect KaroAlani::karoYeri(int sira) const {
    // The group holding it: the last whose first place is not after it.
    const auto it = std::upper_bound(m_grupBasi.begin(), m_grupBasi.end(), sira);
    if (it == m_grupBasi.begin() || sira < 0 || sira >= sayi()) return {};
    const size_t g = static_cast<size_t>(it - m_grupBasi.begin() - 1);
    if (g >= m_duzen.karoUstu.size()) return {};
    const int i = sira - m_grupBasi[g];
    return {QPoint(kYan + (i % m_duzen.sutun) * (m_karo.width() + kKaroAraligi),
                   m_duzen.karoUstu[g] + (i / m_duzen.sutun) * (m_karo.height() + kKaroAraligi)),
            m_karo};
}

void KaroAlani::_yerlestir() {
    m_duzen = _duzen(width());
    for (size_t g = 0; g < m_basliklar.size() && g < m_duzen.baslikUstu.size(); ++g)
        m_basliklar[g]->setGeometry(kYan, m_duzen.baslikUstu[g], qMax(0, width() - 2 * kYan), m_baslikBoyu);
    for (auto& [yer, karo] : m_yapilan) {
        const QPoint nokta = karoYeri(yer).topLeft();
        if (karo->pos() != nokta) karo->move(nokta);
    }
    _gorunenleriYap();
}

void KaroAlani::_gorunenleriYap() {
    // The view is the scroll area's viewport: this widget moves under it as it scrolls.
    QWidget* gorunum = parentWidget();
    if (gorunum != m_izlenen) {
        if (m_izlenen) m_izlenen->removeEventFilter(this);
        m_izlenen = gorunum;
        if (m_izlenen) m_izlenen->installEventFilter(this);
    }
    const int boy = gorunum && gorunum->height() > 1 ? gorunum->height() : kVarsayilanGorunum;
    const int ust = gorunum ? -y() : 0;
    // A screen above and below is made too, so a flick shows tiles rather than blanks.
    const QRect alan(0, ust - boy, qMax(width(), 1), 3 * boy);
    std::vector<int> gerekli;
    for (size_t g = 0; g < m_adetler.size() && g < m_duzen.karoUstu.size(); ++g) {
        const int satirBoyu = m_karo.height() + kKaroAraligi;
        const int ilkSatir = qMax(0, (alan.top() - m_duzen.karoUstu[g]) / satirBoyu);
        const int sonSatir = (alan.bottom() - m_duzen.karoUstu[g]) / satirBoyu;
        if (sonSatir < 0) continue;
        const int ilk = ilkSatir * m_duzen.sutun, son = qMin(m_adetler[g], (sonSatir + 1) * m_duzen.sutun);
        for (int i = ilk; i < son; ++i) gerekli.push_back(m_grupBasi[g] + i);
    }
    // Tiles out of range are handed to the places coming into it.
    std::vector<MasaKarti*> bos;
    for (auto it = m_yapilan.begin(); it != m_yapilan.end();) {
        if (std::binary_search(gerekli.begin(), gerekli.end(), it->first)) {
            ++it;
        } else {
            bos.push_back(it->second);
            it = m_yapilan.erase(it);
        }
    }
    for (const int yer : gerekli) {
        if (m_yapilan.count(yer)) continue;
        MasaKarti* karo = nullptr;
        if (!bos.empty()) {
            karo = bos.back();
            bos.pop_back();
        } else {
            karo = new MasaKarti({}, {}, renk::yesil, false, m_karo, this);
            connect(karo, &MasaKarti::clicked, this, [this, karo] {
                for (const auto& [yer, k] : m_yapilan)
                    if (k == karo) {
                        Q_EMIT tiklandi(yer);
                        return;
                    }
            });
        }
        _icerikVer(karo, yer);
        karo->move(karoYeri(yer).topLeft());
        karo->show();
        m_yapilan.emplace(yer, karo);
    }
    for (MasaKarti* karo : bos) {
        karo->hide();
        karo->deleteLater();
    }
}

void KaroAlani::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    if (olay->size().width() != olay->oldSize().width()) {
        _yerlestir();
    } else {
        _gorunenleriYap();
    }
}

void KaroAlani::moveEvent(QMoveEvent* olay) {
    QWidget::moveEvent(olay);
    _gorunenleriYap();
}

bool KaroAlani::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == m_izlenen && olay->type() == QEvent::Resize) _gorunenleriYap();
    return QWidget::eventFilter(nesne, olay);
}
