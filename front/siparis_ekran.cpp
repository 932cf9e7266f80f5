/*
 * The order screen for one table. It loads the menu, shows it as a lazily built grid of tiles
 * under a search field that filters and highlights products from the keyboard, collects chosen
 * products into a cart (through the options dialog when a product has variations or extras), and
 * sends the cart to the service. m_menu holds the menu Json. m_kategoriler and m_urunler point
 * into it, m_kategoriBasi marks each category's slice of m_urunler, and m_gorunen lists, per
 * category, the product indexes the current search shows; KutuAkisi reads these through _metin and
 * _urunKarti. _sepetiCiz rebuilds the cart panel from m_sepet after every change.
 */
#include "front/siparis_ekran.h"

#include "front/secenek_diyalogu.h"
#include "kit/baglanti_gostergesi.h"
#include "kit/diyalog.h"
#include "kit/gezgin.h"
#include "kit/ikon.h"
#include "kit/kisaltma.h"
#include "kit/kutu_akisi.h"
#include "kit/mesaj_cubugu.h"
#include "kit/onay_diyalogu.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A product's tile: the cards' size, and what the menu column keeps around and between them.
constexpr QSize kartBoyu(160, 84);
const KutuAkisi::Olcu menuOlcusu{kartBoyu, 12, 12, 10, QMargins(20, 16, 20, 20)};

// A product of the menu: its name and price on a white card.
class UrunKarti : public QAbstractButton {
public:
    // The price arrives already formatted; it is also the tile's accessible description.
    UrunKarti(const QString& ad, const QString& fiyat, QWidget* ebeveyn) : QAbstractButton(ebeveyn), m_fiyat(fiyat) {
        setText(kisalt::satir(ad));
        setAccessibleDescription(fiyat);
        setFixedSize(kartBoyu);
        setCursor(Qt::PointingHandCursor);
        // A tap leaves the keyboard in the search field.
        setFocusPolicy(Qt::NoFocus);
    }
    QString fiyat() const { return m_fiyat; }
    // The product Enter would add: ringed in the primary colour.
    void vurgula(bool vurgu) {
        // An unchanged state costs no repaint.
        if (vurgu == m_vurgu) return;
        m_vurgu = vurgu;
        update();
    }
    bool vurgulu() const { return m_vurgu; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0, zemin(size(), devicePixelRatioF(), isDown()));
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF kutu = yuz(size());
        if (m_vurgu) {
            QPainterPath yol;
            yol.addRoundedRect(kutu, 12, 12);
            p.setPen(QPen(QColor::fromRgba(renk::birincil), 3));
            p.drawPath(yol);
        }
        QFont ad = font();
        ad.setPixelSize(15);
        ad.setBold(true);
        p.setFont(ad);
        p.setPen(QColor(0x21, 0x21, 0x21));
        // The name area stops 30 pixels above the bottom, leaving room for the price line drawn
        // below it.
        p.drawText(kutu.adjusted(12, 10, -12, -30), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
        QFont f = font();
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor::fromRgba(renk::yesil));
        p.drawText(kutu.adjusted(12, 0, -12, -10), Qt::AlignLeft | Qt::AlignBottom, m_fiyat);
    }

private:
    // The white face inside the tile, room left for the shadow below it.
    static QRectF yuz(QSize boyut) { return QRectF(QPointF(0, 0), QSizeF(boyut)).adjusted(1, 1, -2, -3); }
    // The shadow and the face, drawn once for each size and state and then copied: their
    // antialiased curves cost more than all the rest a tile paints.
    static QPixmap zemin(QSize boyut, qreal oran, bool basili) {
        return tema::onbellekliZemin(u"urunKarti/%1"_s.arg(basili), boyut, oran, [&](QPainter& p) {
            const QRectF kutu = yuz(boyut);
            tema::golgeBoya(p, kutu, 12, 3, 0.6, 12);
            QPainterPath yol;
            yol.addRoundedRect(kutu, 12, 12);
            p.fillPath(yol, basili ? QColor(0xF1, 0xF5, 0xF9) : QColor(Qt::white));
        });
    }

    QString m_fiyat;
    bool m_vurgu = false;
};

}  // namespace

