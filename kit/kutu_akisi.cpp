#include "kit/kutu_akisi.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

KutuAkisi::KutuAkisi(Olcu olcu, Kaynak kaynak, QWidget* ebeveyn)
    : QAbstractScrollArea(ebeveyn), m_olcu(olcu), m_kaynak(std::move(kaynak)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page shows through between the tiles, as under any scrolling page of the till.
    viewport()->setBackgroundRole(QPalette::Window);
    verticalScrollBar()->setSingleStep((m_olcu.kutu.height() + m_olcu.dikeyAra) / 2);
}

void KutuAkisi::doldur(std::vector<int> adetler) {
    // Everything made shows what the old sections held.
    while (!m_yapilan.empty()) _birak(m_yapilan.begin());
    m_adetler = std::move(adetler);
    _hesapla();
    _yerlestir();
}

int KutuAkisi::_sutun() const {
    const int genislik = viewport()->width() - m_olcu.kenar.left() - m_olcu.kenar.right();
    return std::max(1, (genislik + m_olcu.yatayAra) / (m_olcu.kutu.width() + m_olcu.yatayAra));
}

void KutuAkisi::_hesapla() {
    m_bolumler.clear();
    m_sira.assign(m_adetler.size(), -1);
    if (m_baslikBoyu < 0) {
        // Headings look alike: one made (and let go) tells their height.
        for (size_t b = 0; b < m_adetler.size() && m_baslikBoyu < 0; ++b) {
            if (m_adetler[b] <= 0) continue;
            QWidget* baslik = m_kaynak.baslik(static_cast<int>(b), viewport());
            m_baslikBoyu = baslik->sizeHint().height();
            delete baslik;
        }
    }
    const int sutun = _sutun();
    const int satirBoyu = m_olcu.kutu.height() + m_olcu.dikeyAra;
    int y = m_olcu.kenar.top();
    for (size_t b = 0; b < m_adetler.size(); ++b) {
        const int adet = m_adetler[b];
        if (adet <= 0) continue;
        if (!m_bolumler.empty()) y += m_olcu.bolumAra;
        Bolum bolum{static_cast<int>(b), adet, y, y + m_baslikBoyu + m_olcu.bolumAra, 0};
        const int satirlar = (adet + sutun - 1) / sutun;
        bolum.alt = bolum.kutuUst + satirlar * satirBoyu - m_olcu.dikeyAra;
        y = bolum.alt;
        m_sira[b] = static_cast<int>(m_bolumler.size());
        m_bolumler.push_back(bolum);
    }
    m_toplam = y + m_olcu.kenar.bottom();
    QScrollBar* cubuk = verticalScrollBar();
    cubuk->setPageStep(viewport()->height());
    // Setting the range may move the bar, which lays the view out (scrollContentsBy).
    cubuk->setRange(0, std::max(0, m_toplam - viewport()->height()));
}

QRect KutuAkisi::yer(int bolum, int sira) const {
    if (bolum < 0 || bolum >= static_cast<int>(m_sira.size()) || m_sira[static_cast<size_t>(bolum)] < 0) return {};
    const Bolum& b = m_bolumler[static_cast<size_t>(m_sira[static_cast<size_t>(bolum)])];
    if (sira < 0) {
        const int genislik = viewport()->width() - m_olcu.kenar.left() - m_olcu.kenar.right();
        return {m_olcu.kenar.left(), b.ust, std::max(0, genislik), m_baslikBoyu};
    }
    if (sira >= b.adet) return {};
    const int sutun = _sutun();
    const int x = m_olcu.kenar.left() + (sira % sutun) * (m_olcu.kutu.width() + m_olcu.yatayAra);
    const int y = b.kutuUst + (sira / sutun) * (m_olcu.kutu.height() + m_olcu.dikeyAra);
    return {QPoint(x, y), m_olcu.kutu};
}

