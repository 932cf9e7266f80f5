#include "management/personel_ekle_diyalogu.h"

#include "kit/renk.h"
#include "kit/tema.h"
#include "service/yetki.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PersonelEkleDiyalogu::PersonelEkleDiyalogu(const QStringList& roller, QWidget* ebeveyn)
    : Diyalog(u"Personel Ekle"_s, 360, ebeveyn) {
    auto* sayfa = icerik()->parentWidget();
    auto alan = [&](const QString& etiket, bool gizli) {
        auto* a = new QLineEdit(sayfa);
        a->setPlaceholderText(etiket);
        a->setAccessibleName(etiket);
        if (gizli) a->setEchoMode(QLineEdit::Password);
        icerik()->addWidget(a);
        return a;
    };
    m_adSoyad = alan(u"Ad Soyad"_s, false);
    m_kullaniciAdi = alan(u"Kullanici adi"_s, false);
    m_sifre = alan(u"Sifre (min 4)"_s, true);
    m_pin = alan(u"PIN (opsiyonel)"_s, true);
    m_pin->setInputMethodHints(Qt::ImhDigitsOnly);
    icerik()->addWidget(tema::etiket(u"Rol"_s, 12, false, renk::soluk, sayfa));
    auto* rol = new QComboBox(sayfa);
    rol->setAccessibleName(u"Rol"_s);
    for (const QString& r : roller) rol->addItem(yetki::rolEtiketi(r));
    rol->setCurrentIndex(static_cast<int>(roller.indexOf(m_rol)));
    icerik()->addWidget(rol);
    connect(rol, &QComboBox::activated, this, [this, roller](int i) { m_rol = roller.value(i); });
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Ekle"_s, renk::mor), &QPushButton::clicked, this, &QDialog::accept);
}

personel::YeniPersonel PersonelEkleDiyalogu::girdi() const {
    personel::YeniPersonel p;
    p.adSoyad = m_adSoyad->text();
    p.kullaniciAdi = m_kullaniciAdi->text();
    p.sifre = m_sifre->text();
    p.pin = m_pin->text();
    p.rol = m_rol;
    return p;
}