// The body is a stack: page 0 holds the loading indicator, page 1 the menu and the cart. _ciz
// picks the page from m_yukleniyor.
SiparisEkran::SiparisEkran(qint64 masaId, QString masaAdi, std::optional<Json> adisyonId, QWidget* ebeveyn)
    : QWidget(ebeveyn), m_masaId(masaId), m_masaAdi(std::move(masaAdi)), m_adisyonId(std::move(adisyonId)) {
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);
    auto* ustBar = new UstBar(m_masaAdi + u" - Siparis Ekle"_s, this, renk::birincil, nullptr, true);
    // An order that can't be sent says why here, where the floor's sign can't be seen.
    ustBar->widgetEkle(new BaglantiGostergesi(ustBar));
    // Back with an unsent cart asks first: the cart is lost with the screen.
    connect(ustBar, &UstBar::geri, this, [this] { bekleme::sessiz(_geri()); });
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
    // The menu column: the search field over the scrolling cards.
    auto* menuSutunu = new QWidget(icerik);
    auto* ms = new QVBoxLayout(menuSutunu);
    ms->setContentsMargins(0, 0, 0, 0);
    ms->setSpacing(0);
    m_arama = new QLineEdit(menuSutunu);
    m_arama->setPlaceholderText(u"Urun ara"_s);
    m_arama->setAccessibleName(u"Urun ara"_s);
    m_arama->setToolTip(u"Urun adini yazin. Oklar: urun secin, Enter: sepete ekle, Esc: temizle, F2: gonder"_s);
    m_arama->setClearButtonEnabled(true);
    // The filter sees arrows, Enter and Escape before the line edit handles them.
    m_arama->installEventFilter(this);
    auto* aramaKutusu = new QWidget(menuSutunu);
    auto* ak = new QHBoxLayout(aramaKutusu);
    ak->setContentsMargins(20, 12, 20, 0);
    ak->addWidget(m_arama);
    ms->addWidget(aramaKutusu);
    // Headings and tiles are made as they scroll into view: a menu of thousands draws a screenful.
    KutuAkisi::Kaynak kaynak;
    // A heading passes -1 as the position, which _metin reads as "the category itself".
    kaynak.baslik = [this](int kategori, QWidget* ebeveyn) -> QWidget* {
        QLabel* baslik = tema::etiket(_metin(kategori, -1), 18, true, renk::birincil, ebeveyn);
        tema::tekSatir(baslik);
        return baslik;
    };
    kaynak.kutu = [this](int kategori, int sira, QWidget* ebeveyn) { return _urunKarti(kategori, sira, ebeveyn); };
    kaynak.metin = [this](int kategori, int sira) { return _metin(kategori, sira); };
    m_menuAlani = new KutuAkisi(menuOlcusu, std::move(kaynak), menuSutunu);
    ms->addWidget(m_menuAlani, 1);
    satir->addWidget(menuSutunu, 1);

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
    auto [alt, a, toplam, toplamAdi] = tema::toplamAlti(sepet, u"Toplam"_s, 24);
    m_toplam = toplam;
    m_toplam->setObjectName(u"sepetToplami"_s);
    m_gonder = new QPushButton(u"Siparisi Gonder"_s, alt);
    tema::doluDugme(m_gonder, renk::yesil, renk::beyaz, 52);
    // Pressed by F2 only while it is enabled: an empty cart or a send under way ignores the key.
    tema::kisayol(m_gonder, Qt::Key_F2, u"Siparisi Gonder (F2)"_s);
    a->addWidget(m_gonder);
    s->addWidget(alt);
    satir->addWidget(sepet);
    m_govde->addWidget(icerik);
    dis->addWidget(m_govde, 1);

    connect(m_gonder, &QPushButton::clicked, this, [this] { bekleme::sessiz(_gonder()); });
    connect(m_arama, &QLineEdit::textChanged, this, [this](const QString& metin) { _filtrele(metin); });
    _ciz();
    // The menu request starts after the constructor has returned and the event loop has run once.
    QTimer::singleShot(0, this, [this] { bekleme::sessiz(_yukle()); });
}

