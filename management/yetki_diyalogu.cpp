/*
 * Shows a personel::YetkiSecimi copied from the staff record. The role combo and one checkbox per
 * catalogue entry both write into it, and _isaretleriCiz reads it back to set the boxes. Choosing
 * a role calls rolSec and then redraws every tick from the selection. "Kaydet" only emits
 * kaydet(), and the screen reads secim() and calls gonderiliyor around its request.
 */
#include "management/yetki_diyalogu.h"

#include "kit/kisaltma.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "service/yetki.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

YetkiDiyalogu::YetkiDiyalogu(const Json& kayit, std::vector<personel::Yetki> katalog, const QStringList& roller,
                             QWidget* ebeveyn)
    : Diyalog(json::metinBicimi(kayit, "ad_soyad") + u" - Yetkiler"_s, 400, ebeveyn), m_secim(kayit) {
    auto* sayfa = icerik()->parentWidget();
    QStringList etiketler;
    for (const QString& r : roller) etiketler << yetki::rolEtiketi(r);
    // A role the list doesn't hold shows no selection; it is still what gets saved.
    auto* rol = secimEkle(u"Rol"_s, etiketler, static_cast<int>(roller.indexOf(m_secim.rol())));
    auto* ayirac = new QFrame(sayfa);
    ayirac->setFrameShape(QFrame::HLine);
    ayirac->setStyleSheet(u"color: %1;"_s.arg(tema::css(renk::ayirac)));
    icerik()->addWidget(ayirac);
    auto* kutular = new QVBoxLayout;
    kutular->setSpacing(0);
    // Each box writes its own key into m_secim when toggled; m_kutular keeps the key beside the
    // box so the ticks can be redrawn from the selection.
    for (const personel::Yetki& y : katalog) {
        auto* kutu = new QCheckBox(kisalt::satir(y.etiket), sayfa);
        QFont f = kutu->font();
        f.setPixelSize(14);
        kutu->setFont(f);
        kutular->addWidget(kutu);
        m_kutular.emplace_back(y.anahtar, kutu);
        connect(kutu, &QCheckBox::toggled, this,
                [this, anahtar = y.anahtar](bool isaretli) { m_secim.isaretle(anahtar, isaretli); });
    }
    icerik()->addLayout(kutular);
    _isaretleriCiz();
    // `roller` is captured by value and its indices match the combo's; value(i) gives an empty
    // string for an index outside the list.
    connect(rol, &QComboBox::activated, this, [this, roller](int i) {
        m_secim.rolSec(roller.value(i));
        _isaretleriCiz();
    });
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    m_kaydet = doluEylem(u"Kaydet"_s, renk::mor);
    connect(m_kaydet, &QPushButton::clicked, this, &YetkiDiyalogu::kaydet);
}

void YetkiDiyalogu::_isaretleriCiz() {
    for (const auto& [anahtar, kutu] : m_kutular) {
        // Blocking the box's signals keeps setChecked from firing toggled, so drawing the ticks
        // never writes back into m_secim.
        const QSignalBlocker sessiz(kutu);
        kutu->setChecked(m_secim.var(anahtar));
    }
}

// Disabling "Kaydet" keeps a second press from emitting kaydet() while a send is under way.
void YetkiDiyalogu::gonderiliyor(bool evet) {
    m_kaydet->setEnabled(!evet);
}
