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
    // A number that can't be read is said here, and the dialog stays to mend it.
    m_uyari = tema::etiket({}, 12, false, renk::kirmizi, icerik()->parentWidget());
    m_uyari->setWordWrap(true);
    m_uyari->hide();
    icerik()->addWidget(m_uyari);
    for (QLineEdit* a : {m_stok, m_min, m_maliyet})
        if (a) connect(a, &QLineEdit::textEdited, m_uyari, &QWidget::hide);
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Kaydet"_s, renk::birincil), &QPushButton::clicked, this, [this] {
        m_girdi.ad = m_ad->text();
        if (m_stok) m_girdi.stokMetni = m_stok->text();
        m_girdi.minMetni = m_min->text();
        m_girdi.maliyetMetni = m_maliyet->text();
        if (const auto hata = stok::okunamayan(m_girdi)) {
            m_uyari->setText(*hata);
            m_uyari->show();
            return;
        }
        // A blank name closes the dialog too; the screen then sends nothing.
        accept();
    });
    QTimer::singleShot(0, m_ad, [a = m_ad] { a->setFocus(Qt::OtherFocusReason); });
}