QCoro::Task<> SiparisEkran::_yukle() {
    // Every await is followed by a check of self: the screen can be closed while a request is
    // pending.
    QPointer<SiparisEkran> self(this);
    Json menu = co_await Api::menu();
    if (!self) co_return;
    _menuGeldi(std::move(menu));
}

void SiparisEkran::_menuGeldi(Json menu) {
    // The old pointers in m_kategoriler and m_urunler point into the Json being replaced, so
    // _menuyuCiz must rebuild them right after this assignment, before anything reads them.
    m_menu = std::move(menu);
    m_yukleniyor = false;
    _menuyuCiz();
    _ciz();
    // A hidden screen gets its focus from showEvent instead.
    if (isVisible()) m_arama->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<> SiparisEkran::_urunSec(Json urun) {
    QPointer<SiparisEkran> self(this);
    const Json cevap = co_await Api::urunSecenek(json::id(urun));
    // A refused options request adds nothing and shows nothing.
    if (!json::dogruMu(cevap, "ok")) co_return;
    const Json& varyasyonlar = json::dizi(cevap, "varyasyonlar");
    const Json& ekstralar = json::dizi(cevap, "ekstralar");
    // A product without options goes straight to the cart at its own price, with no variation (id
    // 0).
    if (varyasyonlar.empty() && ekstralar.empty()) {
        if (!self) co_return;
        _sepeteEkle(json::id(urun), json::metinBicimi(urun, "ad"), std::nullopt, std::nullopt, {},
                    json::sayi(urun, "fiyat", 0.0), 0);
        co_return;
    }
    if (!self) co_return;
    auto* diyalog = new SecenekDiyalogu(urun, varyasyonlar, ekstralar, this);
    // Id and name are captured by value, so the handler does not depend on the product Json.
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
    // Each addition is a new line. The same product with the same options is not merged into an
    // earlier line.
    m_sepet.push_back(std::move(s));
    _sepetiCiz();
}

void SiparisEkran::_sepetCikar(int sira) {
    // An index outside the cart is ignored. Indexes are captured at the last redraw, which follows
    // every change.
    if (sira < 0 || sira >= static_cast<int>(m_sepet.size())) return;
    m_sepet.erase(m_sepet.begin() + sira);
    _sepetiCiz();
}

QCoro::Task<> SiparisEkran::_gonder() {
    // m_gonderiliyor is set before the first await, so a second press or F2 during a send returns
    // here; _sepetiCiz also disables the button.
    if (m_sepet.empty() || m_gonderiliyor) co_return;
    QPointer<SiparisEkran> self(this);
    // The copy is what is sent and printed, so lines added or removed while the request is pending
    // do not change this order or its ticket.
    const std::vector<siparis::SepetSatiri> gonderilen = m_sepet;
    m_gonderiliyor = true;
    _sepetiCiz();
    Json cevap;
    try {
        cevap = co_await Api::siparisGonder(m_masaId, siparis::siparisKalemleri(gonderilen), m_adisyonId);
    } catch (...) {
        // Nothing is shown; the cart stays and can be sent again.
        if (self) {
            m_gonderiliyor = false;
            _sepetiCiz();
        }
        // The sending state is restored first, so the cart can be sent again, and then the failure
        // is passed on to the caller.
        throw;
    }
    if (!self) co_return;
    // A refusal keeps the cart and shows the service's error text.
    if (!json::dogruMu(cevap, "ok")) {
        m_gonderiliyor = false;
        _sepetiCiz();
        mesaj(json::hata(cevap), renk::kirmizi);
        // Another till paid, moved or merged the bill meanwhile: this cart was meant for a bill
        // that is gone. Back to the floor, which reloads the table as it is now.
        if (json::dogruMu(cevap, "adisyon_degisti")) Gezgin::ornek()->kapat(this);
        co_return;
    }
    // The kitchen ticket only after the service accepted the order; its outcome isn't examined.
    if (Ayar::otoMutfak && Ayar::yazici)
        co_await Yazici::mutfakFisi(*Ayar::yazici, Ayar::genislik, siparis::mutfakKalemleri(gonderilen), m_masaAdi);
    // Printing awaits too, so the screen may have closed meanwhile.
    if (!self) co_return;
    mesaj(u"Siparis gonderildi"_s, renk::yesil);
    // On success the cart is not cleared; it goes with the closed screen.
    Gezgin::ornek()->kapat(this);
}

void SiparisEkran::_ciz() {
    m_govde->setCurrentIndex(m_yukleniyor ? 0 : 1);
    _sepetiCiz();
}

void SiparisEkran::_menuyuCiz() {
    // m_sadeAdlar is cleared as well, so the next search rebuilds the normalized names for the new
    // menu.
    m_kategoriler.clear();
    m_urunler.clear();
    m_kategoriBasi.clear();
    m_sadeAdlar.clear();
    m_vurgu = -1;
    for (const Json& kategori : m_menu) {
        // These pointers stay valid only while m_menu is not reassigned.
        m_kategoriler.push_back(&kategori);
        m_kategoriBasi.push_back(m_urunler.size());
        for (const Json& urun : json::dizi(kategori, "urunler")) m_urunler.push_back(&urun);
    }
    // Closing entry. With categories of 3 and 2 products, m_kategoriBasi is {0, 3, 5}, and
    // category k owns the products [m_kategoriBasi[k], m_kategoriBasi[k+1]).
    m_kategoriBasi.push_back(m_urunler.size());
    _filtrele(m_arama->text());
}

const Json& SiparisEkran::_gorunenUrun(int kategori, int sira) const {
    // sira is a position among the products the search shows; m_gorunen maps it to the product's
    // index in m_urunler.
    return *m_urunler[static_cast<size_t>(m_gorunen[static_cast<size_t>(kategori)][static_cast<size_t>(sira)])];
}

QString SiparisEkran::_metin(int kategori, int sira) const {
    // A negative sira means the category heading.
    const Json& oge = sira < 0 ? *m_kategoriler[static_cast<size_t>(kategori)] : _gorunenUrun(kategori, sira);
    return kisalt::satir(json::metinBicimi(oge, "ad"));
}

QWidget* SiparisEkran::_urunKarti(int kategori, int sira, QWidget* ebeveyn) {
    const int i = m_gorunen[static_cast<size_t>(kategori)][static_cast<size_t>(sira)];
    const Json& urun = *m_urunler[static_cast<size_t>(i)];
    auto* kart = new UrunKarti(json::metinBicimi(urun, "ad"), bicim::tl(json::sayi(urun, "fiyat", 0.0)), ebeveyn);
    kart->vurgula(i == m_vurgu);
    // The product Json is copied into the handler, so a click keeps working even if the menu is
    // rebuilt later.
    connect(kart, &QAbstractButton::clicked, this, [this, urun] { bekleme::sessiz(_urunSec(urun)); });
    return kart;
}

void SiparisEkran::_filtrele(const QString& metin) {
    // A category stays only with a product the text finds; an empty text shows the whole menu.
    const klavye::Arama arama(metin);
    // Normalized names are built on the first non-empty search and only once per menu; the size
    // check detects that they are missing.
    if (!arama.bos() && m_sadeAdlar.size() != m_urunler.size()) {
        m_sadeAdlar.reserve(m_urunler.size());
        for (const Json* urun : m_urunler) m_sadeAdlar.push_back(klavye::sade(json::metinBicimi(*urun, "ad")));
    }
    m_gorunen.assign(m_kategoriler.size(), {});
    std::vector<int> adetler(m_kategoriler.size(), 0);
    int ilk = -1;
    for (size_t k = 0; k < m_kategoriler.size(); ++k) {
        std::vector<int>& gorunen = m_gorunen[k];
        for (size_t i = m_kategoriBasi[k]; i < m_kategoriBasi[k + 1]; ++i)
            if (arama.bos() || arama.bulur(m_sadeAdlar[i])) gorunen.push_back(static_cast<int>(i));
        adetler[k] = static_cast<int>(gorunen.size());
        // ilk is the m_urunler index of the first match in menu order.
        if (ilk < 0 && !gorunen.empty()) ilk = gorunen.front();
    }
    // The old index is dropped before the grid is refilled, so _vurgula below does not look it up
    // in the new layout.
    m_vurgu = -1;
    m_menuAlani->doldur(std::move(adetler));
    // Typing highlights the first product found; nothing is highlighted without a text, so a
    // stray Enter adds nothing.
    _vurgula(arama.bos() ? -1 : ilk);
}

std::pair<int, int> SiparisEkran::_konum(int urun) const {
    // Any index outside the menu, including -1 for "none", maps to no place.
    if (urun < 0 || urun >= static_cast<int>(m_urunler.size())) return {-1, -1};
    // With m_kategoriBasi {0, 3, 5}, product 3 finds the entry 5 at position 2, giving category 1;
    // product 0 finds 3 at position 1, giving category 0.
    const auto sonraki = std::upper_bound(m_kategoriBasi.begin(), m_kategoriBasi.end(), static_cast<size_t>(urun));
    const int kategori = static_cast<int>(sonraki - m_kategoriBasi.begin()) - 1;
    const std::vector<int>& gorunen = m_gorunen[static_cast<size_t>(kategori)];
    const auto yer = std::lower_bound(gorunen.begin(), gorunen.end(), urun);
    // A product the search hides has no place.
    if (yer == gorunen.end() || *yer != urun) return {-1, -1};
    return {kategori, static_cast<int>(yer - gorunen.begin())};
}

void SiparisEkran::_vurgula(int sira) {
    const auto [eskiKategori, eskiSira] = _konum(m_vurgu);
    // Only an already built tile is unringed. A tile made later takes its ring from m_vurgu in
    // _urunKarti.
    if (auto* kart = static_cast<UrunKarti*>(m_menuAlani->yapilmis(eskiKategori, eskiSira))) kart->vurgula(false);
    const auto [kategori, yer] = _konum(sira);
    // A hidden product cannot be highlighted; the highlight then becomes none.
    m_vurgu = kategori >= 0 ? sira : -1;
    if (m_vurgu < 0) return;
    m_menuAlani->goster(kategori, yer, 12);
    if (auto* kart = static_cast<UrunKarti*>(m_menuAlani->yapilmis(kategori, yer))) kart->vurgula(true);
}

// The highlighted product's name, or an empty string when nothing is highlighted.
QString SiparisEkran::vurgulu() const {
    return m_vurgu >= 0 ? json::metinBicimi(*m_urunler[static_cast<size_t>(m_vurgu)], "ad") : QString();
}

void SiparisEkran::_vurguyuTasi(klavye::Yon yon) {
    if (m_yukleniyor) return;
    // Among the products shown, where they stand now.
    std::vector<int> siralar;
    std::vector<QRect> kutular;
    // simdiki stays -1 when nothing shown is highlighted.
    int simdiki = -1;
    for (size_t k = 0; k < m_gorunen.size(); ++k)
        for (size_t s = 0; s < m_gorunen[k].size(); ++s) {
            if (m_gorunen[k][s] == m_vurgu) simdiki = static_cast<int>(siralar.size());
            siralar.push_back(m_gorunen[k][s]);
            // The tiles' rectangles let the move follow the grid as it is laid out.
            kutular.push_back(m_menuAlani->yer(static_cast<int>(k), static_cast<int>(s)));
        }
    const int yeni = klavye::komsu(kutular, simdiki, yon);
    // No neighbour in that direction leaves the highlight where it is.
    if (yeni >= 0) _vurgula(siralar[static_cast<size_t>(yeni)]);
}

void SiparisEkran::_vurguluyuEkle() {
    if (m_yukleniyor || m_vurgu < 0) return;
    // The product is copied, so the request does not depend on m_urunler.
    const Json urun = *m_urunler[static_cast<size_t>(m_vurgu)];
    // The text stays, selected: Enter again adds another, typing starts the next search.
    m_arama->selectAll();
    bekleme::sessiz(_urunSec(urun));
}

bool SiparisEkran::eventFilter(QObject* nesne, QEvent* olay) {
    // Only key presses in the search field are handled here.
    if (nesne != m_arama || olay->type() != QEvent::KeyPress) return QWidget::eventFilter(nesne, olay);
    auto* tus = static_cast<QKeyEvent*>(olay);
    switch (tus->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            static const std::pair<int, klavye::Yon> yonler[] = {{Qt::Key_Left, klavye::Yon::Sol},
                                                                 {Qt::Key_Right, klavye::Yon::Sag},
                                                                 {Qt::Key_Up, klavye::Yon::Yukari},
                                                                 {Qt::Key_Down, klavye::Yon::Asagi}};
            for (const auto& [t, yon] : yonler)
                if (t == tus->key()) _vurguyuTasi(yon);
            // Arrows are consumed even when the highlight does not move, so they never move the
            // text cursor.
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A held key adds one product, not one per repeat.
            if (!tus->isAutoRepeat()) _vurguluyuEkle();
            return true;
        case Qt::Key_Escape:
            // The first Escape clears the text; a later one leaves the screen, but only with an
            // empty cart.
            if (!m_arama->text().isEmpty())
                m_arama->clear();
            else if (m_sepet.empty() && !tus->isAutoRepeat())
                // Back only with nothing to lose: a cart is left by the back arrow alone.
                Gezgin::ornek()->kapat(this);
            return true;
        default:
            return QWidget::eventFilter(nesne, olay);
    }
}

QCoro::Task<> SiparisEkran::_geri() {
    // A second back press while the question is open is ignored.
    if (m_geriSoruluyor) co_return;
    QPointer<SiparisEkran> self(this);
    if (!m_sepet.empty()) {
        m_geriSoruluyor = true;
        const bool evet = co_await onayla(this, u"Sepet gonderilmedi"_s,
                                          u"Sepetteki urunler gonderilmedi. Sepet silinsin ve cikilsin mi?"_s,
                                          u"Sil ve Cik"_s);
        // If the screen closed while the question was open, nothing here may be touched.
        if (!self) co_return;
        m_geriSoruluyor = false;
        if (!evet) co_return;
    }
    Gezgin::ornek()->kapat(this);
}

void SiparisEkran::keyPressEvent(QKeyEvent* olay) {
    // Typing anywhere on the screen goes to the search.
    if (!olay->text().isEmpty() && olay->text().at(0).isPrint() && m_arama->isVisible()) {
        m_arama->setFocus(Qt::ShortcutFocusReason);
        QCoreApplication::sendEvent(m_arama, olay);
        return;
    }
    QWidget::keyPressEvent(olay);
}

void SiparisEkran::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    // The search field takes focus each time the screen is shown.
    m_arama->setFocus(Qt::OtherFocusReason);
}

