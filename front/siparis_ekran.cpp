#include "front/siparis_ekran.h"

#include "front/secenek_diyalogu.h"
#include "kit/akis_duzeni.h"
#include "kit/diyalog.h"
#include "kit/gezgin.h"
#include "kit/ikon.h"
#include "kit/mesaj_cubugu.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "kit/ust_bar.h"
#include "kit/yukleniyor.h"
#include "printing/yazici.h"
#include "service/api.h"
#include "service/ayar.h"
#include "service/bekleme.h"
#include "service/bicim.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A product of the menu: its name and price on a white card.
class UrunKarti : public QAbstractButton {
public:
    UrunKarti(const QString& ad, const QString& fiyat, QWidget* ebeveyn) : QAbstractButton(ebeveyn), m_fiyat(fiyat) {
        setText(ad);
        setAccessibleDescription(fiyat);
        setFixedSize(160, 84);
        setCursor(Qt::PointingHandCursor);
    }
    QString fiyat() const { return m_fiyat; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF kutu = QRectF(rect()).adjusted(1, 1, -2, -3);
        tema::golgeBoya(p, kutu, 12, 3, 0.6, 12);
        QPainterPath yol;
        yol.addRoundedRect(kutu, 12, 12);
        p.fillPath(yol, isDown() ? QColor(0xF1, 0xF5, 0xF9) : QColor(Qt::white));
        QFont ad = font();
        ad.setPixelSize(15);
        ad.setBold(true);
        p.setFont(ad);
        p.setPen(QColor(0x21, 0x21, 0x21));
        p.drawText(kutu.adjusted(12, 10, -12, -30), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
        QFont f = font();
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor::fromRgba(renk::yesil));
        p.drawText(kutu.adjusted(12, 0, -12, -10), Qt::AlignLeft | Qt::AlignBottom, m_fiyat);
    }

private:
    QString m_fiyat;
};

}  // namespace

SiparisEkran::SiparisEkran(qint64 masaId, QString masaAdi, QWidget* ebeveyn)
    : QWidget(ebeveyn), m_masaId(masaId), m_masaAdi(std::move(masaAdi)) {
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);
    auto* ustBar = new UstBar(m_masaAdi + u" - Siparis Ekle"_s, this, renk::birincil, nullptr, true);
    // Back discards the cart without a question.
    connect(ustBar, &UstBar::geri, this, [this] { Gezgin::ornek()->kapat(this); });
    dis->addWidget(ustBar);

    m_govde = new QStackedWidget(this);
    auto* bekleme = new QWidget;
    auto* b = new QVBoxLayout(bekleme);
    b->addWidget(new Yukleniyor(bekleme), 0, Qt::AlignCenter);
    m_govde->addWidget(bekleme);

    auto* icerik = new QWidget;
    auto* satir = new QHBoxLayout(icerik);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    m_menuAlani = tema::kaydirmaAlani(icerik);
    satir->addWidget(m_menuAlani, 1);

    auto* sepet = new QFrame(icerik);
    sepet->setObjectName(u"sepet"_s);
    tema::kart(sepet, 0);
    sepet->setFixedWidth(360);
    auto* s = new QVBoxLayout(sepet);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(0);
    auto* sepetBasligi = new QFrame(sepet);
    sepetBasligi->setObjectName(u"sepetBasligi"_s);
    tema::kart(sepetBasligi, 0, renk::birincil);
    auto* sb = new QHBoxLayout(sepetBasligi);
    sb->setContentsMargins(16, 14, 16, 14);
    sb->addWidget(tema::etiket(u"Sepet"_s, 18, true, renk::beyaz, sepetBasligi));
    s->addWidget(sepetBasligi);
    // The cart's list stays for the screen's life, so adding or removing a line keeps its place.
    m_sepetBos = tema::bosMetin(u"Sepet bos"_s, sepet);
    s->addWidget(m_sepetBos, 1);
    const tema::KaydirmaliSutun sutun = tema::kaydirmaliSutun(sepet, 12);
    m_sepetAlani = sutun.alan;
    m_sepetAlani->setObjectName(u"sepetListesi"_s);
    m_sepetListesi = sutun.satirlar;
    s->addWidget(m_sepetAlani, 1);
    auto [alt, a, toplam] = tema::toplamAlti(sepet, u"Toplam"_s, 24);
    m_toplam = toplam;
    m_toplam->setObjectName(u"sepetToplami"_s);
    m_gonder = new QPushButton(u"Siparisi Gonder"_s, alt);
    tema::doluDugme(m_gonder, renk::yesil, renk::beyaz, 52);
    a->addWidget(m_gonder);
    s->addWidget(alt);
    satir->addWidget(sepet);
    m_govde->addWidget(icerik);
    dis->addWidget(m_govde, 1);

    connect(m_gonder, &QPushButton::clicked, this, [this] { bekleme::sessiz(_gonder()); });
    _ciz();
    QTimer::singleShot(0, this, [this] { bekleme::sessiz(_yukle()); });
}

