/*
 * The loyalty settings page: a card per scheme, each a switch whose fields show only while it is
 * on, and a save button. _yukle fetches the stored settings and writes them into the widgets
 * through sadakat::alanlar and _doldur. _kaydet reads the widgets back through alanlar(), refuses
 * unreadable numbers locally, then sends sadakat::kayit and shows the service's verdict. Both
 * coroutines hold a QPointer to the page, because it can be destroyed while a request is pending.
 */
#include "management/sadakat_yonetim.h"

#include "kit/anahtar.h"
#include "kit/golgeli_kart.h"
#include "kit/kart_listesi.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "service/api.h"
#include "service/bekleme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A field with its label above it (the label is also its accessible name and placeholder).
QLineEdit* alan(QVBoxLayout* duzen, QWidget* ebeveyn, const QString& etiket, Qt::InputMethodHints ipucu) {
    duzen->addWidget(tema::etiket(etiket, 12, false, renk::soluk, ebeveyn));
    auto* a = new QLineEdit(ebeveyn);
    a->setPlaceholderText(etiket);
    a->setAccessibleName(etiket);
    a->setInputMethodHints(ipucu);
    duzen->addWidget(a);
    return a;
}

// A card holding a scheme's switch and, under it, its fields; they show only while it is on.
QWidget* semaKarti(QWidget* ebeveyn, Anahtar* anahtar, QWidget*& alanlar, QVBoxLayout*& alanDuzeni) {
    auto* kart = new GolgeliKart(ebeveyn, 12);
    auto* k = new QVBoxLayout(kart);
    k->setContentsMargins(16, 10, 16, 14);
    // Reparenting here lets the caller create the switch without a parent, as the points switch
    // is.
    anahtar->setParent(kart);
    k->addWidget(anahtar);
    alanlar = new QWidget(kart);
    alanDuzeni = new QVBoxLayout(alanlar);
    alanDuzeni->setContentsMargins(0, 4, 0, 0);
    alanDuzeni->setSpacing(4);
    k->addWidget(alanlar);
    // Set once from the current state and then kept in step by toggled. Without it, the fields
    // would start visible even when the switch starts off.
    alanlar->setVisible(anahtar->isChecked());
    QObject::connect(anahtar, &QAbstractButton::toggled, alanlar, &QWidget::setVisible);
    return kart;
}

}  // namespace

SadakatYonetim::SadakatYonetim(QWidget* ebeveyn) : YonetimSayfasi(u"Sadakat Programi"_s, renk::kirmizi, ebeveyn) {
    auto* liste = new KartListesi(icerik(), 16, 14);
    icerikDuzeni()->addWidget(liste);
    QVBoxLayout* sutun = liste->bosalt();
    QWidget* sayfa = liste->sayfa();

    m_puan = new Anahtar(u"Puan Sistemi"_s, nullptr, renk::yesil);
    QFont kalin = m_puan->font();
    kalin.setBold(true);
    m_puan->setFont(kalin);
    QVBoxLayout* puanDuzeni = nullptr;
    // semaKarti fills m_puanAlanlari and puanDuzeni through its reference parameters, so the
    // fields below can only be added after this call.
    sutun->addWidget(semaKarti(sayfa, m_puan, m_puanAlanlari, puanDuzeni));
    m_puanOran = alan(puanDuzeni, m_puanAlanlari, u"Her 100 TL = kac puan"_s, Qt::ImhFormattedNumbersOnly);
    m_puanDeger = alan(puanDuzeni, m_puanAlanlari, u"1 puan = kac TL indirim"_s, Qt::ImhFormattedNumbersOnly);

    m_damga = new Anahtar(u"Damga Sistemi"_s);
    QVBoxLayout* damgaDuzeni = nullptr;
    sutun->addWidget(semaKarti(sayfa, m_damga, m_damgaAlanlari, damgaDuzeni));
    // Digits only because the target is saved as an integer; the reward that follows is free text.
    m_damgaHedef = alan(damgaDuzeni, m_damgaAlanlari, u"Kac alisverise odul"_s, Qt::ImhDigitsOnly);
    m_damgaOdul = alan(damgaDuzeni, m_damgaAlanlari, u"Odul (orn: 1 Ucretsiz Kahve)"_s, Qt::ImhNone);

    m_kaydet = new QPushButton(u"Kaydet"_s, sayfa);
    tema::doluDugme(m_kaydet, renk::kirmizi, renk::beyaz, 50);
    sutun->addWidget(m_kaydet);
    sutun->addStretch(1);
    connect(m_kaydet, &QPushButton::clicked, this, [this] { bekleme::sessiz(_kaydet()); });
}

QCoro::Task<> SadakatYonetim::_yukle() {
    QPointer<SadakatYonetim> self(this);
    yukleniyorAyarla(true);
    const Json cevap = co_await Api::sadakatAyar();
    // The page may have been destroyed during the request, so no widget is touched unless self is
    // still set.
    if (!self) co_return;
    _doldur(sadakat::alanlar(json::nesne(cevap, "ayar")));
    yukleniyorAyarla(false);
}

void SadakatYonetim::_doldur(const sadakat::Alanlar& a) {
    m_puan->setChecked(a.puanAktif);
    m_puanOran->setText(a.puanOran);
    m_puanDeger->setText(a.puanDeger);
    m_damga->setChecked(a.damgaAktif);
    m_damgaHedef->setText(a.damgaHedef);
    m_damgaOdul->setText(a.damgaOdul);
}

sadakat::Alanlar SadakatYonetim::alanlar() const {
    sadakat::Alanlar a;
    a.puanAktif = m_puan->isChecked();
    a.puanOran = m_puanOran->text();
    a.puanDeger = m_puanDeger->text();
    a.damgaAktif = m_damga->isChecked();
    a.damgaHedef = m_damgaHedef->text();
    a.damgaOdul = m_damgaOdul->text();
    return a;
}

QCoro::Task<> SadakatYonetim::_kaydet() {
    QPointer<SadakatYonetim> self(this);
    // "on" for a target is refused here, not saved as 10.
    if (const auto hata = sadakat::okunamayan(alanlar())) {
        mesaj(*hata, renk::kirmizi);
        co_return;
    }
    const Json kayit = sadakat::kayit(alanlar());
    const Json cevap = co_await Api::sadakatAyarKaydet(kayit);
    // As in _yukle, nothing is shown if the page went away while saving.
    if (!self) co_return;
    // A value the service refuses (a negative rate, a target of 0) is said, not shown as saved.
    if (!json::dogruMu(cevap, "ok")) {
        mesaj(json::hata(cevap), renk::kirmizi);
        co_return;
    }
    mesaj(u"Kaydedildi"_s, renk::yesil);
}