void SiparisEkran::_sepetiCiz() {
    // Every item goes, including the previous stretch. Widgets are hidden at once but deleted only
    // later, because this can run from the click of a remove button inside one of these rows.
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
        QLabel* ad = tema::etiket(kisalt::satir(s.ad + (s.varyasyonAd ? u" ("_s + *s.varyasyonAd + u")"_s : QString())),
                                  14, true, renk::yazi, kutu);
        tema::tekSatir(ad);
        sol->addWidget(ad);
        if (s.ekstraAd) {
            QLabel* ekstra = tema::etiket(kisalt::satir(u"+"_s + *s.ekstraAd), 12, false, renk::amber, kutu);
            tema::tekSatir(ekstra);
            sol->addWidget(ekstra);
        }
        satir->addLayout(sol, 1);
        satir->addWidget(tema::etiket(bicim::iki(s.fiyat), 14, true, renk::yazi, kutu));
        auto* cikar = new QToolButton(kutu);
        cikar->setIcon(ikon::ikon("remove_circle", tema::renk(renk::kirmizi)));
        tema::ipucu(cikar, u"Sepetten cikar"_s);
        cikar->setAutoRaise(true);
        // The row's index is captured by value; it stays correct because every change redraws the
        // list.
        connect(cikar, &QToolButton::clicked, this, [this, i] { _sepetCikar(i); });
        satir->addWidget(cikar);
        m_sepetListesi->addWidget(kutu);
        kutu->show();
    }
    // The stretch keeps the rows at the top of the list.
    m_sepetListesi->addStretch(1);
    m_sepetBos->setVisible(m_sepet.empty());
    m_sepetAlani->setVisible(!m_sepet.empty());
    m_toplam->setText(bicim::tl(_sepetTutar()));
    // Disabled with an empty cart or during a send; the F2 shortcut follows this state.
    m_gonder->setEnabled(!m_sepet.empty() && !m_gonderiliyor);
}