QCoro::Task<> SiparisEkran::_yukle() {
    QPointer<SiparisEkran> self(this);
    Json menu = co_await Api::menu();
    if (!self) co_return;
    _menuGeldi(std::move(menu));
}

void SiparisEkran::_menuGeldi(Json menu) {
    m_menu = std::move(menu);
    m_yukleniyor = false;
    _menuyuCiz();
    _ciz();
}

QCoro::Task<> SiparisEkran::_urunSec(Json urun) {
    QPointer<SiparisEkran> self(this);
    const Json cevap = co_await Api::urunSecenek(json::id(urun));
    if (!json::dogruMu(cevap, "ok")) co_return;
    const Json& varyasyonlar = json::dizi(cevap, "varyasyonlar");
    const Json& ekstralar = json::dizi(cevap, "ekstralar");
    if (varyasyonlar.empty() && ekstralar.empty()) {
        if (!self) co_return;
        _sepeteEkle(json::id(urun), json::metinBicimi(urun, "ad"), std::nullopt, std::nullopt, {},
                    json::sayi(urun, "fiyat", 0.0), 0);
        co_return;
    }
    if (!self) co_return;
    auto* diyalog = new SecenekDiyalogu(urun, varyasyonlar, ekstralar, this);
    const qint64 urunId = json::id(urun);
    const QString ad = json::metinBicimi(urun, "ad");
    connect(diyalog, &SecenekDiyalogu::sepeteEkle, this,
            [this, urunId, ad](std::optional<QString> varyasyonAd, std::optional<QString> ekstraAd,
                               std::vector<qint64> ekstraIds, double fiyat, qint64 varyasyonId) {
                _sepeteEkle(urunId, ad, std::move(varyasyonAd), std::move(ekstraAd), std::move(ekstraIds), fiyat,
                            varyasyonId);
            });
    co_await diyalogBekle(diyalog);
}

void SiparisEkran::_sepeteEkle(qint64 urunId, const QString& ad, std::optional<QString> varyasyonAd,
                               std::optional<QString> ekstraAd, std::vector<qint64> ekstraIds, double fiyat,
                               qint64 varyasyonId) {
    siparis::SepetSatiri s;
    s.urunId = urunId;
    s.ad = ad;
    s.fiyat = fiyat;
    s.varyasyonAd = std::move(varyasyonAd);
    s.varyasyonId = varyasyonId;
    s.ekstraAd = std::move(ekstraAd);
    s.ekstraIds = std::move(ekstraIds);
    m_sepet.push_back(std::move(s));
    _sepetiCiz();
}

void SiparisEkran::_sepetCikar(int sira) {
    if (sira < 0 || sira >= static_cast<int>(m_sepet.size())) return;
    m_sepet.erase(m_sepet.begin() + sira);
    _sepetiCiz();
}

