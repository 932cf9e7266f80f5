#include "kit/karo_alani.h"

#include "kit/kisaltma.h"
#include "kit/masa_karti.h"
#include "kit/renk.h"
#include "kit/tema.h"

#include <QLabel>
#include <QResizeEvent>

namespace {
constexpr int kYan = 20, kUst = 16, kAlt = 20;
// Between a title and its tiles, and after a group's tiles.
constexpr int kGrupAraligi = 10;
constexpr int kKaroAraligi = 12;

// Hidden at once, freed later: the tap that led here may be one of theirs.
template <typename T>
void fazlayiBirak(std::vector<T*>& havuz, size_t adet) {
    while (havuz.size() > adet) {
        havuz.back()->hide();
        havuz.back()->deleteLater();
        havuz.pop_back();
    }
}
}  // namespace

KaroAlani::KaroAlani(QSize karoBoyutu, QWidget* ebeveyn) : QWidget(ebeveyn), m_karo(karoBoyutu) {
    QSizePolicy politika(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politika.setHeightForWidth(true);
    setSizePolicy(politika);
}

void KaroAlani::doldur(const std::vector<Grup>& gruplar) {
    size_t toplam = 0;
    m_adetler.clear();
    for (const Grup& g : gruplar) {
        m_adetler.push_back(g.adet);
        toplam += static_cast<size_t>(g.adet);
    }
    fazlayiBirak(m_basliklar, gruplar.size());
    fazlayiBirak(m_karolar, toplam);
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
    while (m_karolar.size() < toplam) {
        auto* karo = new MasaKarti({}, {}, renk::yesil, false, m_karo, this);
        const int sira = static_cast<int>(m_karolar.size());
        connect(karo, &MasaKarti::clicked, this, [this, sira] { Q_EMIT tiklandi(sira); });
        karo->show();
        m_karolar.push_back(karo);
    }
    _yerlestir(width(), true);
    updateGeometry();
}

QSize KaroAlani::sizeHint() const {
    const int genislik = kYan * 2 + m_karo.width();
    return {genislik, _yerlestir(genislik, false)};
}

void KaroAlani::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    if (olay->size().width() != olay->oldSize().width()) _yerlestir(width(), true);
}

int KaroAlani::_yerlestir(int genislik, bool uygula) const {
    const int sutun = qMax(1, (genislik - 2 * kYan + kKaroAraligi) / (m_karo.width() + kKaroAraligi));
    int y = kUst;
    size_t karo = 0;
    for (size_t g = 0; g < m_adetler.size() && g < m_basliklar.size(); ++g) {
        QLabel* baslik = m_basliklar[g];
        const int baslikBoyu = baslik->sizeHint().height();
        if (uygula) baslik->setGeometry(kYan, y, qMax(0, genislik - 2 * kYan), baslikBoyu);
        y += baslikBoyu + kGrupAraligi;
        const int adet = m_adetler[g];
        for (int i = 0; i < adet && karo < m_karolar.size(); ++i, ++karo) {
            if (!uygula) continue;
            const QPoint yer(kYan + (i % sutun) * (m_karo.width() + kKaroAraligi),
                             y + (i / sutun) * (m_karo.height() + kKaroAraligi));
            if (m_karolar[karo]->pos() != yer) m_karolar[karo]->move(yer);
        }
        const int satir = (adet + sutun - 1) / sutun;
        if (satir > 0) y += satir * m_karo.height() + (satir - 1) * kKaroAraligi + kGrupAraligi;
    }
    return y - kGrupAraligi + kAlt;
}
