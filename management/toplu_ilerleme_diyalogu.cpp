#include "management/toplu_ilerleme_diyalogu.h"

#include "kit/renk.h"
#include "kit/tema.h"
#include "management/aktarim_kurallari.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The bar counts in thousandths: a file may hold more lines than an int counts.
constexpr int olcek = 1000;

}  // namespace

TopluIlerlemeDiyalogu::TopluIlerlemeDiyalogu(const QString& baslik, std::size_t toplam, QWidget* ebeveyn)
    : Diyalog(baslik, 360, ebeveyn), m_toplam(toplam) {
    auto* sayfa = icerik()->parentWidget();
    icerik()->addWidget(tema::etiket(QStringLiteral("Satirlar gonderiliyor"), 14, false, renk::yazi, sayfa));
    m_cubuk = new QProgressBar(sayfa);
    m_cubuk->setRange(0, olcek);
    // The text is ours, under the bar: the bar's own would write the figures in the system locale.
    m_cubuk->setTextVisible(false);
    m_cubuk->setFixedHeight(12);
    m_cubuk->setAccessibleName(QStringLiteral("Yukleme ilerlemesi"));
    m_cubuk->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 6px; }"
                                          "QProgressBar::chunk { background: %2; border-radius: 6px; }")
                               .arg(tema::css(renk::ayirac), tema::css(renk::birincil)));
    icerik()->addWidget(m_cubuk);
    m_metin = tema::etiket(QString(), 13, false, renk::soluk, sayfa);
    icerik()->addWidget(m_metin);
    ilerle(0);
}

void TopluIlerlemeDiyalogu::ilerle(std::size_t islenen) {
    const std::size_t n = std::min(islenen, m_toplam);
    m_cubuk->setValue(m_toplam ? static_cast<int>(n * olcek / m_toplam) : olcek);
    const QString metin = aktarim::ilerlemeMetni(n, m_toplam);
    m_metin->setText(metin);
    m_cubuk->setAccessibleDescription(metin);
}

void TopluIlerlemeDiyalogu::bitir() {
    m_bitti = true;
    done(Accepted);
}

void TopluIlerlemeDiyalogu::reject() {
    // Escape or the window's close button: the parts already sent can't be called back.
    if (m_bitti) Diyalog::reject();
}