QCoro::Task<> SiparisEkran::_gonder() {
    if (m_sepet.empty() || m_gonderiliyor) co_return;
    QPointer<SiparisEkran> self(this);
    const std::vector<siparis::SepetSatiri> gonderilen = m_sepet;
    m_gonderiliyor = true;
    _sepetiCiz();
    Json cevap;
    try {
        cevap = co_await Api::siparisGonder(m_masaId, siparis::siparisKalemleri(gonderilen));
    } catch (...) {
        // Nothing is shown; the cart stays and can be sent again.
        if (self) {
            m_gonderiliyor = false;
            _sepetiCiz();
        }
        throw;
    }
    if (!self) co_return;
    if (!json::dogruMu(cevap, "ok")) {
        m_gonderiliyor = false;
        _sepetiCiz();
        mesaj(json::hata(cevap), renk::kirmizi);
        co_return;
    }
    // The kitchen ticket only after the service accepted the order; its outcome isn't examined.
    if (Ayar::otoMutfak && Ayar::yazici)
        co_await Yazici::mutfakFisi(*Ayar::yazici, Ayar::genislik, siparis::mutfakKalemleri(gonderilen), m_masaAdi);
    if (!self) co_return;
    mesaj(u"Siparis gonderildi"_s, renk::yesil);
    Gezgin::ornek()->kapat(this);
}

void SiparisEkran::_ciz() {
    m_govde->setCurrentIndex(m_yukleniyor ? 0 : 1);
    _sepetiCiz();
}

void SiparisEkran::_menuyuCiz() {
    auto* alan = new QWidget;
    auto* d = new QVBoxLayout(alan);
    d->setContentsMargins(20, 16, 20, 20);
    d->setSpacing(10);
    for (const Json& kategori : m_menu) {
        d->addWidget(tema::etiket(json::metinBicimi(kategori, "ad"), 18, true, renk::birincil, alan));
        auto* kartlar = new QWidget(alan);
        auto* akis = new AkisDuzeni(kartlar, 12, 12);
        for (const Json& urun : json::dizi(kategori, "urunler")) {
            auto* kart =
                new UrunKarti(json::metinBicimi(urun, "ad"), bicim::tl(json::sayi(urun, "fiyat", 0.0)), kartlar);
            connect(kart, &QAbstractButton::clicked, this, [this, urun] { bekleme::sessiz(_urunSec(urun)); });
            akis->addWidget(kart);
        }
        d->addWidget(kartlar);
    }
    d->addStretch(1);
    if (QWidget* eski = m_menuAlani->takeWidget()) eski->deleteLater();
    m_menuAlani->setWidget(alan);
}

void SiparisEkran::_sepetiCiz() {
    while (m_sepetListesi->count() > 0) {
        QLayoutItem* oge = m_sepetListesi->takeAt(0);
        if (QWidget* w = oge->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete oge;
    }
    QWidget* liste = m_sepetAlani->widget();
    for (int i = 0; i < static_cast<int>(m_sepet.size()); ++i) {
        const siparis::SepetSatiri& s = m_sepet[static_cast<size_t>(i)];
        auto* kutu = new QFrame(liste);
        kutu->setObjectName(u"sepetSatiri"_s);
        tema::kart(kutu, 8, renk::satirKutusu);
        auto* satir = new QHBoxLayout(kutu);
        satir->setContentsMargins(12, 8, 6, 8);
        auto* sol = new QVBoxLayout;
        sol->setSpacing(2);
        sol->addWidget(tema::etiket(s.ad + (s.varyasyonAd ? u" ("_s + *s.varyasyonAd + u")"_s : QString()), 14, true,
                                    renk::yazi, kutu));
        if (s.ekstraAd) sol->addWidget(tema::etiket(u"+"_s + *s.ekstraAd, 12, false, renk::amber, kutu));
        satir->addLayout(sol, 1);
        satir->addWidget(tema::etiket(bicim::iki(s.fiyat), 14, true, renk::yazi, kutu));
        auto* cikar = new QToolButton(kutu);
        cikar->setIcon(ikon::ikon("remove_circle", tema::renk(renk::kirmizi)));
        tema::ipucu(cikar, u"Sepetten cikar"_s);
        cikar->setAutoRaise(true);
        connect(cikar, &QToolButton::clicked, this, [this, i] { _sepetCikar(i); });
        satir->addWidget(cikar);
        m_sepetListesi->addWidget(kutu);
        kutu->show();
    }
    m_sepetListesi->addStretch(1);
    m_sepetBos->setVisible(m_sepet.empty());
    m_sepetAlani->setVisible(!m_sepet.empty());
    m_toplam->setText(bicim::tl(_sepetTutar()));
    m_gonder->setEnabled(!m_sepet.empty() && !m_gonderiliyor);
}