void KutuAkisi::goster(int bolum, int sira, int pay) {
    const QRect r = yer(bolum, sira);
    if (r.isEmpty()) return;
    QScrollBar* cubuk = verticalScrollBar();
    const int ust = r.top() - pay, alt = r.bottom() + 1 + pay;
    if (ust < cubuk->value())
        cubuk->setValue(ust);
    else if (alt > cubuk->value() + viewport()->height())
        cubuk->setValue(std::min(ust, alt - viewport()->height()));
}

bool KutuAkisi::goster(const QString& metin) {
    for (const Bolum& b : m_bolumler)
        for (int sira = -1; sira < b.adet; ++sira)
            if (m_kaynak.metin(b.bolum, sira) == metin) {
                goster(b.bolum, sira);
                return true;
            }
    return false;
}

QWidget* KutuAkisi::yapilmis(int bolum, int sira) const {
    const auto it = m_yapilan.find({bolum, sira});
    return it == m_yapilan.end() ? nullptr : it->second;
}

void KutuAkisi::resizeEvent(QResizeEvent* olay) {
    QAbstractScrollArea::resizeEvent(olay);
    // A new width may change the tiles per row: tiles keep their section and place, not their spot.
    _hesapla();
    _yerlestir();
}

void KutuAkisi::scrollContentsBy(int, int) {
    _yerlestir();
}

void KutuAkisi::_birak(std::map<std::pair<int, int>, QWidget*>::iterator it) {
    // Later, not now: the tile may be the one whose click is being handled.
    it->second->hide();
    it->second->deleteLater();
    m_yapilan.erase(it);
}

void KutuAkisi::_yerlestir() {
    // Moving the bar from in here (a range change) comes back through scrollContentsBy.
    if (m_yerlestiriliyor) return;
    m_yerlestiriliyor = true;
    const int kayma = verticalScrollBar()->value();
    // A row beyond each edge is made too: a step of the wheel shows no gap being filled.
    const int pay = m_olcu.kutu.height() + m_olcu.dikeyAra;
    const int ust = kayma - pay, alt = kayma + viewport()->height() + pay;
    // What stays made: the headings and tiles that reach into [ust, alt).
    std::vector<std::pair<int, int>> istenen;
    const auto ilk =
        std::partition_point(m_bolumler.begin(), m_bolumler.end(), [ust](const Bolum& b) { return b.alt <= ust; });
    const int sutun = _sutun();
    const int satirBoyu = m_olcu.kutu.height() + m_olcu.dikeyAra;
    for (auto b = ilk; b != m_bolumler.end() && b->ust < alt; ++b) {
        if (b->ust + m_baslikBoyu > ust) istenen.emplace_back(b->bolum, -1);
        const int ilkSatir = std::max(0, (ust - b->kutuUst) / satirBoyu);
        const int sonSatir = std::min((b->adet - 1) / sutun, (alt - 1 - b->kutuUst) / satirBoyu);
        for (int satir = ilkSatir; satir <= sonSatir && alt > b->kutuUst; ++satir)
            for (int sira = satir * sutun; sira < std::min(b->adet, (satir + 1) * sutun); ++sira)
                istenen.emplace_back(b->bolum, sira);
    }
    std::sort(istenen.begin(), istenen.end());
    for (auto it = m_yapilan.begin(); it != m_yapilan.end();) {
        if (std::binary_search(istenen.begin(), istenen.end(), it->first))
            ++it;
        else
            _birak(it++);
    }
    for (const auto& [bolum, sira] : istenen) {
        QWidget*& w = m_yapilan[{bolum, sira}];
        const bool yeni = !w;
        if (yeni) w = sira < 0 ? m_kaynak.baslik(bolum, viewport()) : m_kaynak.kutu(bolum, sira, viewport());
        w->setGeometry(yer(bolum, sira).translated(0, -kayma));
        if (yeni) w->show();
    }
    m_yerlestiriliyor = false;
}
