#include "management/hammadde_diyalogu.h"

#include "kit/renk.h"
#include "kit/tema.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

HammaddeDiyalogu::HammaddeDiyalogu(const Json* hammadde, QWidget* ebeveyn)
    : Diyalog(hammadde ? u"Hammadde Duzenle"_s : u"Hammadde Ekle"_s, 360, ebeveyn), m_girdi(stok::baslangic(hammadde)) {
    // Each field keeps its label above it: a filled field hides its placeholder.
    auto alan = [&](const QString& etiket, const QString& metin, bool sayi) {
        QLineEdit* a = alanEkle(etiket, metin, true);
        if (sayi) a->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        return a;
    };
    m_ad = alan(u"Ad (orn: Sut)"_s, m_girdi.ad, false);
    QStringList birimler;
    for (const stok::Secenek& s : stok::birimler()) birimler << QString::fromLatin1(s.etiket);
    const auto sira = stok::sira(stok::birimler(), m_girdi.birim);
    auto* birim = secimEkle(u"Birim"_s, birimler, sira ? static_cast<int>(*sira) : -1);
    connect(birim, &QComboBox::activated, this,
            [this](int i) { m_girdi.birim = stok::birimler()[static_cast<size_t>(i)].anahtar; });
    // Stock changes only through movements: an existing material has no stock field.
    if (!hammadde) m_stok = alan(u"Baslangic stok"_s, m_girdi.stokMetni, true);
    m_min = alan(u"Min stok (uyari esigi)"_s, m_girdi.minMetni, true);
    m_maliyet = alan(u"Birim maliyet (TL)"_s, m_girdi.maliyetMetni, true);
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Kaydet"_s, renk::birincil), &QPushButton::clicked, this, [this] {
        m_girdi.ad = m_ad->text();
        if (m_stok) m_girdi.stokMetni = m_stok->text();
        m_girdi.minMetni = m_min->text();
        m_girdi.maliyetMetni = m_maliyet->text();
        // A blank name closes the dialog too; the screen then sends nothing.
        accept();
    });
    QTimer::singleShot(0, m_ad, [a = m_ad] { a->setFocus(Qt::OtherFocusReason); });
}
