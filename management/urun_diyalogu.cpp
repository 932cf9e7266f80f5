#include "management/urun_diyalogu.h"

#include "kit/renk.h"
#include "kit/tema.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A drop-down with its label above it; the label is also its accessible name.
QComboBox* secim(QVBoxLayout* duzen, QWidget* sayfa, const QString& etiket,
                 const std::vector<menu::Secenek>& secenekler, const Json& deger) {
    duzen->addWidget(tema::etiket(etiket, 12, false, renk::soluk, sayfa));
    auto* kutu = new QComboBox(sayfa);
    kutu->setAccessibleName(etiket);
    for (const menu::Secenek& s : secenekler) kutu->addItem(QString::fromLatin1(s.etiket));
    const auto sira = menu::secenekSirasi(secenekler, deger);
    kutu->setCurrentIndex(sira ? static_cast<int>(*sira) : -1);
    duzen->addWidget(kutu);
    return kutu;
}

}  // namespace

UrunDiyalogu::UrunDiyalogu(const Json* urun, QWidget* ebeveyn)
    : Diyalog(urun ? u"Urun Duzenle"_s : u"Urun Ekle"_s, 360, ebeveyn), m_girdi(menu::baslangic(urun)) {
    auto* sayfa = icerik()->parentWidget();
    auto alan = [&](const QString& etiket, const QString& metin) {
        auto* a = new QLineEdit(metin, sayfa);
        a->setPlaceholderText(etiket);
        a->setAccessibleName(etiket);
        icerik()->addWidget(a);
        return a;
    };
    m_ad = alan(u"Urun adi"_s, m_girdi.ad);
    m_aciklama = alan(u"Aciklama (istege bagli)"_s, m_girdi.aciklama);
    m_fiyat = alan(u"Fiyat"_s, m_girdi.fiyatMetni);
    m_fiyat->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A price that can't be read keeps the dialog open and says so, rather than selling at 0.
    m_fiyatUyari = tema::etiket(u"Fiyat okunamadi: bir sayi girin (orn: 12,50)"_s, 12, false, renk::kirmizi, sayfa);
    m_fiyatUyari->hide();
    icerik()->addWidget(m_fiyatUyari);
    QComboBox* yer = secim(icerik(), sayfa, u"Hazirlama yeri"_s, menu::hazirlamaYerleri(), m_girdi.yer);
    QComboBox* oran = secim(icerik(), sayfa, u"KDV Orani"_s, menu::kdvOranlari(), m_girdi.oran);
    connect(yer, &QComboBox::activated, this, [this](int i) { m_girdi.yer = menu::hazirlamaYerleri()[i].deger; });
    connect(oran, &QComboBox::activated, this, [this](int i) { m_girdi.oran = menu::kdvOranlari()[i].deger; });
    connect(m_fiyat, &QLineEdit::textEdited, m_fiyatUyari, &QWidget::hide);
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Kaydet"_s, renk::birincil), &QPushButton::clicked, this, [this] { _kaydet(); });
}

void UrunDiyalogu::_kaydet() {
    m_girdi.ad = m_ad->text();
    m_girdi.aciklama = m_aciklama->text();
    m_girdi.fiyatMetni = m_fiyat->text();
    if (menu::eksik(m_girdi) == menu::Eksik::Fiyat) {
        m_fiyatUyari->show();
        m_fiyat->setFocus();
        return;
    }
    // A blank name closes the dialog too; the screen then sends nothing.
    accept();
}
