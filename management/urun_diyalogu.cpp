/*
 * Builds the product add/edit dialog around a menu::UrunGirdisi seeded by menu::baslangic. The two
 * combos write their picks straight into that input, while the three text fields are copied into
 * it only when "Kaydet" is pressed. A missing or unreadable price, as menu::eksik reports it,
 * keeps the dialog open with a warning. Any other state accepts, and the screen then reads
 * girdi().
 */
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

// The labels keep the order of the choices, so a combo index is also an index into the choice
// list, which the activated handlers rely on.
QStringList etiketler(const std::vector<menu::Secenek>& secenekler) {
    QStringList sonuc;
    for (const menu::Secenek& s : secenekler) sonuc << QString::fromLatin1(s.etiket);
    return sonuc;
}

// Gives -1 when no choice matches `deger`, so the combo shows no selection while the stored value
// stays untouched in m_girdi.
int sira(const std::vector<menu::Secenek>& secenekler, const Json& deger) {
    const auto s = menu::secenekSirasi(secenekler, deger);
    return s ? static_cast<int>(*s) : -1;
}

}  // namespace

UrunDiyalogu::UrunDiyalogu(const Json* urun, QWidget* ebeveyn)
    : Diyalog(urun ? u"Urun Duzenle"_s : u"Urun Ekle"_s, 360, ebeveyn), m_girdi(menu::baslangic(urun)) {
    auto* sayfa = icerik()->parentWidget();
    m_ad = alanEkle(u"Urun adi"_s, m_girdi.ad);
    m_aciklama = alanEkle(u"Aciklama (istege bagli)"_s, m_girdi.aciklama);
    m_fiyat = alanEkle(u"Fiyat"_s, m_girdi.fiyatMetni);
    m_fiyat->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A price that can't be read keeps the dialog open and says so, rather than selling at 0.
    m_fiyatUyari = tema::etiket(u"Fiyat okunamadi: bir sayi girin (orn: 12,50)"_s, 12, false, renk::kirmizi, sayfa);
    m_fiyatUyari->hide();
    icerik()->addWidget(m_fiyatUyari);
    QComboBox* yer = secimEkle(u"Hazirlama yeri"_s, etiketler(menu::hazirlamaYerleri()),
                               sira(menu::hazirlamaYerleri(), m_girdi.yer));
    QComboBox* oran =
        secimEkle(u"KDV Orani"_s, etiketler(menu::kdvOranlari()), sira(menu::kdvOranlari(), m_girdi.oran));
    // activated is emitted only for a user's pick, not for the starting index, so an unmatched
    // stored place is replaced only when the user chooses one.
    connect(yer, &QComboBox::activated, this, [this](int i) { m_girdi.yer = menu::hazirlamaYerleri()[i].deger; });
    connect(oran, &QComboBox::activated, this, [this](int i) { m_girdi.oran = menu::kdvOranlari()[i].deger; });
    // Any edit of the price hides the warning again until the next failed save.
    connect(m_fiyat, &QLineEdit::textEdited, m_fiyatUyari, &QWidget::hide);
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Kaydet"_s, renk::birincil), &QPushButton::clicked, this, [this] { _kaydet(); });
}

void UrunDiyalogu::_kaydet() {
    // The fields are copied in first so that eksik judges the text as it stands now, not the
    // starting values.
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
