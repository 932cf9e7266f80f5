/*
 * Builds the store-item dialog from magaza::baslangic, and on "Kaydet" gathers the three texts
 * into m_girdi and checks them with magaza::eksik. An unreadable price keeps the dialog open and
 * shows the warning, which hides again on the next edit.
 */
#include "management/magaza_urun_diyalogu.h"

#include "kit/renk.h"
#include "kit/tema.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MagazaUrunDiyalogu::MagazaUrunDiyalogu(const Json* urun, QWidget* ebeveyn)
    : Diyalog(urun ? u"Duzenle"_s : u"Magaza Urunu Ekle"_s, 360, ebeveyn), m_girdi(magaza::baslangic(urun)) {
    auto* sayfa = icerik()->parentWidget();
    m_ad = alanEkle(u"Urun adi (orn: Tormelan Bardak)"_s, m_girdi.ad);
    m_aciklama = alanEkle(u"Aciklama"_s, m_girdi.aciklama);
    m_fiyat = alanEkle(u"Fiyat (TL)"_s, m_girdi.fiyatMetni);
    m_fiyat->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A price that can't be read keeps the dialog open and says so, rather than selling at 0.
    m_fiyatUyari = tema::etiket(u"Fiyat okunamadi: bir sayi girin (orn: 12,50)"_s, 12, false, renk::kirmizi, sayfa);
    m_fiyatUyari->hide();
    icerik()->addWidget(m_fiyatUyari);
    connect(m_fiyat, &QLineEdit::textEdited, m_fiyatUyari, &QWidget::hide);
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Kaydet"_s, renk::birincil), &QPushButton::clicked, this, [this] { _kaydet(); });
    QTimer::singleShot(0, m_ad, [a = m_ad] { a->setFocus(Qt::OtherFocusReason); });
}

void MagazaUrunDiyalogu::_kaydet() {
    // Each press overwrites m_girdi with the current texts, so girdi holds the last attempt even
    // when the dialog stays open.
    m_girdi = {m_ad->text(), m_aciklama->text(), m_fiyat->text()};
    // Only a price fault blocks the press; Eksik::Ad falls through to accept.
    if (magaza::eksik(m_girdi) == magaza::Eksik::Fiyat) {
        m_fiyatUyari->show();
        // The focus returns to the price field so it can be mended at once.
        m_fiyat->setFocus();
        return;
    }
    // A blank name closes the dialog too; the screen then sends nothing.
    accept();
}
